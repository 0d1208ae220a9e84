// Texts of a window's gadgets from the text table, one table per window for
// building it and for re-texting it after a language change.
#pragma once

#include <cstdint>
#include <span>

// A gadget and the text slot it shows: as its own text, or as that of one
// item (a panel tab, a combo entry; -1 a list's first column header).
constexpr int64_t kWholeGadget = -2;
struct SlotText {
  int64_t Gadget;
  int Slot;
  int64_t Item = kWholeGadget;
};

// Sets the texts in the current language; gadgets not made (yet) are
// passed over.
void ApplyGadgetTexts(std::span<const SlotText> texts);
