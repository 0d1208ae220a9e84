// Load Project in the running designer (every part installed, the tool
// windows open) on projects of one form with 2,000, 8,000 and 20,000
// buttons: from the file's name (the file chooser's Return) until the forms,
// their gadgets and the object tree are built and the toolkit is idle. The
// 2,000 and 8,000 loads alternate, and each figure is the fastest of its
// samples, so their ratio says how Load grows with the gadget count on a
// machine that others share. The 20,000 load is timed into an empty
// designer and, alternating with it, over a design of 20,000 buttons, which
// the load closes first: closing a design should cost no more than building
// it. Beside that, what bare GTK+ 2 needs to close as many buttons held the
// same way: the part of the load over a design no designer can go below.
// Last, projects of 100 and 1,000 forms with a button each, made as the
// designer makes new forms, beside bare GTK+ 2 showing as many windows with
// a button at the same place: GTK+ 2 itself takes more than linear time for
// many toplevel windows, so that is the floor. Run it under xvfb-run.
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <tuple>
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
constexpr int kFewForms = 100, kManyForms = 1000;

void settle() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  gdk_display_sync(gdk_display_get_default());
}

std::string writeProject(const std::string& path) {
  if (!WriteProjectFile(path, BarPresence{})) std::fprintf(stderr, "load_bench: cannot write %s\n", path.c_str());
  return path;
}

std::string writeProject(const std::string& dir, int buttons) {
  FillButtonForm(buttons);
  return writeProject(dir + "/buttons" + std::to_string(buttons) + ".pbx");
}

std::string writeFormsProject(const std::string& dir, int forms) {
  FillFormsOfOneButton(forms);
  return writeProject(dir + "/forms" + std::to_string(forms) + ".pbx");
}

// Seconds from the file's name to an idle toolkit with everything built;
// negative when the load failed. The project `before` is loaded first,
// untimed: an empty one, so that the sample pays for closing no forms, or a
// large one, whose forms the timed load closes.
double load(const std::string& path, int64_t lastGadget, const std::string& before) {
  LoadProjectFile(before, DesignerLoadHooks());
  settle();
  const auto start = std::chrono::steady_clock::now();
  if (!LoadProjectFile(path, DesignerLoadHooks())) return -1;
  settle();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return pb::IsGadget(lastGadget) ? s : -1;
}

double load(const std::string& path, int buttons, const std::string& before) {
  return load(path, int64_t{300} + buttons - 1, before);
}

// Bare GTK+ 2: `count` toplevel windows where the designer puts a new form,
// each with a button, shown until built and idle, then destroyed again.
double bareWindows(int count) {
  std::vector<GtkWidget*> windows;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_move(GTK_WINDOW(w), static_cast<gint>(kNewFormX), static_cast<gint>(kNewFormY));
    gtk_window_set_default_size(GTK_WINDOW(w), static_cast<gint>(kNewFormWidth), static_cast<gint>(kNewFormHeight));
    GtkWidget* area = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(w), area);
    GtkWidget* b = gtk_button_new_with_label("Button");
    gtk_widget_set_size_request(b, 100, 25);
    gtk_fixed_put(GTK_FIXED(area), b, 10, 10);
    gtk_widget_show_all(w);
    windows.push_back(w);
  }
  settle();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (GtkWidget* w : windows) gtk_widget_destroy(w);
  settle();
  return s;
}

// The runtime's tiles: the first size, how many tiles of a size before it
// doubles, the largest.
constexpr int kFirstTile = 16, kTilesPerSize = 64, kLargestTile = 128;

// Bare GTK+ 2 closing a form of `count` buttons placed as FillButtonForm
// places them, held as the runtime holds them: the area takes the first 16,
// then tiles of 16 growing to 128 (unshaped: the cheaper close below takes
// the area's window down in one piece, so no shape is worked out again).
// Built and shown untimed; timed is the close alone, one of two ways: the
// plain destroy of the window, or the runtime's (the window hidden, the
// area's GDK window destroyed in one piece, then the widgets). The cheaper
// is the floor for the part of a load over a design that closes it.
double bareClose(int count, bool areaWindowFirst) {
  GtkWidget* top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(top), kButtonFormWidth, kButtonFormHeight);
  GtkWidget* area = gtk_fixed_new();
  gtk_fixed_set_has_window(GTK_FIXED(area), TRUE);
  gtk_container_add(GTK_CONTAINER(top), area);
  gtk_widget_show_all(top);
  gdk_window_hide(area->window);  // laid out off the screen, as Load builds
  GtkWidget* holder = area;
  int inHolder = 0, tiles = 0, capacity = kFirstTile;
  for (int i = 0; i < count; ++i) {
    if (inHolder == capacity) {
      holder = gtk_fixed_new();
      gtk_fixed_set_has_window(GTK_FIXED(holder), TRUE);
      gtk_fixed_put(GTK_FIXED(area), holder, 0, 0);
      gtk_widget_show(holder);
      inHolder = 0;
      if (++tiles % kTilesPerSize == 0 && capacity < kLargestTile) capacity *= 2;
    }
    ++inHolder;
    GtkWidget* b = gtk_button_new_with_label(("Button_" + std::to_string(i)).c_str());
    gtk_widget_set_size_request(b, kButtonWidth, kButtonHeight);
    gtk_fixed_put(GTK_FIXED(holder), b, ButtonX(i), ButtonY(i));
    gtk_widget_show(b);
  }
  settle();
  gdk_window_show_unraised(area->window);
  settle();
  const auto start = std::chrono::steady_clock::now();
  if (areaWindowFirst) {
    gtk_widget_hide(top);
    g_object_ref(area->window);  // stands for the reference GTK drops when it finds the window gone
    gdk_window_destroy(area->window);
  }
  gtk_widget_destroy(top);
  settle();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The number of the last gadget record of a project's file.
int64_t lastGadgetOf(const std::string& path) {
  if (!LoadProjectFile(path)) return -1;
  int64_t last = -1;
  for (const DesignObject& r : DesignObjects)
    if (r.Kind == KindGadget) last = r.Number;
  return last;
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
  double bareCloseHuge = 1e9;
  for (int i = 0; i < kBigSamples; ++i) {
    bestHuge = std::min(bestHuge, load(huge, kHuge, empty));
    bestOver = std::min(bestOver, load(huge, kHuge, huge));
    LoadProjectFile(empty, DesignerLoadHooks());
    settle();
    for (bool areaWindowFirst : {false, true}) bareCloseHuge = std::min(bareCloseHuge, bareClose(kHuge, areaWindowFirst));
  }
  const std::string fewForms = writeFormsProject(dir.path(), kFewForms),
                    manyForms = writeFormsProject(dir.path(), kManyForms);
  const int64_t fewLast = lastGadgetOf(fewForms), manyLast = lastGadgetOf(manyForms);
  double bestFew = 1e9, bestMany = 1e9, bareFew = 1e9, bareMany = 1e9;
  for (int i = 0; i < kBigSamples; ++i) {
    bestFew = std::min(bestFew, load(fewForms, fewLast, empty));
    bareFew = std::min(bareFew, bareWindows(kFewForms));
    bestMany = std::min(bestMany, load(manyForms, manyLast, empty));
    bareMany = std::min(bareMany, bareWindows(kManyForms));
  }

  std::printf("Load Project of one form of buttons, until built and idle (fastest of %d, interleaved):\n", kSamples);
  std::printf("  %6d buttons: %7.3f s\n", kSmall, bestSmall);
  std::printf("  %6d buttons: %7.3f s   (%.2fx the %d; linear would be %.1fx)\n", kLarge, bestLarge,
              bestLarge / bestSmall, kSmall, static_cast<double>(kLarge) / kSmall);
  std::printf("  %6d buttons: %7.3f s   (fastest of %d)\n", kHuge, bestHuge, kBigSamples);
  std::printf("  %6d buttons over a design of %d: %7.3f s   (%.2fx the load into an empty designer)\n", kHuge, kHuge,
              bestOver, bestOver / bestHuge);
  std::printf("  %6d buttons: the design closed costs the load %.3f s; bare GTK+ 2 closing as many: %.3f s\n", kHuge,
              bestOver - bestHuge, bareCloseHuge);
  std::printf("Load Project of forms of one button each (fastest of %d, interleaved):\n", kBigSamples);
  if (bestFew < 0 || bestMany < 0) {
    std::printf("  not every gadget of the %d or the %d forms was built\n", kFewForms, kManyForms);
  } else {
    for (auto [forms, best, bare] : {std::tuple{kFewForms, bestFew, bareFew}, {kManyForms, bestMany, bareMany}})
      std::printf("  %6d forms: %7.3f s, bare GTK+ 2 windows %7.3f s: %.2fx\n", forms, best, bare, best / bare);
    std::printf("  %d forms / %d forms: %.2fx (bare GTK+ 2 %.2fx; linear would be %.1fx)\n", kManyForms, kFewForms,
                bestMany / bestFew, bareMany / bareFew, static_cast<double>(kManyForms) / kFewForms);
  }
  for (const std::string& f : {empty, small, large, huge, fewForms, manyForms}) pb::DeleteFile(f);
  return 0;
}
