// The property panel and the object tree join the designer.
#include "editor/design_forms.h"
#include "editor/object_tree.h"
#include "editor/panel_gadgets.h"
#include "editor/property_panel.h"
#include "platform/gadgets.h"

namespace {

// The pointer entered a design form: the tree selects the form's row.
void selectFormRow(DesignObject* form) {
  const int64_t row = TreeRowOf(form);
  if (row >= 0) TreeSelectedRow = row;
  RefreshObjectTree();
  if (row == 0) TreeSelectedRow = 0;
  pb::SetGadgetItemState(panel::kTree, TreeSelectedRow, pb::PB_Tree_Selected | pb::PB_Tree_Expanded);
}

// A record chosen by a command: its row is selected, or none.
void selectRecordRow(DesignObject* record) {
  const int64_t row = record ? TreeRowOf(record) : -1;
  if (row < 0) {
    TreeSelectedRow = 0;
    if (pb::IsGadget(panel::kTree)) pb::SetGadgetState(panel::kTree, -1);
    return;
  }
  selectFormRow(record);
}

}  // namespace

void InstallPropertyPanel(DesignerParts& parts) {
  parts.openPropertiesWindow = [](int64_t parent) { OpenPropertiesWindow(parent); };
  parts.showObjectProperties = [](DesignObject* object) { ShowObjectProperties(object); };
  parts.fillChildItemList = [](DesignObject* gadget) { FillChildItemList(gadget); };
  parts.showItemProperties = [](DesignObject* item) { ShowItemProperties(item); };
  parts.showFirstPropertyTab = [] {
    if (pb::IsGadget(panel::kPanel)) pb::SetGadgetState(panel::kPanel, panel::kTabGeneral);
  };
  parts.formPointerEntered = selectFormRow;
  parts.refreshObjectTree = [] { RefreshObjectTree(); };
  parts.applyPropertyField = [](int64_t gadget) { ApplyPropertyField(gadget); };
  parts.handleGadgetClick = [](int64_t gadget) { HandleGadgetClick(gadget); };
  parts.handleGadgetRightClick = [](int64_t gadget) { HandleGadgetRightClick(gadget); };
  parts.selectTreeRow = selectRecordRow;
}
