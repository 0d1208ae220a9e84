// The text table: every text the designer shows, by slot. Other code names
// a text by its slot (Lng[127] is "Error" in English).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/files.h"

constexpr int kLngSlots = 286;
extern std::array<std::string, kLngSlots> Lng;

// The language chosen at start-up; empty for the built-in English texts.
extern std::string Language;

// Slots 1 to 285 take the built-in English texts, slot 0 becomes empty.
void LoadBuiltinTexts();

// Fills Lng from a catalog: line 1 exactly "CatalogFile" (a UTF-8 byte-order
// mark before it is allowed), lines 2 to 4 free, lines 5 to 290 the texts of
// slots 0 to 285; LF, CR or CR LF end a line. The English texts go in first,
// so a slot whose line is missing keeps its English text. Returns 1 when the
// catalog was applied; 0 when it cannot be read or its first line is wrong,
// and then Lng is left exactly as it was; `read` then says whether the file
// was refused (FileRefusalText).
int64_t LoadCatalog(const std::string& file, pb::FileRead* read = nullptr);
// A catalog is some 280 lines of interface texts, about 30 KB; a megabyte
// is far beyond any translation, and a file past it is refused unread.
constexpr int64_t kMaxCatalogBytes = 1 << 20;

// The text of a slot with "%1", "%2" ... replaced by values, in one pass over
// bytes: a value (a code line of 8-bit text, a file name) is never searched again.
std::string TextWith(int slot, std::initializer_list<std::string_view> values);

// The sentence naming a file that the checked read refused, and why (not a
// regular file, or larger than the bound of its kind); empty when it was
// read or could not be opened at all, which each reader reports in words
// of its own.
std::string FileRefusalText(const std::string& file, const pb::FileRead& read);
