/*
 * Keeps the designer's text table Lng filled: built-in English texts, a catalog laid over them,
 * and texts with "%1", "%2" placeholders filled in. LoadCatalog reads the file through a
 * size-checked read and tests the header word before it touches Lng. It then reloads English and
 * overwrites slots one line at a time, so slots after a short catalog keep English.
 * FileRefusalText turns a refused read into a sentence.
 */
#include "model/language.h"

#include <string_view>

#include "model/text_slots.h"
#include "platform/files.h"
#include "platform/text.h"
#include "resources/english.h"

std::array<std::string, kLngSlots> Lng;
std::string Language;

// This ties the two tables together, so LoadBuiltinTexts can index EnglishTexts by every slot.
static_assert(kLngSlots == resources::kEnglishTextCount);

namespace {

// Cuts the next line off `rest`; a line ends at LF, CR or CR LF.
std::string_view nextLine(std::string_view& rest) {
  std::size_t end = rest.find_first_of("\r\n");
  std::string_view line = rest.substr(0, end);
  if (end == std::string_view::npos) {
    rest = {};
  } else {
    // CR LF counts as one ending; otherwise it would yield an empty line and push each later text
    // one slot down. For "a\r\nb", end is 1, skip is 2, and rest becomes "b".
    std::size_t skip = (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n') ? 2 : 1;
    rest.remove_prefix(end + skip);
  }
  return line;
}

constexpr int kHeaderLines = 4;  // "CatalogFile" and three free lines

}  // namespace

void LoadBuiltinTexts() {
  for (int i = 0; i < kLngSlots; ++i) Lng[i] = resources::EnglishTexts[i];
}

int64_t LoadCatalog(const std::string& file, pb::FileRead* read) {
  std::string bytes;
  const pb::FileRead checked = pb::ReadWholeFile(file, bytes, kMaxCatalogBytes);
  if (read) *read = checked;
  if (!checked) return 0;
  std::string_view rest = bytes;
  // Editors on other systems like to add a byte-order mark; it is not part
  // of the header word.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  if (nextLine(rest) != "CatalogFile") return 0;
  // The loop starts at 1 because nextLine has already taken the header word.
  for (int i = 1; i < kHeaderLines && !rest.empty(); ++i) nextLine(rest);

  // English goes in only after the header passed, so a rejected file leaves Lng untouched.
  LoadBuiltinTexts();
  for (int slot = 0; slot < kLngSlots && !rest.empty(); ++slot) Lng[slot] = pb::ValidUtf8(std::string(nextLine(rest)));
  return 1;
}

std::string FileRefusalText(const std::string& file, const pb::FileRead& read) {
  constexpr int64_t kMegabyte = 1 << 20;
  switch (read.Refusal) {
    case pb::ReadRefusal::NotRegular: return TextWith(txt::NotARegularFile, {file});
    // Integer division: a limit of 1 << 20 shows as "1".
    case pb::ReadRefusal::TooLarge: return TextWith(txt::FileTooLarge, {file, pb::Str(read.Limit / kMegabyte)});
    case pb::ReadRefusal::NoRefusal:
    case pb::ReadRefusal::Unreadable:
    case pb::ReadRefusal::Failed: break;
  }
  return "";
}

std::string TextWith(int slot, std::initializer_list<std::string_view> values) {
  const std::string& text = Lng[static_cast<std::size_t>(slot)];
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    // A single digit only, with a value behind it: "%3" with two values stays literal, and "%10"
    // is "%1" followed by "0".
    const bool placeholder = text[i] == '%' && next >= '1' && static_cast<std::size_t>(next - '1') < values.size();
    if (!placeholder) {
      out += text[i];
      continue;
    }
    // The value goes straight into the output, so a "%2" inside a value is not replaced.
    out += values.begin()[next - '1'];
    ++i;
  }
  return out;
}
