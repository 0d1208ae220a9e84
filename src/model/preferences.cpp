/*
 * Moves the designer's preference globals between memory and the .cfg file. readAll reads every
 * key of the groups VL_General, VL_Directories and Opts into its global, taking a missing key's
 * value from a PreferenceDefaults bundle. readFile wraps that read in opening and closing the file
 * with its size limit, and returns the outcome of the open. The two read entry points differ only
 * in the defaults they pass; WritePreferencesFile writes the same keys in the same groups, then
 * reuses readAll on the file it still has open.
 */
#include "model/preferences.h"

#include "model/codecs.h"
#include "model/language.h"
#include "model/projectfile.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/text.h"

std::string LanguageSetting;
std::string ColorPickerPath;
std::string PureBasicDirectory;
std::string ProgramDirectory;
std::string ProjectDirectory;
std::string ImageDirectory;
std::string EnableExplicitOption = "0";
std::string DontCreateEventLoop = "0";
std::string UseGadgetFont = "0";
std::string BasicUserFont;
std::string BasicUserFontSize;
int64_t FlagUserFontStyle = 0;
std::string BasicUserFontStyle;

std::string GadgetFontName;
std::string GadgetFontSize;
int64_t GadgetFontStyle = 0;

namespace {

const std::string kOff = "0";

// Defaults of every key, by the situation the file is read in.
struct PreferenceDefaults {
  std::string Language, ColorPicker;
  std::string PureBasic, Program, Project, Image;
  std::string EnableExplicit, NoEventLoop, UseFont;
  std::string Font, FontSize;
  int64_t FontFlags = 0;
  std::string FontStyle;
};

// Only Program, Project, Image and the three options get a value here; the language, colour
// picker, PureBasic directory and user font keys default to empty text, and the style flags to 0.
PreferenceDefaults startupDefaults(const std::string& programDirectory) {
  PreferenceDefaults d;
  d.Program = programDirectory;
  d.Project = LastProjectDir;
  d.Image = LastProjectDir;
  d.EnableExplicit = d.NoEventLoop = d.UseFont = kOff;
  return d;
}

// Every text value goes through pb::ValidUtf8 before it reaches a global.
std::string readText(const char* key, const std::string& defaultValue) {
  return pb::ValidUtf8(pb::ReadPreferenceString(key, defaultValue));
}

void readAll(const PreferenceDefaults& d) {
  pb::PreferenceGroup("VL_General");
  LanguageSetting = readText("VL_Language", d.Language);
  ColorPickerPath = readText("VL_ColorPicker", d.ColorPicker);
  pb::PreferenceGroup("VL_Directories");
  PureBasicDirectory = readText("PB_Directory", d.PureBasic);
  ProgramDirectory = readText("Progr_Directory", d.Program);
  ProjectDirectory = readText("Pro_Directory", d.Project);
  ImageDirectory = readText("Img_Directory", d.Image);
  pb::PreferenceGroup("Opts");
  EnableExplicitOption = readText("EnableExplicit", d.EnableExplicit);
  DontCreateEventLoop = readText("Don't_create_event_loop", d.NoEventLoop);
  UseGadgetFont = readText("Use a different font for all gadgets", d.UseFont);
  BasicUserFont = readText("Basic User Font", d.Font);
  BasicUserFontSize = readText("Basic User Font Size", d.FontSize);
  // The style flags are read as a number, not as text, so they bypass readText.
  FlagUserFontStyle = pb::ReadPreferenceLong("Flag User Font Style", d.FontFlags);
  BasicUserFontStyle = readText("Basic User Font Style", d.FontStyle);
}

// Reads with the file's values, or only the defaults when it cannot be read.
pb::FileRead readFile(const std::string& file, const PreferenceDefaults& d) {
  pb::FileRead read;
  // readAll runs whether or not the open succeeded, so a refused file still leaves every global at
  // its default; ClosePreferences is called only after a successful open.
  const bool open = pb::OpenPreferences(file, 0, kMaxPreferencesFileBytes, &read) != 0;
  readAll(d);
  if (open) pb::ClosePreferences();
  return read;
}

void write(const char* key, const std::string& value) { pb::WritePreferenceString(key, FieldSafeText(value)); }

}  // namespace

std::string PreferencesFilePath() {
  const std::string program = pb::ProgramFilename();
  // For a program dir/app.exe this gives dir/app.cfg.
  return pb::GetPathPart(program) + pb::GetFilePart(program, 1) + ".cfg";
}

std::string ReadStartupPreferences(const std::string& file, const std::string& programDirectory) {
  const pb::FileRead read = readFile(file, startupDefaults(programDirectory));
  GadgetFontName = BasicUserFont;
  GadgetFontSize = BasicUserFontSize;
  GadgetFontStyle = FlagUserFontStyle;
  return FileRefusalText(file, read);
}

std::string ReadSettingsPreferences(const std::string& file, const std::string& programDirectory) {
  // The read with empty defaults is kept only when the file exists and that read succeeds;
  // otherwise, e.g. for a file over kMaxPreferencesFileBytes, the second readFile below overwrites
  // every global again with the start-up defaults.
  if (pb::FileSize(file) >= 0 && readFile(file, PreferenceDefaults{})) return "";
  PreferenceDefaults d = startupDefaults(programDirectory);
  d.FontSize = kOff;
  d.FontStyle = kOff;
  return FileRefusalText(file, readFile(file, d));
}

bool WritePreferencesFile(const std::string& file) {
  // When the file cannot be created, nothing is written and the globals stay untouched.
  if (!pb::CreatePreferences(file, pb::PB_Preference_GroupSeparator)) return false;
  pb::PreferenceGroup("VL_General");
  write("VL_Language", LanguageSetting);
  write("VL_ColorPicker", ColorPickerPath);
  pb::PreferenceGroup("VL_Directories");
  write("PB_Directory", PureBasicDirectory);
  write("Progr_Directory", ProgramDirectory);
  write("Pro_Directory", ProjectDirectory);
  write("Img_Directory", ImageDirectory);
  pb::PreferenceGroup("Opts");
  write("EnableExplicit", EnableExplicitOption);
  write("Don't_create_event_loop", DontCreateEventLoop);
  write("Use a different font for all gadgets", UseGadgetFont);
  write("Basic User Font", BasicUserFont);
  write("Basic User Font Size", BasicUserFontSize);
  write("Flag User Font Style", pb::Str(FlagUserFontStyle));
  write("Basic User Font Style", BasicUserFontStyle);

  // The globals take the values as the file holds them (trimmed).
  PreferenceDefaults d;
  d.FontFlags = 0;
  // This must come before ClosePreferences, because readAll reads from the preferences still open;
  // the empty defaults only matter for a key the file lacks.
  readAll(d);
  return pb::ClosePreferences() != 0;
}
