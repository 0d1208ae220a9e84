// The help viewer's figures. Run under xvfb-run from the build tree (the
// helper and the help pages lie beside it in bin/), all parts or the ones
// named: help_bench [search] [start] [click] [fill] [memory] [hit] [filter]
// - search: the full-text search over 1,000 generated pages of 20 KiB;
// - start: start-up to the start page loaded and to its first paint (WebKit's
//   own start is most of it), and the memory of the viewer with its helper
//   and WebKit's processes;
// - click: clicks on a contents tree of 20,000 entries (in chapters, and
//   flat) until answered and drawn, beside the same clicks on a bare GTK+ 2
//   tree of the same rows, interleaved;
// - fill: start-up over 5,000 and 20,000 top-level chapters, interleaved
//   (a linear fill takes four times as long for four times the chapters);
// - memory: the viewer's peak memory over contents and an index of one huge
//   title or keyword, of many short lines, and while it writes the copy of
//   a search hit of 10 million matches, each in a process of its own, set
//   against the same on small files;
// - hit: the highlighted copy of that page, its time and size;
// - filter: an index of 2,000,000 keywords: start-up, and each key typed
//   into the filter.
#include <gtk/gtk.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "help/help_search.h"
#include "help/help_viewer.h"
#include "painted.h"
#include "platform/desktop.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/images.h"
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
constexpr int kPaintCheckMs = 10;     // between two looks at the screen
constexpr int kFillRuns = 3;          // interleaved samples of each fill; the minimum is printed
constexpr int kFewChapters = 5000, kManyChapters = 20000;
constexpr size_t kHugeText = 20u << 20;             // a title or keyword of 20 MB
constexpr int kShortLines = 200000;                 // contents and index lines of a few bytes
constexpr int kHitLines = 100000;                   // the hit page: lines of
constexpr int kHitsPerLine = 100;                   // this many matches, 10 million in all
constexpr int kIndexKeywords = 2000000;             // the large index
constexpr int kTreeWidth = 180, kTreeHeight = 410;  // the contents tree as the viewer opens it

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

using benchproc::MemoryKiB;
using benchproc::Tree;

// The directory the bench started in: the viewer makes the help directory
// current, and a removed one would leave the bench nowhere.
const std::string& StartDirectory() {
  static const std::string start = pb::GetCurrentDirectory();
  return start;
}

void CloseViewer() {
  help::CloseHelpViewer();
  pb::SetCurrentDirectory(StartDirectory());
}

std::string TempDirectory(const char* name) {
  std::string tmpl = std::string("/tmp/velmora-help-") + name + "-XXXXXX";
  return mkdtemp(tmpl.data()) ? tmpl + "/" : "";
}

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
  const std::string dir = TempDirectory("search");
  if (dir.empty()) return;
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

// Whether a window on the screen holds a drawing: before that it is one
// colour (its background, or WebKit's blank page).
bool Painted(GdkWindow* window, int width, int height) {
  if (!window || !gdk_window_is_viewable(window)) return false;
  int windowWidth = 0, windowHeight = 0;
  gdk_drawable_get_size(window, &windowWidth, &windowHeight);
  width = std::min(width, windowWidth);
  height = std::min(height, windowHeight);
  if (width <= 1 || height <= 1) return false;
  GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, 0, 0, 0, 0, width, height);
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

bool WebViewPainted() {
  GtkWidget* view = pb::GadgetID(help::kWebView);
  return view && Painted(view->window, view->allocation.width, view->allocation.height);
}

// Notes when a list has drawn its rows.
void NoteDrawn(GtkWidget* list, bool& drawn) {
  g_signal_connect_after(list, "expose-event", G_CALLBACK(+[](GtkWidget*, GdkEventExpose*, gpointer seen) {
                           *static_cast<bool*>(seen) = true;
                           return FALSE;
                         }),
                         &drawn);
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
  // The screen is read at most every kPaintCheckMs: reading it after
  // every pass kept the viewer's own windows from being redrawn at all.
  for (auto checked = start; msSince(start) < kWaitMs; pb::WaitWindowEvent(1)) {
    if (msSince(checked) < kPaintCheckMs) continue;
    if (WebViewPainted()) break;
    checked = std::chrono::steady_clock::now();
  }
  t.painted = msSince(start);
  return msSince(start) < kWaitMs;
}

void BenchStart(const help::HelpPlaces& places) {
  std::vector<StartTimes> starts;
  for (int run = 0; run < kStartRuns; ++run) {
    if (run > 0) CloseViewer();
    StartTimes t;
    if (!TimeStart(places, t)) {
      std::fprintf(stderr, "help_bench: the viewer did not start (helper or help pages missing in %s)\n",
                   places.programDirectory.c_str());
      return;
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
  CloseViewer();
}

// The shapes of a large contents: chapters of sub-chapters of pages, one
// flat list of pages, or top-level chapters without pages under them; all
// of them on one page's fragments.
enum class Shape { Chapters, Flat, TopChapters };

struct Row {
  int flag, level;
};

std::vector<Row> ContentRows(Shape shape, int count) {
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) {
    const int inChapter = i % kChapterEntries;
    const bool chapter = shape == Shape::Chapters && inChapter == 0;
    const bool subChapter = shape == Shape::Chapters && inChapter % 11 == 1;
    const int level = shape != Shape::Chapters ? 0 : chapter ? 0 : subChapter ? 1 : 2;
    rows.push_back({chapter || subChapter || shape == Shape::TopChapters ? 1 : 0, level});
  }
  return rows;
}

void WriteStartPage(const std::string& dir) {
  fs::create_directories(dir);
  std::ofstream(dir + "index.htm") << "<html><body><h1>Contents</h1><p>A large contents tree.</p></body></html>\n";
}

void MakeLargeContents(const std::string& dir, Shape shape, int count = kContentEntries) {
  WriteStartPage(dir);
  std::ofstream out(dir + help::kContentFile);
  const std::vector<Row> rows = ContentRows(shape, count);
  for (size_t i = 0; i < rows.size(); ++i)
    out << rows[i].flag << '\t' << rows[i].level << "\tEntry " << i << "\tindex.htm#e" << i << '\n';
}

// Runs the viewer's loop until a tree event has been answered and no other
// comes for kQuietMs; the time from `start` to the last answer, -1 when
// none came.
double AnswerTreeEvents(std::chrono::steady_clock::time_point start) {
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

// Where a user clicks in the row at `path` (scrolled into view): on its
// title, or on its expander.
struct Spot {
  GdkWindow* rows;
  int x, y;
};
Spot RowSpot(GtkTreeView* tree, GtkTreePath* row, bool expander) {
  gtk_tree_view_scroll_to_cell(tree, row, nullptr, FALSE, 0, 0);
  WaitUntilPainted();
  GdkRectangle background, cell;
  gtk_tree_view_get_background_area(tree, row, nullptr, &background);
  gtk_tree_view_get_cell_area(tree, row, gtk_tree_view_get_column(tree, 0), &cell);
  const int x = expander ? (background.x + cell.x) / 2 : kTitleX;
  return {gtk_tree_view_get_bin_window(tree), x, background.y + background.height / 2};
}

void Click(const Spot& at) {
  gdk_test_simulate_button(at.rows, at.x, at.y, 1, GdkModifierType(0), GDK_BUTTON_PRESS);
  gdk_test_simulate_button(at.rows, at.x, at.y, 1, GdkModifierType(0), GDK_BUTTON_RELEASE);
}

// A user's click in the viewer's contents, until the viewer has answered
// every event it caused and drawn the result; -1 when it never answered.
double TimeViewerClick(const char* path, bool expander) {
  GtkTreeView* tree = GTK_TREE_VIEW(pb::GadgetID(help::kContentTree));
  GtkTreePath* row = gtk_tree_path_new_from_string(path);
  const Spot at = RowSpot(tree, row, expander);
  gtk_tree_path_free(row);
  const auto start = std::chrono::steady_clock::now();
  Click(at);
  return AnswerTreeEvents(start);
}

// The same rows in a bare GTK+ 2 tree of the viewer's tree size: a store
// of picture and title, filled from each sibling list's last row (the
// store works out no paths along the siblings), in a window of its own.
class BareTree {
 public:
  explicit BareTree(Shape shape) {
    const std::vector<Row> rows = ContentRows(shape, kContentEntries);
    store_ = gtk_tree_store_new(2, GDK_TYPE_PIXBUF, G_TYPE_STRING);
    std::vector<std::vector<size_t>> children(rows.size());
    std::vector<size_t> top, open;
    for (size_t i = 0; i < rows.size(); ++i) {
      open.resize(std::min(open.size(), static_cast<size_t>(rows[i].level)));
      (open.empty() ? top : children[open.back()]).push_back(i);
      open.push_back(i);
    }
    insertFromLast(top, nullptr, rows, children);
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_move(GTK_WINDOW(window_), 1000, 40);
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_widget_set_size_request(scrolled, kTreeWidth, kTreeHeight);
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store_));
    view_ = GTK_TREE_VIEW(view);
    gtk_tree_view_set_headers_visible(view_, FALSE);
    GtkTreeViewColumn* column = gtk_tree_view_column_new();
    GtkCellRenderer* picture = gtk_cell_renderer_pixbuf_new();
    gtk_tree_view_column_pack_start(column, picture, FALSE);
    gtk_tree_view_column_add_attribute(column, picture, "pixbuf", 0);
    GtkCellRenderer* text = gtk_cell_renderer_text_new();
    gtk_tree_view_column_pack_start(column, text, TRUE);
    gtk_tree_view_column_add_attribute(column, text, "text", 1);
    gtk_tree_view_append_column(view_, column);
    gtk_container_add(GTK_CONTAINER(scrolled), view);
    gtk_container_add(GTK_CONTAINER(window_), scrolled);
    gtk_widget_show_all(window_);
    WaitUntilPainted();
  }
  ~BareTree() {
    gtk_widget_destroy(window_);
    g_object_unref(store_);
    WaitUntilPainted();
  }
  // The same click as the viewer's, until the view has selected, opened or
  // closed the row and drawn it.
  double timeClick(const char* path, bool expander) {
    GtkTreePath* row = gtk_tree_path_new_from_string(path);
    const Spot at = RowSpot(view_, row, expander);
    const bool wasOpen = gtk_tree_view_row_expanded(view_, row);
    GtkTreeSelection* selection = gtk_tree_view_get_selection(view_);
    const auto start = std::chrono::steady_clock::now();
    Click(at);
    auto done = [&] {
      return expander ? gtk_tree_view_row_expanded(view_, row) != wasOpen
                      : gtk_tree_selection_path_is_selected(selection, row);
    };
    while (!done() && msSince(start) < kWaitMs) {
      gdk_display_sync(gdk_display_get_default());
      while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    }
    WaitUntilPainted();
    const double ms = done() ? msSince(start) : -1;
    gtk_tree_path_free(row);
    return ms;
  }

 private:
  void insertFromLast(const std::vector<size_t>& group, GtkTreeIter* parent, const std::vector<Row>& rows,
                      const std::vector<std::vector<size_t>>& children) {
    GdkPixbuf* book = pb::ImageID(help::kImageBookClosed);
    GdkPixbuf* page = pb::ImageID(help::kImagePage);
    for (auto it = group.rbegin(); it != group.rend(); ++it) {
      GtkTreeIter made;
      const std::string title = "Entry " + std::to_string(*it);
      gtk_tree_store_insert_with_values(store_, &made, parent, 0, 0, rows[*it].flag ? book : page, 1, title.c_str(),
                                        -1);
      insertFromLast(children[*it], &made, rows, children);
    }
  }
  GtkTreeStore* store_ = nullptr;
  GtkWidget* window_ = nullptr;
  GtkTreeView* view_ = nullptr;
};

// Clicks on the rows in turn, in the viewer and in the bare tree,
// interleaved; prints best and median of both.
void PrintClicks(BareTree& bare, const char* what, const std::vector<const char*>& paths, bool expander = false) {
  std::vector<double> viewer, floor;
  for (const char* path : paths) {
    const double ms = TimeViewerClick(path, expander), bareMs = bare.timeClick(path, expander);
    if (ms < 0 || bareMs < 0) {
      std::printf("contents of %d entries: a click on row %s was never answered%s\n", kContentEntries, path,
                  ms < 0 ? "" : " (bare GTK+ 2)");
      return;
    }
    viewer.push_back(ms);
    floor.push_back(bareMs);
  }
  std::printf(
      "contents of %d entries, %s: answered and drawn in %.1f ms (best of %zu, median %.1f); bare GTK+ 2 %.1f ms "
      "(median %.1f)\n",
      kContentEntries, what, Min(viewer), viewer.size(), Median(viewer), Min(floor), Median(floor));
}

// The viewer started on a large contents; false when it did not start.
bool StartOnLargeContents(const std::string& root, const std::string& programDirectory, Shape shape, const char* what) {
  MakeLargeContents(root + "Hilfe/", shape);
  StartTimes t;
  if (!TimeStart({root, programDirectory}, t)) {
    std::fprintf(stderr, "help_bench: the viewer did not start on the large contents (%s)\n", what);
    return false;
  }
  std::printf("contents of %d entries, %s: start page painted %.0f ms after start-up began\n", kContentEntries, what,
              t.painted);
  return true;
}

void BenchContentsClick(const std::string& programDirectory) {
  const std::string root = TempDirectory("tree");
  if (root.empty()) return;
  // The chapters are collapsed: the rows shown are the 200 chapters.
  if (StartOnLargeContents(root, programDirectory, Shape::Chapters, "in chapters")) {
    BareTree bare(Shape::Chapters);
    PrintClicks(bare, "a click on one of the first chapters", {"1", "2", "3", "4", "5", "6", "7"});
    PrintClicks(bare, "a click on one of the last chapters", {"193", "194", "195", "196", "197", "198", "199"});
    // Each chapter opened, then closed again.
    PrintClicks(bare, "a click that opens or closes a chapter",
                {"190", "190", "191", "191", "192", "192", "193", "193", "194", "194"}, true);
    CloseViewer();
  }
  if (StartOnLargeContents(root, programDirectory, Shape::Flat, "flat")) {
    BareTree bare(Shape::Flat);
    PrintClicks(bare, "a click on one of the first entries", {"1", "2", "3", "4", "5", "6", "7"});
    PrintClicks(bare, "a click on one of the last entries",
                {"19993", "19994", "19995", "19996", "19997", "19998", "19999"});
    CloseViewer();
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

// Start-up over few and many top-level chapters, interleaved: to the tree
// filled (HelpStartup returned and the toolkit idle: the tree takes its
// items at its first idle), and the first click on a row, which gives every
// chapter without pages under it a page's picture.
void BenchContentsFill(const std::string& programDirectory) {
  struct Figures {
    int count;
    std::string root;
    std::vector<double> filled, firstClick;
  } sizes[] = {{kFewChapters, TempDirectory("few"), {}, {}}, {kManyChapters, TempDirectory("many"), {}, {}}};
  for (Figures& f : sizes) MakeLargeContents(f.root + "Hilfe/", Shape::TopChapters, f.count);
  for (int run = 0; run < kFillRuns; ++run) {
    for (Figures& f : sizes) {
      const auto start = std::chrono::steady_clock::now();
      if (help::HelpStartup({}, {f.root, programDirectory}) >= 0) {
        std::fprintf(stderr, "help_bench: the viewer did not start on %d chapters\n", f.count);
        return;
      }
      WaitUntilPainted();
      f.filled.push_back(msSince(start));
      f.firstClick.push_back(TimeViewerClick("3", false));
      CloseViewer();
    }
  }
  for (const Figures& f : sizes)
    std::printf(
        "contents of %d top-level chapters: tree filled %.0f ms after start-up began, first click %.0f ms (best of "
        "%d)\n",
        f.count, Min(f.filled), Min(f.firstClick), kFillRuns);
  std::printf("contents of top-level chapters, %dx as many: filled in %.2fx the time, first click %.2fx\n",
              kManyChapters / kFewChapters, Min(sizes[1].filled) / Min(sizes[0].filled),
              Min(sizes[1].firstClick) / Min(sizes[0].firstClick));
  std::error_code ignored;
  for (const Figures& f : sizes) fs::remove_all(f.root, ignored);
}

// A page of kHitLines lines of kHitsPerLine matches of the word "hit".
std::string HitPage() {
  std::string line;
  for (int i = 0; i < kHitsPerLine; ++i) line += "hit ";
  line += '\n';
  std::string page = "<html><body>\n";
  page.reserve(page.size() + line.size() * kHitLines + 20);
  for (int i = 0; i < kHitLines; ++i) page += line;
  return page + "</body></html>\n";
}

// What a memory child makes before the viewer starts, and the bytes of
// help files it made.
size_t MakeMemoryFixture(const std::string& kind, const std::string& dir) {
  WriteStartPage(dir);
  std::ofstream contents(dir + help::kContentFile), index(dir + help::kIndexFile);
  if (kind == "small") {
    contents << "1\t0\tChapter\t\n0\t1\tPage\tindex.htm\n";
    index << "keyword\tindex.htm\n";
  } else if (kind == "title") {
    contents << "0\t0\t" << std::string(kHugeText, 't') << "\tindex.htm\n";
  } else if (kind == "keyword") {
    index << std::string(kHugeText, 'k') << "\tindex.htm\n";
  } else if (kind == "lines") {
    for (int i = 0; i < kShortLines; ++i) {
      contents << (i % 10 == 0 ? "1\t0\tC" : "0\t1\tP") << i << "\tindex.htm\n";
      index << "k" << i << "\tindex.htm\n";
    }
  } else if (kind == "hit") {
    std::ofstream(dir + "hits.htm") << HitPage();
  }
  contents.close();
  index.close();
  std::error_code ignored;
  return fs::file_size(dir + help::kContentFile, ignored) + fs::file_size(dir + help::kIndexFile, ignored) +
         (kind == "hit" ? fs::file_size(dir + "hits.htm", ignored) : 0);
}

// In a process of its own: the viewer started on the fixture, both lists
// shown and drawn (and for "hit", the hit's copy written); prints the bytes
// of its files and its peak memory in KiB.
int MemoryChild(const std::string& kind, const std::string& programDirectory) {
  const std::string root = TempDirectory("memory");
  const size_t bytes = MakeMemoryFixture(kind, root + "Hilfe/");
  if (help::HelpStartup({}, {root, programDirectory}) >= 0) return 1;
  WaitUntilPainted();
  pb::SetGadgetState(help::kPanel, 1);
  WaitUntilPainted();
  if (kind == "hit") {
    std::vector<help::SearchResult> results;
    help::SearchHelpDirectory({"hit"}, root + "Hilfe/", results);
    if (results.empty() || help::WriteSearchList(results.front()).empty()) return 1;
  }
  std::printf("%zu %lld\n", bytes, static_cast<long long>(MemoryKiB(getpid(), "status", "VmHWM:")));
  CloseViewer();
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return 0;
}

// Runs a memory child; false when it failed.
bool RunMemoryChild(const std::string& kind, const std::string& programDirectory, size_t& bytes, int64_t& peakKiB) {
  const std::string command =
      "'" + pb::ProgramFilename() + "' --memory " + kind + " '" + programDirectory + "' 2>/dev/null";
  FILE* child = popen(command.c_str(), "r");
  if (!child) return false;
  unsigned long long b = 0;
  long long k = 0;
  const bool read = std::fscanf(child, "%llu %lld", &b, &k) == 2;
  const bool ended = pclose(child) == 0;
  bytes = b;
  peakKiB = k;
  return read && ended;
}

void BenchMemory(const std::string& programDirectory) {
  size_t smallBytes = 0;
  int64_t smallPeak = 0;
  if (!RunMemoryChild("small", programDirectory, smallBytes, smallPeak)) {
    std::fprintf(stderr, "help_bench: the memory child did not run\n");
    return;
  }
  std::printf("memory: viewer peak over small help files %.1f MB\n", smallPeak / 1024.0);
  const struct {
    const char* kind;
    const char* what;
  } kinds[] = {
      {"title", "contents of one title of 20 MB"},
      {"keyword", "index of one keyword of 20 MB"},
      {"lines", "contents and index of 200,000 short lines each"},
      {"hit", "the copy of a search hit of 10,000,000 matches"},
  };
  for (const auto& k : kinds) {
    size_t bytes = 0;
    int64_t peak = 0;
    if (!RunMemoryChild(k.kind, programDirectory, bytes, peak)) {
      std::printf("memory: %s: the child failed\n", k.what);
      continue;
    }
    const double extra = static_cast<double>(peak - smallPeak) * 1024.0;
    std::printf("memory: %s: viewer peak %.1f MB, %.1f MB over small files for %.1f MB of files (%.1f bytes a byte)\n",
                k.what, peak / 1024.0, extra / (1 << 20), (bytes - smallBytes) / double(1 << 20),
                extra / static_cast<double>(bytes - smallBytes));
  }
}

// The highlighted copy of a page of 10 million matches.
void BenchSearchHit() {
  const std::string dir = TempDirectory("hit");
  if (dir.empty()) return;
  const std::string page = HitPage();
  std::ofstream(dir + "hits.htm") << page;
  std::vector<double> times;
  size_t copyBytes = 0;
  for (int run = 0; run < kSearchRuns; ++run) {
    std::vector<help::SearchResult> results;
    const auto start = std::chrono::steady_clock::now();
    help::SearchHelpDirectory({"hit"}, dir, results);
    const std::string copy = results.empty() ? "" : help::WriteSearchList(results.front());
    times.push_back(msSince(start));
    std::error_code ignored;
    copyBytes = copy.empty() ? 0 : fs::file_size(copy, ignored);
  }
  std::printf(
      "search hit of %d matches on a page of %.1f MB: found and copy written in %.0f ms (best of %d), copy %.1f MB "
      "(%lld hits marked)\n",
      kHitLines * kHitsPerLine, page.size() / double(1 << 20), Min(times), kSearchRuns, copyBytes / double(1 << 20),
      static_cast<long long>(help::kMostMarkedHits));
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

// Keyword i: syllables from its digits, so first letters vary as in a
// real index.
std::string Keyword(int i) {
  static const char* const kSyllables[] = {"ka", "mo", "tu", "re", "si", "la", "no", "pe", "di", "gu",
                                           "ba", "fe", "ho", "ji", "wu", "ze", "co", "vi", "yo", "xa"};
  std::string k;
  for (int n = i, s = 0; s < 5; ++s, n /= 20) k += kSyllables[n % 20];
  return k + std::to_string(i % 7);
}

// An index of many keywords: start-up, then each key typed into the filter
// until handled, and until drawn (the rows in view: the toolkit measures
// the others when idle).
void BenchIndexFilter(const std::string& programDirectory) {
  const std::string root = TempDirectory("index");
  if (root.empty()) return;
  WriteStartPage(root + "Hilfe/");
  {
    std::ofstream index(root + "Hilfe/" + help::kIndexFile);
    for (int i = 0; i < kIndexKeywords; ++i) index << Keyword(i) << "\tindex.htm\n";
  }
  const auto start = std::chrono::steady_clock::now();
  if (help::HelpStartup({}, {root, programDirectory}) >= 0) return;
  const double ready = msSince(start);
  bool drawn = false;
  NoteDrawn(pb::GadgetID(help::kIndexList), drawn);
  pb::SetGadgetState(help::kPanel, 1);
  while (!drawn && msSince(start) < kWaitMs) pb::WaitWindowEvent(1);
  const double shown = msSince(start);
  WaitUntilPainted();
  std::printf(
      "index of %d keywords: start-up %.0f ms, its first rows shown %.0f ms, every row measured (when idle) %.0f ms\n",
      kIndexKeywords, ready, shown, msSince(start));
  std::string typed;
  for (const char* filter : {"m", "mo", "mor", "more", "mor", "mo", "m", "", "k", "ka"}) {
    pb::SetGadgetText(help::kIndexFilter, filter);
    const auto key = std::chrono::steady_clock::now();
    help::HandleHelpGadget(help::kIndexFilter);
    const double handled = msSince(key);
    gdk_window_process_all_updates();
    gdk_display_sync(gdk_display_get_default());
    const double drawn = msSince(key);
    const int64_t after = pb::CountGadgetItems(help::kIndexList);
    std::printf("index of %d keywords, filter \"%s\" after \"%s\": %lld rows, handled in %.1f ms, drawn %.1f ms\n",
                kIndexKeywords, filter, typed.c_str(), static_cast<long long>(after), handled, drawn);
    typed = filter;
  }
  CloseViewer();
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

bool Wanted(int argc, char** argv, const char* part) {
  if (argc < 2) return true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], part) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--memory") == 0) {
    if (!pb::InitGui(&argc, &argv)) return 1;
    return MemoryChild(argv[2], argv[3]);
  }
  if (Wanted(argc, argv, "search")) BenchSearch();
  if (Wanted(argc, argv, "hit")) BenchSearchHit();

  if (!pb::InitGui(&argc, &argv)) {
    std::fprintf(stderr, "help_bench: no display (run it under xvfb-run)\n");
    return 1;
  }
  const std::string bin = pb::GetPathPart(pb::ProgramFilename());
  StartDirectory();
  if (Wanted(argc, argv, "start")) BenchStart({pb::GetCurrentDirectory(), bin});
  if (Wanted(argc, argv, "click")) BenchContentsClick(bin);
  if (Wanted(argc, argv, "fill")) BenchContentsFill(bin);
  if (Wanted(argc, argv, "memory")) BenchMemory(bin);
  if (Wanted(argc, argv, "filter")) BenchIndexFilter(bin);
  return 0;
}
