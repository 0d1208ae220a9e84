// The designer program.
#include "editor/design_forms.h"
#include "editor/mouse_editing.h"
#include "editor/property_panel.h"
#include "shell/designer.h"
#include "shell/designer_parts.h"

int main(int argc, char** argv) {
  // The editor's parts plug into the table before start-up calls them.
  // Still to come: the code viewer, builders.
  InstallDesignForms(Parts());
  InstallPropertyPanel(Parts());
  InstallMouseEditing(Parts());
  return DesignerMain(argc, argv);
}
