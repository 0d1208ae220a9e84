// The GUI half of the runtime layer under load: building 500 and 2,000
// buttons in one visible window, one by one with the queue drained after
// each (as the designer builds a form), with and without a hidden rebuild
// of the gadget area; a tree of 5,000 and 20,000 items at one level filled
// through the runtime beside bare GTK+ 2 filling the same store, and the
// selected last item's index read back; and the CPU an idle
// WaitWindowEvent(50) loop uses.
//
//   platform_bench [--idle-seconds N] [--skip-slow]
//
// --skip-slow leaves out the one-by-one build of 2,000 buttons in a
// visible area, which takes tens of seconds.
#include <gtk/gtk.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/desktop.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/windows.h"

using namespace pb;

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double cpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Until everything is laid out and drawn.
void settle() {
  DrainEvents();
  gdk_window_process_all_updates();
  gdk_flush();
  DrainEvents();
}

void openWindow() {
  OpenWindow(1, 0, 0, 1500, 1000, "bench", PB_Window_SystemMenu);
  settle();
}

// Buttons on a grid, each followed by draining the queue.
void makeButtons(int count) {
  for (int i = 0; i < count; ++i) {
    ButtonGadget(i, (i % 36) * 41, (i / 36) * 17, 40, 16, std::to_string(i));
    DrainEvents();
  }
}

double build(int count, bool hidden) {
  openWindow();
  auto start = std::chrono::steady_clock::now();
  if (hidden) BeginGadgetAreaBuild(1);
  makeButtons(count);
  if (hidden) EndGadgetAreaBuild(1);
  settle();
  double took = seconds(std::chrono::steady_clock::now() - start);
  CloseWindow(1);
  settle();
  return took;
}

constexpr int kTreeRuns = 5;  // samples of each figure, interleaved; the minimum is printed
constexpr int kTreeWidth = 400, kTreeHeight = 900;

std::string entryText(int i) { return "Entry " + std::to_string(i); }

struct TreeTimes {
  double fill = 0, index = 0;
};

// The runtime's tree filled by appends, drawn; then the index of the
// selected last item read back, after a read of the first item.
TreeTimes runtimeTree(int count) {
  openWindow();
  TreeGadget(1, 0, 0, kTreeWidth, kTreeHeight);
  settle();
  TreeTimes t;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) AddGadgetItem(1, -1, entryText(i), nullptr, 0);
  settle();
  t.fill = seconds(std::chrono::steady_clock::now() - start);
  SetGadgetState(1, count - 1);
  GetGadgetItemText(1, 0);
  start = std::chrono::steady_clock::now();
  if (GetGadgetState(1) != count - 1) std::fprintf(stderr, "platform_bench: the tree lost its selection\n");
  t.index = seconds(std::chrono::steady_clock::now() - start);
  CloseWindow(1);
  settle();
  return t;
}

// Bare GTK+ 2 filling a store of the runtime's columns in a view alike, with
// no walk of its own: the store's floor, which works out a row's path for
// each insertion and each change it reports.
double bareTree(int count) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), kTreeWidth, kTreeHeight);
  GtkTreeStore* store =
      gtk_tree_store_new(5, G_TYPE_STRING, GDK_TYPE_PIXBUF, G_TYPE_INT64, G_TYPE_BOOLEAN, G_TYPE_STRING);
  GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
  GtkTreeViewColumn* col = gtk_tree_view_column_new();
  GtkCellRenderer* pix = gtk_cell_renderer_pixbuf_new();
  gtk_tree_view_column_pack_start(col, pix, FALSE);
  gtk_tree_view_column_add_attribute(col, pix, "pixbuf", 1);
  GtkCellRenderer* text = gtk_cell_renderer_text_new();
  gtk_tree_view_column_pack_start(col, text, TRUE);
  gtk_tree_view_column_add_attribute(col, text, "text", 0);
  gtk_tree_view_append_column(GTK_TREE_VIEW(view), col);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_container_add(GTK_CONTAINER(window), scrolled);
  gtk_widget_show_all(window);
  settle();
  auto start = std::chrono::steady_clock::now();
  GtkTreeIter last, made;
  for (int i = 0; i < count; ++i) {
    gtk_tree_store_insert_after(store, &made, nullptr, i > 0 ? &last : nullptr);
    gtk_tree_store_set(store, &made, 0, entryText(i).c_str(), -1);
    last = made;
  }
  settle();
  double took = seconds(std::chrono::steady_clock::now() - start);
  gtk_widget_destroy(window);
  g_object_unref(store);
  settle();
  return took;
}

void trees() {
  for (int count : {5000, 20000}) {
    TreeTimes best{1e9, 1e9};
    double bare = 1e9;
    for (int run = 0; run < kTreeRuns; ++run) {
      TreeTimes t = runtimeTree(count);
      best.fill = std::min(best.fill, t.fill);
      best.index = std::min(best.index, t.index);
      bare = std::min(bare, bareTree(count));
    }
    std::printf(
        "tree of %5d items at one level filled and drawn: %7.3f s, bare GTK+ 2 %7.3f s (%.2fx); "
        "selected last item's index read in %.3f ms (best of %d)\n",
        count, best.fill, bare, best.fill / bare, best.index * 1e3, kTreeRuns);
    std::fflush(stdout);
  }
}

void idle(int secondsToWait) {
  openWindow();
  for (int i = 0; i < 20; ++i) ButtonGadget(i, i * 50, 10, 45, 25, "b");
  settle();
  int zeros = 0, inputs = 0, events = 0;
  double cpu0 = cpuSeconds();
  auto start = std::chrono::steady_clock::now();
  auto end = start + std::chrono::seconds(secondsToWait);
  while (std::chrono::steady_clock::now() < end) {
    int64_t e = WaitWindowEvent(50);
    if (e == 0)
      ++zeros;
    else if (e < 0)
      ++inputs;
    else
      ++events;
  }
  double wall = seconds(std::chrono::steady_clock::now() - start);
  double cpu = cpuSeconds() - cpu0;
  std::printf(
      "idle WaitWindowEvent(50) for %.1f s: CPU %.3f s = %.2f%% of a core (%d time-outs, %d inputs, %d events)\n", wall,
      cpu, 100.0 * cpu / wall, zeros, inputs, events);
  CloseWindow(1);
}

}  // namespace

int main(int argc, char** argv) {
  int idleSeconds = 10;
  bool skipSlow = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--idle-seconds") && i + 1 < argc) idleSeconds = std::atoi(argv[++i]);
    if (!std::strcmp(argv[i], "--skip-slow")) skipSlow = true;
  }
  if (!InitGui(&argc, &argv)) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  for (int count : {500, 2000}) {
    std::printf("%5d buttons, hidden rebuild:  %7.3f s\n", count, build(count, true));
    std::fflush(stdout);
    if (count > 500 && skipSlow) continue;
    std::printf("%5d buttons, one by one shown: %7.3f s\n", count, build(count, false));
    std::fflush(stdout);
  }
  trees();
  idle(idleSeconds);
  return 0;
}
