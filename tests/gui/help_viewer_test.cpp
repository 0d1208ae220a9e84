// The help viewer with the real web view, driven by pointer and keys.
#include "help/help_viewer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../unit/temp_dir.h"
#include "gui_test_support.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "platform/requesters.h"
#include "platform/text.h"
#include "platform/webview.h"
#include "platform/windows.h"
#include "web_test_support.h"

namespace {

using namespace help;
using webtest::EndsWith;

namespace fs = std::filesystem;

bool Pass() {
  HelpEventPass(20);
  return true;
}

bool Until(const std::function<bool()>& done, int ms = webtest::kLoadMs) {
  return webtest::PassUntil(done, ms, [] { Pass(); });
}

std::string Shown() { return pb::GetGadgetText(kWebView); }

class HelpViewerTest : public ::testing::Test {
 protected:
  guitest::TempDir root{"velmora-help"};
  std::string helpDir;
  std::string startDir;

  void SetUp() override {
    ASSERT_TRUE(guitest::StartGui());
    original = pb::GetCurrentDirectory();
    helpDir = root.path() + "prog/Help/";
    startDir = root.path() + "start/";
    fs::create_directories(startDir);
    fs::create_directories(root.path() + "prog");
    fs::copy(VELMORA_HELP_PAGES, helpDir, fs::copy_options::recursive);
  }
  void TearDown() override {
    CloseHelpViewer();
    pb::SetWebHelperProgram("");
    pb::SetWebHelperAnswerTime(0);
    pb::ResetRequesterAnswers();
    pb::SetCurrentDirectory(original);
    guitest::Drain();
  }
  void start(const std::vector<std::string>& args = {}) {
    ASSERT_EQ(HelpStartup(args, {startDir, root.path() + "prog/"}), -1);
    ASSERT_TRUE(Until([] { return pb::WebGadgetLoadCount(kWebView) >= 1 && EndsWith(Shown(), ".htm"); })) << Shown();
  }
  // As a window manager would: the X window changes its size.
  void resizeByUser(int width, int height) {
    GtkWidget* top = pb::WindowID(kHelpWindow);
    guitest::Xdo("windowsize " + std::to_string(GDK_WINDOW_XID(top->window)) + " " + std::to_string(width) + " " +
                 std::to_string(height));
  }
  GtkWidget* tree() { return pb::GadgetID(kContentTree); }
  void showTab(int64_t tab) {
    pb::SetGadgetState(kPanel, tab);
    guitest::Pump(100);
  }
  void typeInto(int64_t gadget, const std::string& text) {
    guitest::FocusWindow(pb::WindowID(kHelpWindow));
    guitest::ClickOn(pb::GadgetID(gadget));
    guitest::Pump(50);
    guitest::Xdo("type --delay 20 '" + text + "'");
  }

 private:
  std::string original;
};

TEST_F(HelpViewerTest, ContentsIndexStartBackAndForward) {
  start();
  EXPECT_TRUE(EndsWith(Shown(), "/prog/Help/index.htm")) << Shown();
  EXPECT_EQ(Viewer().HomePage, "index.htm");
  ASSERT_EQ(pb::CountGadgetItems(kContentTree), static_cast<int64_t>(Viewer().HelpContent.size()));

  // A contents click: every chapter open, the fifth row is "Toolbox".
  gtk_tree_view_expand_all(GTK_TREE_VIEW(tree()));
  guitest::Pump(100);
  ASSERT_TRUE(webtest::ClickRow(tree(), 4));
  ASSERT_TRUE(Until([] { return EndsWith(Shown(), "/toolbox.htm"); })) << Shown();
  EXPECT_EQ(Viewer().CurrentPage, "toolbox.htm");
  // An expanded chapter shows the open book (the tree's images follow its state).
  EXPECT_EQ(pb::GetGadgetItemState(kContentTree, 3) & pb::PB_Tree_Expanded, pb::PB_Tree_Expanded);

  // The index: the filter narrows the list, a click loads the keyword's page.
  showTab(1);
  typeInto(kIndexFilter, "ob");
  ASSERT_TRUE(Until([] { return pb::GetGadgetText(kIndexFilter) == "ob" && pb::CountGadgetItems(kIndexList) == 1; }));
  guitest::Pump(100);
  EXPECT_EQ(pb::GetGadgetItemText(kIndexList, 0), "Object tree");
  ASSERT_TRUE(webtest::ClickRow(pb::GadgetID(kIndexList), 0));
  ASSERT_TRUE(Until([] { return EndsWith(Shown(), "/objecttree.htm"); }))
      << Shown() << " state " << pb::GetGadgetState(kIndexList) << " text " << pb::GetGadgetText(kIndexList)
      << " current " << Viewer().CurrentPage;

  ASSERT_TRUE(Until([] { return pb::WebGadgetCanGoBack(kWebView); }));
  guitest::ClickOn(pb::GadgetID(kBackButton));
  ASSERT_TRUE(Until([] { return EndsWith(Shown(), "/toolbox.htm"); })) << Shown();
  EXPECT_EQ(pb::GetGadgetState(kIndexList), -1) << "Back clears the selections";
  ASSERT_TRUE(Until([] { return pb::WebGadgetCanGoForward(kWebView); }));
  guitest::ClickOn(pb::GadgetID(kForwardButton));
  ASSERT_TRUE(Until([] { return EndsWith(Shown(), "/objecttree.htm"); })) << Shown();

  guitest::ClickOn(pb::GadgetID(kStartButton));
  ASSERT_TRUE(Until([] { return EndsWith(Shown(), "/index.htm"); })) << Shown();
  EXPECT_EQ(Viewer().CurrentPage, "objecttree.htm") << "Start does not change the current page";
}

// The picture of every contents item, in the tree's depth-first order.
std::vector<GdkPixbuf*> TreePictures(GtkWidget* tree) {
  GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(tree));
  int column = -1;
  for (int c = 0; c < gtk_tree_model_get_n_columns(model); ++c)
    if (gtk_tree_model_get_column_type(model, c) == GDK_TYPE_PIXBUF) column = c;
  std::vector<GdkPixbuf*> pictures;
  std::function<void(GtkTreeIter*)> rows = [&](GtkTreeIter* parent) {
    GtkTreeIter it;
    for (bool ok = gtk_tree_model_iter_children(model, &it, parent); ok; ok = gtk_tree_model_iter_next(model, &it)) {
      GdkPixbuf* p = nullptr;
      gtk_tree_model_get(model, &it, column, &p, -1);
      if (p) g_object_unref(p);
      pictures.push_back(p);
      rows(&it);
    }
  };
  rows(nullptr);
  return pictures;
}

void ExpandPath(GtkWidget* tree, const char* path, bool expand) {
  GtkTreePath* p = gtk_tree_path_new_from_string(path);
  if (expand)
    gtk_tree_view_expand_row(GTK_TREE_VIEW(tree), p, FALSE);
  else
    gtk_tree_view_collapse_row(GTK_TREE_VIEW(tree), p);
  gtk_tree_path_free(p);
}

// Books follow the chapters' state on every click, also a chapter closed
// with the chapter above it; an entry without deeper ones after it shows a
// page, whatever its flag.
TEST_F(HelpViewerTest, ContentsPicturesFollowTheChaptersOnEveryClick) {
  testutil::writeBytes(helpDir + kContentFile,
                       "1\t0\tChapter A\tindex.htm\n0\t1\tPage A1\tforms.htm\n1\t1\tLone chapter\t\n"
                       "1\t1\tSub B\t\n0\t2\tPage B1\tobjecttree.htm\n"
                       "0\t1\tPage A2\ttoolbox.htm\n1\t0\tChapter C\t\n0\t1\tPage C1\tcodeviewer.htm\n");
  start();
  GdkPixbuf* open = pb::ImageID(kImageBookOpen);
  GdkPixbuf* closed = pb::ImageID(kImageBookClosed);
  GdkPixbuf* page = pb::ImageID(kImagePage);
  ASSERT_TRUE(open && closed && page);
  EXPECT_EQ(TreePictures(tree()), (std::vector<GdkPixbuf*>{closed, page, closed, closed, page, page, closed, page}))
      << "as the file says, before the first click";

  GtkTreeView* view = GTK_TREE_VIEW(tree());
  struct Step {
    const char* name;
    std::function<void()> change;
    int row;  // the row clicked, counted among the rows shown
    std::vector<GdkPixbuf*> pictures;
  } steps[] = {
      {"chapter A opened",
       [&] { ExpandPath(tree(), "0", true); },
       1,
       {open, page, page, closed, page, page, closed, page}},
      {"sub-chapter B opened",
       [&] { ExpandPath(tree(), "0:2", true); },
       4,
       {open, page, page, open, page, page, closed, page}},
      {"chapter A closed, and B with it",
       [&] { ExpandPath(tree(), "0", false); },
       1,
       {closed, page, page, closed, page, page, closed, page}},
      {"all opened", [&] { gtk_tree_view_expand_all(view); }, 0, {open, page, page, open, page, page, open, page}},
      {"all closed",
       [&] { gtk_tree_view_collapse_all(view); },
       0,
       {closed, page, page, closed, page, page, closed, page}},
  };
  for (const Step& step : steps) {
    step.change();
    guitest::Pump(100);
    ASSERT_TRUE(webtest::ClickRow(tree(), step.row)) << step.name;
    EXPECT_TRUE(Until([&] { return TreePictures(tree()) == step.pictures; }, 3000)) << step.name;
  }
}

// Sums the positions in the paths of the rows a tree store reports added
// or changed: the store walks that many siblings to tell each path.
class TreeStoreSteps {
 public:
  TreeStoreSteps() {
    g_type_class_unref(g_type_class_ref(GTK_TYPE_TREE_STORE));
    for (const char* name : {"row-inserted", "row-changed"}) {
      const guint id = g_signal_lookup(name, GTK_TYPE_TREE_MODEL);
      hooks_.emplace_back(id, g_signal_add_emission_hook(id, 0, &TreeStoreSteps::Count, this, nullptr));
    }
  }
  ~TreeStoreSteps() {
    for (auto [id, hook] : hooks_) g_signal_remove_emission_hook(id, hook);
  }
  int64_t steps = 0;

 private:
  static gboolean Count(GSignalInvocationHint*, guint count, const GValue* values, gpointer data) {
    if (count < 2 || !GTK_IS_TREE_STORE(g_value_get_object(&values[0]))) return TRUE;
    auto* path = static_cast<GtkTreePath*>(g_value_get_boxed(&values[1]));
    const int* positions = gtk_tree_path_get_indices(path);
    for (int d = 0; d < gtk_tree_path_get_depth(path); ++d) static_cast<TreeStoreSteps*>(data)->steps += positions[d];
    return TRUE;
  }
  std::vector<std::pair<guint, gulong>> hooks_;
};

// Thousands of entries at one level, and thousands under one chapter: the
// contents fill the tree without a walk along the siblings for each one
// (such walks made 20,000 top-level chapters freeze the start for minutes).
TEST_F(HelpViewerTest, FillingTheContentsWalksNoSiblingLists) {
  constexpr int kMany = 1500;
  std::string contents;
  for (int i = 0; i < kMany; ++i) contents += "1\t0\tChapter " + std::to_string(i) + "\t\n0\t1\tPage\tforms.htm\n";
  for (int i = 0; i < kMany; ++i) contents += "0\t0\tTop " + std::to_string(i) + "\tindex.htm\n";
  contents += "1\t0\tLong chapter\t\n";
  for (int i = 0; i < kMany; ++i) contents += "0\t1\tSub " + std::to_string(i) + "\ttoolbox.htm\n";
  testutil::writeBytes(helpDir + kContentFile, contents);
  TreeStoreSteps walked;
  start();
  const int64_t items = 4 * kMany + 1;
  ASSERT_EQ(pb::CountGadgetItems(kContentTree), items);
  EXPECT_LE(walked.steps, items) << "siblings walked while " << items << " items were added";
  struct Item {
    int64_t item;
    const char* text;
    int64_t level;
  } expected[] = {{0, "Chapter 0", 0}, {1, "Page", 1}, {2 * kMany, "Top 0", 0}, {items - 1, "Sub 1499", 1}};
  for (const Item& e : expected) {
    EXPECT_EQ(pb::GetGadgetItemText(kContentTree, e.item), e.text);
    EXPECT_EQ(pb::GetGadgetItemAttribute(kContentTree, e.item, pb::PB_Tree_SubLevel), e.level) << e.text;
  }
}

// Clicks the expander of the row at `path`, as a user opens a chapter.
bool ClickExpander(GtkWidget* tree, const char* path) {
  GtkTreeView* view = GTK_TREE_VIEW(tree);
  GtkTreePath* row = gtk_tree_path_new_from_string(path);
  GdkRectangle background, cell;
  gtk_tree_view_get_background_area(view, row, nullptr, &background);
  gtk_tree_view_get_cell_area(view, row, gtk_tree_view_get_column(view, 0), &cell);
  gtk_tree_path_free(row);
  int wx = 0, wy = 0, x = 0, y = 0;
  gtk_tree_view_convert_bin_window_to_widget_coords(view, (background.x + cell.x) / 2,
                                                    background.y + background.height / 2, &wx, &wy);
  guitest::ScreenPoint(tree, wx, wy, x, y);
  return guitest::Xdo("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

// Thousands of top-level chapters without pages all turn to pages at the
// first event: the tree is then filled anew, each item once, instead of a
// walk along the siblings for each picture. The chapter whose expander was
// that first click opens, and the selection and the rows in view stay.
TEST_F(HelpViewerTest, TheFirstClickOverThousandsOfEmptyChaptersWalksNoSiblingLists) {
  constexpr int kEmpty = 2000;
  std::string contents;
  for (int i = 0; i < kEmpty; ++i) contents += "1\t0\tChapter " + std::to_string(i) + "\t\n";
  contents += "1\t0\tBook\t\n0\t1\tInside\tforms.htm\n";
  for (int i = 0; i < kEmpty; ++i) contents += "1\t0\tLate " + std::to_string(i) + "\ttoolbox.htm\n";
  testutil::writeBytes(helpDir + kContentFile, contents);
  start();
  const int book = kEmpty, clicked = kEmpty + 3;  // "Late 1", shown below "Book" and "Inside"
  const std::string bookPath = std::to_string(book);
  GtkTreeView* view = GTK_TREE_VIEW(tree());
  GtkTreePath* scrolled = gtk_tree_path_new_from_string(bookPath.c_str());
  gtk_tree_view_scroll_to_cell(view, scrolled, nullptr, TRUE, 0, 0);
  gtk_tree_path_free(scrolled);
  guitest::Pump(200);
  auto topRow = [&] {
    GtkTreePath *first = nullptr, *last = nullptr;
    if (!gtk_tree_view_get_visible_range(view, &first, &last)) return -1;
    const int top = gtk_tree_path_get_indices(first)[0];
    gtk_tree_path_free(first);
    gtk_tree_path_free(last);
    return top;
  };
  const int topBefore = topRow();
  ASSERT_GE(topBefore, book - 2);
  const int64_t items = 2 * kEmpty + 2;
  std::vector<GdkPixbuf*> expected(items, pb::ImageID(kImagePage));
  expected[book] = pb::ImageID(kImageBookOpen);

  TreeStoreSteps walked;
  ASSERT_TRUE(ClickExpander(tree(), bookPath.c_str()));
  EXPECT_TRUE(Until([&] { return TreePictures(tree()) == expected; }, 5000)) << "every picture after the first event";
  EXPECT_LE(walked.steps, items) << "siblings walked at the first event";
  EXPECT_EQ(pb::GetGadgetItemState(kContentTree, book) & pb::PB_Tree_Expanded, pb::PB_Tree_Expanded)
      << "the chapter clicked open";
  // The view measures the rows above it when idle, and then shows them.
  EXPECT_TRUE(Until([&] { return std::abs(topRow() - topBefore) <= 1; }, 3000)) << topRow() << " " << topBefore;

  ASSERT_TRUE(webtest::ClickRow(tree(), clicked));
  ASSERT_TRUE(Until([] { return EndsWith(Shown(), "/toolbox.htm"); })) << Shown();
  EXPECT_EQ(pb::GetGadgetState(kContentTree), clicked);
  EXPECT_TRUE(TreePictures(tree()) == expected);
}

// A title or keyword of 100,000 characters shows its first kShownChars in
// its row (the toolkit would measure every character at about a hundred
// bytes); choosing the row goes by its entry, so the whole title picks its
// page, not a shorter one that looks the same.
TEST_F(HelpViewerTest, LongTitlesAndKeywordsShowTheirBeginningAndChooseTheirOwnPage) {
  const std::string title(100000, 't'), keyword(100000, 'k');
  const std::string shownTitle = title.substr(0, kShownChars), shownKeyword = keyword.substr(0, kShownChars);
  testutil::writeBytes(helpDir + kContentFile,
                       "0\t0\t" + shownTitle + "\ttoolbox.htm\n0\t0\t" + title + "\tforms.htm\n");
  testutil::writeBytes(helpDir + kIndexFile,
                       shownKeyword + "\tcodeviewer.htm\n" + keyword + "\tobjecttree.htm\nzebra\tindex.htm\n");
  start();
  // Lengths, not texts: a failure would print 100,000 characters.
  EXPECT_EQ(pb::GetGadgetItemText(kContentTree, 1).size(), shownTitle.size());
  ASSERT_TRUE(webtest::ClickRow(tree(), 1));
  ASSERT_TRUE(Until([] { return EndsWith(Shown(), "/forms.htm"); })) << Shown();

  showTab(1);
  ASSERT_EQ(pb::CountGadgetItems(kIndexList), 3);
  EXPECT_EQ(pb::GetGadgetItemText(kIndexList, 1).size(), shownKeyword.size());
  ASSERT_TRUE(webtest::ClickRow(pb::GadgetID(kIndexList), 1));
  ASSERT_TRUE(Until([] { return EndsWith(Shown(), "/objecttree.htm"); })) << Shown();
}

// Counts the rows a list store adds and removes.
struct RowCounts {
  int64_t inserted = 0, deleted = 0;
  static void Inserted(GtkTreeModel*, GtkTreePath*, GtkTreeIter*, gpointer data) {
    ++static_cast<RowCounts*>(data)->inserted;
  }
  static void Deleted(GtkTreeModel*, GtkTreePath*, gpointer data) { ++static_cast<RowCounts*>(data)->deleted; }
};

// Each filter lists what the rule says; the rows that two filters share
// stay, so one more letter only removes rows, and a letter taken back only
// adds the rows it hid. No row stays selected, as when the list is filled
// anew.
TEST_F(HelpViewerTest, TheIndexFilterChangesOnlyTheRowsThatDiffer) {
  std::string index;
  for (const char* prefix : {"a", "AB", "abc", "b", "Zeta"})
    for (int i = 0; i < 200; ++i) index += std::string(prefix) + std::to_string(i) + "\tindex.htm\n";
  testutil::writeBytes(helpDir + kIndexFile, index);
  start();
  showTab(1);
  GtkTreeModel* rows = gtk_tree_view_get_model(GTK_TREE_VIEW(pb::GadgetID(kIndexList)));
  RowCounts counts;
  g_signal_connect(rows, "row-inserted", G_CALLBACK(RowCounts::Inserted), &counts);
  g_signal_connect(rows, "row-deleted", G_CALLBACK(RowCounts::Deleted), &counts);

  // The entries of the sorted index that the rule lists for a filter.
  auto listed = [](const std::string& filter) {
    std::vector<size_t> entries;
    const auto& all = Viewer().HelpIndex.entries;
    for (size_t i = 0; i < all.size(); ++i)
      if (pb::LCase(pb::Left(all[i].Keyword, pb::Len(filter))) == pb::LCase(filter)) entries.push_back(i);
    return entries;
  };
  auto outside = [](const std::vector<size_t>& a, const std::vector<size_t>& b) {
    int64_t n = 0;
    for (size_t e : a) n += std::find(b.begin(), b.end(), e) == b.end();
    return n;
  };
  std::string filter;
  for (const char* next : {"a", "ab", "abc", "ab", "a", "z", "ZETA1", "", "b"}) {
    const std::vector<size_t> before = listed(filter), after = listed(next);
    pb::SetGadgetState(kIndexList, 0);
    counts = {};
    pb::SetGadgetText(kIndexFilter, next);
    HandleHelpGadget(kIndexFilter);
    filter = next;
    std::vector<std::string> shown, expected;
    for (int64_t row = 0; row < pb::CountGadgetItems(kIndexList); ++row)
      shown.push_back(pb::GetGadgetItemText(kIndexList, row));
    for (size_t e : after) expected.push_back(Viewer().HelpIndex.entries[e].Keyword);
    EXPECT_EQ(shown, expected) << "[" << filter << "]";
    EXPECT_EQ(counts.inserted, outside(after, before)) << "rows added for [" << filter << "]";
    EXPECT_EQ(counts.deleted, outside(before, after)) << "rows removed for [" << filter << "]";
    EXPECT_EQ(pb::GetGadgetState(kIndexList), -1) << "[" << filter << "]";
    EXPECT_EQ(gtk_tree_view_get_model(GTK_TREE_VIEW(pb::GadgetID(kIndexList))), rows) << "the list shows its rows";
  }
  g_signal_handlers_disconnect_by_data(rows, &counts);
}

TEST_F(HelpViewerTest, SearchShowsAHighlightedHitAndClosingDeletesTheCopy) {
  start({"createcode.htm"});
  EXPECT_EQ(Viewer().CurrentPage, "createcode.htm");
  showTab(2);
  // The Search button's label shows whole.
  EXPECT_GE(pb::GadgetWidth(kSearchButton), pb::GadgetWidth(kSearchButton, pb::PB_Gadget_RequiredSize));
  // Return in the field searches; the hits are listed by their pages' titles.
  typeInto(kSearchText, " marker ");
  guitest::Xdo("key Return");
  ASSERT_TRUE(Until([] { return pb::CountGadgetItems(kResultList) > 0; }));
  EXPECT_EQ(Viewer().SearchWords, (std::vector<std::string>{"marker"}));
  int row = -1;
  for (int64_t i = 0; i < pb::CountGadgetItems(kResultList); ++i)
    if (pb::GetGadgetItemText(kResultList, i) == "Create Code") row = static_cast<int>(i);
  ASSERT_GE(row, 0);
  guitest::Pump(200);

  ASSERT_TRUE(webtest::ClickRow(pb::GadgetID(kResultList), row));
  ASSERT_TRUE(Until([] { return EndsWith(Shown(), "/SearchList.htm"); }))
      << Shown() << " row " << row << " state " << pb::GetGadgetState(kResultList) << " current "
      << Viewer().CurrentPage;
  std::string copy = helpDir + kSearchListFile;
  std::string bytes;
  ASSERT_TRUE(pb::ReadWholeFile(copy, bytes));
  EXPECT_NE(bytes.find(std::string(kHighlightOpen) + "marker" + kHighlightClose), std::string::npos);
  EXPECT_EQ(Viewer().CurrentPage, helpDir + "createcode.htm");
  // One click shows the hit once: Back leads to the page shown before it.
  ASSERT_TRUE(Until([] { return pb::WebGadgetCanGoBack(kWebView); }));
  Until([] { return false; }, 300);
  guitest::ClickOn(pb::GadgetID(kBackButton));
  ASSERT_TRUE(Until([] { return EndsWith(Shown(), "/createcode.htm"); })) << Shown();

  // A second search deletes the copy; a hit shows again; closing deletes it.
  guitest::ClickOn(pb::GadgetID(kSearchButton));
  EXPECT_TRUE(Until([&] { return !fs::exists(copy) && pb::CountGadgetItems(kResultList) > 0; }));
  guitest::Pump(300);  // the list shows its new rows first, as a user sees them
  ASSERT_TRUE(webtest::ClickRow(pb::GadgetID(kResultList), row));
  ASSERT_TRUE(Until([&] { return fs::exists(copy); }));
  guitest::SendDeleteWindow(pb::WindowID(kHelpWindow));
  ASSERT_TRUE(Until([] { return !pb::IsWindow(kHelpWindow); }));
  EXPECT_FALSE(fs::exists(copy));
}

// The event loop waits for events: an idle viewer costs no processor time.
TEST_F(HelpViewerTest, AnIdleViewerWaits) {
  start();
  Until([] { return false; }, 500);  // WebKit settles
  auto cpu = [] {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec * 1000.0 + u.ru_utime.tv_usec / 1000.0 + u.ru_stime.tv_sec * 1000.0 +
           u.ru_stime.tv_usec / 1000.0;
  };
  double before = cpu();
  auto wallStart = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - wallStart < std::chrono::milliseconds(1000)) HelpEventPass(250);
  EXPECT_LT(cpu() - before, 200.0) << "ms of processor time in one idle second";
}

TEST_F(HelpViewerTest, ResizingTheWindowReLaysTheGadgets) {
  start();
  resizeByUser(1000, 700);
  ASSERT_TRUE(Until([] { return pb::GadgetWidth(kSplitter) == 1000 - 11 && pb::GadgetHeight(kSplitter) == 700 - 40; }))
      << pb::GadgetWidth(kSplitter) << " x " << pb::GadgetHeight(kSplitter) << " window "
      << pb::WindowWidth(kHelpWindow) << " x " << pb::WindowHeight(kHelpWindow);
  int64_t pw = pb::GadgetWidth(kPanel);
  resizeByUser(900, 600);
  ASSERT_TRUE(Until([] { return pb::GadgetWidth(kSplitter) == 900 - 11; }));
  // The panel's gadgets follow the panel's size as the previous layout left it.
  EXPECT_EQ(pb::GadgetWidth(kContentTree), pw - 15);
  // The Search button keeps its whole label at the panel's right edge.
  EXPECT_EQ(pb::GadgetX(kSearchButton) + pb::GadgetWidth(kSearchButton), pw - 5);
  EXPECT_EQ(pb::GadgetWidth(kSearchButton), pb::GadgetWidth(kSearchButton, pb::PB_Gadget_RequiredSize));
}

TEST_F(HelpViewerTest, StartUpFailuresShowTheirMessage) {
  struct Case {
    const char* name;
    bool helperMissing;
    const char* title;
    const char* text;
  } cases[] = {
      {"helper missing", true, "Error displaying help", "sudo apt-get install libwebkit2gtk-4.1-0"},
      {"no pages", false, "Error", "No help page found."},
  };
  for (const Case& c : cases) {
    pb::ResetRequesterAnswers();
    if (c.helperMissing) pb::SetWebHelperProgram(root.path() + "missing/VelmoraWebView");
    pb::RequesterAnswer ok;
    ok.kind = pb::RequesterKind::Message;
    ok.value = pb::PB_MessageRequester_Ok;
    pb::QueueRequesterAnswer(ok);
    std::string empty = root.path() + "empty/";
    fs::create_directories(empty);
    EXPECT_EQ(HelpStartup({}, c.helperMissing ? HelpPlaces{startDir, root.path() + "prog/"} : HelpPlaces{empty, empty}),
              1)
        << c.name;
    ASSERT_EQ(pb::AnsweredRequesters().size(), 1u) << c.name;
    EXPECT_EQ(pb::AnsweredRequesters()[0].title, c.title);
    EXPECT_NE(pb::AnsweredRequesters()[0].text.find(c.text), std::string::npos) << pb::AnsweredRequesters()[0].text;
    EXPECT_FALSE(pb::IsWindow(kHelpWindow)) << c.name;
    pb::SetWebHelperProgram("");
  }
}

TEST_F(HelpViewerTest, ContentsAndIndexThatAreNoRegularFilesAreNamedAndTheViewerRunsOn) {
  // Read blindly, the FIFO would hold the start for ever and /dev/zero fill
  // the memory.
  fs::remove(helpDir + kContentFile);
  fs::remove(helpDir + kIndexFile);
  ASSERT_EQ(mkfifo((helpDir + kContentFile).c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", helpDir + kIndexFile);
  pb::ResetRequesterAnswers();
  for (int i = 0; i < 2; ++i) {
    pb::RequesterAnswer ok;
    ok.kind = pb::RequesterKind::Message;
    ok.value = pb::PB_MessageRequester_Ok;
    pb::QueueRequesterAnswer(ok);
  }
  start();
  ASSERT_EQ(pb::AnsweredRequesters().size(), 2u);
  for (const pb::RequesterCall& call : pb::AnsweredRequesters()) EXPECT_EQ(call.title, "Error");
  const std::string directory = pb::GetCurrentDirectory();
  EXPECT_EQ(pb::AnsweredRequesters()[0].text, directory + kContentFile + " is not a regular file and was not read.");
  EXPECT_EQ(pb::AnsweredRequesters()[1].text, directory + kIndexFile + " is not a regular file and was not read.");
  EXPECT_EQ(pb::CountGadgetItems(kContentTree), 0);
  EXPECT_EQ(pb::CountGadgetItems(kIndexList), 0);
}

}  // namespace

namespace {

pb::RequesterAnswer OkAnswer() {
  pb::RequesterAnswer ok;
  ok.kind = pb::RequesterKind::Message;
  ok.value = pb::PB_MessageRequester_Ok;
  return ok;
}

// A web view helper that starts but never answers is named as such, not
// as a missing library.
TEST_F(HelpViewerTest, AHelperThatNeverAnswersIsReportedAsSuch) {
  webtest::FakeHelperMode silent("silent");
  pb::SetWebHelperProgram(webtest::FakeHelper());
  pb::SetWebHelperAnswerTime(500);
  pb::QueueRequesterAnswer(OkAnswer());
  EXPECT_EQ(HelpStartup({}, {startDir, root.path() + "prog/"}), 1);
  pb::SetWebHelperAnswerTime(0);
  ASSERT_EQ(pb::AnsweredRequesters().size(), 1u);
  EXPECT_EQ(pb::AnsweredRequesters()[0].title, "Error displaying help");
  EXPECT_NE(pb::AnsweredRequesters()[0].text.find("does not answer"), std::string::npos)
      << pb::AnsweredRequesters()[0].text;
  EXPECT_FALSE(pb::IsWindow(kHelpWindow));
}

// A helper that dies while pages are shown is started once more; when that
// one dies too the viewer says so and ends, instead of a grey page.
TEST_F(HelpViewerTest, AHelperThatKeepsDyingEndsTheViewerWithAMessage) {
  start();
  int64_t first = pb::WebGadgetHelperID(kWebView);
  kill(static_cast<pid_t>(first), SIGKILL);
  ASSERT_TRUE(Until([&] {
    int64_t now = pb::WebGadgetHelperID(kWebView);
    return now != 0 && now != first && pb::WebGadgetStatus(kWebView) == pb::WebStatus::Ready;
  }));
  pb::QueueRequesterAnswer(OkAnswer());
  kill(static_cast<pid_t>(pb::WebGadgetHelperID(kWebView)), SIGKILL);
  bool running = true;
  webtest::PassUntil([&] { return !running; }, webtest::kLoadMs, [&] { running = HelpEventPass(20); });
  EXPECT_FALSE(running);
  EXPECT_FALSE(pb::IsWindow(kHelpWindow));
  ASSERT_EQ(pb::AnsweredRequesters().size(), 1u);
  EXPECT_EQ(pb::AnsweredRequesters()[0].title, "Error displaying help");
  EXPECT_NE(pb::AnsweredRequesters()[0].text.find("ended unexpectedly"), std::string::npos)
      << pb::AnsweredRequesters()[0].text;
}

}  // namespace
