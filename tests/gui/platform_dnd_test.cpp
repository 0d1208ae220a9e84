// Drag and drop driven by the pointer: a drag begun from a gadget's
// drag-start event, carried by xdotool onto a drop target.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/dnd.h"

using namespace pb;

namespace {

struct Drop {
  int64_t event = 0, window = -1, gadget = 0, format = 0, privateType = 0, action = 0;
  std::string text;
};

class PlatformDragDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(guitest::StartGui()) << "no display";
    guitest::OpenShownWindow(1, 300, 200, 40, 40);
    ListViewGadget(1, 10, 10, 200, 150);
    for (const char* t : {"drag me", "or me"}) AddGadgetItem(1, -1, t);
    guitest::Pump(100);
    guitest::Drain();
  }
  void TearDown() override {
    CloseWindow(1);
    CloseWindow(2);
    guitest::Drain();
  }

  // Presses on the list, moves past the drag threshold, then carries the
  // pointer to `to` and lets go; the drag itself is run by `drag` once the
  // list posted its drag-start event. Returns the drag's result and the
  // drop events that arrived.
  int64_t dragOnto(GtkWidget* to, const std::function<int64_t()>& drag, std::vector<Drop>& drops) {
    int sx, sy, tx, ty;
    guitest::ScreenPoint(GadgetID(1), 40, 10, sx, sy);
    guitest::ScreenPoint(to, to->allocation.width / 2, to->allocation.height / 2, tx, ty);
    auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
    pid_t xdo = guitest::XdoAsync("mousemove " + at(sx, sy) + " mousedown 1 sleep 0.2 mousemove " + at(sx + 8, sy + 6) +
                                  " sleep 0.1 mousemove " + at(sx + 30, sy + 20) + " sleep 0.4 mousemove " +
                                  at(tx, ty) + " sleep 0.3 mousemove " + at(tx + 4, ty + 4) + " sleep 0.3 mouseup 1");
    int64_t result = -1;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (result < 0 && std::chrono::steady_clock::now() < end) {
      if (WaitWindowEvent(20) == PB_Event_Gadget && EventGadget() == 1 && EventType() == PB_EventType_DragStart)
        result = drag();
    }
    guitest::WaitChild(xdo);
    end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < end) {
      int64_t e = WaitWindowEvent(20);
      if (e == PB_Event_WindowDrop || e == PB_Event_GadgetDrop)
        drops.push_back(
            {e, EventWindow(), EventGadget(), EventDropType(), EventDropPrivate(), EventDropAction(), EventDropText()});
    }
    return result;
  }
};

TEST_F(PlatformDragDropTest, DropsArriveWithTheirFormatAndOnlyWhereTheFormatIsAccepted) {
  struct Case {
    const char* name;
    std::function<GtkWidget*()> target;  // makes window 2's drop target
    std::function<int64_t()> drag;
    int64_t result;  // what the drag command returns
    int64_t event;   // drop event expected, 0 none
    int64_t format;
    std::string text;
    int64_t privateType;
  };
  std::vector<Case> cases = {
      {"text onto a window that takes text",
       [] {
         EnableWindowDrop(2, PB_Drop_Text, PB_Drag_Copy);
         return WindowGadgetArea(2);
       },
       [] { return DragText("Button_Ok"); }, PB_Drag_Copy, PB_Event_WindowDrop, PB_Drop_Text, "Button_Ok", 0},
      {"private onto a window that takes only text",
       [] {
         EnableWindowDrop(2, PB_Drop_Text, PB_Drag_Copy);
         return WindowGadgetArea(2);
       },
       [] { return DragPrivate(7, PB_Drag_Copy); }, 0, 0, 0, "", 0},
      {"private onto a window that takes that type",
       [] {
         EnableWindowDrop(2, PB_Drop_Text, PB_Drag_Copy);
         EnableWindowDrop(2, PB_Drop_Private, PB_Drag_Copy, 7);
         return WindowGadgetArea(2);
       },
       [] { return DragPrivate(7, PB_Drag_Copy); }, PB_Drag_Copy, PB_Event_WindowDrop, PB_Drop_Private, "", 7},
      {"private of another type",
       [] {
         EnableWindowDrop(2, PB_Drop_Private, PB_Drag_Copy, 8);
         return WindowGadgetArea(2);
       },
       [] { return DragPrivate(7, PB_Drag_Copy); }, 0, 0, 0, "", 0},
      {"text onto a string gadget",
       [] {
         StringGadget(5, 20, 20, 200, 28, "old text");
         EnableGadgetDrop(5, PB_Drop_Text, PB_Drag_Copy);
         return GadgetID(5);
       },
       [] { return DragText("#FF8000"); }, PB_Drag_Copy, PB_Event_GadgetDrop, PB_Drop_Text, "#FF8000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    guitest::OpenShownWindow(2, 300, 200, 500, 40);
    GtkWidget* target = c.target();
    guitest::Pump(100);
    guitest::Drain();
    std::vector<Drop> drops;
    EXPECT_EQ(dragOnto(target, c.drag, drops), c.result);
    if (c.event == 0) {
      EXPECT_TRUE(drops.empty()) << "a refused drag drops nothing";
    } else {
      ASSERT_EQ(drops.size(), 1u);
      const Drop& d = drops[0];
      EXPECT_EQ(d.event, c.event);
      EXPECT_EQ(d.window, 2);
      EXPECT_EQ(d.format, c.format);
      EXPECT_EQ(d.text, c.text);
      EXPECT_EQ(d.action, PB_Drag_Copy);
      if (c.format == PB_Drop_Private) {
        EXPECT_EQ(d.privateType, c.privateType);
      }
      if (c.event == PB_Event_GadgetDrop) {
        EXPECT_EQ(d.gadget, 5);
        EXPECT_EQ(GetGadgetText(5), c.text) << "a string gadget holds the dropped text when the drop is handled";
      }
    }
    CloseWindow(2);
  }
}

TEST_F(PlatformDragDropTest, ADragBegunAfterTheButtonWasLetGoEndsAtOnce) {
  // The user let go before the program read the drag-start event: with no
  // button down nothing can carry the drag, and the command must return
  // instead of dragging along with the bare pointer until the next click.
  guitest::Xdo("mousemove " + guitest::Center(GadgetID(1)) + " mousedown 1 mousemove_relative 30 20 mouseup 1");
  guitest::Pump(200);
  auto start = std::chrono::steady_clock::now();
  int64_t r = DragText("nobody takes this");
  EXPECT_EQ(r, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
