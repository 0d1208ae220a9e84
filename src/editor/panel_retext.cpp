// The property panel's texts: one table of which text slot each labelled
// gadget shows (a panel tab, a list's header or the gadget's own text),
// which building the panel and re-texting it after a language change read.
#include <array>

#include "editor/gadget_texts.h"
#include "editor/panel_gadgets.h"
#include "editor/property_panel.h"
#include "model/gadgetkinds.h"
#include "model/model.h"
#include "model/text_slots.h"

namespace {

using namespace panel;

constexpr SlotText kPanelTexts[] = {
    {kPanel, txt::General, kTabGeneral},
    {kPanel, txt::Items, kTabItems},
    {kPanel, txt::ImagesFonts, kTabImages},
    {kPanel, txt::Extra, kTabExtra},
    {kPanel, txt::Colours, kTabColours},
    {kIdentLabel, txt::Ident},
    {kCaptionLabel, txt::Caption},
    {kMinLabel, txt::Min},
    {kMaxLabel, txt::Max},
    {kInnerWidthLabel, txt::Width},
    {kInnerHeightLabel, txt::Height},
    {kDisabledBox, txt::Disabled},
    {kInvisibleBox, txt::Invisible},
    {kSplitterLabel, txt::SplitterPosition},
    {kColumnWidthLabel, txt::FirstColumnWidth},
    {kFlagList, txt::Flags, -1},
    {kItemTextLabel, txt::Text},
    {kItemWidthLabel, txt::Width},
    {kItemSublevelLabel, txt::Sublevel},
    {kItemImageLabel, txt::Image},
    {kChildList, txt::ColumnsItems, -1},
    {kAddItemButton, txt::Add},
    {kDeleteItemButton, txt::Delete},
    {kBackgroundLabel, txt::BackgroundImage},
    {kBackgroundDeleteButton, txt::Delete},
    {kImage1Label, txt::Image1},
    {kImage2Label, txt::Image2},
    {kNewFontButton, txt::SelectNewFont},
    {kCancelFontButton, txt::CancelFont},
    {kLoadedFontLabel, txt::SelectLoadedFont},
    {kSelectFontButton, txt::SelectFont},
    {kToolTipLabel, txt::ToolTipText},
    {kPathLabel, txt::Directory},
    {kAnchorFrame, txt::AlignResize},
};

// The colour labels name what the selected kind colours (a calendar's are
// its own), as showing the selection does.
void showColourLabels() {
  const DesignObject* o = SelectedObject;
  const std::array<int, kColourSlots>& slots = ColourLabelTexts(o && o->Kind == KindGadget ? o->Type : 0);
  SlotText labels[kColourSlots];
  for (int i = 0; i < kColourSlots; ++i) labels[i] = {kColourLabels[i], slots[static_cast<size_t>(i)]};
  ApplyGadgetTexts(labels);
}

}  // namespace

void RetextPropertyPanel() {
  ApplyGadgetTexts(kPanelTexts);
  showColourLabels();
}
