// The designer program.
#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/property_panel.h"
#include "shell/designer.h"
#include "shell/designer_parts.h"

int main(int argc, char** argv) {
  // The editor's parts plug into the table before start-up calls them.
  // Still to come: mouse editing, drag and drop, the code viewer.
  InstallDesignForms(Parts());
  InstallPropertyPanel(Parts());
  InstallBuilders(Parts());
  return DesignerMain(argc, argv);
}
