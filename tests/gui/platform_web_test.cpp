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

  // Once only: a second death leaves the gadget blank but alive.
  kill(static_cast<pid_t>(pb::WebGadgetHelperID(kWeb)), SIGKILL);
  EXPECT_TRUE(Until([] { return pb::WebGadgetStatus(kWeb) == pb::WebStatus::Failed; }));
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
}

}  // namespace
