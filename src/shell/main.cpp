// The designer program.
#include "shell/designer.h"

int main(int argc, char** argv) {
  InstallDesignerParts();
  return DesignerMain(argc, argv);
}
