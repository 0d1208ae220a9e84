// The "Update Form" canvas of the property panel and the item buttons beside
// it, laid out for the current texts (so a language change re-lays them).
#include <algorithm>

#include "editor/panel_gadgets.h"
#include "editor/property_panel.h"
#include "platform/drawing.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "model/language.h"
#include "model/text_slots.h"

void DrawUpdateFormButton() {
  if (pb::IsGadget(panel::kChildList)) {
    int64_t w = std::max(pb::GadgetWidth(panel::kDeleteItemButton, pb::PB_Gadget_RequiredSize),
                         pb::GadgetWidth(panel::kAddItemButton, pb::PB_Gadget_RequiredSize));
    const int64_t listWidth = pb::GadgetWidth(panel::kChildList);
    if (2 * w + 5 > listWidth) w = (listWidth - 5) / 2;
    pb::ResizeGadget(panel::kAddItemButton, 5, 270, w, 25);
    pb::ResizeGadget(panel::kDeleteItemButton, w + 10, 270, w, 25);
  }

  if (!pb::LoadFont(panel::kCanvasFont, "Arial Unicode MS", 10)) return;
  if (!pb::StartDrawing(pb::CanvasOutput(panel::kUpdateFormCanvas))) return;
  constexpr int64_t face = pb::RGB(240, 225, 176);
  constexpr int64_t ink = pb::RGB(2, 4, 176);
  const int64_t w = pb::GadgetWidth(panel::kUpdateFormCanvas);
  const int64_t h = pb::GadgetHeight(panel::kUpdateFormCanvas);
  pb::Box(0, 0, w, h, face);
  pb::DrawingFont(pb::FontID(panel::kCanvasFont));
  // The first line is centred by the width of "Update Form" without its
  // trailing blanks.
  pb::DrawText((w - pb::TextWidth(Lng[txt::UpdateForm])) / 2, (h - pb::TextHeight(Lng[txt::UpdateFormButton])) / 16,
               Lng[txt::UpdateFormButton], ink, face);
  pb::DrawText((w - pb::TextWidth(Lng[txt::WithRightClick])) / 2, h - pb::TextHeight(Lng[txt::WithRightClick]) - 10,
               Lng[txt::WithRightClick], ink, face);
  pb::StopDrawing();
}
