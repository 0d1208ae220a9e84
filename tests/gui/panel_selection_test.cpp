// What the property panel and the tree show after the commands that replace
// or remove records: a new project shows its form, a loaded one its first
// form, a deletion nothing; never a record that is gone.
#include <gtest/gtest.h>

#include <functional>

#include "../unit/temp_dir.h"
#include "model/project_changes.h"
#include "model/projectfile.h"
#include "panel_test_support.h"
#include "platform/desktop.h"
#include "platform/xerrors.h"
#include "shell/project_commands.h"

using namespace paneltest;

namespace {

// Fixture for the selection tests: a temporary directory for project files, and the loaded file's
// path cleared when each test ends.
class PanelSelectionTest : public PanelGuiTest {
 protected:
  testutil::TempDir dir;
  // ProjectFile is set by the loads below and is not reset by the base teardown, so it is cleared
  // first; the next test then starts with no file path, least of all one inside a deleted
  // directory.
  void TearDown() override {
    ProjectFile.clear();
    PanelGuiTest::TearDown();
  }
  // The panel shows `record` (enabled, its name) or nothing (disabled).
  static void ExpectPanelShows(const DesignObject* record) {
    // Checked first: the fields below only mean something if the panel is bound to this very
    // record.
    EXPECT_EQ(SelectedObject, record);
    if (!record) {
      EXPECT_FALSE(Enabled(kNameField));
      EXPECT_EQ(pb::GetGadgetText(kNameField), "");
      EXPECT_EQ(pb::GetGadgetState(kTree), -1) << "no row selected";
      return;
    }
    EXPECT_TRUE(Enabled(kNameField));
    EXPECT_EQ(pb::GetGadgetText(kNameField), record->Name);
    // The tree's selected row must be the record's own row, not just any row.
    EXPECT_EQ(pb::GetGadgetState(kTree), TreeRowOf(record));
  }
};

}  // namespace

TEST_F(PanelSelectionTest, ANewProjectStartsWithItsFormSelectedAndEditable) {
  // A button is added first so that New Project replaces a design holding more than its form.
  Add(pb::PB_GadgetType_Button);
  NewProject();
  Loop();
  // The fixture's `form` pointed at the replaced record, so the new form is looked up again by its
  // number.
  DesignObject* fresh = FindFormRecord(100);
  ASSERT_NE(fresh, nullptr);
  ExpectPanelShows(fresh);
  // Typing has to reach both the fresh record and the window built from it, which shows the panel
  // is bound to the new form.
  Type(kTextField, "My window");
  EXPECT_EQ(fresh->Text, "My window");
  EXPECT_EQ(pb::GetWindowTitle(100), "My window");
}

TEST_F(PanelSelectionTest, AfterDeleteThePanelShowsNothing) {
  DesignObject* button = Add(pb::PB_GadgetType_Button);
  ShowObjectProperties(button);
  // The deletion's notification is only delivered by the loop below, so the panel is checked after
  // it runs.
  DeleteSelectedObject();
  Loop();
  ExpectPanelShows(nullptr);
  // Typing into a disabled panel changes no record.
  Type(kNameField, "Ghost");
  for (const DesignObject& r : DesignObjects) EXPECT_NE(r.Name, "Ghost");
}

TEST_F(PanelSelectionTest, AfterLoadThePanelShowsTheFirstFormOfTheLoadedProject) {
  DesignObject* button = Add(pb::PB_GadgetType_Button);
  const std::string file = dir / "p.pbx";
  // The design at this point, with the button and an empty bar list, becomes the file that is
  // loaded below.
  ASSERT_TRUE(WriteProjectFile(file, {}));
  ShowObjectProperties(button);
  // Load Project as the user gives it, the file chosen in its requester.
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::OpenFile, file));
  ASSERT_EQ(LoadProject(), 1);
  Loop();
  ExpectPanelShows(FindFormRecord(100));
  // An edit after the load lands on the loaded form record, not on the button the panel showed
  // before.
  Type(kWidthField, "321");
  EXPECT_EQ(FindFormRecord(100)->Width, 321);

  // A refused file leaves the panel on what it showed.
  testutil::writeBytes(dir / "notes.pbx", "just some text\n");
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::OpenFile, dir / "notes.pbx"));
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::Message));  // the refusal's report
  // A refused load returns 0, and the path of the last good file stays in ProjectFile.
  EXPECT_EQ(LoadProject(), 0);
  Loop();
  ExpectPanelShows(FindFormRecord(100));
  EXPECT_EQ(ProjectFile, file);
}

TEST_F(PanelSelectionTest, AfterRefreshAllTheFlagListAndDigitsShowTheSelectedRecord) {
  Add(pb::PB_GadgetType_Button);
  DesignObject* string = Add(pb::PB_GadgetType_String, 200, 200);
  // Changed in the record only: the X field must later show the negative number as "-5".
  string->X = -5;
  ShowObjectProperties(form);
  // RefreshAll rebuilds every gadget, the string gadget last; the flag list must still follow the
  // selected form.
  RefreshAll();
  Loop();
  EXPECT_GE(FlagRow("Window_SystemMenu"), 0) << "the form's flags, not the string gadget's built last";
  EXPECT_LT(FlagRow("String_Numeric"), 0);
  ShowObjectProperties(string);
  EXPECT_EQ(pb::GetGadgetText(kXField), "-5");
}

TEST_F(PanelSelectionTest, ADesignNestedAsDeepAsAllowedIsBuiltAndADeeperOneRefused) {
  // Builds a form and `depth` containers, each inside the previous one. For depth 2: Container_0
  // is number 300 at level 1 with parent 100, and Container_1 is number 301 at level 2 with parent
  // 300.
  auto nested = [](int depth) {
    std::string text = "[Objects]\nObject_0 = \t1\tForm_100\t100\t0\t0\t0\t0\t10\t10\t600\t400\n";
    for (int i = 0; i < depth; ++i)
      text += "Object_" + std::to_string(i + 1) + " = \t2\tContainer_" + std::to_string(i) + "\t" +
              std::to_string(300 + i) + "\t0\t" + std::to_string(i + 1) + "\t" +
              std::to_string(i == 0 ? 100 : 300 + i - 1) + "\t11\t2\t2\t500\t300\n";
    return text;
  };
  testutil::writeBytes(dir / "deep.pbx", nested(64));
  // At depth 64 the innermost container is number 363, and the list's last record sits at level
  // 64.
  ASSERT_TRUE(LoadProjectFile(dir / "deep.pbx", DesignerLoadHooks()));
  Loop();
  EXPECT_TRUE(pb::IsGadget(300 + 63)) << "the innermost container is built";
  EXPECT_EQ(DesignObjects.tail()->Level, 64);

  testutil::writeBytes(dir / "deeper.pbx", nested(65));
  // One level deeper and the whole file is refused: the path and the built design stay as they
  // were.
  EXPECT_FALSE(LoadProjectFile(dir / "deeper.pbx", DesignerLoadHooks()));
  EXPECT_EQ(ProjectFile, dir / "deep.pbx");
  EXPECT_TRUE(pb::IsGadget(300 + 63)) << "the design stays as it was";
}

TEST_F(PanelSelectionTest, AFormSizeXCannotHoldIsLoweredToWhatTheScreenHoldsWhereTheFormStands) {
  // Clears the X errors from earlier steps, so the check at the end covers only this resize.
  pb::TakeXErrors();
  ShowObjectProperties(form);
  Type(kWidthField, "40000");
  Type(kHeightField, "32768");
  Loop(100);
  pb::ExamineDesktops();
  // The width is lowered until the form's right edge meets the desktop's; the height is lowered
  // until the framed bottom edge does.
  EXPECT_EQ(form->X + form->Width, pb::DesktopWidth(0)) << "without a window manager, no frame";
  EXPECT_EQ(form->Y + pb::WindowHeight(form->Number, pb::PB_Window_FrameCoordinate), pb::DesktopHeight(0));
  EXPECT_EQ(pb::WindowWidth(form->Number), form->Width);
  EXPECT_EQ(pb::WindowHeight(form->Number), form->Height);
  EXPECT_TRUE(pb::TakeXErrors().empty());
}

TEST_F(PanelSelectionTest, PanelAndTreeShowTheSelectionOnTheAnnouncementAlone) {
  DesignObject* button = Add(pb::PB_GadgetType_Button);
  ASSERT_NE(button, nullptr);
  // The commands call neither panel nor tree: what they show comes from the
  // notification.
  struct Case {
    const char* what;
    std::function<void()> command;
    std::function<DesignObject*()> shown;
  } cases[] = {
      {"a record selected", [&] { ProjectChanged(Change::Selected, button); }, [&] { return button; }},
      {"the selection deleted",
       [] {
         // The last record in the list is the button added above. Each case runs on the state the
         // cases before it left.
         SelectedObject = DesignObjects.tail();
         DeleteSelectedObject();
       },
       [] { return static_cast<DesignObject*>(nullptr); }},
      {"a new project", [] { NewProject(); }, [] { return FindFormRecord(100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.command();
    Loop();
    ExpectPanelShows(c.shown());
  }
}
