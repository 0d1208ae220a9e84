// Mouse editing, anchors, drag and drop and the Gadget Selector join the
// designer.
#include "editor/anchors.h"
#include "editor/design_forms.h"
#include "editor/drag_drop.h"
#include "editor/gadget_selector.h"
#include "editor/mouse_editing.h"

void InstallMouseEditing(DesignerParts& parts) {
  parts.trackFormMouse = [](int64_t form, int64_t gadget) { TrackFormMouse(form, gadget); };
  parts.handleSizeWindow = [](int64_t window) { HandleSizeWindow(window); };
  parts.handleMoveWindow = [](int64_t window) { HandleMoveWindow(window); };
  parts.selectFormByWindow = [](int64_t window) { FormActivated(window); };
  parts.handleDragStart = [](int64_t gadget) { HandleDragStart(gadget); };
  parts.handleWindowDrop = [](int64_t window) { HandleWindowDrop(window); };
  parts.handleGadgetDrop = [](int64_t gadget) { HandleGadgetDrop(gadget); };
  // The selector's list reports a tick as a change, its buttons as clicks;
  // every other gadget goes on to the property panel.
  for (auto* slot : {&parts.handleGadgetClick, &parts.applyPropertyField}) {
    std::function<void(int64_t)> panel = *slot;
    *slot = [panel](int64_t gadget) {
      if (!HandleSelectorClick(gadget)) CallPart(panel, gadget);
    };
  }
}
