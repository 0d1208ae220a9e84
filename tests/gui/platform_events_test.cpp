// The event queue of the runtime layer: what real input queues, what the
// program's own commands must not queue, and the queue rules.
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/bars.h"
#include "platform/drawing.h"
#include "platform/images.h"
#include "platform/scintilla.h"

using namespace pb;
using guitest::Seen;

namespace {

// Every test starts with window 1 shown and an empty queue, so the events a test collects come
// from its own steps; TearDown closes window 2 and frees menu 1 whichever test made them.
class PlatformEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT in SetUp ends the test before its body runs when there is no display to open
    // windows on.
    ASSERT_TRUE(guitest::StartGui()) << "no display";
    guitest::OpenShownWindow(1, 600, 400);
    ASSERT_TRUE(IsWindow(1));
    // Drops the events that opening and showing window 1 queued, so no test counts them as input.
    guitest::Drain();
  }
  void TearDown() override {
    CloseWindow(1);
    CloseWindow(2);
    FreeMenu(1);
    // Draining last keeps events queued while closing out of the next test's collection.
    guitest::Drain();
  }
};

// Counts the collected events that match all three of event, object and type; the window is not
// compared. Menu events are matched with type 0.
int countOf(const std::vector<Seen>& seen, int64_t event, int64_t object, int64_t type) {
  return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const Seen& s) {
    return s.event == event && s.object == object && s.type == type;
  }));
}

// Turns the collected events into text such as "(e w1 o10 t2) ", added to failed expectations so
// the whole sequence shows up in the log.
std::string describe(const std::vector<Seen>& seen) {
  std::string t;
  for (const Seen& s : seen)
    t += "(" + std::to_string(s.event) + " w" + std::to_string(s.window) + " o" + std::to_string(s.object) + " t" +
         std::to_string(s.type) + ") ";
  return t;
}

// One row per gadget kind: how to make it, how to click it and what must come back.
struct ClickCase {
  const char* name;
  std::function<void(int64_t)> make;
  const char* xdoClick;  // what xdotool does at the gadget's middle
  int64_t type;          // the gadget event type expected once
  int64_t stateAfter;    // GetGadgetState afterwards, or INT64_MIN
};

// Each case builds one gadget in window 1, clicks its middle with xdotool and expects exactly one
// gadget event of the case's type, no more and no fewer.
TEST_F(PlatformEventsTest, ClicksArriveAsGadgetEventsOfTheirType) {
  // Image 1 must exist before the table runs, since the image case reads ImageID(1) when its
  // gadget is made.
  CreateImage(1, 40, 30, 24, RGB(0, 0, 255));
  // No gadget state can be INT64_MIN, so it marks the cases whose state is not checked.
  const int64_t noState = INT64_MIN;
  std::vector<ClickCase> cases = {
      {"button", [](int64_t n) { ButtonGadget(n, 20, 20, 120, 30, "Press"); }, "click 1", PB_EventType_LeftClick,
       noState},
      {"check box", [](int64_t n) { CheckBoxGadget(n, 20, 20, 120, 30, "Tick"); }, "click 1", PB_EventType_LeftClick,
       1},
      {"option", [](int64_t n) { OptionGadget(n, 20, 20, 120, 30, "Choose"); }, "click 1", PB_EventType_LeftClick, 1},
      {"image", [](int64_t n) { ImageGadget(n, 20, 20, 40, 30, ImageID(1)); }, "click 1", PB_EventType_LeftClick,
       noState},
      {"list view, right click",
       [](int64_t n) {
         ListViewGadget(n, 20, 20, 200, 120);
         for (const char* t : {"a", "b", "c", "d", "e", "f"}) AddGadgetItem(n, -1, t);
       },
       "click 3", PB_EventType_RightClick, noState},
      {"list view, double click",
       [](int64_t n) {
         ListViewGadget(n, 20, 20, 200, 120);
         for (const char* t : {"a", "b", "c", "d", "e", "f"}) AddGadgetItem(n, -1, t);
       },
       "click --repeat 2 --delay 80 1", PB_EventType_LeftDoubleClick, noState},
      {"scintilla, right click", [](int64_t n) { ScintillaGadget(n, 20, 20, 200, 100); }, "click 3",
       PB_EventType_RightClick, noState},
  };
  // Each case takes the next number from 10 up, so an event left over from an earlier case's
  // gadget cannot be counted for the current one.
  int64_t number = 10;
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(number);
    // Pumping lets the new gadget be shown and placed before the pointer moves to its middle.
    guitest::Pump(100);
    // Events that making the gadget queued are thrown away, so only the click's events are
    // counted.
    guitest::Drain();
    ASSERT_TRUE(guitest::Xdo("mousemove " + guitest::Center(GadgetID(number)) + " " + c.xdoClick));
    // 400 ms is enough to take in both presses of the double click, which come 80 ms apart.
    std::vector<Seen> seen = guitest::Collect(400);
    EXPECT_EQ(countOf(seen, PB_Event_Gadget, number, c.type), 1) << describe(seen);
    for (const Seen& s : seen) {
      if (s.event == PB_Event_Gadget) {
        // All gadgets of this test live in window 1, so every gadget event must name it.
        EXPECT_EQ(s.window, 1);
      }
    }
    if (c.stateAfter != noState) {
      EXPECT_EQ(GetGadgetState(number), c.stateAfter);
    }
    guitest::Xdo("key Escape");  // closes a context menu, if any
    // The next case's gadget sits at the same place, so this one is freed first to keep it from
    // covering the next.
    FreeGadget(number);
    ++number;
  }
}

// The form editor hooks the "event" signal of GadgetID to select and drag
// gadgets of every kind, so each press must reach it exactly once, also on
// kinds without a window of their own and on kinds whose inner widgets keep
// presses to themselves, and must not reach the window around the gadget.
gboolean countPress(GtkWidget*, GdkEvent* e, gpointer counter) {
  // Only left-button presses count. Returning FALSE lets the event go on, so the gadget still
  // handles the press as it would without the counter.
  if (e->type == GDK_BUTTON_PRESS && e->button.button == 1) ++*static_cast<int*>(counter);
  return FALSE;
}

// Every kind is made at the same place, a handler on its GadgetID counts left presses, and the
// window must not see a left click of its own.
TEST_F(PlatformEventsTest, EveryKindsPressReachesItsGadgetIdOnceAndStopsThere) {
  CreateImage(1, 60, 40, 24, RGB(0, 128, 0));
  guitest::TempDir temp("velmora-press");
  const std::string& dir = temp.path();
  // Subfolders give the explorer gadgets something to list, so the click lands on content as it
  // would in use.
  for (const char* sub : {"a", "b", "c", "d", "e"}) g_mkdir((dir + sub).c_str(), 0700);
  struct Kind {
    const char* name;
    std::function<void(int64_t)> make;
  };
  // The lambdas below take these by reference, so every kind shares one place and size.
  const int64_t x = 40, y = 40, w = 220, h = 120;
  std::vector<Kind> kinds = {
      {"button", [&](int64_t n) { ButtonGadget(n, x, y, w, 30, "b"); }},
      {"button image", [&](int64_t n) { ButtonImageGadget(n, x, y, 80, 50, ImageID(1)); }},
      {"string", [&](int64_t n) { StringGadget(n, x, y, w, 25, "s"); }},
      {"text", [&](int64_t n) { TextGadget(n, x, y, w, 40, "t"); }},
      {"check box", [&](int64_t n) { CheckBoxGadget(n, x, y, w, 25, "c"); }},
      {"option", [&](int64_t n) { OptionGadget(n, x, y, w, 25, "o"); }},
      {"list view",
       [&](int64_t n) {
         ListViewGadget(n, x, y, w, h);
         AddGadgetItem(n, -1, "row");
       }},
      {"frame", [&](int64_t n) { FrameGadget(n, x, y, w, h, "f"); }},
      {"combo box",
       [&](int64_t n) {
         ComboBoxGadget(n, x, y, w, 28);
         AddGadgetItem(n, -1, "one");
       }},
      {"editable combo box", [&](int64_t n) { ComboBoxGadget(n, x, y, w, 28, PB_ComboBox_Editable); }},
      {"image", [&](int64_t n) { ImageGadget(n, x, y, 60, 40, ImageID(1)); }},
      {"hyperlink", [&](int64_t n) { HyperLinkGadget(n, x, y, w, 25, "link", RGB(0, 0, 255)); }},
      {"container",
       [&](int64_t n) {
         ContainerGadget(n, x, y, w, h, PB_Container_Single);
         CloseGadgetList();
       }},
      {"list icon",
       [&](int64_t n) {
         ListIconGadget(n, x, y, w, h, "c", 100);
         AddGadgetItem(n, -1, "row");
       }},
      {"IP address", [&](int64_t n) { IPAddressGadget(n, x, y, w, 28); }},
      {"progress bar", [&](int64_t n) { ProgressBarGadget(n, x, y, w, 25, 0, 100); }},
      {"scroll bar", [&](int64_t n) { ScrollBarGadget(n, x, y, w, 20, 0, 100, 10); }},
      {"scroll area",
       [&](int64_t n) {
         ScrollAreaGadget(n, x, y, w, h, 400, 400);
         CloseGadgetList();
       }},
      {"track bar", [&](int64_t n) { TrackBarGadget(n, x, y, w, 30, 0, 10); }},
      {"calendar", [&](int64_t n) { CalendarGadget(n, x, y, w, 180); }},
      {"date", [&](int64_t n) { DateGadget(n, x, y, w, 28); }},
      {"editor", [&](int64_t n) { EditorGadget(n, x, y, w, h); }},
      {"explorer list", [&](int64_t n) { ExplorerListGadget(n, x, y, w, h, dir); }},
      {"explorer tree", [&](int64_t n) { ExplorerTreeGadget(n, x, y, w, h, dir); }},
      {"explorer combo", [&](int64_t n) { ExplorerComboGadget(n, x, y, w, 28, dir); }},
      {"spin", [&](int64_t n) { SpinGadget(n, x, y, w, 28, 0, 10, PB_Spin_Numeric); }},
      {"tree",
       [&](int64_t n) {
         TreeGadget(n, x, y, w, h);
         AddGadgetItem(n, -1, "node", nullptr, 0);
       }},
      {"panel",
       [&](int64_t n) {
         PanelGadget(n, x, y, w, h);
         AddGadgetItem(n, -1, "tab");
         CloseGadgetList();
       }},
      {"scintilla", [&](int64_t n) { ScintillaGadget(n, x, y, w, h); }},
      {"canvas", [&](int64_t n) { CanvasGadget(n, x, y, w, h); }},
  };
  int64_t number = 10;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    k.make(number);
    int presses = 0;
    // "event" sees every event the widget receives, so presses that inner widgets also handle are
    // counted here too.
    g_signal_connect(GadgetID(number), "event", G_CALLBACK(countPress), &presses);
    guitest::Pump(60);
    guitest::Drain();
    guitest::ClickOn(GadgetID(number));
    std::vector<Seen> seen = guitest::Collect(100);
    // Escape and the pump that follows close popups such as a combo box's list before the next
    // kind is made.
    guitest::Xdo("key Escape");  // closes a popup the click opened
    guitest::Pump(50);
    // Zero means an inner widget kept the press; two means it reached GadgetID twice.
    EXPECT_EQ(presses, 1);
    // A click on the window itself arrives with object 0 and type 0.
    EXPECT_EQ(countOf(seen, PB_Event_LeftClick, 0, 0), 0) << "the window saw the press too";
    FreeGadget(number);
    ++number;
  }
}

// What the program does to its own gadgets must never read as user input.
TEST_F(PlatformEventsTest, SettingGadgetContentsQueuesNoEvents) {
  // The gadget numbers here skip 10. The list icon has check boxes so that its checked state can
  // be set below.
  StringGadget(1, 0, 0, 100, 25, "");
  CheckBoxGadget(2, 0, 30, 100, 25, "c");
  ListViewGadget(3, 0, 60, 100, 80);
  TreeGadget(4, 110, 0, 150, 100);
  PanelGadget(5, 270, 0, 200, 120);
  AddGadgetItem(5, -1, "first");
  CloseGadgetList();
  ComboBoxGadget(6, 110, 110, 150, 25);
  SpinGadget(7, 110, 140, 100, 25, 0, 10, PB_Spin_Numeric);
  TrackBarGadget(8, 270, 130, 150, 30, 0, 10);
  EditorGadget(9, 0, 150, 100, 60);
  ListIconGadget(11, 270, 170, 200, 100, "col", 100, PB_ListIcon_CheckBoxes);
  guitest::Pump(100);
  // Making the gadgets may queue events; they are drained so that only the steps are judged.
  guitest::Drain();

  struct Step {
    const char* name;
    std::function<void()> act;
  };
  // The steps run in this order and build on each other: the tree gets rows before a row is
  // selected and that selected row is removed, and the list gets a row before it is selected and
  // removed last.
  std::vector<Step> steps = {
      {"SetGadgetText on a string", [] { SetGadgetText(1, "typed by the program"); }},
      {"SetGadgetText on an editor", [] { SetGadgetText(9, "one\ntwo"); }},
      {"SetGadgetState on a check box", [] { SetGadgetState(2, 1); }},
      {"AddGadgetItem on a list", [] { AddGadgetItem(3, -1, "row"); }},
      {"SetGadgetState on a list", [] { SetGadgetState(3, 0); }},
      {"AddGadgetItem on a tree",
       [] {
         AddGadgetItem(4, -1, "node", nullptr, 0);
         AddGadgetItem(4, -1, "leaf", nullptr, 1);
       }},
      {"SetGadgetItemState on a tree", [] { SetGadgetItemState(4, 1, PB_Tree_Selected | PB_Tree_Expanded); }},
      {"RemoveGadgetItem of the selected tree row", [] { RemoveGadgetItem(4, 1); }},
      {"AddGadgetItem on a panel",
       [] {
         // Adding a tab is followed by CloseGadgetList, as when the panel was made.
         AddGadgetItem(5, -1, "second");
         CloseGadgetList();
       }},
      {"SetGadgetState on a panel", [] { SetGadgetState(5, 1); }},
      {"AddGadgetItem on a combo box", [] { AddGadgetItem(6, -1, "choice"); }},
      {"SetGadgetState on a combo box", [] { SetGadgetState(6, 0); }},
      {"SetGadgetState on a spin", [] { SetGadgetState(7, 5); }},
      {"SetGadgetState on a track bar", [] { SetGadgetState(8, 3); }},
      {"AddGadgetItem on a list icon", [] { AddGadgetItem(11, -1, "row"); }},
      {"SetGadgetItemState on a list icon",
       [] { SetGadgetItemState(11, 0, PB_ListIcon_Checked | PB_ListIcon_Selected); }},
      {"RemoveGadgetItem of the selected list row", [] { RemoveGadgetItem(3, 0); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    // Pumping first lets any signal the step raised reach the queue before collecting; any gadget
    // event fails the step.
    guitest::Pump(20);
    std::vector<Seen> seen = guitest::Collect(30);
    for (const Seen& s : seen) EXPECT_NE(s.event, PB_Event_Gadget) << describe(seen);
  }
}

// Gadgets that nothing touched yet still report the focus they get and lose,
// whether the program, the keyboard or a click on an inner widget moves it.
TEST_F(PlatformEventsTest, FocusChangesArriveAsGadgetEvents) {
  StringGadget(10, 10, 10, 150, 25, "s");
  // Both the focus and its loss are reported for the combo box as gadget 11.
  ComboBoxGadget(11, 10, 50, 150, 28, PB_ComboBox_Editable);  // its entry takes the focus
  SpinGadget(12, 10, 100, 150, 28, 0, 10, PB_Spin_Numeric);
  StringGadget(13, 10, 150, 150, 25, "t");
  // The window must hold the keyboard focus, or the Tab key and focus changes would go elsewhere.
  ASSERT_TRUE(guitest::FocusWindow(WindowID(1)));
  guitest::Drain();
  struct Step {
    const char* name;
    std::function<void()> act;
    // The gadget expected to gain the focus and the one expected to lose it; -1 means no loss is
    // checked.
    int64_t gains, loses;
  };
  // Each step starts from the focus the previous one left: 10, then 11, 12 and 13 in turn.
  const std::vector<Step> steps = {
      {"SetActiveGadget", [] { SetActiveGadget(10); }, 10, -1},
      {"the Tab key", [] { guitest::Xdo("key Tab"); }, 11, 10},
      {"a click on a spin's entry", [] { guitest::ClickOn(GadgetID(12)); }, 12, 11},
      {"a click on a string", [] { guitest::ClickOn(GadgetID(13)); }, 13, 12},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    std::vector<Seen> seen = guitest::Collect(300);
    EXPECT_EQ(countOf(seen, PB_Event_Gadget, step.gains, PB_EventType_Focus), 1) << describe(seen);
    if (step.loses >= 0) {
      EXPECT_EQ(countOf(seen, PB_Event_Gadget, step.loses, PB_EventType_LostFocus), 1) << describe(seen);
    }
    // The runtime's idea of the active gadget must agree with the reported event.
    EXPECT_EQ(GetActiveGadget(), step.gains);
  }
}

// A splitter holds its children's widgets: a press on the splitter first
// must leave them reporting as their own gadgets.
TEST_F(PlatformEventsTest, ASplittersChildrenReportAsThemselvesAfterThePressOnTheSplitter) {
  // Both children are made at zero size because the splitter places them.
  StringGadget(1, 0, 0, 0, 0, "top");
  StringGadget(2, 0, 0, 0, 0, "bottom");
  SplitterGadget(5, 10, 10, 200, 200, 1, 2);
  ASSERT_TRUE(guitest::FocusWindow(WindowID(1)));
  guitest::Pump(100);
  int x = 0, y = 0;
  // GetGadgetState(5) is the splitter's position, so the press lands 2 pixels past it, at the
  // divider; with a state of 100 it lands at (100, 102) inside the splitter.
  guitest::ScreenPoint(GadgetID(5), 100, static_cast<int>(GetGadgetState(5)) + 2, x, y);
  ASSERT_TRUE(guitest::Xdo("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"));
  // The events of the press on the splitter are dropped, so the checks below see only what the
  // focus moves raise.
  guitest::Drain();
  SetActiveGadget(1);
  std::vector<Seen> seen = guitest::Collect(300);
  EXPECT_EQ(countOf(seen, PB_Event_Gadget, 1, PB_EventType_Focus), 1) << describe(seen);
  // The splitter itself must not be named as the gadget that took the focus.
  EXPECT_EQ(countOf(seen, PB_Event_Gadget, 5, PB_EventType_Focus), 0) << describe(seen);
  guitest::ClickOn(GadgetID(2));
  seen = guitest::Collect(300);
  EXPECT_EQ(countOf(seen, PB_Event_Gadget, 2, PB_EventType_Focus), 1) << describe(seen);
  EXPECT_EQ(countOf(seen, PB_Event_Gadget, 1, PB_EventType_LostFocus), 1) << describe(seen);
}

// A posted event is compared only with the last queued one. Trace: A, A leaves 1 event; then B and
// A make 3 (A, B, A), because the last A follows B.
TEST_F(PlatformEventsTest, AnEventEqualToTheLastQueuedOneIsQueuedOnce) {
  PostEvent(PB_Event_Gadget, 1, 5, PB_EventType_Change);
  PostEvent(PB_Event_Gadget, 1, 5, PB_EventType_Change);
  EXPECT_EQ(QueuedEventCount(), 1);
  PostEvent(PB_Event_Gadget, 1, 6, PB_EventType_Change);
  PostEvent(PB_Event_Gadget, 1, 5, PB_EventType_Change);
  EXPECT_EQ(QueuedEventCount(), 3) << "only the last queued event counts";
  // The posted events are drained before the entry part starts.
  guitest::Drain();

  // Replacing an entry's text changes it twice (delete, insert): the
  // program sees one change.
  StringGadget(1, 10, 10, 150, 25, "start");
  guitest::Pump(50);
  guitest::Drain();
  // Calling GTK directly acts like user typing, unlike SetGadgetText, which the test above shows
  // queues nothing.
  gtk_entry_set_text(GTK_ENTRY(GadgetID(1)), "edited");
  std::vector<Seen> seen = guitest::Collect(100);
  EXPECT_EQ(countOf(seen, PB_Event_Gadget, 1, PB_EventType_Change), 1) << describe(seen);
  gtk_entry_set_text(GTK_ENTRY(GadgetID(1)), "again");
  seen = guitest::Collect(100);
  EXPECT_EQ(countOf(seen, PB_Event_Gadget, 1, PB_EventType_Change), 1) << "a change taken from the queue is news again";
}

TEST_F(PlatformEventsTest, MenuItemsToolbarButtonsAndShortcutsPostMenuEvents) {
  ASSERT_TRUE(CreateMenu(1, WindowID(1)));
  MenuTitle("&File");
  MenuItem(5, "&Open\tCtrl+O");
  MenuItem(6, "&Close");
  ASSERT_TRUE(CreateToolBar(1, WindowID(1)));
  ToolBarStandardButton(20, 6);
  // Control+O posts item 30, separate from menu item 5, whose label only shows the same keys.
  AddKeyboardShortcut(1, PB_Shortcut_Control | 'O', 30);
  AddKeyboardShortcut(1, 65470, 31);  // F1
  AddKeyboardShortcut(1, 65470, 32);  // bound again: only the item changes
  guitest::Pump(150);
  guitest::Drain();

  // The first child of the menu bar is the File title; only the list is freed, and the widget it
  // held is kept.
  GtkWidget* title = nullptr;
  {
    GList* titles = gtk_container_get_children(GTK_CONTAINER(MenuID(1)));
    ASSERT_TRUE(titles);
    title = GTK_WIDGET(titles->data);
    g_list_free(titles);
  }
  // A click on the title opens its submenu, the pump lets it show, then the item at index is
  // clicked; index 1 is Close, item 6.
  auto openMenuAndClick = [&](int index) {
    guitest::ClickOn(title);
    guitest::Pump(200);
    GtkWidget* menu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(title));
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    GtkWidget* item = GTK_WIDGET(g_list_nth_data(items, static_cast<guint>(index)));
    g_list_free(items);
    guitest::ClickOn(item);
  };
  // The only toolbar item is the standard button of item 20.
  auto firstToolItem = [] {
    GtkToolItem* t = gtk_toolbar_get_nth_item(GTK_TOOLBAR(ToolBarID(1)), 0);
    return GTK_WIDGET(t);
  };

  struct Case {
    const char* name;
    std::function<void()> act;
    int64_t item;
  };
  std::vector<Case> cases = {
      {"menu item", [&] { openMenuAndClick(1); }, 6},
      {"toolbar button", [&] { guitest::ClickOn(firstToolItem()); }, 20},
      {"control and a letter",
       [] {
         // The window gets the focus first, so the key press reaches its shortcuts.
         guitest::FocusWindow(WindowID(1));
         guitest::Xdo("key ctrl+o");
       },
       30},
      {"function key bound twice",
       [] {
         guitest::FocusWindow(WindowID(1));
         guitest::Xdo("key F1");
       },
       32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    guitest::Drain();
    c.act();
    std::vector<Seen> seen = guitest::Collect(400);
    EXPECT_EQ(countOf(seen, PB_Event_Menu, c.item, 0), 1) << describe(seen);
    for (const Seen& s : seen) {
      if (s.event == PB_Event_Menu) {
        EXPECT_EQ(s.window, 1);
      }
    }
  }

  // Only item 30 is checked afterwards; the Open item's label still shows Ctrl+O.
  RemoveKeyboardShortcut(1, PB_Shortcut_Control | 'O');
  guitest::Drain();
  guitest::FocusWindow(WindowID(1));
  guitest::Xdo("key ctrl+o");
  EXPECT_EQ(countOf(guitest::Collect(300), PB_Event_Menu, 30, 0), 0) << "a removed shortcut posts nothing";
}

// A close request posts PB_Event_CloseWindow and leaves the window open; CloseWindow then drops
// every queued event of that window but keeps the events of other windows.
TEST_F(PlatformEventsTest, TheCloseBoxPostsCloseWindowAndCloseWindowDropsTheWindowsEvents) {
  guitest::OpenShownWindow(2, 200, 150, 700, 40);
  guitest::Drain();
  // Sends the close request a window manager sends when the close box is used.
  guitest::SendDeleteWindow(WindowID(2));
  Seen close = guitest::WaitFor(PB_Event_CloseWindow);
  EXPECT_EQ(close.window, 2);
  EXPECT_EQ(IsWindow(2), 1) << "the program decides whether the window closes";

  // Button 7 on window 2 lets the test check that CloseWindow frees its gadgets too.
  ButtonGadget(7, 10, 10, 80, 25, "on two");
  // Events of window 2 and window 1 are mixed before and after a second close request; afterwards
  // no event may name window 2, not even that second PB_Event_CloseWindow, and menu events 40 and
  // 41 must both remain.
  PostEvent(PB_Event_Gadget, 2, 7, PB_EventType_LeftClick);
  PostEvent(PB_Event_Menu, 1, 40);
  guitest::SendDeleteWindow(WindowID(2));
  guitest::Pump(100);
  PostEvent(PB_Event_SizeWindow, 2, 0);
  PostEvent(PB_Event_Menu, 1, 41);
  CloseWindow(2);
  EXPECT_EQ(IsWindow(2), 0);
  EXPECT_EQ(IsGadget(7), 0);
  std::vector<Seen> seen = guitest::Collect(150);
  for (const Seen& s : seen) EXPECT_NE(s.window, 2) << describe(seen);
  EXPECT_EQ(countOf(seen, PB_Event_Menu, 40, 0), 1) << "other windows keep their events";
  EXPECT_EQ(countOf(seen, PB_Event_Menu, 41, 0), 1);
}

TEST_F(PlatformEventsTest, WaitWithATimeOutReturnsNothingAfterAboutThatTime) {
  // Pumping and draining first leaves the queue empty, so each wait below can only end by its
  // time-out.
  guitest::Pump(200);
  guitest::Drain();
  EXPECT_EQ(WindowEvent(), 0) << "WindowEvent does not wait";
  for (int64_t timeout : {30, 150, 400}) {
    SCOPED_TRACE(timeout);
    guitest::Drain();
    auto start = std::chrono::steady_clock::now();
    int64_t e = WaitWindowEvent(timeout);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(e, 0);
    // The 2 ms below the time-out allow for rounding the measured time down to whole milliseconds;
    // up to 100 ms above allow for scheduling.
    EXPECT_GE(ms, timeout - 2);
    EXPECT_LE(ms, timeout + 100);
  }
  // With an event queued, a 5000 ms wait must return it within 100 ms rather than wait out the
  // time.
  PostEvent(PB_Event_Menu, 1, 3);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitWindowEvent(5000), PB_Event_Menu) << "a queued event comes at once";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_EQ(EventMenu(), 3);
}

}  // namespace
