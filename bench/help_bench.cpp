// The help viewer's figures: start-up to the start page loaded and to its
// first paint on the screen (WebKit's own start is most of it), a search
// over 1,000 generated pages of 20 KiB, clicks on a contents tree of 20,000
// entries (in chapters, and flat) until answered and drawn, and the
// resident memory of the viewer with its helper and WebKit's processes. Run
// under xvfb-run from the build tree (the helper and the help pages lie
// beside it in bin/).
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "help/help_search.h"
#include "help/help_viewer.h"
#include "platform/desktop.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/text.h"
#include "platform/webview.h"
#include "process_figures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 1000;
constexpr size_t kPageBytes = 20 * 1024;
constexpr int kSearchRuns = 5;
constexpr int kStartRuns = 6;  // the first one starts WebKit in this process, then 5 samples
constexpr int kContentEntries = 20000;
constexpr int kChapterEntries = 100;  // a chapter, 9 sub-chapters of 10 pages each
constexpr int kTitleX = 60;           // in a row, past the expander and the picture
constexpr int kQuietMs = 300;         // no tree event for this long: the click is answered
constexpr int kWaitMs = 30000;        // for a page, a paint, or a click's answer

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

using benchproc::MemoryKiB;
using benchproc::Tree;

void MakePages(const std::string& dir) {
  const std::string filler =
      "<p>Velmora lays out <b>windows</b> and gadgets; the generated code keeps the user's own lines.</p>\n";
  for (int i = 0; i < kPages; ++i) {
    std::string sub = dir + "part" + std::to_string(i / 100) + "/";
    fs::create_directories(sub);
    std::string page = "<html><head><title>Page " + std::to_string(i) + "</title></head><body>\n";
    while (page.size() < kPageBytes) page += filler;
    if (i % 10 == 0) page += "<p>A rare word: zeppelin.</p>\n";
    page += "</body></html>\n";
    std::ofstream(sub + "page" + std::to_string(i) + ".htm") << page;
  }
}

void BenchSearch() {
  char tmpl[] = "/tmp/velmora-help-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return;
  std::string dir = std::string(tmpl) + "/";
  MakePages(dir);
  for (const char* words : {"zeppelin", "windows gadgets", "nowhere"}) {
    double best = 1e9;
    size_t hits = 0;
    for (int run = 0; run < kSearchRuns; ++run) {
      std::vector<help::SearchResult> results;
      auto start = std::chrono::steady_clock::now();
      help::SearchHelpDirectory(help::SearchWordsOf(words), dir, results);
      best = std::min(best, msSince(start));
      hits = results.size();
    }
    std::printf("search %-17s over %d pages of %zu KiB: %7.1f ms (best of %d), %zu pages found\n",
                ("\"" + std::string(words) + "\"").c_str(), kPages, kPageBytes / 1024, best, kSearchRuns, hits);
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

// Whether the web view's area on the screen holds a drawn page: before that
// it is one colour (the socket's background, or WebKit's blank page).
bool WebViewPainted() {
  GtkWidget* view = pb::GadgetID(help::kWebView);
  if (!view || !view->window || !gdk_window_is_viewable(view->window)) return false;
  const int width = view->allocation.width, height = view->allocation.height;
  if (width <= 1 || height <= 1) return false;
  GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, view->window, nullptr, 0, 0, 0, 0, width, height);
  if (!shot) return false;
  const guchar* pixels = gdk_pixbuf_get_pixels(shot);
  const int stride = gdk_pixbuf_get_rowstride(shot), channels = gdk_pixbuf_get_n_channels(shot);
  bool varied = false;
  for (int y = 0; y < height && !varied; ++y)
    for (int x = 0; x < width && !varied; ++x)
      varied = !std::equal(pixels, pixels + 3, pixels + y * stride + x * channels);
  g_object_unref(shot);
  return varied;
}

struct StartTimes {
  double ready = 0, loaded = 0, painted = 0;
};

// One start of the viewer, from HelpStartup to its start page drawn.
bool TimeStart(const help::HelpPlaces& places, StartTimes& t) {
  const auto start = std::chrono::steady_clock::now();
  if (help::HelpStartup({}, places) >= 0) return false;
  t.ready = msSince(start);
  while (pb::WebGadgetLoadCount(help::kWebView) < 1 && msSince(start) < kWaitMs) pb::WaitWindowEvent(1);
  t.loaded = msSince(start);
  while (!WebViewPainted() && msSince(start) < kWaitMs) pb::WaitWindowEvent(1);
  t.painted = msSince(start);
  return msSince(start) < kWaitMs;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The two shapes of a large contents: chapters of sub-chapters of pages, or
// one flat list of pages; all of them on one page's fragments.
enum class Shape { Chapters, Flat };

void MakeLargeContents(const std::string& dir, Shape shape) {
  fs::create_directories(dir);
  std::ofstream(dir + "index.htm") << "<html><body><h1>Contents</h1><p>A large contents tree.</p></body></html>\n";
  std::ofstream out(dir + help::kContentFile);
  for (int i = 0; i < kContentEntries; ++i) {
    const int inChapter = i % kChapterEntries;
    const bool chapter = shape == Shape::Chapters && inChapter == 0;
    const bool subChapter = shape == Shape::Chapters && inChapter % 11 == 1;
    const int level = shape == Shape::Flat ? 0 : chapter ? 0 : subChapter ? 1 : 2;
    out << (chapter || subChapter ? 1 : 0) << '\t' << level << "\tEntry " << i << "\tindex.htm#e" << i << '\n';
  }
}

// A user's click on the title of the row at `path` (scrolled into view),
// until the viewer has answered every event it caused and drawn the
// result; -1 when it never answered.
double TimeTreeClick(const char* path) {
  GtkTreeView* tree = GTK_TREE_VIEW(pb::GadgetID(help::kContentTree));
  GtkTreePath* row = gtk_tree_path_new_from_string(path);
  gtk_tree_view_scroll_to_cell(tree, row, nullptr, FALSE, 0, 0);
  gdk_window_process_all_updates();
  GdkRectangle cell;
  gtk_tree_view_get_background_area(tree, row, nullptr, &cell);
  gtk_tree_path_free(row);
  const int x = kTitleX, y = cell.y + cell.height / 2;
  GdkWindow* rows = gtk_tree_view_get_bin_window(tree);

  const auto start = std::chrono::steady_clock::now();
  gdk_test_simulate_button(rows, x, y, 1, GdkModifierType(0), GDK_BUTTON_PRESS);
  gdk_test_simulate_button(rows, x, y, 1, GdkModifierType(0), GDK_BUTTON_RELEASE);
  double answered = -1;
  auto quiet = std::chrono::steady_clock::now();
  while (msSince(quiet) < kQuietMs && msSince(start) < kWaitMs) {
    if (pb::WaitWindowEvent(kQuietMs / 10) != pb::PB_Event_Gadget || pb::EventGadget() != help::kContentTree) continue;
    if (pb::EventType() == pb::PB_EventType_Focus || pb::EventType() == pb::PB_EventType_LostFocus) continue;
    help::HandleHelpGadget(help::kContentTree);
    gdk_window_process_all_updates();
    answered = msSince(start);
    quiet = std::chrono::steady_clock::now();
  }
  return answered;
}

// Clicks on the rows in turn; prints best, median and worst.
void PrintClicks(const char* what, const std::vector<const char*>& paths) {
  std::vector<double> clicks;
  for (const char* path : paths) {
    const double ms = TimeTreeClick(path);
    if (ms < 0) {
      std::printf("contents of %d entries: a click on row %s was never answered\n", kContentEntries, path);
      return;
    }
    clicks.push_back(ms);
  }
  std::printf("contents of %d entries, %s: answered and drawn in %.1f ms (best of %zu, median %.1f, worst %.1f)\n",
              kContentEntries, what, *std::min_element(clicks.begin(), clicks.end()), clicks.size(), Median(clicks),
              *std::max_element(clicks.begin(), clicks.end()));
}

// The viewer started on a large contents, then clicked on its rows.
bool StartOnLargeContents(const std::string& root, const std::string& programDirectory, Shape shape, const char* what) {
  MakeLargeContents(root + "Hilfe/", shape);
  StartTimes t;
  if (!TimeStart({root, programDirectory}, t)) {
    std::fprintf(stderr, "help_bench: the viewer did not start on the large contents\n");
    return false;
  }
  std::printf("contents of %d entries, %s: start page painted %.0f ms after start-up began\n", kContentEntries, what,
              t.painted);
  return true;
}

void BenchContentsClick(const std::string& programDirectory) {
  char tmpl[] = "/tmp/velmora-help-tree-XXXXXX";
  if (!mkdtemp(tmpl)) return;
  const std::string root = std::string(tmpl) + "/";
  // The chapters are collapsed: the rows shown are the 200 chapters.
  if (StartOnLargeContents(root, programDirectory, Shape::Chapters, "in chapters")) {
    PrintClicks("a click on one of the first chapters", {"1", "2", "3", "4", "5", "6", "7"});
    PrintClicks("a click on one of the last chapters", {"193", "194", "195", "196", "197", "198", "199"});
    help::CloseHelpViewer();
  }
  // One level of 20,000 siblings: the runtime's tree walks siblings to find
  // a row's position, so this shows that floor.
  if (StartOnLargeContents(root, programDirectory, Shape::Flat, "flat")) {
    PrintClicks("a click on one of the first entries", {"1", "2", "3", "4", "5"});
    PrintClicks("a click on one of the last entries", {"19995", "19996", "19997", "19998", "19999"});
    help::CloseHelpViewer();
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

}  // namespace

int main(int argc, char** argv) {
  BenchSearch();

  if (!pb::InitGui(&argc, &argv)) {
    std::fprintf(stderr, "help_bench: no display (run it under xvfb-run)\n");
    return 1;
  }
  const std::string bin = pb::GetPathPart(pb::ProgramFilename());
  const help::HelpPlaces places{pb::GetCurrentDirectory(), bin};

  std::vector<StartTimes> starts;
  for (int run = 0; run < kStartRuns; ++run) {
    if (run > 0) help::CloseHelpViewer();
    StartTimes t;
    if (!TimeStart(places, t)) {
      std::fprintf(stderr, "help_bench: the viewer did not start (helper or help pages missing in %s)\n", bin.c_str());
      return 1;
    }
    starts.push_back(t);
  }
  auto best = [&starts](double StartTimes::*field) {
    double m = 1e9;
    for (size_t i = 1; i < starts.size(); ++i) m = std::min(m, starts[i].*field);
    return m;
  };
  std::printf("start-up, the first in this process: helper ready %.0f ms, start page loaded %.0f ms, painted %.0f ms\n",
              starts[0].ready, starts[0].loaded, starts[0].painted);
  std::printf("start-up, best of %d more:           helper ready %.0f ms, start page loaded %.0f ms, painted %.0f ms\n",
              kStartRuns - 1, best(&StartTimes::ready), best(&StartTimes::loaded), best(&StartTimes::painted));

  // Let WebKit settle before the memory is read.
  auto settle = std::chrono::steady_clock::now();
  while (msSince(settle) < 1500) pb::WaitWindowEvent(50);
  std::set<int64_t> all;
  Tree(getpid(), all);
  int64_t rss = 0, pss = 0;
  for (int64_t pid : all) {
    rss += MemoryKiB(pid, "status", "VmRSS:");
    pss += MemoryKiB(pid, "smaps_rollup", "Pss:");
  }
  std::printf(
      "memory: viewer %.1f MB RSS; with the helper and WebKit's processes (%zu in all) %.1f MB RSS, %.1f MB PSS\n",
      MemoryKiB(getpid(), "status", "VmRSS:") / 1024.0, all.size(), rss / 1024.0, pss / 1024.0);
  help::CloseHelpViewer();

  BenchContentsClick(bin);
  return 0;
}
