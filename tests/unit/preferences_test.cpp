// The preferences file: its bytes, and the globals after reading it.
#include "model/preferences.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/prefs.h"
#include "model/projectfile.h"
#include "temp_dir.h"

using testutil::readBytes;
using testutil::TempDir;
using testutil::writeBytes;

namespace {

// Each test gets its own temporary directory; LastProjectDir is set to "/last/" so the directory
// defaults that fall back to it can be seen, and TearDown closes any preference file left open and
// clears the global so tests do not leak into each other.
struct PreferencesTest : ::testing::Test {
  TempDir dir;
  std::string file = dir / "Velmora.cfg";
  void SetUp() override { LastProjectDir = "/last/"; }
  void TearDown() override {
    pb::ClosePreferences();
    LastProjectDir.clear();
  }
};

// Gives every global a value no read produces as a default, so a test can tell which globals a
// read overwrote.
void setAll() {
  LanguageSetting = "Deutsch";
  ColorPickerPath = "/usr/bin/gpick";
  PureBasicDirectory = "/opt/purebasic/";
  ProgramDirectory = "/home/u/bin/";
  ProjectDirectory = "/home/u/projects/";
  ImageDirectory = "/home/u/images/";
  EnableExplicitOption = "1";
  DontCreateEventLoop = "0";
  UseGadgetFont = "1";
  BasicUserFont = "DejaVu Sans";
  BasicUserFontSize = "10";
  FlagUserFontStyle = 3;
  BasicUserFontStyle = "Bold, Italic";
}

// A UTF-8 byte-order mark and a newline, then three groups with a blank line between them, each
// entry as "key = value".
const std::string kWritten =
    "\xEF\xBB\xBF\n"
    "[VL_General]\n"
    "VL_Language = Deutsch\n"
    "VL_ColorPicker = /usr/bin/gpick\n"
    "\n"
    "[VL_Directories]\n"
    "PB_Directory = /opt/purebasic/\n"
    "Progr_Directory = /home/u/bin/\n"
    "Pro_Directory = /home/u/projects/\n"
    "Img_Directory = /home/u/images/\n"
    "\n"
    "[Opts]\n"
    "EnableExplicit = 1\n"
    "Don't_create_event_loop = 0\n"
    "Use a different font for all gadgets = 1\n"
    "Basic User Font = DejaVu Sans\n"
    "Basic User Font Size = 10\n"
    "Flag User Font Style = 3\n"
    "Basic User Font Style = Bold, Italic\n";

}  // namespace

TEST_F(PreferencesTest, WrittenByteForByteFromTheGlobals) {
  setAll();
  ASSERT_TRUE(WritePreferencesFile(file));
  EXPECT_EQ(readBytes(file), kWritten);

  // The globals take the values as the file holds them.
  LanguageSetting = "  Deutsch \t";
  ColorPickerPath = "/bin/pick\n--now";
  ASSERT_TRUE(WritePreferencesFile(file));
  EXPECT_EQ(LanguageSetting, "Deutsch");
  EXPECT_EQ(ColorPickerPath, "/bin/pick --now") << "a value cannot hold a line break";
  // A directory that does not exist: the write fails and returns false.
  EXPECT_FALSE(WritePreferencesFile(dir / "missing/Velmora.cfg"));
}

TEST_F(PreferencesTest, StartupReadOfAWrittenFile) {
  setAll();
  ASSERT_TRUE(WritePreferencesFile(file));
  // Cleared so every value checked below must come from the file.
  LanguageSetting = ProgramDirectory = BasicUserFont = GadgetFontName = "";
  FlagUserFontStyle = GadgetFontStyle = 0;
  ReadStartupPreferences(file, "/prog/");
  EXPECT_EQ(LanguageSetting, "Deutsch");
  EXPECT_EQ(ProgramDirectory, "/home/u/bin/");
  EXPECT_EQ(FlagUserFontStyle, 3);
  // The gadget font name, size and style are taken from the Basic User Font entries of the file.
  EXPECT_EQ(GadgetFontName, "DejaVu Sans");
  EXPECT_EQ(GadgetFontSize, "10");
  EXPECT_EQ(GadgetFontStyle, 3);
}

TEST_F(PreferencesTest, DefaultsByHowTheFileIsRead) {
  // Columns: start-up without a file, start-up with a file that has only a
  // language, the Settings window with that file, the Settings window
  // without a file.
  writeBytes(dir / "partial.cfg", "\xEF\xBB\xBF\n[VL_General]\nVL_Language = Deutsch\n");
  // Every read below starts from setAll, so an empty expected value means the read cleared the
  // global; start-up fills missing keys with defaults such as "/prog/", LastProjectDir or "0",
  // while the Settings window leaves keys missing from a present file empty.
  struct {
    const char* what;
    const std::string* global;
    const char* startupNoFile;
    const char* startupPartial;
    const char* settingsPartial;
    const char* settingsNoFile;
  } cases[] = {
      {"language", &LanguageSetting, "", "Deutsch", "Deutsch", ""},
      {"program directory", &ProgramDirectory, "/prog/", "/prog/", "", "/prog/"},
      {"project directory", &ProjectDirectory, "/last/", "/last/", "", "/last/"},
      {"image directory", &ImageDirectory, "/last/", "/last/", "", "/last/"},
      {"EnableExplicit", &EnableExplicitOption, "0", "0", "", "0"},
      {"no event loop", &DontCreateEventLoop, "0", "0", "", "0"},
      {"gadget font on", &UseGadgetFont, "0", "0", "", "0"},
      {"font size", &BasicUserFontSize, "", "", "", "0"},
      {"font style", &BasicUserFontStyle, "", "", "", "0"},
  };
  const std::string missing = dir / "none.cfg";
  const std::string partial = dir / "partial.cfg";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setAll();
    ReadStartupPreferences(missing, "/prog/");
    EXPECT_EQ(*c.global, c.startupNoFile);
    setAll();
    ReadStartupPreferences(partial, "/prog/");
    EXPECT_EQ(*c.global, c.startupPartial);
    setAll();
    ReadSettingsPreferences(partial, "/prog/");
    EXPECT_EQ(*c.global, c.settingsPartial);
    setAll();
    ReadSettingsPreferences(missing, "/prog/");
    EXPECT_EQ(*c.global, c.settingsNoFile);
  }
  // Without a file, the font style flags become 0 and the gadget font name empty.
  setAll();
  ReadStartupPreferences(missing, "/prog/");
  EXPECT_EQ(FlagUserFontStyle, 0);
  EXPECT_EQ(GadgetFontStyle, 0);
  EXPECT_EQ(GadgetFontName, "");
}
