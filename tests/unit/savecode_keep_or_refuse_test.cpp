// Lines the user put outside the manual blocks and into the event loop:
// every update keeps each of them once, in its order and in its place, or
// refuses, names the line (number and text) and leaves the file byte for
// byte. Each case is a generated file with the user's code everywhere, an
// edit of the user's, and a change of the project.
#include <dirent.h>

#include <functional>

#include "codegen/code_file_io.h"
#include "platform/files.h"
#include "savecode_support.h"

namespace {

using Change = std::function<void(SampleProject&)>;
using Edit = std::function<void(CodeLines&, std::vector<std::string>&)>;

// Inserts `add` before (or after) the first line that is `anchor` (trimmed);
// the lines are tagged as the user's.
void insertAt(CodeLines& lines, std::string_view anchor, const std::vector<std::string>& add,
              std::vector<std::string>& tagged, bool before = false) {
  // Finds the first line whose trimmed text equals `anchor`. If none matches, ASSERT_LT ends only
  // this helper and fails the test, and the message names the anchor that was not found.
  std::size_t at = 0;
  while (at < lines.size() && TrimSpace(lines[at]) != anchor) ++at;
  ASSERT_LT(at, lines.size()) << anchor;
  // With `before`, the lines go in at the anchor's own index and push the anchor down; otherwise
  // they go right after it. For example, an anchor at index 5 puts `add` at 5 or at 6.
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(before ? at : at + 1), add.begin(), add.end());
  // The order in `tagged` does not matter, because `tagged()` below filters the file's lines by
  // membership in this list.
  tagged.insert(tagged.end(), add.begin(), add.end());
}

// Replaces the first line that is `anchor` (trimmed) by `by`, tagged.
void replaceLine(CodeLines& lines, std::string_view anchor, const std::vector<std::string>& by,
                 std::vector<std::string>& tagged) {
  std::size_t at = 0;
  while (at < lines.size() && TrimSpace(lines[at]) != anchor) ++at;
  ASSERT_LT(at, lines.size()) << anchor;
  // Erasing and then inserting at the same index keeps the replacement where the anchor stood; an
  // empty `by` would simply delete the line.
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), by.begin(), by.end());
  tagged.insert(tagged.end(), by.begin(), by.end());
}

// A no-op project change, for cases whose base or change needs nothing.
void nothing(SampleProject&) {}
// Adding an object gives every update something to write, so a run with it cannot stop as
// unchanged.
void addCheckBox(SampleProject& p) { p.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25); }

// One keep case: a project, an edit of its generated file, a later project change and the checks
// on the updated file.
struct KeepCase {
  const char* name;
  // Applied to the SampleProject before its file is generated.
  Change base;
  // Edits the generated lines and appends to the second argument every line that counts as the
  // user's and must survive.
  Edit edit;
  // Applied to the project after the edited file is written, so the file describes the old
  // project.
  Change change;
  std::function<void(const CodeLines&)> check;  // besides every tagged line kept once, in order
  bool allModes = false;                        // also the updates that keep the loop
};

// Each entry's `name` becomes its test name through CaseName at the instantiation below.
const KeepCase kKeeps[] = {
    {"lines above the generated head", nothing,
     [](CodeLines& l, std::vector<std::string>& t) {
       // These two lines go above everything the generator wrote.
       l.insert(l.begin(), {"XIncludeFile \"common.pbi\"", "EnableExplicit"});
       t.insert(t.end(), {"XIncludeFile \"common.pbi\"", "EnableExplicit"});
     },
     addCheckBox,
     [](const CodeLines& m) {
       EXPECT_EQ(m[0], "XIncludeFile \"common.pbi\"");
       // With the user's lines at indices 0 and 1, the starred line must sit at index 2. So the
       // update added nothing above or between them.
       EXPECT_EQ(m[2], "; " + std::string(81, '*'));
     },
     true},
    {"a constant of the user's in the enumeration", nothing,
     [](CodeLines& l, std::vector<std::string>& t) {
       // The user's constants follow `#Text_3`, inside the enumeration, and are tagged.
       insertAt(l, "#Text_3", {"  #Timer_1", "  #Window_Own = 50"}, t);
     },
     [](SampleProject& p) {
       p.remove("Text_3");  // the line before it goes
       addCheckBox(p);
     },
     [](const CodeLines& m) {
       // The user's constants must still sit after the gadget constant added by the change and
       // before EndEnumeration.
       const std::size_t timer = IndexOfLine(m, "#Timer_1");
       EXPECT_GT(timer, IndexOfLine(m, "#CheckBox_5"));  // still in the gadget section
       EXPECT_LT(timer, IndexOfLine(m, "EndEnumeration"));
     },
     true},
    {"the user's Break in another form's branch, first form renamed", nothing,
     [](CodeLines& l, std::vector<std::string>& t) {
       // A nested loop with its own Break goes into Form_101's close branch, right after its
       // CloseWindow.
       insertAt(l, "CloseWindow(#Form_101)", {"        Repeat", "          Break", "        ForEver"}, t);
     },
     [](SampleProject& p) {
       // A new caption too: not taken for a rename, the branch goes.
       p.find("Form_100")->Name = "Form_Main";
       p.find("Form_Main")->Text = "Main";
     },
     [](const CodeLines& m) {
       const std::size_t own = IndexOfLine(m, "If EventWindow = #Form_101");  // now the first branch
       // The Repeat found from Form_101's head must be the user's, and its Break must follow it
       // directly.
       EXPECT_EQ(TrimSpace(m[IndexOfLine(m, "Repeat", own) + 1]), "Break");
       const std::size_t main = IndexOfLine(m, "ElseIf EventWindow = #Form_Main");
       ASSERT_NE(main, npos);
       // Two lines below the new head means head, CloseWindow, then the generated Break.
       EXPECT_EQ(TrimSpace(m[main + 2]), "Break");  // the loop still ends with the first form
     }},
    {"code of the user's between CloseWindow and Break, first form renamed", nothing,
     [](CodeLines& l, std::vector<std::string>&) {
       // This list is deliberately not `t`: the branch goes with the rename, so this line is
       // missing from the updated file and must not enter the kept-lines comparison.
       std::vector<std::string> removedWithItsBranch;  // named by Save Code, kept in the backup
       insertAt(l, "CloseWindow(#Form_100)", {"        SaveAll()"}, removedWithItsBranch);
     },
     [](SampleProject& p) {
       // A new caption too: not taken for a rename, the branch goes.
       p.find("Form_100")->Name = "Form_Main";
       p.find("Form_Main")->Text = "Main";
     },
     [](const CodeLines& m) {
       // The loop still ends when the first form closes.
       EXPECT_EQ(TrimSpace(m[IndexOfLine(m, "ElseIf EventWindow = #Form_Main") + 2]), "Break");
       // Only the new branch's Break is left; the removed branch took its Break with it.
       EXPECT_EQ(CountLines(m, "Break"), 1u);
     }},
    {"the generated Break replaced by the user's own", nothing,
     [](CodeLines& l, std::vector<std::string>& t) {
       // The generated Break becomes a loop of the user's with a Break inside, all three lines
       // tagged.
       replaceLine(l, "Break", {"        For i = 0 To 1", "          Break", "        Next"}, t);
     },
     addCheckBox, [](const CodeLines& m) { EXPECT_EQ(CountLines(m, "Break"), 1u); }},
    {"a head naming two gadgets keeps its branch while one is left", nothing,
     [](CodeLines& l, std::vector<std::string>& t) {
       // The new head also names #TEXT_3 in another case than the generated constant.
       replaceLine(l, "ElseIf EventGadget = #String_2",
                   {"      ElseIf EventGadget = #String_2 Or EventGadget = #TEXT_3 ; both"}, t);
       t.pop_back();  // the head is the loop's: it loses the gone constant
     },
     [](SampleProject& p) { p.remove("String_2"); },
     [](const CodeLines& m) {
       // The branch stays with the user's line; its head names no constant that is gone.
       const std::size_t head = IndexOfLine(m, "ElseIf EventGadget = #TEXT_3 ; both");
       ASSERT_NE(head, npos);
       // The user's line from String_2's branch stays under the head even though String_2 is gone,
       // because the head still names a constant that is left.
       EXPECT_EQ(TrimSpace(m[head + 1]), "Debug \"gadget:#String_2\"");
       EXPECT_EQ(CountLines(m, "ElseIf EventGadget = #Text_3"), 1u);  // its own branch, and no new one
     }},
    {"a form loses its size gadget", nothing, [](CodeLines&, std::vector<std::string>&) {},
     [](SampleProject& p) { p.find("Form_100")->Flags &= ~int64_t{2}; },
     [](const CodeLines& m) {
       // The resize call goes, and the user's line in the size branch moves up to sit right under
       // its head.
       EXPECT_EQ(CountLines(m, "Resize_Form_100()"), 0u);
       EXPECT_EQ(CountLines(m, "Debug \"size:#Form_100\""), 1u);  // the user's line, still in its branch
       EXPECT_EQ(TrimSpace(m[IndexOfLine(m, "Debug \"size:#Form_100\"") - 1]), "If EventWindow = #Form_100");
     }},
    {"a rename that only changes case", nothing, [](CodeLines&, std::vector<std::string>&) {},
     [](SampleProject& p) {
       // Only the letter case changes, and a checkbox is added so the update has work.
       p.find("Button_1")->Name = "BUTTON_1";
       addCheckBox(p);
     },
     [](const CodeLines& m) {
       // The branch stays under the old spelling and no branch is added under the new one, so a
       // case-only rename counts as the same object.
       EXPECT_EQ(CountLines(m, "If EventGadget = #Button_1"), 1u);
       EXPECT_EQ(CountLines(m, "ElseIf EventGadget = #BUTTON_1"), 0u);
     }},
    {"a chain end with a comment after it", nothing,
     [](CodeLines& l, std::vector<std::string>& t) {
       // The closing line of the gadget chain carries a second comment of the user's.
       replaceLine(l, "EndIf ; End EventGadget", {"      EndIf ; End EventGadget ; all gadgets"}, t);
     },
     [](SampleProject& p) {
       p.remove("String_2");
       addCheckBox(p);
     },
     [](const CodeLines& m) {
       // String_2's branch is still removed and no second gadget case is built, so the chain end
       // is still recognised with the extra comment.
       EXPECT_EQ(CountLines(m, "ElseIf EventGadget = #String_2"), 0u);
       EXPECT_EQ(CountLines(m, "Case #PB_Event_Gadget"), 1u);
     }},
    {"a procedure of the user's with its own event loop before the generated one", nothing,
     [](CodeLines& l, std::vector<std::string>& t) {
       // With `before` set, the user's procedure goes above the Define line. It contains a Select,
       // Case lines, an EndIf marker and a Break just like the generated loop.
       insertAt(l, "Define.i Event, EventWindow, EventGadget, EventType, EventMenu",
                {"Procedure Splash()", "  Repeat", "    Event = WaitWindowEvent()", "    Select Event",
                 "      Case #PB_Event_Gadget", "        If EventGadget = #Button_1", "        EndIf ; End EventGadget",
                 "      Case #PB_Event_CloseWindow", "        Break", "    EndSelect", "  ForEver", "EndProcedure"},
                t, true);
     },
     addCheckBox, [](const CodeLines& m) { EXPECT_EQ(CountLines(m, "ElseIf EventGadget =  #CheckBox_5"), 1u); }},
    {"the first menu item beside the user's own menu case",
     [](SampleProject& p) {
       // Both menu items are removed from the base, so the generated file starts without any menu
       // case.
       p.remove("#Menu_Open");
       p.remove("#Menu_Quit");
     },
     [](CodeLines& l, std::vector<std::string>& t) {
       // The user's own menu case goes just before the generated gadget case.
       insertAt(l, "Case #PB_Event_Gadget",
                {"    Case #PB_Event_Menu ; mine", "      If EventMenu() = 7", "        Debug 7", "      EndIf"}, t,
                true);
     },
     [](SampleProject& p) { p.menuItem("#Menu_Open"); },
     [](const CodeLines& m) {
       // The new item must join the user's case rather than start one of its own.
       const std::size_t c = IndexOfLine(m, "Case #PB_Event_Menu ; mine");
       ASSERT_NE(c, npos);
       // Zero means no bare menu case line was added beside the user's commented one.
       EXPECT_EQ(CountLines(m, "Case #PB_Event_Menu"), 0u);  // no second case that would take the events
       // The generated assignment is placed right after the user's case line.
       EXPECT_EQ(TrimSpace(m[c + 1]), "EventMenu = EventMenu()");
       // The item's head lands inside the user's case, which lies before the gadget case.
       EXPECT_LT(IndexOfLine(m, "If EventMenu = #Menu_Open"), IndexOfLine(m, "Case #PB_Event_Gadget"));
     }},
    {"a Default of the user's: a missing case goes before it", nothing,
     [](CodeLines& l, std::vector<std::string>& t) {
       // The user took the close case out and handles everything else in a Default.
       std::size_t from = 0;
       while (TrimSpace(l[from]) != "Case #PB_Event_CloseWindow") ++from;
       // The range runs from the close case through the line ending the window chain.
       std::size_t to = from;
       while (TrimSpace(l[to]) != "EndIf ; End EventWindow") ++to;
       // `to + 1` makes the erase include the chain's end line.
       l.erase(l.begin() + static_cast<std::ptrdiff_t>(from), l.begin() + static_cast<std::ptrdiff_t>(to + 1));
       // The Default goes in just before EndSelect.
       insertAt(l, "EndSelect", {"    Default", "      Debug \"another event\""}, t, true);
     },
     [](SampleProject& p) { p.Form("Form_102", 102, 0, 0, 200, 100, 4); },
     [](const CodeLines& m) {
       const std::size_t close = IndexOfLine(m, "Case #PB_Event_CloseWindow");
       ASSERT_NE(close, npos);
       // The close case that the update restores must come before the user's Default.
       EXPECT_LT(close, IndexOfLine(m, "Default"));
       // The restored close branch of the first form still ends the loop with Break.
       EXPECT_EQ(TrimSpace(m[IndexOfLine(m, "CloseWindow(#Form_100)") + 1]), "Break");
     }},
    {"a gadget text that held a double quote, changed since",
     [](SampleProject& p) { p.find("Button_1")->Text = "say \"hi\""; }, [](CodeLines&, std::vector<std::string>&) {},
     [](SampleProject& p) {
       // The base caption held a quote; exactly one button line with the new caption means the old
       // line was recognised as generated and replaced.
       p.find("Button_1")->Text = "Hello";
       addCheckBox(p);
     },
     [](const CodeLines& m) { EXPECT_EQ(CountLines(m, "ButtonGadget(#Button_1, 10, 10, 100, 25, \"Hello\")"), 1u); },
     true},
    {"a wait with a timeout", nothing,
     [](CodeLines& l, std::vector<std::string>& t) {
       // The wait gets a timeout argument. With no check, only the kept-lines comparison and the
       // second merge apply.
       replaceLine(l, "Event = WaitWindowEvent()", {"  Event = WaitWindowEvent(20)"}, t);
     },
     addCheckBox, nullptr},
    {"comments after Select Event, a Case line and a head; a statement after a Case", nothing,
     [](CodeLines& l, std::vector<std::string>& t) {
       // The user adds comments after Select Event, after a Case line and after a head, plus a
       // statement after a Case, each on the same line.
       replaceLine(l, "Select Event", {"  Select Event ; what came"}, t);
       replaceLine(l, "Case #PB_Event_Gadget", {"    Case #PB_Event_Gadget ; gadgets"}, t);
       replaceLine(l, "Case #PB_Event_Menu", {"    Case #PB_Event_Menu : Debug \"menu\""}, t);
       replaceLine(l, "If EventGadget = #Button_1", {"      If EventGadget = #Button_1 ; the first"}, t);
     },
     [](SampleProject& p) {
       p.remove("String_2");
       addCheckBox(p);
       p.menuItem("#Menu_New");
     },
     [](const CodeLines& m) {
       EXPECT_EQ(CountLines(m, "ElseIf EventGadget =  #CheckBox_5"), 1u);
       EXPECT_EQ(CountLines(m, "ElseIf EventMenu = #Menu_New"), 1u);
       // The only line that counts as a generated menu case here is the one the user edited, so no
       // bare case was added.
       EXPECT_EQ(CountLines(m, "Case #PB_Event_Menu"), 0u);  // the user's case line is the only one
     }},
    {"compiler arms with two If heads sharing one EndIf", nothing,
     [](CodeLines& l, std::vector<std::string>& t) {
       // The two compiler arms open one If each and share a single EndIf, placed right after the
       // Button_1 head.
       insertAt(l, "If EventGadget = #Button_1",
                {"CompilerIf #PB_Compiler_OS = #PB_OS_Linux", "        If Counter = 1", "CompilerElse",
                 "        If Counter = 2", "CompilerEndIf", "          Debug 5", "        EndIf"},
                t);
     },
     addCheckBox, nullptr},
};

// A parameterised fixture over `kKeeps`.
class KeepsUserLines : public ::testing::TestWithParam<KeepCase> {};

// The tagged lines of `lines`, in their order.
std::vector<std::string> tagged(const CodeLines& lines, const std::vector<std::string>& mine) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (std::find(mine.begin(), mine.end(), l) != mine.end()) out.push_back(l);
  return out;
}

// Each case runs once per update path. Mode 0 stands for the update without the event loop.
TEST_P(KeepsUserLines, InEveryMode) {
  const KeepCase& c = GetParam();
  const int modes[] = {SaveUpdateWithLoop, SaveUpdateKeepLoop, 0};
  for (int mode : modes) {
    // Cases without `allModes` run only the merge that rewrites the loop.
    if (mode != SaveUpdateWithLoop && !c.allModes) continue;
    SCOPED_TRACE(mode);
    // Each mode starts from a newly generated file, since every run rewrites it.
    UserCodeFile f(c.base);
    CodeLines lines = SplitCodeLines(f.Bytes);
    std::vector<std::string> mine;
    c.edit(lines, mine);
    const std::string before = JoinCodeLines(lines);
    // `before` holds the edited bytes actually on disk, the reference for order and count.
    testutil::writeBytes(f.File, before);
    c.change(f.Project);
    ScriptedDialogs dialogs;
    // The source is built from the changed project against the file written above.
    const CodeSource source = SourceFor(f.Project, f.File);
    if (mode == SaveUpdateWithLoop) {
      ASSERT_EQ(MergeCodeFile(SaveCodeMergeParameters(f.File), source, dialogs), MergeOutcome::Done)
          << testing::PrintToString(dialogs.Messages);
    } else {
      const SaveCodeResult r = mode == SaveUpdateKeepLoop ? UpdateKeepingEventLoop(source, f.File, dialogs)
                                                          : UpdateWithoutEventLoop(source, f.File, dialogs);
      ASSERT_EQ(r, SaveCodeResult::Written) << testing::PrintToString(dialogs.Messages);
    }
    const CodeLines merged = ReadLines(f.File);
    // Each tagged line must appear as often and in the same order as before the update.
    EXPECT_EQ(tagged(merged, mine), tagged(SplitCodeLines(before), mine));
    if (c.check) c.check(merged);
    // Up to date: the next update of the loop finds nothing to do.
    if (mode == SaveUpdateWithLoop) {
      ScriptedDialogs again;
      EXPECT_EQ(MergeCodeFile(SaveCodeMergeParameters(f.File), source, again), MergeOutcome::Unchanged);
      // The unchanged run must also leave the bytes exactly as the first run wrote them.
      EXPECT_EQ(testutil::readBytes(f.File), JoinCodeLines(merged));
    }
  }
}

// CaseName turns each case's name into a test name.
INSTANTIATE_TEST_SUITE_P(Cases, KeepsUserLines, ::testing::ValuesIn(kKeeps),
                         [](const auto& info) { return CaseName(info.param.name); });

// An edit that every update must refuse, and the trimmed text of the line the refusal names.
struct RefuseCase {
  const char* name;
  Edit edit;
  std::string line;  // the line named
};

const RefuseCase kRefusals[] = {
    {"a line between the generated head and the first block",
     [](CodeLines& l, std::vector<std::string>& t) {
       // The line goes above the first block's start marker, between it and the generated head.
       insertAt(l, std::string(markers::FirstBlockStart), {"Global Total.i"}, t, true);
     },
     "Global Total.i"},
    {"a line inside a generated Open_ procedure",
     [](CodeLines& l, std::vector<std::string>& t) {
       // The statement goes into the generated Open_ procedure, right after the StringGadget line.
       insertAt(l, "StringGadget(#String_2, 10, 70, 200, 25, \"String_2\")", {"      SetActiveGadget(#String_2)"}, t);
     },
     "SetActiveGadget(#String_2)"},
    {"a procedure named Open_ that the project does not generate",
     [](CodeLines& l, std::vector<std::string>& t) {
       // A procedure and its call are placed where generated Open_ calls stand.
       insertAt(l, "Open_Form_101()", {"Procedure Open_Settings()", "EndProcedure", "Open_Settings()"}, t);
     },
     "Procedure Open_Settings()"},
    {"a call of a Resize_ procedure that is not generated",
     [](CodeLines& l, std::vector<std::string>& t) { insertAt(l, "Resize_Form_100()", {"Resize_Other()"}, t); },
     "Resize_Other()"},
    {"code in the enumeration",
     [](CodeLines& l, std::vector<std::string>& t) { insertAt(l, "#Text_3", {"Global Late.i"}, t); }, "Global Late.i"},
    {"a generated constant with the user's comment",
     [](CodeLines& l, std::vector<std::string>& t) {
       // A generated constant line gains a trailing comment, unlike the user's own constants that
       // the keep cases accept.
       replaceLine(l, "#Button_10", {"  #Button_10 ; the help button"}, t);
     },
     "#Button_10 ; the help button"},
};

class RefusesNamingTheLine : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(RefusesNamingTheLine, AndLeavesTheFile) {
  const RefuseCase& c = GetParam();
  // Every refusal is checked on all three update paths.
  for (int mode : {int(SaveUpdateWithLoop), int(SaveUpdateKeepLoop), 0}) {
    SCOPED_TRACE(mode);
    UserCodeFile f(nothing);
    CodeLines lines = SplitCodeLines(f.Bytes);
    std::vector<std::string> mine;
    c.edit(lines, mine);
    const std::string before = JoinCodeLines(lines);
    testutil::writeBytes(f.File, before);
    // A project change is made so that the update would otherwise have work to do.
    addCheckBox(f.Project);
    std::size_t number = 0;
    while (number < lines.size() && TrimSpace(lines[number]) != c.line) ++number;
    ScriptedDialogs dialogs;
    const CodeSource source = SourceFor(f.Project, f.File);
    if (mode == SaveUpdateWithLoop)
      EXPECT_EQ(MergeCodeFile(SaveCodeMergeParameters(f.File), source, dialogs), MergeOutcome::Incompatible);
    else if (mode == SaveUpdateKeepLoop)
      EXPECT_EQ(UpdateKeepingEventLoop(source, f.File, dialogs), SaveCodeResult::Incompatible);
    else
      EXPECT_EQ(UpdateWithoutEventLoop(source, f.File, dialogs), SaveCodeResult::Incompatible);
    // A refusal shows exactly one message and asks no question.
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_NE(dialogs.Messages[0].find("line " + std::to_string(number + 1) + " (" + c.line + ")"), std::string::npos)
        << dialogs.Messages[0];
    EXPECT_NE(dialogs.Messages[0].find("belongs in a manual block"), std::string::npos);
    EXPECT_TRUE(dialogs.Questions.empty());
    // The file must still hold the edited bytes.
    EXPECT_EQ(testutil::readBytes(f.File), before);
    // Each backup name must report size -1, which the test takes as the file being absent.
    for (const char* backup : {"gui.old", "gui.org", "gui.1.org"}) EXPECT_EQ(pb::FileSize(f.Dir / backup), -1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusesNamingTheLine, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return CaseName(info.param.name); });

// Every line a generator of any project writes outside the loop passes as
// generated: files of projects with every kind of object and option update.
TEST(KeepsUserLinesGoldenFiles, EveryGeneratedShapeIsKnown) {
  // Each fixture file must read as a well-formed layout and as regions made only of shapes the
  // generator writes.
  for (const char* name : {"full.pb", "example_open.pb", "example_gadgets.pbi", "nesting.pbi"}) {
    SCOPED_TRACE(name);
    const CodeLines lines = ReadLines(std::string(VELMORA_FIXTURES) + "/codegen/" + name);
    const CodeFileLayout layout = ReadCodeFileLayout(lines);
    ASSERT_TRUE(layout.Sound) << layout.Problem;
    SampleProject p;  // another project: nothing is the same line, only shapes match
    // The parts come from an unrelated sample project at a made-up path, so only shapes can match.
    const GeneratedParts parts = GenerateParts(SourceFor(p, "/tmp/x.pb"));
    const GeneratedRegions regions = ReadGeneratedRegions(lines, layout, parts);
    // An empty Problem means every line outside the loop was taken for a generated one.
    EXPECT_EQ(regions.Problem, "");
  }
}

}  // namespace
