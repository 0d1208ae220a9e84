// The designer as `Velmora` starts it (main.cpp and DesignerMain), stopped
// where its main loop begins: it writes "main loop" to standard output
// there, then lets the toolkit handle what start-up queued and draw every
// window (as the loop's first pass does before it waits), writes "painted"
// and ends. shell_startup_bench runs it to time start-up from exec.
// The directory beside which the designer looks for its preferences and
// catalogs is the first argument, so that no language chooser waits.
#include <string>

#include "model/designer_state.h"
#include "painted.h"
#include "platform/desktop.h"
#include "shell/designer.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  InstallDesignerParts();
  if (!pb::InitGui(&argc, &argv)) return 1;
  DesignerDirectory = std::string(argv[1]) + "/";
  DesignerName = "Velmora";
  if (!DesignerStartup()) return 1;
  ReportMainLoopAndPainted();
  return 0;
}
