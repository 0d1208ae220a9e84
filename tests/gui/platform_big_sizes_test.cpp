// Sizes that X cannot hold: windows and gadgets of 32768 pixels or more are
// made and resized clamped, and an X error does not end the program.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "gui_test_support.h"
#include "platform/scintilla.h"
#include "platform/xerrors.h"

using namespace pb;

namespace {

constexpr int64_t kWindow = 1;
constexpr int64_t kGadget = 5;

class PlatformBigSizesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(guitest::StartGui()) << "no display"; }
  void TearDown() override {
    CloseWindow(kWindow);
    guitest::Drain();
  }
};

TEST_F(PlatformBigSizesTest, WindowsAndGadgetsOfHugeSizesAreMadeClamped) {
  struct Case {
    const char* name;
    int64_t width, height;
  };
  const Case cases[] = {{"32768 wide", 32768, 200}, {"40000 high", 300, 40000}, {"1e12 wide", 1000000000000, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(OpenWindow(kWindow, 0, 0, c.width, c.height, "big", PB_Window_SystemMenu | PB_Window_SizeGadget), 0);
    guitest::Pump(150);
    EXPECT_LE(WindowWidth(kWindow), kMaxLiveSize);
    EXPECT_LE(WindowHeight(kWindow), kMaxLiveSize);
    ResizeWindow(kWindow, PB_Ignore, PB_Ignore, 400, 300);
    guitest::Pump(50);
    ResizeWindow(kWindow, PB_Ignore, PB_Ignore, c.width, c.height);
    guitest::Pump(150);
    EXPECT_LE(WindowHeight(kWindow, PB_Window_FrameCoordinate), kMaxLiveSize);
    EXPECT_TRUE(TakeXErrors().empty());
    CloseWindow(kWindow);
  }
}

TEST_F(PlatformBigSizesTest, ProgressBarAndScintillaOfHugeSizesDrawWithoutAnXError) {
  using Make = int64_t (*)(int64_t w, int64_t h);
  const std::pair<const char*, Make> kinds[] = {
      {"progress bar", [](int64_t w, int64_t h) { return ProgressBarGadget(kGadget, 0, 0, w, h, 0, 100); }},
      {"scintilla", [](int64_t w, int64_t h) { return ScintillaGadget(kGadget, 0, 0, w, h, nullptr); }},
      {"canvas", [](int64_t w, int64_t h) { return CanvasGadget(kGadget, 0, 0, w, h); }},
      {"scroll area", [](int64_t w, int64_t h) { return ScrollAreaGadget(kGadget, 0, 0, w, h, w * 2, h); }},
  };
  for (const auto& [name, make] : kinds) {
    SCOPED_TRACE(name);
    ASSERT_NE(OpenWindow(kWindow, 0, 0, 600, 400, "big gadgets", PB_Window_SystemMenu), 0);
    // One side past the limit at a time: a clamped square would still be
    // gigabytes of pixmap in the X server.
    ASSERT_NE(make(40000, 300), 0);
    CloseGadgetList();
    guitest::Pump(150);
    EXPECT_LE(GadgetID(kGadget)->allocation.width, kMaxLiveSize);
    ResizeGadget(kGadget, 70000, 70000, 300, 33000);
    guitest::Pump(150);
    EXPECT_LE(GadgetID(kGadget)->allocation.height, kMaxLiveSize);
    EXPECT_TRUE(TakeXErrors().empty());
    CloseWindow(kWindow);
  }
}

TEST_F(PlatformBigSizesTest, AnXErrorIsReportedAndTheProgramGoesOn) {
  TakeXErrors();
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  // A pixmap wider than X allows: BadValue or BadAlloc from the server.
  XFreePixmap(display, XCreatePixmap(display, DefaultRootWindow(display), 40000, 40000, 24));
  XSync(display, False);
  const std::vector<std::string> met = TakeXErrors();
  ASSERT_FALSE(met.empty());
  EXPECT_TRUE(TakeXErrors().empty()) << "each error is reported once";
}

}  // namespace
