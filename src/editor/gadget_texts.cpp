/*
 * Sets each listed gadget's own text, or one of its items' texts, from the current language's
 * slot, skipping gadgets not yet made.
 */
#include "editor/gadget_texts.h"

#include "model/language.h"
#include "platform/gadgets.h"

void ApplyGadgetTexts(std::span<const SlotText> texts) {
  for (const SlotText& t : texts) {
    if (!pb::IsGadget(t.Gadget)) continue;
    if (t.Item == kWholeGadget)
      pb::SetGadgetText(t.Gadget, Lng[t.Slot]);
    else
      pb::SetGadgetItemText(t.Gadget, t.Item, Lng[t.Slot]);
  }
}
