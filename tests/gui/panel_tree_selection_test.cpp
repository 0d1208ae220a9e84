// Whichever way the user chooses a record (a click on the design, a click or
// the arrow keys in the object tree, a row of the panel's item list, a new
// form), the property panel, the object tree and the design forms show the
// same one: the panel its fields, the tree its row, the builders its form.
// Typing then edits the record the user sees chosen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../unit/temp_dir.h"
#include "model/project_changes.h"
#include "panel_test_support.h"
#include "shell/project_commands.h"

using namespace paneltest;

namespace {

class TreeSelectionTest : public PanelGuiTest {
 protected:
  DesignObject* second = nullptr;  // Form_101
  DesignObject* button = nullptr;  // on Form_100
  DesignObject* list = nullptr;    // a list view on Form_101, with two items
  DesignObject* text = nullptr;    // on Form_101, after the list view

  void SetUp() override {
    PanelGuiTest::SetUp();
    button = Add(pb::PB_GadgetType_Button, 60, 40);
    AddNewForm();
    second = FindFormRecord(101);
    ASSERT_NE(second, nullptr);
    list = AddTo(second, pb::PB_GadgetType_ListView, 100, 60);
    AddGadgetItemRecord(list);
    text = AddTo(second, pb::PB_GadgetType_Text, 100, 200);
    ASSERT_TRUE(button && list && text);
    Loop();
  }

  // The panel shows `record` (or, for an item, its gadget with the item
  // chosen), the tree has its row selected and its form is the current one.
  static void ExpectEverywhere(DesignObject* record) {
    const bool item = record->Kind == KindItem;
    DesignObject* shown = item ? OwnerOfItem(*record) : record;
    EXPECT_EQ(SelectedObject, shown);
    EXPECT_EQ(pb::GetGadgetText(kNameField), shown->Name);
    EXPECT_EQ(TreeRecordAt(pb::GetGadgetState(kTree)), record) << "the tree's highlight";
    if (item) {
      EXPECT_EQ(SelectedItem, record);
      EXPECT_EQ(pb::GetGadgetText(kItemTextField), record->Text);
    }
    const DesignObject* owner = shown;
    while (owner && owner->Kind != KindForm) owner = owner->ParentObject;
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(CurrentForm, owner->Number) << "the builders work on the chosen record's form";
  }

  // The user presses `key` in the object tree, which has the focus.
  static void KeyInTree(const std::string& key) {
    ASSERT_TRUE(guitest::FocusWindow(pb::WindowID(kTreeWindow)));
    gtk_widget_grab_focus(pb::GadgetID(kTree));
    ASSERT_TRUE(guitest::Xdo("key " + key));
    Loop(100);
  }

  static DesignObject* item(DesignObject* gadget, int64_t position) {
    for (DesignObject& r : DesignObjects)
      if (r.Kind == KindItem && r.Number == gadget->Number && r.Position == position) return &r;
    return nullptr;
  }
};

}  // namespace

TEST_F(TreeSelectionTest, PanelTreeAndFormsShowTheRecordHoweverItWasChosen) {
  struct Case {
    const char* how;
    std::function<void()> choose;
    std::function<DesignObject*()> chosen;
  } cases[] = {
      {"a click on a gadget of the design", [&] { ASSERT_TRUE(guitest::ClickOn(pb::GadgetID(button->Number))); },
       [&] { return button; }},
      {"a click on a tree row", [&] { ClickRow(kTree, TreeRowOf(text)); }, [&] { return text; }},
      {"Up in the tree", [&] { KeyInTree("Up"); }, [&] { return item(list, 1); }},
      {"Home in the tree", [&] { KeyInTree("Home"); }, [&] { return form; }},
      {"Down in the tree", [&] { KeyInTree("Down"); }, [&] { return button; }},
      {"a row of the panel's item list",
       [&] {
         ClickRow(kTree, TreeRowOf(list));
         ClickRow(kChildList, 0);
       },
       [&] { return item(list, 0); }},
      {"Add New Form", [&] { AddNewForm(); }, [] { return FindFormRecord(102); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    c.choose();
    Loop(50);
    ASSERT_NE(c.chosen(), nullptr);
    ExpectEverywhere(c.chosen());
  }
}

TEST_F(TreeSelectionTest, TypingAfterTheArrowKeysEditsTheRecordTheTreeShows) {
  ClickRow(kTree, TreeRowOf(second));
  KeyInTree("Down");
  ASSERT_EQ(SelectedObject, list);
  // Into the list view's items and out again: the highlight moves on row by
  // row, never back to the gadget the items stand for.
  KeyInTree("Down");
  KeyInTree("Down");
  KeyInTree("Down");
  ExpectEverywhere(text);
  Type(kTextField, "Typed here");
  EXPECT_EQ(text->Text, "Typed here");
  EXPECT_EQ(list->Text, "ListView_0") << "the gadget chosen before stays as it was";
  EXPECT_EQ(pb::GetGadgetItemText(kTree, TreeRowOf(text)), "Text_0 - Typed here");
}

TEST_F(TreeSelectionTest, TheIdentFieldShowsTheStoredNameOnceTheUserLeavesIt) {
  ShowObjectProperties(button);
  Type(kNameField, "btnok");
  ASSERT_EQ(button->Name, "btnok");
  struct Case {
    DesignObject* record;
    const char* typed;
    const char* stored;  // cleaned and unique in the project
  } cases[] = {
      {text, "Lbl Info", "Lbl_Info"},
      {text, "btnok", "btnok_2"},  // the button's
      {text, "BTNOK", "BTNOK_2"},  // the button's too: PureBasic ignores case
      {button, "BtnOK", "BtnOK"},  // its own name in other letters stays its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ShowObjectProperties(c.record);
    Type(kNameField, c.typed);
    EXPECT_EQ(c.record->Name, c.stored);
    EXPECT_EQ(pb::GetGadgetText(kNameField), c.typed) << "never changed under the caret";
    pb::SetActiveGadget(kTextField);  // the user goes on to the caption
    Loop(50);
    EXPECT_EQ(pb::GetGadgetText(kNameField), c.stored);
  }
}

namespace {

// The toolkit's complaints (critical messages) while it lives.
class ToolkitComplaints {
 public:
  ToolkitComplaints() {
    for (const char* domain : {"Gtk", "Gdk", "GLib-GObject"})
      handlers_.emplace_back(domain, g_log_set_handler(domain, G_LOG_LEVEL_CRITICAL, note, &heard_));
  }
  ~ToolkitComplaints() {
    for (const auto& [domain, id] : handlers_) g_log_remove_handler(domain, id);
  }
  ToolkitComplaints(const ToolkitComplaints&) = delete;
  ToolkitComplaints& operator=(const ToolkitComplaints&) = delete;
  const std::vector<std::string>& heard() const { return heard_; }

 private:
  static void note(const gchar*, GLogLevelFlags, const gchar* message, gpointer data) {
    static_cast<std::vector<std::string>*>(data)->push_back(message);
  }
  std::vector<std::pair<const char*, guint>> handlers_;
  std::vector<std::string> heard_;
};

}  // namespace

// Emptying the tree (the last form gone, a project without forms) leaves
// the tree without a row to show: nothing is asked of the rows it no
// longer has.
TEST_F(PanelGuiTest, TheTreeEmptiedOrRefilledRaisesNoToolkitComplaint) {
  const std::string withBars = std::string(VELMORA_FIXTURES) + "/projects/login.pbx";
  testutil::TempDir dir;
  testutil::writeBytes(dir / "noform.pbx", "[Global]\nGridX = 5\nGridY = 5\n[Counter]\nWindow = 100\n");
  struct Case {
    const char* what;
    std::function<void()> command;
  } cases[] = {
      {"a form with bars deleted",
       [] {
         SelectRecord(FindFormRecord(100));
         DeleteSelectedObject();
       }},
      {"a form with bars replaced by a new project", [] { NewProject(); }},
      {"a project without a form loaded",
       [&] {
         ASSERT_TRUE(LoadProjectFile(dir / "noform.pbx", DesignerLoadHooks()));
         ProjectChanged(Change::Reloaded);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(LoadProjectFile(withBars, DesignerLoadHooks()));
    ProjectChanged(Change::Reloaded);
    ASSERT_FALSE(MenuEntries.empty());
    SelectRecord(designtest::RecordNamed("Button_0"));
    Loop(50);
    const ToolkitComplaints complaints;
    c.command();
    Loop(100);
    EXPECT_TRUE(complaints.heard().empty()) << complaints.heard().front();
    EXPECT_EQ(TreeRecordAt(pb::GetGadgetState(kTree)), SelectedObject);
  }
}
