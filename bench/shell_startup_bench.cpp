// The designer's start-up under a display: from the toolkit's start to the
// first pass of the main loop, with the windows opened and placed and the
// toolbox filled. Run under xvfb-run. The editor's parts are those linked
// into this program (none here), so the figure is the shell's own share.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/desktop.h"
#include "platform/files.h"
#include "shell/designer.h"
#include "model/designer_state.h"

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  char dir[] = "/tmp/velmora-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  DesignerDirectory = std::string(dir) + "/";
  DesignerName = "Velmora";
  // A preferences file, so that no language chooser waits for a click.
  FILE* cfg = std::fopen((DesignerDirectory + "Velmora.cfg").c_str(), "w");
  if (!cfg) return 1;
  std::fputs("\xEF\xBB\xBF\n[VL_General]\nVL_Language = \n", cfg);
  std::fclose(cfg);

  const auto start = std::chrono::steady_clock::now();
  if (!pb::InitGui(&argc, &argv)) {
    std::fprintf(stderr, "shell_startup_bench: no display (run it under xvfb-run)\n");
    return 1;
  }
  const double toolkit = msSince(start);
  if (!DesignerStartup()) return 1;
  const double firstPass = msSince(start);
  MainLoopPass();

  const auto again = std::chrono::steady_clock::now();
  DesignerStartup();
  const double warm = msSince(again);

  std::printf("designer start-up to the first main-loop pass: %.1f ms (toolkit start %.1f ms)\n", firstPass, toolkit);
  std::printf("a second start-up in the same process:       %.1f ms\n", warm);
  pb::DeleteFile(DesignerDirectory + "Velmora.cfg");
  rmdir(dir);
  return 0;
}
