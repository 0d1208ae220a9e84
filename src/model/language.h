// The text table: every text the designer shows, by slot. Other code names
// a text by its slot (Lng[127] is "Error" in English).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

constexpr int kLngSlots = 279;
extern std::array<std::string, kLngSlots> Lng;

// The language chosen at start-up; empty for the built-in English texts.
extern std::string Language;

// Slots 1 to 273 take the built-in English texts, slot 0 becomes empty.
void LoadBuiltinTexts();

// Fills Lng from a catalog: line 1 exactly "CatalogFile" (a UTF-8 byte-order
// mark before it is allowed), lines 2 to 4 free, lines 5 to 278 the texts of
// slots 0 to 273; LF, CR or CR LF end a line. The English texts go in first,
// so a slot whose line is missing keeps its English text. Returns 1 when the
// catalog was applied; 0 when it cannot be read or its first line is wrong,
// and then Lng is left exactly as it was.
int64_t LoadCatalog(const std::string& file);

// The text of a slot with "%1", "%2" ... replaced by values, in one pass over
// bytes: a value (a code line of 8-bit text, a file name) is never searched again.
std::string TextWith(int slot, std::initializer_list<std::string_view> values);
