// The designer program.
#include "codegen/code_viewer.h"
#include "editor/design_forms.h"
#include "editor/property_panel.h"
#include "shell/designer.h"
#include "shell/designer_parts.h"

int main(int argc, char** argv) {
  // The editor's parts plug into the table before start-up calls them.
  // Still to come: mouse editing, drag and drop, builders.
  InstallDesignForms(Parts());
  InstallPropertyPanel(Parts());
  // Last: it puts window 7's case in front of the size handler.
  InstallCodeViewer(Parts());
  return DesignerMain(argc, argv);
}
