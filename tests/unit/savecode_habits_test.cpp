// Plain user habits in a code file, updated including the event loop: each
// case is a generated file with the user's code everywhere plus tagged
// lines of the habit, a project change, and one invariant for all: every
// user line is there exactly once and in the order it had, the branch heads
// are a fresh generation's, Break is under the first form, the blocks are
// balanced and nothing generated is written twice.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "codegen/code_file_io.h"
#include "codegen/code_reader.h"
#include "model/language.h"
#include "model/text_slots.h"
#include "platform/files.h"
#include "savecode_support.h"

namespace {

using Change = std::function<void(SampleProject&)>;
using Habit = std::function<void(std::string&, std::vector<std::string>&)>;

// Inserts `lines` after the first line that is `anchor` (trimmed), each
// tagged as the user's.
void after(std::string& bytes, std::string_view anchor, const std::vector<std::string>& lines,
           std::vector<std::string>& tagged, bool before = false) {
  // Splits the file into lines and scans for the first whole-line match of the anchor. If nothing
  // matches, the assert fails and returns before anything is inserted, so neither bytes nor tagged
  // change.
  CodeLines all = SplitCodeLines(bytes);
  std::size_t at = 0;
  while (at < all.size() && !IsWholeLine(all[at], anchor)) ++at;
  ASSERT_LT(at, all.size()) << anchor;
  // With before set, the lines go in at the anchor's own index, above it: an anchor at index 5
  // inserts at 5 rather than 6, which is how an Else is put inside a chain ahead of its closing
  // line.
  all.insert(all.begin() + static_cast<std::ptrdiff_t>(before ? at : at + 1), lines.begin(), lines.end());
  // Tagged keeps the lines in insertion order, so later order checks compare against the order the
  // habit wrote them.
  tagged.insert(tagged.end(), lines.begin(), lines.end());
  bytes = JoinCodeLines(all);
}

// Steps in use order: base shapes the project before the file is generated, habit edits the
// generated bytes and tags its lines, and change edits the project before the merge.
struct HabitCase {
  const char* name;
  Change base;
  Habit habit;
  Change change;
};

// A no-op used as base or change where a case needs no project edit at that step.
void nothing(SampleProject&) {}
void withToolBar(SampleProject& p) {
  p.addToolBar();
  p.toolButton("TB_1");
}

// Each case pairs a user edit to the file with a project change that touches the same part of the
// event loop or blocks.
const HabitCase kHabits[] = {
    {"loop comment texts in the user's comments", nothing,
     [](std::string& b, std::vector<std::string>& t) {
       after(b, "If EventGadget = #Button_1", {"        ; Window title changes here"}, t);
       after(b, "If EventMenu = #Menu_Open", {"        ; Menue entry Open"}, t);
       // A user line that holds closing texts after a comment sign; the merge has to keep it as
       // one user line, not take it as the end of a branch.
       after(b, "ElseIf EventGadget = #String_2", {"        Debug 1 ; EndIf ; End EventGadget here"}, t);
       after(b, "ElseIf EventMenu = #Menu_Quit", {"        ; End EventMenu"}, t);
     },
     [](SampleProject& p) {
       p.remove("Text_3");
       // Adding a gadget and a menu item, and removing one, makes the merge add and drop branches
       // around the user's comments.
       p.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);
       p.menuItem("#Menu_New");
     }},
    {"toolbar comment in a button's branch", withToolBar,
     [](std::string& b, std::vector<std::string>& t) {
       after(b, "If EventMenu = #TB_1", {"        ; ToolBar button state", "        ; End EventToolBar"}, t);
     },
     [](SampleProject& p) { p.toolButton("TB_2"); }},
    {"the first toolbar after a user comment naming it", nothing,
     [](std::string& b, std::vector<std::string>& t) {
       after(b, "If EventMenu = #Menu_Open", {"        ; ToolBar comes later"}, t);
     },
     withToolBar},
    {"the first menu after a user comment naming it",
     [](SampleProject& p) {
       p.remove("#Menu_Open");
       p.remove("#Menu_Quit");
     },
     [](std::string& b, std::vector<std::string>& t) {
       after(b, "If EventGadget = #Button_1", {"        ; Menue comes later"}, t);
     },
     [](SampleProject& p) { p.menuItem("#Menu_Open"); }},
    {"a user Else at the end of the gadget chain", nothing,
     [](std::string& b, std::vector<std::string>& t) {
       // The Else goes above the closing line, so it sits inside the gadget chain as its last
       // branch.
       after(b, "EndIf ; End EventGadget", {"      Else", "        Debug \"another gadget\""}, t, true);
     },
     [](SampleProject& p) {
       p.remove("Text_3");  // the branch right before the Else
       p.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);
     }},
    {"the only gadget removed before a user Else",
     [](SampleProject& p) {
       // Leaves Button_1 as the only gadget, so the change below removes the last branch in front
       // of the user's Else.
       for (const char* g : {"Button_10", "String_2", "Text_3"}) p.remove(g);
     },
     [](std::string& b, std::vector<std::string>& t) {
       after(b, "EndIf ; End EventGadget", {"      Else", "        Debug \"any gadget\""}, t, true);
     },
     [](SampleProject& p) { p.remove("Button_1"); }},
    {"a nested ElseIf naming a gadget", nothing,
     [](std::string& b, std::vector<std::string>& t) {
       // The nested ElseIf names Text_3, which the change removes; the merge must leave this user
       // line alone even though it looks like a generated branch head.
       after(b, "If EventGadget = #Button_1",
             {"        If EventType() = #PB_EventType_LeftClick", "          Debug 2",
              "        ElseIf EventGadget = #Text_3", "          Debug 3", "        EndIf"},
             t);
     },
     [](SampleProject& p) { p.remove("Text_3"); }},
    {"the first of two forms renamed", nothing, [](std::string&, std::vector<std::string>&) {},
     [](SampleProject& p) { p.find("Form_100")->Name = "Form_Main"; }},
    {"a new form put first", nothing, [](std::string&, std::vector<std::string>&) {},
     [](SampleProject& p) {
       // Resetting first makes add() put the new form at the head, so Form_99 becomes the first
       // form and Form_100 is no longer first.
       pb::ResetList(p.Objects);  // at the head of the list
       DesignObject& f = *p.Objects.add();
       f.Kind = KindForm, f.Name = f.Text = "Form_99", f.Number = 99, f.Width = 200, f.Height = 100, f.Flags = 4;
     }},
    {"marker texts quoted in the first block", nothing,
     [](std::string& b, std::vector<std::string>& t) {
       // The inserted lines quote marker texts inside a string and after comment signs, right at
       // the start of the first block.
       after(
           b, markers::FirstBlockStart,
           {"; keep above \";-> End first block of manual code before here\"",
            "Debug \";-> Add second block of manual code after here\" ; ;-> Add first block of manual code after here"},
           t);
     },
     [](SampleProject& p) { p.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25); }},
    {"a tooltip and a text holding marker texts", nothing, [](std::string&, std::vector<std::string>&) {},
     [](SampleProject& p) {
       // Marker texts placed in project fields end up in generated lines, which must not be taken
       // as the file's real markers.
       p.find("Button_1")->ToolTip = std::string(markers::SecondBlockStart);
       p.find("String_2")->Text = std::string(markers::EnumerationStart);
       p.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);
     }},
};

class Habits : public ::testing::TestWithParam<HabitCase> {};

// The user's lines of a file, in their order: what the test put there.
std::vector<std::string> inOrder(const CodeLines& lines, const std::set<std::string>& mine) {
  // Duplicates are kept, so a user line written twice shows up twice and the equality check
  // catches it.
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (mine.count(l)) out.push_back(l);
  return out;
}

TEST_P(Habits, KeepEveryUserLineOnceWhereItWas) {
  const HabitCase& c = GetParam();
  UserCodeFile f(c.base);
  SampleProject& p = f.Project;
  const std::string& file = f.File;
  const UserCode& user = f.User;
  std::string& bytes = f.Bytes;
  std::vector<std::string> tagged;
  c.habit(bytes, tagged);
  testutil::writeBytes(file, bytes);
  c.change(p);

  // The second round merges the same project into the file the first round wrote, so it must find
  // nothing to change; Done then Unchanged shows the merge is stable.
  for (int round = 0; round < 2; ++round) {
    ScriptedDialogs dialogs;
    const MergeOutcome outcome = MergeCodeFile(SaveCodeMergeParameters(file), SourceFor(p, file), dialogs);
    EXPECT_EQ(outcome, round == 0 ? MergeOutcome::Done : MergeOutcome::Unchanged);
  }
  const CodeLines merged = ReadLines(file);
  ExpectSoundMerge(merged, p, file, user);
  // The habit's lines: each exactly once, in the order they had.
  std::set<std::string> mine(tagged.begin(), tagged.end());
  // User lines from the first and second blocks count too, except EndProcedure, which the
  // generator also writes and so can legitimately occur more than once.
  for (const auto& [key, line] : user)
    if ((key == "first" || key == "second") && line != "EndProcedure")
      mine.insert(line);  // not one the generator writes
  // The expected order is taken from the bytes after the habit was applied, which is what the file
  // held before the merge.
  std::vector<std::string> expected = inOrder(SplitCodeLines(bytes), mine);
  EXPECT_EQ(inOrder(merged, mine), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Habits, ::testing::ValuesIn(kHabits),
                         [](const auto& info) { return CaseName(info.param.name); });

// A write-protected code file is never replaced, in any mode, also when
// the program runs as the super-user (who could write it).
class ReadOnlyCodeFile : public ::testing::TestWithParam<int> {};

TEST_P(ReadOnlyCodeFile, IsReportedAndLeftAsItWas) {
  UserCodeFile f([](SampleProject&) {});
  SampleProject& p = f.Project;
  const testutil::TempDir& dir = f.Dir;
  const std::string& file = f.File;
  const std::string before = f.Bytes;
  testutil::writeBytes(file, before);
  // Mode 0444 makes the file read-only for its owner, group and others.
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  // A project change, so every mode has something new to write.
  p.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);

  SaveCodeSettings settings;
  settings.ProjectDirectory = dir.path();
  settings.BoxTexts = BoxTexts();
  // Parameter 0 selects the settings path that skips the event loop; the other parameters reach
  // SaveCode as the option the scripted dialog picks.
  if (GetParam() == 0) settings.DontCreateEventLoop = "1";
  ScriptedDialogs dialogs;
  // The scripted dialogs answer the save-file request with the protected file and the mode
  // question with this case's option.
  dialogs.SaveFiles.push_back(file);
  dialogs.Options.push_back(GetParam());
  EXPECT_EQ(SaveCode(p.View(), settings, dialogs), SaveCodeResult::Failed);
  EXPECT_EQ(dialogs.Messages,
            std::vector<std::string>{"Error|Save Code " + file + "\n" + Lng[txt::CodeFileNotWritten]});
  EXPECT_EQ(testutil::readBytes(file), before);
  // FileSize returns -1 for a missing file, so this checks that no backup copy was made either.
  for (const char* backup : {"gui.old", "gui.org"}) EXPECT_EQ(pb::FileSize(dir / backup), -1) << backup;
}

INSTANTIATE_TEST_SUITE_P(Modes, ReadOnlyCodeFile,
                         ::testing::Values(0, int(SaveUpdateKeepLoop), int(SaveUpdateWithLoop), int(SaveOverwrite)),
                         [](const auto& info) {
                           // Gives each case a readable name, such as noloop or mode followed by
                           // the option's number.
                           return info.param == 0 ? std::string("noloop") : "mode" + std::to_string(info.param);
                         });

TEST(CodeFileWrite, ScratchFilesOfAKilledSaveAreRemovedByTheNextSave) {
  testutil::TempDir dir;
  const std::string file = dir / "gui.pb";
  // Only the first file has both the target's name and the scratch suffix form; the second differs
  // in suffix and the third names another file, so they must survive.
  testutil::writeBytes(dir / ".gui.pb.Ab12Cd", "half a file");
  testutil::writeBytes(dir / ".gui.pb.notmine", "the user's");
  testutil::writeBytes(dir / ".other.pb.Ab12Cd", "another file's");
  CodeFileReplacement write;
  write.Target = file;
  write.Bytes = "new\n";
  // The replacement succeeds and clears the leftover scratch file from the earlier save.
  ASSERT_TRUE(ReplaceCodeFile(write));
  EXPECT_EQ(pb::FileSize(dir / ".gui.pb.Ab12Cd"), -1);
  EXPECT_EQ(testutil::readBytes(dir / ".gui.pb.notmine"), "the user's");
  EXPECT_EQ(testutil::readBytes(dir / ".other.pb.Ab12Cd"), "another file's");
  EXPECT_EQ(testutil::readBytes(file), "new\n");
}

}  // namespace
