// Windows of the runtime layer: flag bits, inner sizes with and without
// bars, the pointer, and what a disabled window reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/bars.h"

using namespace pb;

namespace {

// Every test starts the GUI or fails at once. Teardown closes windows 1 and 2 and frees menu 1,
// whatever the test left behind, then drains so the next test begins with no queued events.
class PlatformWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(guitest::StartGui()) << "no display"; }
  void TearDown() override {
    for (int64_t n : {1, 2}) CloseWindow(n);
    FreeMenu(1);
    guitest::Drain();
  }
};

TEST_F(PlatformWindowsTest, FlagBitsShapeTheWindow) {
  struct Case {
    const char* name;
    int64_t flags;
    bool resizable, decorated, visible;
    GdkWindowTypeHint hint;
  };
  const auto normal = GDK_WINDOW_TYPE_HINT_NORMAL;
  // Each row gives the expected result of one flag set. SystemMenu alone is not resizable, adding
  // SizeGadget makes it resizable, MaximizeGadget alone is resizable too, TitleBar alone behaves
  // like SystemMenu, and Tool turns the hint to UTILITY.
  std::vector<Case> cases = {
      {"system menu", PB_Window_SystemMenu, false, true, true, normal},
      {"size box", PB_Window_SystemMenu | PB_Window_SizeGadget, true, true, true, normal},
      {"maximize box", PB_Window_MaximizeGadget, true, true, true, normal},
      {"title bar only (no effect)", PB_Window_TitleBar, false, true, true, normal},
      {"borderless", PB_Window_BorderLess, false, false, true, normal},
      {"tool window", PB_Window_SystemMenu | PB_Window_Tool, false, true, true, GDK_WINDOW_TYPE_HINT_UTILITY},
      {"invisible", PB_Window_SystemMenu | PB_Window_Invisible, false, true, false, normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(OpenWindow(1, 30, 40, 320, 180, "flags", c.flags), 0);
    // Pumping lets the window map and be laid out before its sizes and position are read.
    guitest::Pump(100);
    GtkWindow* top = GTK_WINDOW(WindowID(1));
    EXPECT_EQ(gtk_window_get_resizable(top) != FALSE, c.resizable);
    EXPECT_EQ(gtk_window_get_decorated(top) != FALSE, c.decorated);
    EXPECT_EQ(GTK_WIDGET_VISIBLE(WindowID(1)) != 0, c.visible);
    EXPECT_EQ(gtk_window_get_type_hint(top), c.hint);
    // The 320x180 inner size is reported for every row, including the invisible one.
    EXPECT_EQ(WindowWidth(1), 320);
    EXPECT_EQ(WindowHeight(1), 180);
    // Gadget-area allocation and screen position are compared only for shown windows.
    if (c.visible) {
      EXPECT_EQ(WindowGadgetArea(1)->allocation.width, 320);
      EXPECT_EQ(WindowGadgetArea(1)->allocation.height, 180);
      EXPECT_EQ(WindowX(1), 30);
      EXPECT_EQ(WindowY(1), 40);
    }
    CloseWindow(1);
  }

  // With PB_Ignore for both coordinates, ScreenCentered places the window at half the spare screen
  // space, e.g. (1920 - 200) / 2 = 860 on a 1920-pixel-wide screen.
  ASSERT_NE(OpenWindow(1, PB_Ignore, PB_Ignore, 200, 100, "centred", PB_Window_ScreenCentered), 0);
  guitest::Pump(100);
  GdkScreen* screen = gtk_widget_get_screen(WindowID(1));
  EXPECT_EQ(WindowX(1), (gdk_screen_get_width(screen) - 200) / 2);
  EXPECT_EQ(WindowY(1), (gdk_screen_get_height(screen) - 100) / 2);
  // Window 2 is centred on window 1: the offsets are (200 - 100) / 2 = 50 and (100 - 50) / 2 = 25.
  // The parent also becomes its transient-for window.
  ASSERT_NE(OpenWindow(2, PB_Ignore, PB_Ignore, 100, 50, "on its parent", PB_Window_WindowCentered, WindowID(1)), 0);
  guitest::Pump(100);
  EXPECT_EQ(WindowX(2), WindowX(1) + 50);
  EXPECT_EQ(WindowY(2), WindowY(1) + 25);
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(WindowID(2))), GTK_WINDOW(WindowID(1)));

  // PB_Any makes the call choose the number and return it.
  int64_t chosen = OpenWindow(PB_Any, 0, 0, 50, 50, "chosen", PB_Window_NoGadgets | PB_Window_Invisible);
  EXPECT_GE(chosen, kFirstChosenNumber);
  // Windows 1 and 2 are still open here. The chosen window does not become the gadget list, so a
  // gadget made now still lands in window 2.
  EXPECT_EQ(GadgetWindow(ButtonGadget(PB_Any, 0, 0, 10, 10, "x")), 2) << "flag 4096 leaves the gadget list alone";
  // HideWindow with 0 shows the window that was opened invisible.
  HideWindow(chosen, 0);
  guitest::Pump(50);
  EXPECT_TRUE(GTK_WIDGET_VISIBLE(WindowID(chosen)));
  CloseWindow(chosen);
  EXPECT_EQ(IsWindow(chosen), 0);
}

TEST_F(PlatformWindowsTest, BarsKeepTheInnerSizeAndResizeKeepsWhatIsIgnored) {
  // The same checks run for a fixed-size window and a resizable one.
  for (int64_t flags : {PB_Window_SystemMenu, PB_Window_SystemMenu | PB_Window_SizeGadget}) {
    SCOPED_TRACE(flags);
    ASSERT_NE(OpenWindow(1, 20, 20, 300, 200, "bars", flags), 0);
    ASSERT_TRUE(CreateMenu(1, WindowID(1)));
    MenuTitle("&File");
    MenuItem(1, "&Open\tCtrl+O");
    ASSERT_TRUE(CreateToolBar(1, WindowID(1)));
    ToolBarStandardButton(2, 7);
    ASSERT_TRUE(CreateStatusBar(1, WindowID(1)));
    AddStatusBarField(100);
    AddStatusBarField(PB_Ignore);
    StatusBarText(1, 1, "ready");
    guitest::Pump(150);
    GtkWidget* area = WindowGadgetArea(1);
    // Adding the bars leaves the inner gadget area at 300x200; the frame grows instead.
    EXPECT_EQ(area->allocation.width, 300);
    EXPECT_EQ(area->allocation.height, 200);
    // The frame height is the inner 200 plus the menu, toolbar and status bar heights.
    EXPECT_EQ(WindowHeight(1, PB_Window_FrameCoordinate), 200 + MenuHeight() + ToolBarHeight(1) + StatusBarHeight(1));
    // A two-pixel tolerance is allowed below the summed menu and toolbar heights.
    EXPECT_GE(area->allocation.y, MenuHeight() + ToolBarHeight(1) - 2) << "the bars lie above the gadget area";
    // The text comes back with its tab and shortcut but without the & mnemonic mark.
    EXPECT_EQ(GetMenuItemText(1, 1), "Open\tCtrl+O");
    EXPECT_EQ(GetStatusBarText(1, 1), "ready");

    FreeToolBar(1);
    guitest::Pump(100);
    EXPECT_EQ(area->allocation.height, 200);
    // PB_Ignore keeps x at 20 and the height at 200, while y becomes 60 and the width 360.
    ResizeWindow(1, PB_Ignore, 60, 360, PB_Ignore);
    guitest::Pump(150);
    EXPECT_EQ(WindowX(1), 20);
    EXPECT_EQ(WindowY(1), 60);
    EXPECT_EQ(area->allocation.width, 360);
    EXPECT_EQ(area->allocation.height, 200);
    CloseWindow(1);
    // The status bar goes with its window. Menu 1 is freed by hand so the next iteration's
    // CreateMenu(1) starts from nothing.
    EXPECT_EQ(IsMenu(1), 1) << "a menu outlives its window";
    EXPECT_EQ(IsStatusBar(1), 0);
    FreeMenu(1);
  }
}

TEST_F(PlatformWindowsTest, PointerPositionIsInTheGadgetAreaAndMinusOneOutside) {
  guitest::OpenShownWindow(1, 300, 200, 100, 100);
  ASSERT_TRUE(CreateMenu(1, WindowID(1)));
  MenuTitle("&File");
  guitest::Pump(100);
  int x, y;
  // The area-relative point (25, 35) is turned into screen coordinates for xdotool.
  guitest::ScreenPoint(WindowGadgetArea(1), 25, 35, x, y);
  guitest::Xdo("mousemove " + std::to_string(x) + " " + std::to_string(y));
  guitest::Pump(50);
  // The pointer is reported relative to the gadget area, so the same 25, 35 comes back.
  EXPECT_EQ(WindowMouseX(1), 25);
  EXPECT_EQ(WindowMouseY(1), 35);
  guitest::ScreenPoint(MenuID(1), 5, 5, x, y);
  guitest::Xdo("mousemove " + std::to_string(x) + " " + std::to_string(y));
  guitest::Pump(50);
  EXPECT_EQ(WindowMouseX(1), -1) << "over the menu bar is outside the inner area";
  // Screen point 10,10 lies outside the window, so both coordinates read -1.
  guitest::Xdo("mousemove 10 10");
  guitest::Pump(50);
  EXPECT_EQ(WindowMouseX(1), -1);
  EXPECT_EQ(WindowMouseY(1), -1);
}

TEST_F(PlatformWindowsTest, ADisabledWindowTakesNoInputAndReportsNoSizes) {
  OpenWindow(1, 40, 40, 300, 200, "resizable", PB_Window_SystemMenu | PB_Window_SizeGadget);
  ButtonGadget(1, 10, 10, 120, 30, "press");
  guitest::Pump(150);
  // Draining discards the events of opening the window, so Collect sees only what each case
  // causes.
  guitest::Drain();
  // xdotool needs the toplevel's X window id to resize it.
  std::string xid = std::to_string(GDK_WINDOW_XID(WindowID(1)->window));
  struct Case {
    bool disabled;
    int width;
  };
  // The two cases ask for different widths, 350 then 400, so each resize is a real change.
  for (Case c : {Case{true, 350}, Case{false, 400}}) {
    SCOPED_TRACE(c.disabled ? "disabled" : "enabled");
    // The second case passes false, which enables the window again.
    DisableWindow(1, c.disabled);
    guitest::Pump(50);
    guitest::Drain();
    guitest::ClickOn(GadgetID(1));
    guitest::Xdo("windowsize " + xid + " " + std::to_string(c.width) + " 200");
    std::vector<guitest::Seen> seen = guitest::Collect(300);
    int clicks = 0, sizes = 0;
    for (const guitest::Seen& s : seen) {
      // Only left clicks on gadget 1 and size events of window 1 are counted.
      clicks += s.event == PB_Event_Gadget && s.object == 1 && s.type == PB_EventType_LeftClick;
      sizes += s.event == PB_Event_SizeWindow && s.window == 1;
    }
    // A disabled window yields neither event; an enabled one yields exactly one of each.
    EXPECT_EQ(clicks, c.disabled ? 0 : 1);
    EXPECT_EQ(sizes, c.disabled ? 0 : 1);
    EXPECT_EQ(WindowWidth(1), c.width) << "the size is known either way";
  }
}

// Rebuilding a form's gadgets hides the gadget area meanwhile; the
// gadgets are what the commands made of them once it shows again.
TEST_F(PlatformWindowsTest, AHiddenRebuildShowsTheGadgetsOnceAtTheEnd) {
  guitest::OpenShownWindow(1, 400, 300, 40, 40);
  ButtonGadget(1, 10, 10, 100, 25, "old");
  guitest::Pump(100);
  GdkWindow* area = WindowGadgetArea(1)->window;
  ASSERT_TRUE(gdk_window_is_visible(area));

  BeginGadgetAreaBuild(1);
  BeginGadgetAreaBuild(1);  // calls nest
  FreeGadget(1);
  // Twenty buttons are laid out in four columns 90 apart and rows 30 apart. Button 7 sits in
  // column 7 % 4 = 3 and row 7 / 4 = 1, so x = 10 + 270 = 280 and y = 40.
  for (int i = 0; i < 20; ++i) ButtonGadget(i, 10 + (i % 4) * 90, 10 + (i / 4) * 30, 80, 25, std::to_string(i));
  guitest::Drain();
  EXPECT_FALSE(gdk_window_is_visible(area));
  // Gadget positions and texts can be read while the area is hidden.
  EXPECT_EQ(GadgetX(7), 10 + 3 * 90);
  EXPECT_EQ(GetGadgetText(7), "7");
  EXPECT_EQ(WindowWidth(1), 400) << "the window keeps its size";
  EndGadgetAreaBuild(1);
  guitest::Pump(50);
  EXPECT_FALSE(gdk_window_is_visible(area)) << "still inside the outer build";
  EndGadgetAreaBuild(1);
  guitest::Pump(100);
  EXPECT_TRUE(gdk_window_is_visible(area));
  GtkWidget* button = GadgetID(7);
  // After the outer End the button is mapped at its commanded place and width.
  EXPECT_TRUE(GTK_WIDGET_MAPPED(button));
  EXPECT_EQ(button->allocation.x, 10 + 3 * 90);
  EXPECT_EQ(button->allocation.y, 10 + 30);
  EXPECT_EQ(button->allocation.width, 80);
  EXPECT_EQ(WindowGadgetArea(1)->allocation.width, 400);

  BeginGadgetAreaBuild(1);
  CloseWindow(1);  // ends the build with the window
  // This End targets a window already closed; the test only requires the window to be gone
  // afterwards.
  EndGadgetAreaBuild(1);
  EXPECT_EQ(IsWindow(1), 0);
}

// The colour on the screen at a point of a window's gadget area, as
// 0xRRGGBB, read without letting GTK handle any event first.
guint32 areaShownAt(int64_t window, int x, int y) {
  // The point is converted from area coordinates to screen coordinates before the pixel is
  // sampled.
  int sx = 0, sy = 0;
  guitest::ScreenPoint(WindowGadgetArea(window), x, y, sx, sy);
  return guitest::ScreenColorAt(sx, sy);
}

// The end of a hidden rebuild draws the area before it returns: what the
// rebuild removed is gone from the screen and what it made is there, with
// no event handled in between.
TEST_F(PlatformWindowsTest, TheEndOfAHiddenRebuildDrawsTheAreaAtOnce) {
  // SetWindowColor takes BGR while the screen read gives 0xRRGGBB. 0x00C000 has only its middle
  // byte set, so it reads the same in both orders.
  constexpr int64_t kGreen = 0x00C000;  // BGR
  constexpr guint32 kGreenShown = 0x00C000;
  guitest::OpenShownWindow(1, 400, 300, 40, 40);
  SetWindowColor(1, kGreen);
  ButtonGadget(1, 10, 10, 100, 25, "old");
  guitest::Pump(100);
  // Point (20, 20) lies on the old button (x 10 to 110, y 10 to 35), so it is not green. Point
  // (220, 20) is bare background.
  ASSERT_NE(areaShownAt(1, 20, 20), kGreenShown);
  ASSERT_EQ(areaShownAt(1, 220, 20), kGreenShown);

  BeginGadgetAreaBuild(1);
  FreeGadget(1);
  // The new button covers x 210 to 310, which includes point (220, 20).
  ButtonGadget(2, 210, 10, 100, 25, "new");
  guitest::Drain();
  EndGadgetAreaBuild(1);
  // The sync waits until the X server has handled all requests sent so far, without dispatching
  // GTK events. The screen read therefore shows what EndGadgetAreaBuild drew.
  gdk_display_sync(gdk_display_get_default());
  EXPECT_EQ(areaShownAt(1, 20, 20), kGreenShown) << "the removed button is gone";
  EXPECT_NE(areaShownAt(1, 220, 20), kGreenShown) << "the new button is drawn";
}

}  // namespace
