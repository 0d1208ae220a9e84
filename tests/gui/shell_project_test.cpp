// Save Project and Load Project: requesters, messages, the project line and
// the rebuild of the design after a load.
#include <gtest/gtest.h>

#include "editor/design_forms.h"
#include "editor/menu_builder_gadgets.h"
#include "model/fixed_numbers.h"
#include "model/model.h"
#include "model/preferences.h"
#include "model/text_slots.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/windows.h"
#include "shell/designer.h"
#include "shell/main_menu_items.h"
#include "shell/main_window_gadgets.h"
#include "shell/project_commands.h"
#include "shell/toolwindows.h"
#include "shell_test_support.h"

using pb::RequesterKind;
using shelltest::DesignerDir;
using shelltest::Queue;
using testutil::readBytes;

namespace {

const std::string kFixtures = std::string(VELMORA_FIXTURES) + "/projects/";

class ProjectTest : public ::testing::Test {
 protected:
  DesignerDir designer;
  void SetUp() override {
    ASSERT_TRUE(shelltest::StartGui()) << "no display";
    LoadBuiltinTexts();
    ASSERT_TRUE(OpenMainWindow());
    ProjectFile.clear();
    ProjectDirectory = designer.dir.path();
    InitGrid();
    ResetCounters();
    pb::ResetRequesterAnswers();
  }
  void TearDown() override {
    Parts() = DesignerParts{};
    pb::ResetRequesterAnswers();
  }
  void oneForm() {
    DesignObject* form = pb::AddElement(DesignObjects);
    form->Kind = KindForm, form->Name = "Form_100", form->Number = 100, form->Width = 300, form->Height = 200;
    CurrentForm = 100;
  }
  const pb::RequesterCall& lastAsked() { return pb::AnsweredRequesters().back(); }
};

}  // namespace

TEST_F(ProjectTest, SaveAsksForANameAndKeepsItOnlyWhenWritten) {
  oneForm();
  Queue(RequesterKind::SaveFile, 0, "");
  EXPECT_EQ(SaveProject(0), 0) << "no project file yet: the requester, cancelled";
  EXPECT_EQ(lastAsked().title, "Save Project");
  EXPECT_EQ(lastAsked().pattern, "Velmora|*.pbx");
  EXPECT_EQ(ProjectFile, "");

  Queue(RequesterKind::SaveFile, 0, designer.dir / "first");
  EXPECT_EQ(SaveProject(1), 1);
  EXPECT_EQ(ProjectFile, designer.dir / "first.pbx") << "a name without extension gets .pbx";
  EXPECT_GT(pb::FileSize(ProjectFile), 0);
  EXPECT_EQ(pb::GetGadgetText(ProjectFileText), ProjectFile);
  EXPECT_EQ(pb::GetWindowTitle(MainWindow), "Velmora");

  Queue(RequesterKind::SaveFile, 0, designer.dir / "second.data");
  EXPECT_EQ(SaveProject(1), 1);
  EXPECT_EQ(ProjectFile, designer.dir / "second.data");

  // A plain save writes to the project file without asking.
  pb::DeleteFile(ProjectFile);
  EXPECT_EQ(SaveProject(0), 1);
  EXPECT_EQ(pb::AnsweredRequesters().size(), 3u);
  EXPECT_GT(pb::FileSize(designer.dir / "second.data"), 0);

  // A file that cannot be written is reported; the project file stays.
  const std::string bad = designer.dir / "no/such/dir/p.pbx";
  Queue(RequesterKind::SaveFile, 0, bad);
  Queue(RequesterKind::Message, 1);
  EXPECT_EQ(SaveProject(1), 0);
  EXPECT_EQ(lastAsked().title, "Error");
  EXPECT_EQ(lastAsked().text, "Can't Create Projectfile " + bad);
  EXPECT_EQ(ProjectFile, designer.dir / "second.data");
}

TEST_F(ProjectTest, LoadReplacesTheProjectAndRebuildsTheDesign) {
  oneForm();
  pb::OpenWindow(100, 400, 100, 300, 200, "old form");
  pb::OpenWindow(MenuBuilderWindow, 400, 100, 300, 200, "menu builder");
  pb::ListIconGadget(menubuilder::List, 0, 0, 100, 100, "items", 80);
  pb::AddGadgetItem(menubuilder::List, -1, "File");

  // Cancelled: nothing changes; the requester starts in the project directory.
  Queue(RequesterKind::OpenFile, 0, "");
  EXPECT_EQ(LoadProject(), 0);
  EXPECT_EQ(lastAsked().title, "Open Project");
  EXPECT_EQ(lastAsked().text, designer.dir.path());
  EXPECT_EQ(lastAsked().pattern, "Velmora|*.pbx|All Files|*");
  EXPECT_EQ(LastProjectDir, "");
  EXPECT_EQ(pb::ListSize(DesignObjects), 1);

  // A file that cannot be opened is reported; the project stays.
  const std::string missing = designer.dir / "missing.pbx";
  Queue(RequesterKind::OpenFile, 0, missing);
  Queue(RequesterKind::Message, 1);
  EXPECT_EQ(LoadProject(), 0);
  EXPECT_EQ(lastAsked().text, "Can't Open Projectfile " + missing);
  EXPECT_EQ(LastProjectDir, designer.dir.path());
  EXPECT_EQ(pb::ListSize(DesignObjects), 1);
  EXPECT_TRUE(pb::IsWindow(100));

  const std::string file = designer.dir / "login.pbx";
  testutil::writeBytes(file, readBytes(kFixtures + "login.pbx"));
  Queue(RequesterKind::OpenFile, 0, file);
  EXPECT_EQ(LoadProject(), 1);
  EXPECT_EQ(ProjectFile, file);
  EXPECT_EQ(pb::GetGadgetText(ProjectFileText), file);
  EXPECT_GT(pb::ListSize(DesignObjects), 1);
  // The loaded project has a form 100 too: its window is a new one.
  EXPECT_NE(pb::GetWindowTitle(100), "old form") << "the old form's window is closed";
  EXPECT_FALSE(gtk_widget_get_visible(pb::WindowID(MenuBuilderWindow))) << "the builders are hidden";
  EXPECT_EQ(pb::CountGadgetItems(menubuilder::List), 0) << "the builders' lists are emptied";
  const DesignObject* firstForm = nullptr;
  for (const DesignObject& r : DesignObjects)
    if (!firstForm && r.Kind == KindForm) firstForm = &r;
  ASSERT_NE(firstForm, nullptr);
  EXPECT_TRUE(pb::IsWindow(firstForm->Number)) << "the loaded design is built";
  EXPECT_EQ(SelectedObject, firstForm) << "and its first form selected";

  // Saved again, the file is the same byte for byte; the requester now
  // starts at the project file.
  pb::DeleteFile(file);
  EXPECT_EQ(SaveProject(0), 1);
  EXPECT_EQ(readBytes(file), readBytes(kFixtures + "login.pbx"));
  Queue(RequesterKind::OpenFile, 0, "");
  LoadProject();
  EXPECT_EQ(lastAsked().text, file);
}

// Load with a project open: a full path typed into the real requester opens
// that file, and is not added to a name the requester offered. Under a
// window manager, as a user meets it. (Whether the chooser shows its
// location field at once is its own setting, kept for the user; the name
// stands there, and the fault with it, when it does.)
TEST_F(ProjectTest, ATypedPathLoadsThatFileWithAProjectOpen) {
  const shelltest::OpenboxRunning openbox;
  const std::string first = designer.dir / "login.pbx", second = designer.dir / "other.pbx";
  testutil::writeBytes(first, readBytes(kFixtures + "login.pbx"));
  testutil::writeBytes(second, readBytes(kFixtures + "login.pbx"));
  Queue(RequesterKind::OpenFile, 0, first);
  ASSERT_EQ(LoadProject(), 1);
  ASSERT_EQ(ProjectFile, first);

  bool typed = false;
  const shelltest::WhenShown type(Lng[txt::OpenProjectTitle], [&](int64_t, GtkWidget* dialog) {
    guitest::FocusWindow(dialog);
    typed = guitest::Xdo("type --delay 20 '" + second + "'");
    guitest::Pump(500);
    guitest::Xdo("key Return");
  });
  // A load that failed says so in a box: closed, so the test goes on.
  const shelltest::Poll errors([] {
    if (GtkWidget* box = shelltest::FindToplevel(Lng[txt::ErrorTitle])) gtk_widget_destroy(box);
    return false;
  });
  EXPECT_EQ(LoadProject(), 1);
  EXPECT_TRUE(typed);
  EXPECT_EQ(ProjectFile, second);
}

// Names a file holds that PureBasic cannot take are changed once, and the
// user is told in one message what became of them.
TEST_F(ProjectTest, LoadSaysOnceWhichNamesItChanged) {
  std::string bytes = readBytes(kFixtures + "login.pbx");
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\tButton_0\t", "\tOk Button\t"},
                                 {"\tButton_1\t", "\tbutton_0\t"},
                                 {"\tString_1\t", "\tSTRING_0\t"}}) {
    const std::size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
  }
  const std::string file = designer.dir / "names.pbx";
  testutil::writeBytes(file, bytes);
  Queue(RequesterKind::OpenFile, 0, file);
  Queue(RequesterKind::Message, 1);
  EXPECT_EQ(LoadProject(), 1);
  ASSERT_EQ(pb::AnsweredRequesters().size(), 2u) << "one message for all changes";
  const std::string& text = lastAsked().text;
  EXPECT_TRUE(text.starts_with(Lng[txt::NamesChanged])) << text;
  for (const char* change : {"Ok Button -> Ok_Button", "STRING_0 -> STRING_0_2"})
    EXPECT_NE(text.find(change), std::string::npos) << change << "\n" << text;
  EXPECT_EQ(pb::PendingRequesterAnswers(), 0);
}

// New Project forgets the project file: the first save of the new design
// asks for a name and never writes over the project that was open.
TEST_F(ProjectTest, NewProjectForgetsTheFileSoItsFirstSaveAsks) {
  oneForm();
  const std::string file = designer.dir / "login.pbx";
  Queue(RequesterKind::SaveFile, 0, file);
  ASSERT_EQ(SaveProject(1), 1);
  const std::string saved = readBytes(file);

  DispatchMenuItem(mainitem::NewProject);
  EXPECT_EQ(ProjectFile, "");
  EXPECT_EQ(pb::GetGadgetText(ProjectFileText), "") << "the main window names no file";
  ASSERT_NE(FindFormRecord(100), nullptr);

  Queue(RequesterKind::SaveFile, 0, "");
  EXPECT_EQ(SaveProject(0), 0) << "asked, and cancelled";
  EXPECT_EQ(lastAsked().kind, RequesterKind::SaveFile);
  EXPECT_EQ(readBytes(file), saved) << "the old project is untouched";
  EXPECT_EQ(pb::PendingRequesterAnswers(), 0);
}
