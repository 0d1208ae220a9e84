/*
 * Fetches code texts by slot from Lng, filling values in through TextWith when values are given.
 */
#include "codegen/code_dialogs.h"
#include "model/language.h"

// A slot outside 0 to kLngSlots - 1, such as -1, gives an empty string rather than an out-of-range
// read.
std::string CodeText(int slot) {
  return slot >= 0 && slot < kLngSlots ? Lng[static_cast<std::size_t>(slot)] : std::string();
}

std::string CodeText(int slot, std::initializer_list<std::string_view> values) {
  return slot >= 0 && slot < kLngSlots ? TextWith(slot, values) : std::string();
}
