// The code merge: every case starts from a file the generator wrote, with
// the user's code in both blocks, in every branch and after Break, and must
// leave a file whose branches are those of a fresh generation while every
// line of the user's code stays.
#include <dirent.h>
#include <sys/stat.h>

#include <functional>

#include "savecode_support.h"

namespace {

using Change = std::function<void(SampleProject&)>;

// Directory entries other than "." and "..", sorted, so they can be compared with literal lists. A
// directory that cannot be opened gives an empty list.
std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Counts lines that contain `text` anywhere, so leading tabs or spaces in `text` are part of the
// match.
std::size_t countLines(const CodeLines& lines, const std::string& text) {
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// A sample project's fresh program with the user's code in it, written as
// `name` in a directory of its own; `before` holds the bytes written.
struct WrittenProgram {
  // Members are initialised in declaration order: `file` needs `dir`, and `before` needs `p`,
  // `file` and `user`. Reordering the fields below would use them before they are built.
  explicit WrittenProgram(const std::string& name = "gui.pb")
      : file(dir / name), before(WithUserCode(FreshProgram(p, file), user)) {
    // Puts the generated program with the user's code on disk; `before` is the reference for later
    // byte comparisons.
    testutil::writeBytes(file, before);
  }
  testutil::TempDir dir;
  SampleProject p;
  UserCode user;
  std::string file;
  std::string before;
};

// Removes every gadget the sample project has.
void removeGadgets(SampleProject& p) {
  for (const char* g : {"Button_1", "Button_10", "String_2", "Text_3"}) p.remove(g);
}

// One merge case: a base, a change made since and optional extra checks.
struct MergeCase {
  const char* name;
  Change base;    // the project the file was generated from, after SampleProject
  Change change;  // what the user did since
  // May be null; the checks in the test body still run.
  std::function<void(const CodeLines& merged)> check;
};

void nothing(SampleProject&) {}

// Each name becomes a test name through CaseName.
const MergeCase kCases[] = {
    {"gadgets added and removed", nothing,
     [](SampleProject& p) {
       p.remove("String_2");
       p.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);
       p.Gadget(1, "Button_11", 306, 101, 1, 10, 40, 100, 25);
     },
     [](const CodeLines& m) {
       EXPECT_EQ(countLines(m, "String_2"), 0u);
       // The tabs are part of the expected text, so a head indented any other way counts zero.
       EXPECT_EQ(countLines(m, "\t\t\tElseIf EventGadget =  #CheckBox_5"), 1u);
     }},
    {"#Button_1 removed beside #Button_10", nothing, [](SampleProject& p) { p.remove("Button_1"); },
     [](const CodeLines& m) {
       // The repaired head keeps its bytes, E4 included.
       EXPECT_EQ(countLines(m, "      If EventGadget = #Button_10 ; K\xE4se"), 1u);
       // The user's line from Button_10's branch is still there once.
       EXPECT_EQ(countLines(m, "gadget:#Button_10"), 1u);
     }},
    {"#Button_10 added beside #Button_1", [](SampleProject& p) { p.remove("Button_10"); },
     [](SampleProject& p) { p.Gadget(1, "Button_10", 301, 100, 1, 10, 40, 100, 25); }, nullptr},
    {"#Form_1000 added beside #Form_100", nothing,
     [](SampleProject& p) { p.Form("Form_1000", 102, 0, 0, 200, 100, 4); },
     [](const CodeLines& m) { EXPECT_EQ(countLines(m, "\t\t\t\tCloseWindow(#Form_1000)"), 1u); }},
    {"#Form_100 removed beside #Form_1000", [](SampleProject& p) { p.Form("Form_1000", 102, 0, 0, 200, 100, 4 | 2); },
     [](SampleProject& p) { p.remove("Form_100"); },
     [](const CodeLines& m) {
       // The surviving form must carry the size bit, which is why the base adds it.
       EXPECT_EQ(countLines(m, "Resize_Form_1000()"), 3u);  // call, procedure head's name, size branch
     }},
    {"a resizable form added", nothing, [](SampleProject& p) { p.Form("Form_102", 102, 0, 0, 200, 100, 4 | 2); },
     nullptr},
    {"a form removed", nothing,
     [](SampleProject& p) {
       // The form goes together with its gadget.
       p.remove("Form_101");
       p.remove("Text_3");
     },
     nullptr},
    {"the first form removed", nothing,
     [](SampleProject& p) {
       // Form_100 is the form whose size bit the other cases clear or set. Removing it leaves no
       // form that needs a size case.
       p.remove("Form_100");
       for (const char* g : {"Button_1", "Button_10", "String_2"}) p.remove(g);
     },
     [](const CodeLines& m) {
       EXPECT_EQ(countLines(m, "Case #PB_Event_SizeWindow"), 0u);
       EXPECT_EQ(countLines(m, "; End ResizeWindow"), 0u);
     }},
    {"the only form renamed", [](SampleProject& p) { p.remove("Form_101"); },
     [](SampleProject& p) {
       p.find("Form_100")->Name = "Main";
       p.find("Main")->Text = "Main";  // not taken for a rename
     },
     [](const CodeLines& m) {
       // Both of the renamed form's branches now name it.
       EXPECT_EQ(countLines(m, "If EventWindow = #Main"), 2u);  // close and size branch
       EXPECT_EQ(countLines(m, "#Form_100"), 0u);
     }},
    {"the first menu item",
     [](SampleProject& p) {
       // The base has no menu items, so the generated file has no menu case.
       p.remove("#Menu_Open");
       p.remove("#Menu_Quit");
     },
     [](SampleProject& p) { p.menuItem("#Menu_Open"); },
     [](const CodeLines& m) {
       // The first item brings back exactly one menu case with its If head.
       EXPECT_EQ(countLines(m, "Case #PB_Event_Menu"), 1u);
       EXPECT_EQ(countLines(m, "\t\t\tIf EventMenu = #Menu_Open"), 1u);
     }},
    {"a toolbar beside an existing menu", nothing,
     [](SampleProject& p) {
       // The toolbar buttons must join the menu case that already exists.
       p.addToolBar();
       p.toolButton("TB_1");
       p.toolButton("TB_2");
     },
     [](const CodeLines& m) {
       EXPECT_EQ(countLines(m, "Case #PB_Event_Menu"), 1u);
       EXPECT_EQ(countLines(m, "\t\t\tIf EventMenu = #TB_1"), 1u);
     }},
    {"a menu beside an existing toolbar",
     [](SampleProject& p) {
       // Here the base has only a toolbar.
       p.remove("#Menu_Open");
       p.remove("#Menu_Quit");
       p.addToolBar();
       p.toolButton("TB_1");
     },
     [](SampleProject& p) { p.menuItem("#Menu_Open"); },
     // One case serves both chains: a second menu case would never be reached.
     [](const CodeLines& m) { EXPECT_EQ(countLines(m, "Case #PB_Event_Menu"), 1u); }},
    {"all menu items removed while buttons remain",
     [](SampleProject& p) {
       // The toolbar keeps the menu case alive after both menu items go.
       p.addToolBar();
       p.toolButton("TB_1");
       p.toolButton("TB_2");
     },
     [](SampleProject& p) {
       p.remove("#Menu_Open");
       p.remove("#Menu_Quit");
     },
     [](const CodeLines& m) {
       // The menu's own markers are gone, but its case stays once.
       EXPECT_EQ(countLines(m, "; Menue"), 0u);
       EXPECT_EQ(countLines(m, "End EventMenu"), 0u);
       EXPECT_EQ(countLines(m, "Case #PB_Event_Menu"), 1u);
     }},
    {"all toolbar buttons removed while menu items remain",
     [](SampleProject& p) {
       // With its one button removed, the toolbar's chain and marker must go.
       p.addToolBar();
       p.toolButton("TB_1");
     },
     [](SampleProject& p) { p.remove("TB_1"); },
     [](const CodeLines& m) {
       EXPECT_EQ(countLines(m, "End EventToolBar"), 0u);
       EXPECT_EQ(countLines(m, "      ; ToolBar"), 0u);
     }},
    {"all menu items removed", nothing,
     [](SampleProject& p) {
       // With no menu items and no toolbar, the menu case goes.
       p.remove("#Menu_Open");
       p.remove("#Menu_Quit");
     },
     [](const CodeLines& m) { EXPECT_EQ(countLines(m, "Case #PB_Event_Menu"), 0u); }},
    {"a form gains the size gadget", nothing, [](SampleProject& p) { p.find("Form_101")->Flags |= 2; },
     [](const CodeLines& m) { EXPECT_EQ(countLines(m, "ElseIf EventWindow = #Form_101"), 2u); }},
    {"a new form needs the first size case", [](SampleProject& p) { p.find("Form_100")->Flags = 4; },
     [](SampleProject& p) { p.Form("Form_102", 102, 0, 0, 200, 100, 4 | 2); },
     [](const CodeLines& m) { EXPECT_EQ(countLines(m, "\t\t\tIf EventWindow = #Form_102"), 1u); }},
    {"all gadgets removed", nothing, removeGadgets,
     // An emptied case would leave an EndIf without If.
     [](const CodeLines& m) { EXPECT_EQ(countLines(m, "EventGadget = EventGadget()"), 0u); }},
    {"the first gadgets", removeGadgets,
     [](SampleProject& p) { p.Gadget(1, "Button_1", 300, 100, 1, 10, 10, 100, 25); },
     [](const CodeLines& m) { EXPECT_EQ(countLines(m, "\tCase #PB_Event_Gadget"), 1u); }},
    {"only a status bar added", nothing,
     [](SampleProject& p) {
       p.Bar(p.StatusBars, BarStatusBar, "StatusBar_250", 250, 100);
       // The field entry is added under the same status bar name as the bar itself.
       BarEntry& f = p.Bar(p.StatusBars, BarStatusField, "StatusBar_250", 250, 100);
       f.FieldKind = 3;
       f.Width = "100";
     },
     [](const CodeLines& m) { EXPECT_EQ(countLines(m, "CreateStatusBar(#StatusBar_250"), 1u); }},
};

// A parameterised fixture over `kCases`.
class Merging : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merging, KeepsUserCodeAndMatchesFreshBranches) {
  const MergeCase& c = GetParam();
  // UserCodeFile generates from `c.base` with the user's code inserted; the aliases below keep the
  // body short.
  UserCodeFile f(c.base);
  SampleProject& p = f.Project;
  const testutil::TempDir& dir = f.Dir;
  const std::string& file = f.File;
  const UserCode& user = f.User;
  const std::string before = f.Bytes;
  testutil::writeBytes(file, before);

  // Heads are taken before the change, from the file as written.
  const auto headsBefore = BranchHeads(SplitCodeLines(before));
  // The change comes after the file is written, so the file describes the old project.
  c.change(p);
  ScriptedDialogs dialogs;
  EXPECT_EQ(MergeCodeFile(SaveCodeMergeParameters(file), SourceFor(p, file), dialogs), MergeOutcome::Done);
  // Every branch held user code: each one removed is named, with the backup.
  const auto headsAfter = BranchHeads(FreshProgram(p, file));
  std::vector<std::string> gone;
  for (const auto& head : headsBefore)
    if (!headsAfter.count(head)) gone.push_back(head.second);
  // Without a removed branch, the merge must show no message at all.
  if (gone.empty()) {
    EXPECT_EQ(dialogs.Messages, std::vector<std::string>{});
  } else {
    ASSERT_EQ(dialogs.Messages.size(), 1u) << testing::PrintToString(dialogs.Messages);
    const std::string& m = dialogs.Messages[0];
    // The message must start with this text, and each removed head must appear at the start of a
    // line followed by " (".
    EXPECT_EQ(m.rfind("Information|These event branches held code of yours", 0), 0u) << m;
    for (const std::string& constant : gone) EXPECT_NE(m.find("\n" + constant + " ("), std::string::npos) << m;
    EXPECT_NE(m.find("Your code is still in " + dir / "gui.1.org"), std::string::npos) << m;
  }
  // Code removed goes into a numbered backup that no later update replaces.
  const std::string backup = gone.empty() ? "gui.org" : "gui.1.org";
  // One confirmation is asked, and it names the backup that will be written.
  ASSERT_EQ(dialogs.Questions.size(), 1u);
  EXPECT_EQ(dialogs.Questions[0],
            "Information|Your original code file gui.pb will be saved as " + backup + "\r\rDo you want To Continue?");

  const CodeLines merged = ReadLines(file);
  // ExpectSoundMerge does the checks every merged file must pass, against the project and the
  // user's code.
  ExpectSoundMerge(merged, p, file, user);
  if (c.check) c.check(merged);
  // Line ends become LF; the file as it was is the backup; no scratch file.
  EXPECT_EQ(testutil::readBytes(file).find('\r'), std::string::npos);
  // The backup holds the file's bytes from before the merge.
  EXPECT_EQ(testutil::readBytes(dir / backup), before);
  // Only the backup and the code file remain.
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{backup, "gui.pb"}));

  // The merged file is up to date: a second merge finds nothing to do.
  ScriptedDialogs again;
  EXPECT_EQ(MergeCodeFile(SaveCodeMergeParameters(file), SourceFor(p, file), again), MergeOutcome::Unchanged);
}

INSTANTIATE_TEST_SUITE_P(Cases, Merging, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// With no project change, the merge reports unchanged and leaves the file untouched.
TEST(MergeUnchanged, TellsTheUserAndLeavesTheFile) {
  WrittenProgram written;
  auto& [dir, p, user, file, before] = written;
  struct stat st0;
  // The modification time is recorded so the check can tell that the file was not even rewritten.
  ASSERT_EQ(stat(file.c_str(), &st0), 0);

  // Nothing changed in the designer.
  ScriptedDialogs dialogs;
  EXPECT_EQ(MergeCodeFile(SaveCodeMergeParameters(file), SourceFor(p, file), dialogs), MergeOutcome::Unchanged);
  EXPECT_EQ(dialogs.Messages, std::vector<std::string>{"Information|No objects have been added or removed\r\r"
                                                       "Therefore your codefile will not be altered!"});
  EXPECT_TRUE(dialogs.Questions.empty());
  struct stat st1;
  ASSERT_EQ(stat(file.c_str(), &st1), 0);
  EXPECT_EQ(testutil::readBytes(file), before);
  // Matching to the nanosecond means the file was not rewritten, even with the same bytes.
  EXPECT_EQ(st1.st_mtim.tv_sec, st0.st_mtim.tv_sec);
  EXPECT_EQ(st1.st_mtim.tv_nsec, st0.st_mtim.tv_nsec);
  // No backup is created for an unchanged merge.
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"gui.pb"});
}

// Mode 3 writes everything mode 2 writes: a move, a caption or a flag
// changed in the designer adds and removes no object, but reaches the file.
TEST(MergeUnchanged, PropertyChangesReachTheFile) {
  WrittenProgram written;
  auto& [dir, p, user, file, before] = written;
  // A move, a caption and a flag change, none of which adds or removes an object.
  p.find("Button_1")->X = 99;
  p.find("Button_10")->Text =
      "Gr\xC3\xB6\xC3\x9F"
      "e";
  p.find("String_2")->Flags = 1;
  ScriptedDialogs dialogs;
  EXPECT_EQ(MergeCodeFile(SaveCodeMergeParameters(file), SourceFor(p, file), dialogs), MergeOutcome::Done);
  const CodeLines merged = ReadLines(file);
  ExpectSoundMerge(merged, p, file, user);
  // Exact line counts: the moved button's line appears with its new position.
  EXPECT_EQ(std::count(merged.begin(), merged.end(), "      ButtonGadget(#Button_1, 99, 10, 100, 25, \"Button_1\")"),
            1);
  EXPECT_EQ(std::count(merged.begin(), merged.end(),
                       "      ButtonGadget(#Button_10, 10, 40, 100, 25, \"Gr\xF6\xDF"
                       "e\")"),
            1);
  // A property-only merge still backs the file up to `gui.org`.
  EXPECT_EQ(testutil::readBytes(dir / "gui.org"), before) << testing::PrintToString(dialogs.Messages);
  // And then it is up to date.
  ScriptedDialogs again;
  EXPECT_EQ(MergeCodeFile(SaveCodeMergeParameters(file), SourceFor(p, file), again), MergeOutcome::Unchanged);
}

// Answering no to the confirmation ends the merge as refused.
TEST(MergeConfirmation, NoWritesNothing) {
  WrittenProgram written;
  auto& [dir, p, user, file, before] = written;
  p.remove("Button_1");
  ScriptedDialogs dialogs;
  // The scripted answer for the one question.
  dialogs.Answers = {false};
  EXPECT_EQ(MergeCodeFile(SaveCodeMergeParameters(file), SourceFor(p, file), dialogs), MergeOutcome::Refused);
  // The file and the directory stay exactly as they were.
  EXPECT_EQ(testutil::readBytes(file), before);
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"gui.pb"});
}

// An existing `gui.org` is overwritten, while an unrelated file named TEMP survives.
TEST(MergeBackup, ReplacesAnOlderOrgAndKeepsAUserFileNamedTemp) {
  testutil::TempDir dir;
  SampleProject p;
  const std::string file = dir / "gui.pb";
  const std::string before = JoinCodeLines(FreshProgram(p, file));
  testutil::writeBytes(file, before);
  testutil::writeBytes(dir / "gui.org", "an older backup\n");
  testutil::writeBytes(dir / "TEMP", "the user's own file\n");
  p.remove("String_2");  // its branch is empty: no code of the user's goes
  ScriptedDialogs dialogs;
  EXPECT_EQ(MergeCodeFile(SaveCodeMergeParameters(file), SourceFor(p, file), dialogs), MergeOutcome::Done);
  EXPECT_EQ(testutil::readBytes(dir / "gui.org"), before);
  EXPECT_EQ(testutil::readBytes(dir / "TEMP"), "the user's own file\n");
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"TEMP", "gui.org", "gui.pb"}));
}

// Two saves in a row that each remove a branch holding the user's code,
// then an ordinary one: each removed line stays in the backup the message
// names, which no later save replaces.
TEST(MergeBackup, CodeRemovedStaysInItsBackupThroughLaterSaves) {
  // The file holds the user's code in every branch.
  UserCodeFile f([](SampleProject&) {});
  SampleProject& p = f.Project;
  const std::string& file = f.File;
  testutil::writeBytes(file, f.Bytes);
  testutil::writeBytes(f.Dir / "gui.org", "an older backup\n");
  std::vector<std::string> versions;
  // Two saves each remove a branch holding the user's code, and the empty name marks a third,
  // ordinary save.
  for (const char* gone : {"String_2", "Button_10", ""}) {
    // `versions[i]` is the file before save i.
    versions.push_back(testutil::readBytes(file));
    if (*gone)
      p.remove(gone);
    else
      p.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);
    ScriptedDialogs dialogs;
    EXPECT_EQ(MergeCodeFile(SaveCodeMergeParameters(file), SourceFor(p, file), dialogs), MergeOutcome::Done);
    if (*gone) {
      // The number is the count of saves so far. The first save removes String_2 with
      // `versions.size()` at 1, so its backup is `gui.1.org`.
      const std::string backup = f.Dir / ("gui." + std::to_string(versions.size()) + ".org");
      ASSERT_EQ(dialogs.Messages.size(), 1u);
      EXPECT_NE(dialogs.Messages[0].find("Your code is still in " + backup), std::string::npos);
      // The removed branch's user line must be in that backup.
      EXPECT_NE(testutil::readBytes(backup).find("Debug \"gadget:#" + std::string(gone) + "\""), std::string::npos);
    }
  }
  EXPECT_EQ(testutil::readBytes(f.Dir / "gui.1.org"), versions[0]);
  EXPECT_EQ(testutil::readBytes(f.Dir / "gui.2.org"), versions[1]);
  // Only the ordinary save writes `gui.org`, replacing the older one.
  EXPECT_EQ(testutil::readBytes(f.Dir / "gui.org"), versions[2]);  // the ordinary save's
}

// When the backup cannot be written, the merge fails and changes nothing.
TEST(MergeFailure, LeavesFileAndBackupsAsTheyWere) {
  WrittenProgram written;
  auto& [dir, p, user, file, before] = written;
  // The backup cannot be written where a directory of its name stands.
  ASSERT_EQ(mkdir((dir / "gui.org").c_str(), 0755), 0);
  p.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);
  ScriptedDialogs dialogs;
  EXPECT_EQ(MergeCodeFile(SaveCodeMergeParameters(file), SourceFor(p, file), dialogs), MergeOutcome::Failed);
  // Exactly one error is shown, naming the code file.
  EXPECT_EQ(dialogs.Messages, std::vector<std::string>{"Error|Could not save code file " + file});
  EXPECT_EQ(testutil::readBytes(file), before);
  // The directory is left alone and stays empty.
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"gui.org", "gui.pb"}));
  EXPECT_EQ(filesIn(dir / "gui.org"), std::vector<std::string>{});
}

// Viewer parameters: the merge asks nothing, reports nothing and keeps no backup.
TEST(ViewerMerge, BlankStyleNoQuestionNoBackup) {
  WrittenProgram written("Velview.pb");
  auto& [dir, p, user, file, before] = written;
  p.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);
  p.Form("Form_102", 102, 0, 0, 200, 100, 4);
  ScriptedDialogs dialogs;
  // Here the parameters are built by ViewerMergeParameters instead of SaveCodeMergeParameters.
  EXPECT_EQ(MergeCodeFile(ViewerMergeParameters(file), SourceFor(p, file), dialogs), MergeOutcome::Done);
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_TRUE(dialogs.Questions.empty());
  const CodeLines merged = ReadLines(file);
  ExpectSoundMerge(merged, p, file, user);
  // The added gadget head, form branch and its CloseWindow are each expected exactly once, at the
  // indentation given.
  EXPECT_EQ(countLines(merged, "      ElseIf EventGadget =  #CheckBox_5"), 1u);
  EXPECT_EQ(countLines(merged, "      ElseIf EventWindow = #Form_102"), 1u);
  EXPECT_EQ(countLines(merged, "        CloseWindow(#Form_102)"), 1u);
  // No backup sits next to the file afterwards.
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"Velview.pb"});

  // Unchanged: silent.
  ScriptedDialogs again;
  // A second merge finds nothing to do and shows no message.
  EXPECT_EQ(MergeCodeFile(ViewerMergeParameters(file), SourceFor(p, file), again), MergeOutcome::Unchanged);
  EXPECT_TRUE(again.Messages.empty());
}

}  // namespace
