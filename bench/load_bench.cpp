// Load Project in the running designer (every part installed, the tool
// windows open) on projects of one form with 2,000, 8,000 and 20,000
// buttons: from the file's name (the file chooser's Return) until the forms,
// their gadgets and the object tree are built and the toolkit is idle. The
// 2,000 and 8,000 loads alternate, and each figure is the fastest of its
// samples, so their ratio says how Load grows with the gadget count on a
// machine that others share. Run it under xvfb-run.
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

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
constexpr int kBigSamples = 2;
constexpr int kSmall = 2000, kLarge = 8000, kHuge = 20000;
// Buttons of 90 x 25 on a grid of 12 columns and 40 rows, repeated.
constexpr int kColumns = 12, kRows = 40, kStepX = 95, kStepY = 27;

void settle() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  gdk_display_sync(gdk_display_get_default());
}

std::string writeProject(const std::string& dir, int buttons) {
  pb::ClearList(DesignObjects);
  pb::LastElement(DesignObjects);
  DesignObject* f = pb::AddElement(DesignObjects);
  f->Kind = KindForm, f->Name = f->Text = "Form_100", f->Number = 100;
  f->X = 400, f->Y = 0, f->Width = 1150, f->Height = 1100;
  for (int i = 0; i < buttons; ++i) {
    DesignObject* g = pb::AddElement(DesignObjects);
    g->Kind = KindGadget, g->Type = pb::PB_GadgetType_Button, g->Number = 300 + i, g->Parent = 100, g->Level = 1;
    g->Name = g->Text = "Button_" + std::to_string(i);
    g->X = 5 + (i % kColumns) * kStepX, g->Y = 5 + (i / kColumns) % kRows * kStepY, g->Width = 90, g->Height = 25;
  }
  Counter.Window = 100;
  Counter.Gadget = 300 + buttons;
  const std::string path = dir + "/buttons" + std::to_string(buttons) + ".pbx";
  if (!WriteProjectFile(path, BarPresence{})) std::fprintf(stderr, "load_bench: cannot write %s\n", path.c_str());
  return path;
}

// Seconds from the file's name to an idle toolkit with everything built;
// negative when the load failed.
double load(const std::string& path, int buttons) {
  const auto start = std::chrono::steady_clock::now();
  if (!LoadProjectFile(path, DesignerLoadHooks())) return -1;
  settle();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return pb::IsGadget(300 + buttons - 1) ? s : -1;
}

}  // namespace

int main(int argc, char** argv) {
  char dir[] = "/tmp/velmora-load-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  DesignerDirectory = std::string(dir) + "/";
  DesignerName = "Velmora";
  // A preferences file, so that no language chooser waits for a click.
  FILE* cfg = std::fopen((DesignerDirectory + "Velmora.cfg").c_str(), "w");
  if (!cfg) return 1;
  std::fputs("\xEF\xBB\xBF\n[VL_General]\nVL_Language = \n", cfg);
  std::fclose(cfg);
  if (!pb::InitGui(&argc, &argv)) {
    std::fprintf(stderr, "load_bench: no display (run it under xvfb-run)\n");
    return 1;
  }
  InstallDesignerParts();
  if (!DesignerStartup()) return 1;
  settle();

  const std::string small = writeProject(dir, kSmall), large = writeProject(dir, kLarge),
                    huge = writeProject(dir, kHuge);
  double bestSmall = 1e9, bestLarge = 1e9, bestHuge = 1e9;
  for (int i = 0; i < kSamples; ++i) {
    bestSmall = std::min(bestSmall, load(small, kSmall));
    bestLarge = std::min(bestLarge, load(large, kLarge));
  }
  for (int i = 0; i < kBigSamples; ++i) bestHuge = std::min(bestHuge, load(huge, kHuge));

  std::printf("Load Project of one form of buttons, until built and idle (fastest of %d, interleaved):\n", kSamples);
  std::printf("  %6d buttons: %7.3f s\n", kSmall, bestSmall);
  std::printf("  %6d buttons: %7.3f s   (%.2fx the %d; linear would be %.1fx)\n", kLarge, bestLarge,
              bestLarge / bestSmall, kSmall, static_cast<double>(kLarge) / kSmall);
  std::printf("  %6d buttons: %7.3f s   (fastest of %d)\n", kHuge, bestHuge, kBigSamples);
  for (const std::string& f : {small, large, huge}) pb::DeleteFile(f);
  pb::DeleteFile(DesignerDirectory + "Velmora.cfg");
  rmdir(dir);
  return 0;
}
