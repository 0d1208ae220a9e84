/*
 * Finds the language catalogs ("Language_<name>.catalog") in a directory and picks one at
 * start-up. CatalogLanguages lists the plain files of that pattern, keeps the names
 * CatalogLanguageName accepts and sorts them. PickStartupLanguage reads the preferences file, then
 * checks its VL_Language key exactly against that list, or, without the key, scans the file's
 * lines for any listed name.
 */
#include "model/catalogs.h"

#include <algorithm>
#include <string_view>

#include "model/preferences.h"
#include "platform/files.h"
#include "platform/objects.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace {

constexpr std::string_view kPrefix = "Language_";
constexpr std::string_view kSuffix = ".catalog";

// The lines of a text file; LF, CR or CR LF end a line.
std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string_view rest = bytes;
  // A UTF-8 byte order mark is skipped so it does not stick to the first line.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  while (!rest.empty()) {
    std::size_t end = rest.find_first_of("\r\n");
    lines.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    // CR LF counts as one line end. For "a\r\nb", end is 1 and skip is 2, so rest becomes "b". A
    // closing line end adds no empty last line.
    std::size_t skip = (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n') ? 2 : 1;
    rest.remove_prefix(end + skip);
  }
  return lines;
}

// The VL_Language value; false when the file has no such key.
bool languageKey(const std::string& preferencesFile, std::string& value) {
  // A value never holds a line feed, so this default marks a missing key.
  static const std::string missing = "\n";
  // A file that cannot be opened counts as having no key.
  if (!pb::OpenPreferences(preferencesFile, 0, kMaxPreferencesFileBytes)) return false;
  pb::PreferenceGroup("VL_General");
  value = pb::ReadPreferenceString("VL_Language", missing);
  pb::ClosePreferences();
  return value != missing;
}

}  // namespace

std::string CatalogLanguageName(const std::string& fileName) {
  std::string_view name = fileName;
  // There must be at least one character between prefix and suffix: "Language_.catalog" is exactly
  // 9 + 8 characters and is rejected.
  if (name.size() <= kPrefix.size() + kSuffix.size()) return "";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return "";
  name.remove_prefix(kPrefix.size());
  name.remove_suffix(kSuffix.size());
  return std::string(name);
}

std::vector<std::string> CatalogLanguages(const std::string& directory) {
  std::vector<std::string> names;
  const int64_t dir = pb::ExamineDirectory(pb::PB_Any, directory, "*.catalog");
  // A 0 result means the directory could not be listed.
  if (!dir) return names;
  while (pb::NextDirectoryEntry(dir)) {
    if (pb::DirectoryEntryType(dir) != pb::PB_DirectoryEntry_File) continue;
    std::string name = CatalogLanguageName(pb::DirectoryEntryName(dir));
    if (!name.empty()) names.push_back(std::move(name));
  }
  pb::FinishDirectory(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::string CatalogFile(const std::string& directory, const std::string& language) {
  return directory + std::string(kPrefix) + language + std::string(kSuffix);
}

std::string PickStartupLanguage(const std::string& directory, const std::string& preferencesFile) {
  std::string bytes;
  // With no readable preferences file nothing is picked; the bytes read here also feed the line
  // scan below.
  if (!pb::ReadWholeFile(preferencesFile, bytes, kMaxPreferencesFileBytes)) return "";
  const std::vector<std::string> languages = CatalogLanguages(directory);

  std::string chosen;
  if (languageKey(preferencesFile, chosen))
    return std::find(languages.begin(), languages.end(), chosen) != languages.end() ? chosen : "";

  // Files written before the key existed name the language somewhere else.
  const std::vector<std::string> lines = linesOf(bytes);
  // Languages form the outer loop, so the first name in sorted order wins, not the earliest line.
  for (const std::string& language : languages)
    for (const std::string& line : lines)
      if (line.find(language) != std::string::npos) return language;
  return "";
}
