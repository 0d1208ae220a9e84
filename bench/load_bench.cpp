// Load Project in the running designer (every part installed, the tool
// windows open) on projects of one form with 2,000, 8,000 and 20,000
// buttons: from the file's name (the file chooser's Return) until the forms,
// their gadgets and the object tree are built and the toolkit is idle. The
// 2,000 and 8,000 loads alternate, and each figure is the fastest of its
// samples, so their ratio says how Load grows with the gadget count on a
// machine that others share. The 20,000 load is timed into an empty
// designer and, alternating with it, over a design of 20,000 buttons, which
// the load closes first: closing a design should cost no more than building
// it. Run it under xvfb-run.
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_projects.h"
#include "model/designer_state.h"
#include "model/model.h"
#include "model/projectfile.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "shell/designer.h"
#include "shell/project_commands.h"

namespace {

constexpr int kSamples = 5;
constexpr int kBigSamples = 3;
constexpr int kSmall = 2000, kLarge = 8000, kHuge = 20000;

void settle() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  gdk_display_sync(gdk_display_get_default());
}

std::string writeProject(const std::string& dir, int buttons) {
  FillButtonForm(buttons);
  const std::string path = dir + "/buttons" + std::to_string(buttons) + ".pbx";
  if (!WriteProjectFile(path, BarPresence{})) std::fprintf(stderr, "load_bench: cannot write %s\n", path.c_str());
  return path;
}

// Seconds from the file's name to an idle toolkit with everything built;
// negative when the load failed. The project `before` is loaded first,
// untimed: an empty one, so that the sample pays for closing no forms, or a
// large one, whose forms the timed load closes.
double load(const std::string& path, int buttons, const std::string& before) {
  LoadProjectFile(before, DesignerLoadHooks());
  settle();
  const auto start = std::chrono::steady_clock::now();
  if (!LoadProjectFile(path, DesignerLoadHooks())) return -1;
  settle();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return pb::IsGadget(300 + buttons - 1) ? s : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const BenchDesignerDirectory dir;
  if (!dir.ok()) return 1;
  if (!pb::InitGui(&argc, &argv)) {
    std::fprintf(stderr, "load_bench: no display (run it under xvfb-run)\n");
    return 1;
  }
  InstallDesignerParts();
  if (!DesignerStartup()) return 1;
  settle();

  const std::string empty = writeProject(dir.path(), 0), small = writeProject(dir.path(), kSmall),
                    large = writeProject(dir.path(), kLarge), huge = writeProject(dir.path(), kHuge);
  double bestSmall = 1e9, bestLarge = 1e9, bestHuge = 1e9, bestOver = 1e9;
  for (int i = 0; i < kSamples; ++i) {
    bestSmall = std::min(bestSmall, load(small, kSmall, empty));
    bestLarge = std::min(bestLarge, load(large, kLarge, empty));
  }
  for (int i = 0; i < kBigSamples; ++i) {
    bestHuge = std::min(bestHuge, load(huge, kHuge, empty));
    bestOver = std::min(bestOver, load(huge, kHuge, huge));
  }

  std::printf("Load Project of one form of buttons, until built and idle (fastest of %d, interleaved):\n", kSamples);
  std::printf("  %6d buttons: %7.3f s\n", kSmall, bestSmall);
  std::printf("  %6d buttons: %7.3f s   (%.2fx the %d; linear would be %.1fx)\n", kLarge, bestLarge,
              bestLarge / bestSmall, kSmall, static_cast<double>(kLarge) / kSmall);
  std::printf("  %6d buttons: %7.3f s   (fastest of %d)\n", kHuge, bestHuge, kBigSamples);
  std::printf("  %6d buttons over a design of %d: %7.3f s   (%.2fx the load into an empty designer)\n", kHuge, kHuge,
              bestOver, bestOver / bestHuge);
  for (const std::string& f : {empty, small, large, huge}) pb::DeleteFile(f);
  return 0;
}
