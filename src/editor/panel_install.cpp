// The property panel, the object tree and the design forms join the
// designer: they listen to the project's changes.
#include "editor/design_forms.h"
#include "editor/object_tree.h"
#include "editor/panel_gadgets.h"
#include "editor/panel_internal.h"
#include "editor/property_panel.h"
#include "model/project_changes.h"
#include "platform/gadgets.h"

namespace {

// The panel shows the selection a command made before it announced: after
// New, Load and Delete that is the only record it may show (a deleted one
// is gone), and a new gadget the command selected.
void panelHears(Change change, DesignObject* record) {
  switch (change) {
    case Change::Selected: panel::ShowSelection(record); break;
    case Change::Added:
      if (record && record == SelectedObject) ShowObjectProperties(record);
      break;
    case Change::ItemsChanged:
      if (record && record == SelectedObject) panel::RefreshChildItemList(record);
      break;
    case Change::Reloaded:
      panel::ListProjectFonts();
      ShowObjectProperties(SelectedObject);
      break;
    case Change::Removed: ShowObjectProperties(SelectedObject); break;
    default: break;
  }
}

int panelListener = 0;

}  // namespace

void ShowFirstPropertyTab() {
  if (pb::IsGadget(panel::kPanel)) pb::SetGadgetState(panel::kPanel, panel::kTabGeneral);
}

void InstallPropertyPanel() {
  // Before the tree's: the panel shows a selection, then its row is selected.
  RemoveChangeListener(panelListener);
  panelListener = AddChangeListener(panelHears);
  InstallObjectTree();
  InstallDesignForms();
}
