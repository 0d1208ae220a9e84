// Preference values: any bytes read as the designer's preferences file;
// once written back, the file reads and writes again to the very same
// values and bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_file.h"
#include "model/preferences.h"

namespace {

std::string values() {
  return LanguageSetting + '\n' + ColorPickerPath + '\n' + PureBasicDirectory + '\n' + ProgramDirectory + '\n' +
         ProjectDirectory + '\n' + ImageDirectory + '\n' + EnableExplicitOption + '\n' + DontCreateEventLoop + '\n' +
         UseGadgetFont + '\n' + BasicUserFont + '\n' + BasicUserFontSize + '\n' + std::to_string(FlagUserFontStyle) +
         '\n' + BasicUserFontStyle + '\n' + GadgetFontName + '\n' + GadgetFontSize + '\n' +
         std::to_string(GadgetFontStyle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::InputFile input("preferences");
  static const std::string out = input.sibling(".cfg");
  input.write(data, size);
  ReadStartupPreferences(input.path(), "/program/");
  ReadSettingsPreferences(input.path(), "/program/");
  if (!WritePreferencesFile(out)) std::abort();
  const std::string first = fuzz::readAll(out);
  ReadSettingsPreferences(out, "/program/");
  const std::string read = values();
  if (!WritePreferencesFile(out)) std::abort();
  if (fuzz::readAll(out) != first) std::abort();
  ReadSettingsPreferences(out, "/program/");
  if (values() != read) std::abort();
  return 0;
}
