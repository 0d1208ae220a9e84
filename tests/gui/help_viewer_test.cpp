// The help viewer with the real web view, driven by pointer and keys.
#include "help/help_viewer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../unit/temp_dir.h"
#include "gui_test_support.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "platform/requesters.h"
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

// Books follow the chapters' state on every click; an entry without deeper
// ones after it shows a page, whatever its flag.
TEST_F(HelpViewerTest, ContentsPicturesFollowTheChaptersOnEveryClick) {
  testutil::writeBytes(helpDir + kContentFile,
                       "1\t0\tChapter A\tindex.htm\n0\t1\tPage A1\tforms.htm\n1\t1\tLone chapter\t\n"
                       "0\t1\tPage A2\ttoolbox.htm\n1\t0\tChapter C\t\n0\t1\tPage C1\tcodeviewer.htm\n");
  start();
  GdkPixbuf* open = pb::ImageID(kImageBookOpen);
  GdkPixbuf* closed = pb::ImageID(kImageBookClosed);
  GdkPixbuf* page = pb::ImageID(kImagePage);
  ASSERT_TRUE(open && closed && page);
  EXPECT_EQ(TreePictures(tree()), (std::vector<GdkPixbuf*>{closed, page, closed, page, closed, page}))
      << "as the file says, before the first click";

  GtkTreePath* first = gtk_tree_path_new_first();
  gtk_tree_view_expand_row(GTK_TREE_VIEW(tree()), first, FALSE);
  gtk_tree_path_free(first);
  guitest::Pump(100);
  ASSERT_TRUE(webtest::ClickRow(tree(), 1));
  ASSERT_TRUE(Until([] { return EndsWith(Shown(), "/forms.htm"); })) << Shown();
  EXPECT_EQ(TreePictures(tree()), (std::vector<GdkPixbuf*>{open, page, page, page, closed, page}));

  gtk_tree_view_collapse_all(GTK_TREE_VIEW(tree()));
  guitest::Pump(100);
  ASSERT_TRUE(webtest::ClickRow(tree(), 0));
  ASSERT_TRUE(Until([] { return EndsWith(Shown(), "/index.htm"); })) << Shown();
  EXPECT_EQ(TreePictures(tree()), (std::vector<GdkPixbuf*>{closed, page, page, page, closed, page}));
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
