// The designer program.
#include "shell/designer.h"

int main(int argc, char** argv) {
  // --- the editor's parts plug into Parts() here ---------------------------------
  // (the form editor, the property panel and object tree, the code viewer and
  // the builders: InstallDesignForms(Parts()), InstallPropertyPanel(Parts()), ...)
  // ---------------------------------------------------------------------------------
  return DesignerMain(argc, argv);
}
