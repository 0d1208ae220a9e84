// The runtime's web gadget with the real helper program VelmoraWebView.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/webview.h"
#include "platform/webview/web_protocol.h"
#include "platform/windows.h"
#include "web_test_support.h"

namespace {

using webtest::EndsWith;
using webtest::Until;

constexpr int64_t kWin = 1;
constexpr int64_t kWeb = 2;

using webtest::ChildrenOf;
using webtest::ProcessGone;

class WebGadgetTest : public ::testing::Test {
 protected:
  guitest::TempDir dir{"velmora-web"};
  void SetUp() override {
    ASSERT_TRUE(guitest::StartGui());
    page("a.htm", "<html><body><h1>Page A</h1><p id=\"part\">part</p><a href=\"b.htm\">to B</a></body></html>");
    page("b.htm", "<html><head><title>Title B</title></head><body>Page B</body></html>");
    guitest::OpenShownWindow(kWin, 500, 400);
    ASSERT_NE(pb::WebGadget(kWeb, 0, 0, 500, 400, url("a.htm")), 0);
  }
  void TearDown() override {
    pb::SetWebHelperProgram("");
    pb::SetWebHelperAnswerTime(0);
    if (pb::IsWindow(kWin)) pb::CloseWindow(kWin);
    guitest::Drain();
  }
  void page(const std::string& name, const std::string& html) { std::ofstream(dir.path() + name) << html; }
  std::string url(const std::string& name) { return "file://" + dir.path() + name; }
  bool loaded(int64_t count, const std::string& end) {
    return Until([&] { return pb::WebGadgetLoadCount(kWeb) >= count && EndsWith(pb::GetGadgetText(kWeb), end); });
  }
};

TEST_F(WebGadgetTest, LoadsPagesAndFollowsWebKitsHistory) {
  ASSERT_TRUE(pb::WaitWebGadgetReady(kWeb, webtest::kReadyMs));
  ASSERT_TRUE(loaded(1, "/a.htm"));
  EXPECT_FALSE(pb::WebGadgetCanGoBack(kWeb));

  pb::SetGadgetText(kWeb, url("b.htm"));
  ASSERT_TRUE(loaded(2, "/b.htm"));
  EXPECT_TRUE(Until([] { return pb::WebGadgetTitle(kWeb) == "Title B" && pb::WebGadgetCanGoBack(kWeb); }));

  pb::SetGadgetState(kWeb, pb::PB_Web_Back);
  ASSERT_TRUE(loaded(3, "/a.htm"));
  EXPECT_TRUE(Until([] { return pb::WebGadgetCanGoForward(kWeb); }));
  pb::SetGadgetState(kWeb, pb::PB_Web_Forward);
  ASSERT_TRUE(loaded(4, "/b.htm"));
  EXPECT_TRUE(Until([] { return !pb::WebGadgetCanGoForward(kWeb); }));

  // A fragment jump: the address changes, and going back from it the
  // history (not the address) says that forward is possible.
  pb::SetGadgetText(kWeb, url("a.htm"));
  ASSERT_TRUE(loaded(5, "/a.htm"));
  pb::SetGadgetText(kWeb, url("a.htm#part"));
  EXPECT_TRUE(Until([] { return EndsWith(pb::GetGadgetText(kWeb), "a.htm#part"); }));
  pb::SetGadgetState(kWeb, pb::PB_Web_Back);
  EXPECT_TRUE(Until([] { return !EndsWith(pb::GetGadgetText(kWeb), "#part") && pb::WebGadgetCanGoForward(kWeb); }))
      << pb::GetGadgetText(kWeb);
}

TEST_F(WebGadgetTest, HelperThatDiesIsRestartedOnceAndWebProcessReloaded) {
  ASSERT_TRUE(pb::WaitWebGadgetReady(kWeb, webtest::kReadyMs));
  ASSERT_TRUE(loaded(1, "/a.htm"));
  pb::SetGadgetText(kWeb, url("b.htm"));
  ASSERT_TRUE(loaded(2, "/b.htm"));

  // Only WebKit's web process dies: the page comes back.
  int64_t helper = pb::WebGadgetHelperID(kWeb);
  std::vector<int64_t> before = ChildrenOf(helper);
  ASSERT_FALSE(before.empty());
  for (int64_t child : before) {
    std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
    std::string name;
    comm >> name;
    // The name is cut at 15 characters.
    if (name.find("WebProc") != std::string::npos) kill(static_cast<pid_t>(child), SIGKILL);
  }
  ASSERT_TRUE(loaded(3, "/b.htm"));
  EXPECT_EQ(pb::WebGadgetHelperID(kWeb), helper);

  // The helper dies: a new one fills the same socket with the last page,
  // and WebKit's processes of the old one end with it.
  std::vector<int64_t> oldTree;
  webtest::ProcessTree(helper, oldTree);
  kill(static_cast<pid_t>(helper), SIGKILL);
  ASSERT_TRUE(Until([&] { return pb::WebGadgetHelperID(kWeb) != helper && pb::WebGadgetHelperID(kWeb) != 0; }));
  ASSERT_TRUE(pb::WaitWebGadgetReady(kWeb, webtest::kReadyMs));
  int64_t loads = pb::WebGadgetLoadCount(kWeb);
  ASSERT_TRUE(loaded(loads + 1, "/b.htm")) << pb::GetGadgetText(kWeb);
  EXPECT_TRUE(Until([&] {
    for (int64_t pid : oldTree)
      if (!ProcessGone(pid)) return false;
    return true;
  }));

  // Once only: a second death leaves the gadget blank but alive, and says
  // what happened.
  kill(static_cast<pid_t>(pb::WebGadgetHelperID(kWeb)), SIGKILL);
  EXPECT_TRUE(webtest::UntilFailedEvent(kWeb));
  EXPECT_EQ(pb::WebGadgetStatus(kWeb), pb::WebStatus::Failed);
  EXPECT_EQ(pb::WebGadgetFailure(kWeb), pb::WebFailure::Ended);
  EXPECT_TRUE(pb::IsGadget(kWeb));
  pb::SetGadgetText(kWeb, url("a.htm"));  // talks to no one, harms nothing
  EXPECT_EQ(pb::GetGadgetText(kWeb), url("a.htm"));
}

TEST_F(WebGadgetTest, FreeingTheGadgetLeavesNoProcesses) {
  ASSERT_TRUE(pb::WaitWebGadgetReady(kWeb, webtest::kReadyMs));
  ASSERT_TRUE(loaded(1, "/a.htm"));
  int64_t helper = pb::WebGadgetHelperID(kWeb);
  std::vector<int64_t> all;
  webtest::ProcessTree(helper, all);
  pb::FreeGadget(kWeb);
  EXPECT_TRUE(Until(
      [&] {
        for (int64_t pid : all)
          if (!ProcessGone(pid)) return false;
        return true;
      },
      5000));
}

TEST_F(WebGadgetTest, MissingHelperFailsWithoutTakingTheGadget) {
  pb::SetWebHelperProgram(dir.path() + "no-such-helper");
  ASSERT_NE(pb::WebGadget(kWeb, 0, 0, 500, 400, url("a.htm")), 0);
  EXPECT_FALSE(pb::WaitWebGadgetReady(kWeb, 5000));
  EXPECT_EQ(pb::WebGadgetStatus(kWeb), pb::WebStatus::Failed);
  EXPECT_TRUE(pb::IsGadget(kWeb));
  EXPECT_EQ(pb::GetGadgetText(kWeb), url("a.htm"));
  pb::SetGadgetState(kWeb, pb::PB_Web_Back);

  // A helper that starts but dies at once (no WebKit): tried twice, then failed.
  std::string dies = dir.path() + "dies.sh";
  std::ofstream(dies) << "#!/bin/sh\nexit 127\n";
  chmod(dies.c_str(), 0755);
  pb::SetWebHelperProgram(dies);
  ASSERT_NE(pb::WebGadget(kWeb, 0, 0, 500, 400, url("a.htm")), 0);
  EXPECT_FALSE(pb::WaitWebGadgetReady(kWeb, 10000));
  EXPECT_EQ(pb::WebGadgetStatus(kWeb), pb::WebStatus::Failed);
  EXPECT_EQ(pb::WebGadgetFailure(kWeb), pb::WebFailure::EndedAtStart);
}

// A helper that starts but never answers is taken for hung after the
// answer time: it is ended, and the gadget fails saying so.
TEST_F(WebGadgetTest, HelperThatNeverAnswersFailsAsNoAnswer) {
  webtest::FakeHelperMode silent("silent");
  pb::SetWebHelperProgram(webtest::FakeHelper());
  pb::SetWebHelperAnswerTime(500);
  ASSERT_NE(pb::WebGadget(kWeb, 0, 0, 500, 400, url("a.htm")), 0);
  int64_t fake = 0;
  ASSERT_TRUE(Until([&] { return (fake = pb::WebGadgetHelperID(kWeb)) != 0; }));
  EXPECT_TRUE(webtest::UntilFailedEvent(kWeb));
  EXPECT_FALSE(pb::WaitWebGadgetReady(kWeb, 100));
  EXPECT_EQ(pb::WebGadgetFailure(kWeb), pb::WebFailure::NoAnswer);
  EXPECT_TRUE(Until([&] { return ProcessGone(fake); }));
  EXPECT_EQ(pb::GetGadgetText(kWeb), url("a.htm"));
}

// Addresses of any length up to the line limit reach the helper whole and
// in order, also when the channel cannot take them at once; a longer one
// is refused and the page shown stays.
TEST_F(WebGadgetTest, LongAddressesArriveWholeAndInOrder) {
  ASSERT_TRUE(pb::WaitWebGadgetReady(kWeb, webtest::kReadyMs));
  ASSERT_TRUE(loaded(1, "/a.htm"));
  const std::string longAddress = url("b.htm") + "?" + std::string(1 << 20, 'q');
  pb::SetGadgetText(kWeb, longAddress);
  ASSERT_TRUE(Until([&] { return pb::WebGadgetLoadCount(kWeb) >= 2; }));
  EXPECT_EQ(pb::GetGadgetText(kWeb).size(), longAddress.size());
  EXPECT_TRUE(pb::GetGadgetText(kWeb) == longAddress);
  // Two in a row: the second is not glued to the first.
  pb::SetGadgetText(kWeb, url("b.htm") + "?" + std::string(1 << 20, 'r'));
  pb::SetGadgetText(kWeb, url("a.htm"));
  ASSERT_TRUE(loaded(3, "/a.htm")) << pb::GetGadgetText(kWeb).substr(0, 100);

  pb::SetGadgetText(kWeb, url("b.htm") + "?" + std::string(pb::webproto::kMaxLine, 's'));
  EXPECT_EQ(pb::GetGadgetText(kWeb), url("a.htm"));
  pb::SetGadgetText(kWeb, url("b.htm"));
  EXPECT_TRUE(loaded(4, "/b.htm"));
}

// A helper sending one line of 50 MB: the line is dropped without being
// kept, and the messages after it come through.
TEST_F(WebGadgetTest, OverLongLineFromTheHelperIsDropped) {
  webtest::FakeHelperMode flood("flood");
  pb::SetWebHelperProgram(webtest::FakeHelper());
  ASSERT_NE(pb::WebGadget(kWeb, 0, 0, 500, 400, url("a.htm")), 0);
  ASSERT_TRUE(pb::WaitWebGadgetReady(kWeb, webtest::kReadyMs));
  EXPECT_TRUE(Until([] { return pb::WebGadgetTitle(kWeb) == "after"; }));
  EXPECT_TRUE(loaded(1, "/a.htm"));
}

// A load for which the helper reports no address (WebKit may, while a page
// it cannot reach fails) leaves the gadget's address as it was.
TEST_F(WebGadgetTest, ALoadReportedWithoutAnAddressKeepsTheAddress) {
  webtest::FakeHelperMode blank("blank");
  pb::SetWebHelperProgram(webtest::FakeHelper());
  ASSERT_NE(pb::WebGadget(kWeb, 0, 0, 500, 400, url("a.htm")), 0);
  ASSERT_TRUE(pb::WaitWebGadgetReady(kWeb, webtest::kReadyMs));
  EXPECT_TRUE(Until([] { return pb::WebGadgetTitle(kWeb) == "after"; }));
  EXPECT_EQ(pb::WebGadgetLoadCount(kWeb), 1);
  EXPECT_EQ(pb::GetGadgetText(kWeb), url("a.htm"));
}

// One helper, and one WebKit network process, serve every web gadget; a
// gadget freed leaves the others showing pages.
TEST_F(WebGadgetTest, EveryGadgetSharesOneHelper) {
  constexpr int64_t kMore[] = {3, 4, 5};
  for (int64_t n : kMore) ASSERT_NE(pb::WebGadget(n, 0, 0, 100, 100, url("b.htm")), 0);
  ASSERT_TRUE(pb::WaitWebGadgetReady(kWeb, webtest::kReadyMs));
  for (int64_t n : kMore) ASSERT_TRUE(pb::WaitWebGadgetReady(n, webtest::kReadyMs));
  const int64_t helper = pb::WebGadgetHelperID(kWeb);
  for (int64_t n : kMore) EXPECT_EQ(pb::WebGadgetHelperID(n), helper);
  for (int64_t n : kMore) EXPECT_TRUE(Until([&] { return pb::WebGadgetLoadCount(n) >= 1; }));
  int networkProcesses = 0;
  for (int64_t child : ChildrenOf(helper)) {
    std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
    std::string name;
    comm >> name;
    if (name.find("WebKitNetwork") != std::string::npos) ++networkProcesses;
  }
  EXPECT_EQ(networkProcesses, 1);

  // Freed and made again at once, as Refresh All does: the helper stays.
  pb::FreeGadget(kWeb);
  ASSERT_NE(pb::WebGadget(kWeb, 0, 0, 500, 400, url("a.htm")), 0);
  ASSERT_TRUE(pb::WaitWebGadgetReady(kWeb, webtest::kReadyMs));
  EXPECT_EQ(pb::WebGadgetHelperID(kWeb), helper);

  pb::FreeGadget(kMore[0]);
  guitest::Drain();
  pb::SetGadgetText(kMore[1], url("a.htm"));
  EXPECT_TRUE(Until([&] { return EndsWith(pb::GetGadgetText(kMore[1]), "/a.htm"); }));
  EXPECT_EQ(pb::WebGadgetHelperID(kMore[1]), helper);
  EXPECT_TRUE(loaded(1, "/a.htm"));
}

}  // namespace
