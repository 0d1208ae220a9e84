// Windows of the runtime layer under a window manager: what a move reports
// while openbox frames and places a new window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gui_test_support.h"
#include "platform/bars.h"
#include "platform/events.h"
#include "platform/timeutil.h"
#include "platform/windows.h"
#include "shell_test_support.h"

namespace {

// Window numbers of their own, far from the designer's.
constexpr int64_t kFirstPlacedWindow = 40, kPlacedWindows = 8;
constexpr int64_t kSettleMs = 700, kRounds = 4;

std::pair<int64_t, int64_t> placeOf(int64_t i) { return {300 + 10 * i, 200 + 5 * i}; }

TEST(PlatformWindowManagerTest, AWindowPlacedWhereAskedReportsNoMove) {
  // openbox frames a new window at the screen's corner before it places it
  // where the program asked. That moment is no move: a move event there
  // makes a loaded design look changed. Eight windows, four times over, meet it
  // most times on the code before.
  // A window given a status bar as soon as it is shown (a design form built
  // on the screen) has new size hints before openbox reads them: they must
  // still say that the program chose the place, or openbox places the
  // window itself.
  ASSERT_TRUE(guitest::StartGui()) << "no display";
  shelltest::OpenboxRunning wm;
  if (!wm.ok()) GTEST_SKIP() << "needs openbox";
  const struct {
    bool statusBar;
    const char* what;
  } kWindows[] = {{false, "as opened"}, {true, "with a status bar added at once"}};
  for (const auto& k : kWindows) {
    SCOPED_TRACE(k.what);
    std::vector<std::string> moves;
    for (int64_t round = 0; round < kRounds; ++round) {
      for (int64_t i = 0; i < kPlacedWindows; ++i) {
        const int64_t window = kFirstPlacedWindow + i;
        ASSERT_NE(pb::OpenWindow(window, placeOf(i).first, placeOf(i).second, 200, 100, "placed"), 0);
        if (!k.statusBar) continue;
        ASSERT_NE(pb::CreateStatusBar(window, pb::WindowID(window)), 0);
        pb::AddStatusBarField(150);
      }
      const int64_t end = pb::ElapsedMilliseconds() + kSettleMs;
      while (pb::ElapsedMilliseconds() < end) {
        gtk_main_iteration_do(FALSE);
        while (const int64_t event = pb::WindowEvent()) {
          if (event != pb::PB_Event_MoveWindow) continue;
          const int64_t window = pb::EventWindow();
          moves.push_back("window " + std::to_string(window) + " at " + std::to_string(pb::WindowX(window)) + "," +
                          std::to_string(pb::WindowY(window)));
        }
      }
      for (int64_t i = 0; i < kPlacedWindows; ++i) {
        const int64_t window = kFirstPlacedWindow + i;
        int frameX = 0, frameY = 0;
        gdk_window_get_root_origin(pb::WindowID(window)->window, &frameX, &frameY);
        EXPECT_EQ(pb::WindowX(window), placeOf(i).first);
        EXPECT_EQ(pb::WindowY(window), placeOf(i).second);
        EXPECT_EQ(frameX, placeOf(i).first) << "the frame stands where the program asked";
        EXPECT_EQ(frameY, placeOf(i).second);
        pb::CloseWindow(window);
        if (k.statusBar) pb::FreeStatusBar(window);
      }
      guitest::Drain();
    }
    EXPECT_TRUE(moves.empty()) << ::testing::PrintToString(moves);
  }
}

TEST(PlatformWindowManagerTest, SizesTheProgramAskedForBeforeItsLastAreNeverReported) {
  // A size typed digit by digit: each keystroke resizes the window, and the
  // window manager's answer to one resize can come after the next was asked
  // for. Such a late answer is no size the user gave the window: reported,
  // it would overwrite the typed size with an older one.
  ASSERT_TRUE(guitest::StartGui()) << "no display";
  shelltest::OpenboxRunning wm;
  if (!wm.ok()) GTEST_SKIP() << "needs openbox";
  const struct {
    int64_t flags;
    const char* what;
  } kWindows[] = {{0, "fixed size, as a design form"}, {pb::PB_Window_SizeGadget, "resizable"}};
  for (const auto& k : kWindows) {
    SCOPED_TRACE(k.what);
    ASSERT_NE(pb::OpenWindow(kFirstPlacedWindow, 300, 200, 600, 440, "typed", k.flags), 0);
    guitest::Pump(kSettleMs);
    guitest::Drain();
    std::vector<std::string> sizes;
    const auto settle = [&](int64_t ms) {
      const int64_t end = pb::ElapsedMilliseconds() + ms;
      while (pb::ElapsedMilliseconds() < end) {
        gtk_main_iteration_do(FALSE);
        while (const int64_t event = pb::WindowEvent())
          if (event == pb::PB_Event_SizeWindow)
            sizes.push_back(std::to_string(pb::WindowWidth(kFirstPlacedWindow)) + "x" +
                            std::to_string(pb::WindowHeight(kFirstPlacedWindow)));
      }
    };
    for (int round = 0; round < 3; ++round) {
      for (int64_t width : {6, 45, 450, 8, 80, 800}) {
        pb::ResizeWindow(kFirstPlacedWindow, pb::PB_Ignore, pb::PB_Ignore, width, pb::PB_Ignore);
        // The request goes out; the next keystroke comes before the answer.
        gdk_window_process_all_updates();
        gdk_flush();
        settle(2);
      }
      settle(kSettleMs);
      EXPECT_EQ(pb::WindowWidth(kFirstPlacedWindow), 800);
    }
    EXPECT_TRUE(sizes.empty()) << ::testing::PrintToString(sizes);

    pb::CloseWindow(kFirstPlacedWindow);
    guitest::Drain();
  }
}

}  // namespace
