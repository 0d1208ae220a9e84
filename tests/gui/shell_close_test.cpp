// Quitting the designer: "Save Project?" first; what Yes, No and Cancel do
// to the project file, the external programs and the code viewer's file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "codegen/code_viewer.h"
#include "model/fixed_numbers.h"
#include "model/project_changes.h"
#include "model/projectfile.h"
#include "platform/files.h"
#include "platform/programs.h"
#include "shell/designer.h"
#include "shell/external_programs.h"
#include "shell/project_commands.h"
#include "shell/toolwindows.h"
#include "shell_test_support.h"

using pb::RequesterKind;
using shelltest::DesignerDir;

namespace {

// Each test gets a fresh designer directory and the main window. SetUp clears the designer's parts
// and aims ViewerFile at a file there. TearDown kills both external programs and clears parts,
// viewer file and queued answers, so no case leaks into the next.
class CloseTest : public ::testing::Test {
 protected:
  DesignerDir designer;
  // Declared after designer so the directory exists when this path is built, since members start
  // in declaration order.
  std::string viewer = designer.dir / "Velview.pb";
  void SetUp() override {
    ASSERT_TRUE(shelltest::StartGui()) << "no display";
    LoadBuiltinTexts();
    ASSERT_TRUE(OpenMainWindow());
    Parts() = DesignerParts{};
    ViewerFile = viewer;
  }
  void TearDown() override {
    pb::KillProgram(HelpProgram);
    pb::KillProgram(ColorPickerProgram);
    Parts() = DesignerParts{};
    ViewerFile.clear();
    pb::ResetRequesterAnswers();
  }
  // A running help viewer and colour picker, and the viewer's file.
  void running() {
    // Each runs for 30 seconds, well past the test, so ProgramRunning afterwards shows whether the
    // close ended it.
    HelpProgram = pb::RunProgram("sleep", "30", "", pb::PB_Program_Open);
    ColorPickerProgram = pb::RunProgram("sleep", "30", "", pb::PB_Program_Open);
    // Written so that whether it still exists afterwards shows whether the close deleted it.
    testutil::writeBytes(viewer, "; code\n");
    // Cleared so Quit shows only what this close does.
    Quit = 0;
  }
};

}  // namespace

TEST_F(CloseTest, AnswersDecideWhetherTheDesignerEnds) {
  const std::string saved = designer.dir / "saved.pbx";
  struct {
    const char* what;
    std::vector<pb::RequesterAnswer> answers;
    bool ends;
    bool written;
  } cases[] = {
      {"Cancel keeps everything",
       {shelltest::Answer(RequesterKind::Message, pb::PB_MessageRequester_Cancel)},
       false,
       false},
      {"Yes with the save requester cancelled keeps running",
       {shelltest::Answer(RequesterKind::Message, pb::PB_MessageRequester_Yes),
        shelltest::Answer(RequesterKind::SaveFile, 0, "")},
       false,
       false},
      {"Yes with a save that fails keeps running",
       {shelltest::Answer(RequesterKind::Message, pb::PB_MessageRequester_Yes),
        shelltest::Answer(RequesterKind::SaveFile, 0, designer.dir / "no/such/dir/p.pbx"),
        shelltest::Answer(RequesterKind::Message, 1)},
       false,
       false},
      {"Yes with a saved project ends",
       {shelltest::Answer(RequesterKind::Message, pb::PB_MessageRequester_Yes),
        shelltest::Answer(RequesterKind::SaveFile, 0, saved)},
       true,
       true},
      {"No ends without saving", {shelltest::Answer(RequesterKind::Message, pb::PB_MessageRequester_No)}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Deleted so a file left by an earlier case cannot count as written by this one.
    pb::DeleteFile(saved);
    // With no project file, Yes has to ask for a name through the save requester.
    ProjectFile.clear();
    running();
    // Kept so the checks and kills below act on the programs this case started, whatever the
    // globals hold after the close.
    const int64_t help = HelpProgram, picker = ColorPickerProgram;
    pb::ResetRequesterAnswers();
    for (const auto& a : c.answers) pb::QueueRequesterAnswer(a);
    SetProjectModified(true);
    HandleCloseWindow(MainWindow);
    // Every queued answer is used: the failing save takes three, namely the question, the save
    // requester and the error message answered with 1.
    EXPECT_EQ(pb::PendingRequesterAnswers(), 0);
    ASSERT_FALSE(pb::AnsweredRequesters().empty());
    EXPECT_EQ(pb::AnsweredRequesters()[0].title, "Information");
    EXPECT_EQ(pb::AnsweredRequesters()[0].text, "Save Project?");
    EXPECT_EQ(pb::AnsweredRequesters()[0].flags, pb::PB_MessageRequester_YesNoCancel);

    EXPECT_EQ(Quit, c.ends ? 1 : 0);
    EXPECT_EQ(pb::FileSize(saved) > 0, c.written);
    // FileSize gives -1 for a missing file, as the second test expects, so >= 0 means the file is
    // still there.
    EXPECT_EQ(pb::FileSize(viewer) >= 0, !c.ends) << "the viewer's file goes only when the designer ends";
    EXPECT_EQ(pb::ProgramRunning(help) == 1, !c.ends) << "help viewer";
    EXPECT_EQ(pb::ProgramRunning(picker) == 1, !c.ends) << "colour picker";
    // The designer stayed, so the programs are ended here before the next case starts its own.
    if (!c.ends) {
      pb::KillProgram(help);
      pb::KillProgram(picker);
    }
  }
}

TEST_F(CloseTest, AsksOnlyWhenSomethingChangedSinceTheLastSave) {
  const std::string saved = designer.dir / "kept.pbx";
  ProjectFile.clear();
  running();
  // An edit, then Save Project: the question would only repeat the save.
  ProjectChanged(Change::Edited);
  pb::ResetRequesterAnswers();
  shelltest::Queue(RequesterKind::SaveFile, 0, saved);
  // With no project file SaveProject asks for a name, which the queued answer gives; 1 means it
  // saved, and the modified flag is then clear.
  ASSERT_EQ(SaveProject(0), 1);
  EXPECT_FALSE(ProjectModified());
  // Reset so the log holds only what the close asks.
  pb::ResetRequesterAnswers();
  HandleCloseWindow(MainWindow);
  EXPECT_TRUE(pb::AnsweredRequesters().empty()) << "nothing to save, nothing asked";
  EXPECT_EQ(Quit, 1);
  EXPECT_EQ(pb::FileSize(viewer), -1) << "the viewer's file goes when the designer ends";
}
