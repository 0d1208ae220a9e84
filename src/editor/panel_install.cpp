// The property panel and the object tree join the designer.
#include "editor/design_forms.h"
#include "editor/object_tree.h"
#include "editor/panel_gadgets.h"
#include "editor/property_panel.h"
#include "platform/gadgets.h"

void InstallPropertyPanel(DesignerParts& parts) {
  parts.openPropertiesWindow = [](int64_t parent) { OpenPropertiesWindow(parent); };
  parts.showObjectProperties = [](DesignObject* object) { ShowObjectProperties(object); };
  parts.fillChildItemList = [](DesignObject* gadget) { FillChildItemList(gadget); };
  parts.showItemProperties = [](DesignObject* item) { ShowItemProperties(item); };
  parts.showFirstPropertyTab = [] {
    if (pb::IsGadget(panel::kPanel)) pb::SetGadgetState(panel::kPanel, panel::kTabGeneral);
  };
  parts.applyPropertyField = [](int64_t gadget) { ApplyPropertyField(gadget); };
  parts.handleGadgetClick = [](int64_t gadget) { HandleGadgetClick(gadget); };
  parts.handleGadgetRightClick = [](int64_t gadget) { HandleGadgetRightClick(gadget); };
  InstallObjectTree(parts);
}
