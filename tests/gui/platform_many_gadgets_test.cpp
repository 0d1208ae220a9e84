// One gadget list with hundreds of gadgets: the runtime spreads them over
// tiles of their list area, which must change nothing a user or a caller
// sees: where each gadget stands, which one a click reaches, what the
// window shows between gadgets, moving and hiding them, and which of two
// overlapping gadgets lies on top.
#include <gtest/gtest.h>

#include <string>

#include "gui_test_support.h"

using namespace pb;

namespace {

// More gadgets than one window holds before it starts tiles, laid out on a
// grid with gaps between them.
constexpr int kCount = 420;
constexpr int kColumns = 20;
constexpr int kStepX = 30, kStepY = 20;
constexpr int kWidth = 26, kHeight = 16;
constexpr int64_t kFirst = 10;
constexpr int64_t kGreen = 0x00C000;  // BGR as PureBasic colours are

class ManyGadgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(guitest::StartGui()) << "no display";
    guitest::OpenShownWindow(1, kColumns * kStepX + 20, 460);
    SetWindowColor(1, kGreen);
    for (int i = 0; i < kCount; ++i)
      ASSERT_TRUE(ButtonGadget(kFirst + i, xOf(i), yOf(i), kWidth, kHeight, std::to_string(i)));
    guitest::Pump(300);
    guitest::Drain();
  }
  void TearDown() override { CloseWindow(1); }

  static int xOf(int i) { return (i % kColumns) * kStepX; }
  static int yOf(int i) { return (i / kColumns) * kStepY; }

  // The gadget's top-left corner as the gadget area sees it.
  static void placed(int64_t gadget, int& x, int& y) {
    gtk_widget_translate_coordinates(GadgetID(gadget), WindowGadgetArea(1), 0, 0, &x, &y);
  }

  // The colour on the screen at a point of the gadget area, as 0xRRGGBB.
  static guint32 shownAt(int x, int y) {
    guitest::Pump(100);
    int sx = 0, sy = 0;
    guitest::ScreenPoint(WindowGadgetArea(1), x, y, sx, sy);
    return guitest::ScreenColorAt(sx, sy);
  }

  // Clicks a point of the gadget area and returns the first click event
  // (focus events of the gadgets left and entered are not clicks).
  static guitest::Seen clickAt(int x, int y) {
    int sx = 0, sy = 0;
    guitest::ScreenPoint(WindowGadgetArea(1), x, y, sx, sy);
    guitest::Drain();
    EXPECT_TRUE(guitest::Xdo("mousemove " + std::to_string(sx) + " " + std::to_string(sy) + " click 1"));
    for (const guitest::Seen& s : guitest::Collect(400))
      if ((s.event == PB_Event_Gadget && s.type == PB_EventType_LeftClick) || s.event == PB_Event_LeftClick) return s;
    return {};
  }
};

constexpr guint32 kGreenShown = 0x00C000;

TEST_F(ManyGadgetsTest, EveryGadgetStandsWhereItWasPutAndTakesItsOwnClicks) {
  for (int i = 0; i < kCount; i += 37) {
    int x = -1, y = -1;
    placed(kFirst + i, x, y);
    EXPECT_EQ(x, xOf(i)) << "gadget " << i;
    EXPECT_EQ(y, yOf(i)) << "gadget " << i;
    EXPECT_EQ(GadgetID(kFirst + i)->allocation.width, kWidth);
    EXPECT_EQ(GadgetX(kFirst + i), xOf(i));
  }
  for (int i : {0, kCount / 2, kCount - 1}) {
    const guitest::Seen s = clickAt(xOf(i) + kWidth / 2, yOf(i) + kHeight / 2);
    EXPECT_EQ(s.event, PB_Event_Gadget) << "gadget " << i;
    EXPECT_EQ(s.object, kFirst + i);
  }
  // Between the gadgets the window shows its colour and takes the click.
  const int last = kCount - 1;
  EXPECT_EQ(shownAt(xOf(last) + kWidth + 2, yOf(last) + 2), kGreenShown);
  const guitest::Seen gap = clickAt(xOf(last) + kWidth + 2, yOf(last) + 2);
  EXPECT_EQ(gap.event, PB_Event_LeftClick);
  EXPECT_EQ(gap.window, 1);
}

TEST_F(ManyGadgetsTest, MovedAndHiddenGadgetsLeaveTheWindowColourBehind) {
  const int64_t last = kFirst + kCount - 1;
  const int oldX = xOf(kCount - 1), oldY = yOf(kCount - 1);
  EXPECT_NE(shownAt(oldX + 5, oldY + 5), kGreenShown) << "the button is drawn";
  const int newX = 5, newY = yOf(kCount - 1) + kStepY + 2;  // below the grid
  ResizeGadget(last, newX, newY, 60, 30);
  guitest::Pump(200);
  int x = -1, y = -1;
  placed(last, x, y);
  EXPECT_EQ(x, newX);
  EXPECT_EQ(y, newY);
  EXPECT_EQ(GadgetID(last)->allocation.width, 60);
  EXPECT_EQ(shownAt(oldX + 5, oldY + 5), kGreenShown) << "the old place shows the window again";
  EXPECT_NE(shownAt(newX + 40, newY + 20), kGreenShown) << "the moved button is drawn at its new place";
  const guitest::Seen moved = clickAt(newX + 40, newY + 20);
  EXPECT_EQ(moved.object, last);

  const int64_t hidden = kFirst + kCount - 2;
  HideGadget(hidden, 1);
  guitest::Pump(200);
  EXPECT_EQ(shownAt(xOf(kCount - 2) + 5, yOf(kCount - 2) + 5), kGreenShown);
  const guitest::Seen under = clickAt(xOf(kCount - 2) + 5, yOf(kCount - 2) + 5);
  EXPECT_EQ(under.event, PB_Event_LeftClick) << "a hidden gadget takes no clicks";
}

TEST_F(ManyGadgetsTest, AGadgetMadeLaterLiesAboveOneMadeEarlier) {
  // The first gadget is the area's own, the new one lies in its last tile.
  // Both below the grid.
  const int top = yOf(kCount - 1) + kStepY + 4;
  ResizeGadget(kFirst, 40, top, 120, 30);
  ASSERT_TRUE(ButtonGadget(900, 100, top + 5, 120, 24, "on top"));
  guitest::Pump(200);
  const guitest::Seen s = clickAt(110, top + 15);
  EXPECT_EQ(s.object, 900);
  const guitest::Seen below = clickAt(50, top + 3);
  EXPECT_EQ(below.object, kFirst) << "the earlier gadget keeps the part not covered";
}

}  // namespace
