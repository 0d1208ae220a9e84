// A mouse press on a design widget selects its record: through the widget's
// "event" signal for every kind, by real clicks for kinds whose inner
// widgets take the press, and never while the design is being rebuilt.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "codegen/flags.h"
#include "design_support.h"
#include "editor/panel_gadgets.h"
#include "platform/gadgets.h"
#include "platform/windows.h"

using namespace designtest;

namespace {

// Emits a button press (or release) on the widget's "event" signal, as GTK
// does before the widget handles it.
void Press(GtkWidget* widget, GdkEventType type = GDK_BUTTON_PRESS) {
  GdkEvent* e = gdk_event_new(type);
  GdkWindow* window = gtk_widget_get_window(widget);
  e->button.window = window ? GDK_WINDOW(g_object_ref(window)) : nullptr;
  e->button.button = 1;
  e->button.x = e->button.y = 2;
  gboolean handled = FALSE;
  g_signal_emit_by_name(widget, "event", e, &handled);
  gdk_event_free(e);
}

class DesignPressTest : public DesignTest {};

class DesignClickTest : public DesignTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(guitest::UsePrivateDisplay());
    DesignTest::SetUp();
  }
};

bool WaitForSelection(const DesignObject* record, int ms = 3000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    guitest::Pump(10);
    if (SelectedObject == record) return true;
  }
  return false;
}

}  // namespace

TEST_F(DesignPressTest, APressOnEveryKindSelectsItsRecord) {
  ASSERT_TRUE(LoadProject(kAllKinds));
  std::set<int64_t> kinds;
  ShowEmptyObjectTree();
  RefreshObjectTree();
  InstallObjectTree();
  for (DesignObject* g : RecordsOfKind(KindGadget)) {
    if (!pb::IsGadget(g->Number)) continue;  // the web gadget without its library
    SCOPED_TRACE(g->Name);
    SelectedObject = nullptr;
    Press(pb::GadgetID(g->Number));
    EXPECT_EQ(SelectedObject, g);
    EXPECT_EQ(pb::GetGadgetState(panel::kTree), TreeRowOf(g)) << "the tree shows the record pressed";
    Press(pb::GadgetID(g->Number), GDK_BUTTON_RELEASE);
    kinds.insert(g->Type);
  }
  EXPECT_GE(kinds.size(), 30u);

  // A press on a form makes it the current form.
  Press(pb::WindowID(100));
  EXPECT_EQ(CurrentForm, 100);
  Press(pb::WindowID(101));
  EXPECT_EQ(CurrentForm, 101);

  // A widget whose record is gone selects nothing.
  GtkWidget* stale = pb::GadgetID(RecordNamed("Button_0")->Number);
  SelectedObject = nullptr;
  pb::ClearList(DesignObjects);
  Press(stale);
  EXPECT_EQ(SelectedObject, nullptr);
}

namespace {
int64_t formPressedDuringRebuild = 0, gadgetPressedDuringRebuild = 0;
int refills = 0;
// The widgets of the rebuilt design, as they are at that moment.
void PressWhileRebuilding(int64_t) {
  ++refills;
  if (GtkWidget* w = pb::WindowID(formPressedDuringRebuild)) Press(w);
  if (GtkWidget* g = pb::GadgetID(gadgetPressedDuringRebuild)) Press(g);
}
}  // namespace

TEST_F(DesignPressTest, PressesWhileTheDesignIsRebuiltAreIgnored) {
  ASSERT_TRUE(LoadProject(kAllKinds));
  SelectedObject = nullptr;
  CurrentForm = 100;
  // The flag list is refilled once at the end of a rebuild, still inside it.
  formPressedDuringRebuild = 100;
  gadgetPressedDuringRebuild = RecordNamed("Tree_0")->Number;
  refills = 0;
  SetFlagListRefill(PressWhileRebuilding);
  RefreshAll();
  SetFlagListRefill(nullptr);
  EXPECT_GE(refills, 1);
  EXPECT_EQ(CurrentForm, 101) << "the last form made, not the one pressed";
  EXPECT_EQ(SelectedObject, nullptr);
  EXPECT_FALSE(DesignRebuildRunning());

  // The same presses afterwards select.
  Press(pb::WindowID(100));
  EXPECT_EQ(CurrentForm, 100);
  Press(pb::GadgetID(RecordNamed("Tree_0")->Number));
  EXPECT_EQ(SelectedObject, RecordNamed("Tree_0"));
}

TEST_F(DesignClickTest, RealClicksOnInnerWidgetsSelectTheirGadget) {
  ASSERT_TRUE(LoadProject(kAllKinds));
  guitest::Pump(300);
  // The pointer passing over a form leaves the object tree on the record
  // chosen: the tree and the panel show the same one.
  ShowEmptyObjectTree();
  RefreshObjectTree();
  InstallObjectTree();
  SelectRecord(FindFormRecord(101));
  ASSERT_TRUE(guitest::Xdo("mousemove 1270 1000"));
  guitest::Pump(100);
  ASSERT_TRUE(guitest::Xdo("mousemove " + guitest::Center(pb::WindowGadgetArea(100))));
  guitest::Pump(200);
  EXPECT_EQ(TreeRecordAt(pb::GetGadgetState(panel::kTree)), FindFormRecord(101));
  pb::CloseWindow(panel::kTreeWindow);  // it would cover gadgets clicked below

  for (const char* name : {"Tree_0", "ComboBox_0", "Text_0", "Scintilla_0", "Calendar_0", "ListIcon_0", "String_1",
                           "CheckBox_1", "Editor_1"}) {
    SCOPED_TRACE(name);
    DesignObject* r = RecordNamed(name);
    ASSERT_NE(r, nullptr);
    GtkWidget* w = pb::GadgetID(r->Number);
    ASSERT_NE(w, nullptr);
    SelectedObject = nullptr;
    ASSERT_TRUE(guitest::ClickOn(w));
    EXPECT_TRUE(WaitForSelection(r));
    // Close what a click may have opened (a combo box's list).
    guitest::Xdo("key Escape");
    guitest::Pump(50);
  }
}

// A click on a check box or an option of a design form selects it and
// leaves its tick as the record makes it: a ticked box would show a state
// that no record holds, until the next rebuild.
TEST_F(DesignClickTest, AClickSelectsACheckBoxOrOptionWithoutTickingIt) {
  ASSERT_TRUE(LoadProject(kAllKinds));
  guitest::Pump(300);
  for (int64_t type : {pb::PB_GadgetType_CheckBox, pb::PB_GadgetType_Option}) {
    DesignObject* r = nullptr;
    for (DesignObject* g : RecordsOfKind(KindGadget))
      if (g->Type == type && pb::IsGadget(g->Number)) r = g;
    ASSERT_NE(r, nullptr) << type;
    SCOPED_TRACE(r->Name);
    const int64_t before = pb::GetGadgetState(r->Number);
    for (int click = 0; click < 2; ++click) {
      SelectedObject = nullptr;
      ASSERT_TRUE(guitest::ClickOn(pb::GadgetID(r->Number)));
      EXPECT_TRUE(WaitForSelection(r));
      guitest::Pump(100);
      EXPECT_EQ(pb::GetGadgetState(r->Number), before);
    }
  }
}
