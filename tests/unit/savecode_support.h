// Save Code and merge tests: answers from a table, a small project, a code
// file with the user's code in it, and the checks every merge must pass.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "codegen/code_merge.h"
#include "codegen/code_reader.h"
#include "codegen/save_code.h"
#include "codegen_support.h"
#include "model/text_slots.h"
#include "temp_dir.h"

// Requesters and questions answered from queues; everything shown is kept.
class ScriptedDialogs : public CodeFileDialogs {
 public:
  ScriptedDialogs() {
    if (Lng[txt::ErrorTitle].empty()) LoadBuiltinTexts();
  }
  std::deque<std::string> SaveFiles, IconFiles;
  std::deque<int> Options;
  std::deque<bool> Answers;  // questions; Yes when the queue is empty
  std::vector<std::string> Messages, Questions;

  std::string AskSaveFile(const std::string&, const std::string& defaultFile, const std::string&) override {
    SaveDefaults.push_back(defaultFile);
    return pop(SaveFiles, std::string());
  }
  std::string AskIconFile(const std::string&, const std::string&, const std::string&) override {
    return pop(IconFiles, std::string());
  }
  int SelectSaveOptions() override { return pop(Options, 0); }
  void Message(const std::string& title, const std::string& text) override { Messages.push_back(title + "|" + text); }
  bool Question(const std::string& title, const std::string& text) override {
    Questions.push_back(title + "|" + text);
    return pop(Answers, true);
  }
  std::vector<std::string> SaveDefaults;

 private:
  template <class T>
  static T pop(std::deque<T>& q, T otherwise) {
    if (q.empty()) return otherwise;
    T v = q.front();
    q.pop_front();
    return v;
  }
};

// Two forms (the first resizable), gadgets whose constants extend one
// another, and a menu.
struct SampleProject : TestProject {
  SampleProject() {
    Form("Form_100", 100, 10, 10, 600, 400, 4 | 2);
    Gadget(1, "Button_1", 300, 100, 1, 10, 10, 100, 25);
    Gadget(1, "Button_10", 301, 100, 1, 10, 40, 100, 25);
    Gadget(2, "String_2", 302, 100, 1, 10, 70, 200, 25);
    Form("Form_101", 101, 50, 50, 300, 200, 4);
    Gadget(3, "Text_3", 303, 101, 1, 10, 10, 100, 20);
    Bar(Menus, BarMenu, "Menu_200", 200, 100);
    Bar(Menus, BarMenuEntry, "", 0, 200).EntryType = MenuTitle;
    menuItem("#Menu_Open");
    menuItem("#Menu_Quit");
  }
  BarEntry& menuItem(const std::string& name) {
    BarEntry& e = Bar(Menus, BarMenuEntry, name, 0, 200);
    e.EntryType = MenuItemEntry;
    e.Text = name.substr(1);
    return e;
  }
  BarEntry& toolButton(const std::string& name, int64_t toolBar = 210) {
    BarEntry& e = Bar(ToolBars, BarToolButton, name, 0, toolBar);
    e.Image = "7";
    return e;
  }
  void addToolBar() { Bar(ToolBars, BarToolBar, "ToolBar_210", 210, 100); }
  // Removes the records whose name is `name` (and their bar entries).
  void remove(const std::string& name) {
    removeFrom(Objects, name);
    removeFrom(Menus, name);
    removeFrom(ToolBars, name);
  }
  DesignObject* find(const std::string& name) {
    for (DesignObject& r : Objects)
      if (r.Name == name) return &r;
    return nullptr;
  }

 private:
  template <class T>
  static void removeFrom(pb::List<T>& list, const std::string& name) {
    pb::ResetList(list);
    while (T* r = pb::NextElement(list))
      if (r->Name == name) pb::DeleteElement(list);
  }
};

// A test name from a case's description: letters and digits, "_" else.
inline std::string CaseName(const char* description) {
  std::string name;
  for (const char* c = description; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

inline CodeSource SourceFor(const TestProject& p, const std::string& codeFile, const CodeOptions& o = CodeOptions{}) {
  return CodeSource{p.View(), o, CodeTarget{codeFile, "", ""}, BoxTexts()};
}

// The first line from `from` on that is `text`, trimmed; npos when none is.
inline std::size_t IndexOfLine(const CodeLines& lines, std::string_view text, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (TrimSpace(lines[i]) == text) return i;
  return npos;
}
// How many lines are `text`, trimmed.
inline std::size_t CountLines(const CodeLines& lines, std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return TrimSpace(l) == text; }));
}

// --- a code file the generator wrote, with the user's code added -------------------

// The user's lines, by where they were put: "first", "second", or the
// constant of the branch they follow.
using UserCode = std::multimap<std::string, std::string>;

CodeLines ReadLines(const std::string& path);
// The program a fresh generation writes, in the file's form.
CodeLines FreshProgram(const TestProject& p, const std::string& codeFile);
// Adds user code to a generated program: lines in both manual blocks (a
// byte E4 and a line that will be written with CR LF among them), a line in
// every event branch, a line after Break, and a comment with E4 on the
// first gadget branch's head. Returns the file's bytes.
std::string WithUserCode(const CodeLines& program, UserCode& user);

// The checks every merge must pass: the branch constants of each case are
// those of a fresh generation, every chain opens with If, the first close
// branch ends the loop, the head and procedures are those of a fresh
// generation, and every user line of an object still in the project (and of
// both blocks) is there, byte for byte, in its branch.
void ExpectSoundMerge(const CodeLines& merged, const TestProject& p, const std::string& codeFile, const UserCode& user);

// (case, constant) of every branch head in a file's event loop.
std::multiset<std::pair<std::string, std::string>> BranchHeads(const CodeLines& lines);

// --- implementations ----------------------------------------------------------------

inline CodeLines ReadLines(const std::string& path) { return SplitCodeLines(testutil::readBytes(path)); }

inline CodeLines FreshProgram(const TestProject& p, const std::string& codeFile) {
  int64_t dropped = 0;
  return ToFileLines(GenerateProgram(p.View(), CodeOptions{}, CodeTarget{codeFile, "", ""}, BoxTexts()).Lines,
                     &dropped);
}

namespace savecode_detail {

struct LoopWalk {
  std::string Case;  // "menu", "gadget", "size", "close" or ""
  std::string_view variable() const {
    if (Case == "menu") return "EventMenu";
    if (Case == "gadget") return "EventGadget";
    return "EventWindow";
  }
  // Chains are read by nesting: a head is an If at the case's own depth
  // or an ElseIf of that If; deeper ones are the user's code.
  int Depth = 0, ChainDepth = 0;
  std::optional<std::string> Head;  // the constant, when the line is a chain's head
  bool ElseIfHead = false;
  bool ChainElse = false;  // the line is the Else of a chain

  static std::string firstWord(const std::string& line) {
    std::string w;
    for (char c : TrimLeftSpace(line)) {
      if (!std::isalpha(static_cast<unsigned char>(c))) break;
      w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return w;
  }
  // Takes a line of the loop; true when it starts a new chain.
  bool take(const std::string& line) {
    static const std::pair<const char*, const char*> cases[] = {{"Case #PB_Event_Menu", "menu"},
                                                                {"Case #PB_Event_Gadget", "gadget"},
                                                                {"Case #PB_Event_SizeWindow", "size"},
                                                                {"Case #PB_Event_CloseWindow", "close"}};
    Head.reset();
    ElseIfHead = false;
    ChainElse = false;
    bool starts = IsWholeLine(line, "; ToolBar") || IsWholeLine(line, "; Menue");
    for (const auto& [text, name] : cases)
      if (IsWholeLine(line, text)) {
        Case = name;
        ChainDepth = Depth;
        starts = true;
      }
    const std::string w = firstWord(line);
    if (!Case.empty() && ((w == "if" && Depth == ChainDepth) || (w == "elseif" && Depth == ChainDepth + 1)))
      if (auto c = BranchConstant(line, variable())) {
        Head = std::string(*c);
        ElseIfHead = w == "elseif";
      }
    ChainElse = !Case.empty() && w == "else" && Depth == ChainDepth + 1;
    if (w == "if") ++Depth;
    if (w == "endif") --Depth;
    return starts;
  }
};

// The first line at or after `from` that is `text`, trimmed; npos without.
inline std::size_t findWhole(const CodeLines& lines, std::size_t from, std::string_view text) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (IsWholeLine(lines[i], text)) return i;
  return npos;
}

inline std::size_t loopStart(const CodeLines& lines) {
  std::size_t second = findWhole(lines, 0, markers::SecondBlockEnd);
  std::size_t wait = findWhole(lines, second == npos ? 0 : second, markers::EventLoopStart);
  return wait == npos ? lines.size() : wait + 1;
}

}  // namespace savecode_detail

inline std::multiset<std::pair<std::string, std::string>> BranchHeads(const CodeLines& lines) {
  std::multiset<std::pair<std::string, std::string>> heads;
  savecode_detail::LoopWalk walk;
  for (std::size_t i = savecode_detail::loopStart(lines); i < lines.size(); ++i) {
    walk.take(lines[i]);
    if (walk.Head) heads.insert({walk.Case, *walk.Head});
  }
  return heads;
}

inline std::string WithUserCode(const CodeLines& program, UserCode& user) {
  std::string bytes;
  auto put = [&](const std::string& line, const char* end = "\n") { bytes += line + end; };
  auto userLine = [&](const std::string& key, const std::string& line, const char* end = "\n") {
    user.insert({key, line});
    put(line, end);
  };
  savecode_detail::LoopWalk walk;
  const std::size_t loop = savecode_detail::loopStart(program);
  for (std::size_t i = 0; i < program.size(); ++i) {
    const std::string& line = program[i];
    if (i >= loop) walk.take(line);
    std::optional<std::string_view> constant;
    if (i >= loop && walk.Head) constant = *walk.Head;
    if (constant && *constant == "#Button_10") {
      put(line + " ; K\xE4se");  // a user comment on a head the repair may rewrite
    } else {
      put(line);
    }
    if (line == markers::FirstBlockStart) {
      userLine("first", "Global Counter.i = 0");
      userLine("first", "; K\xE4se und Br\xF6tchen");
      userLine("first", "Debug \"written with CR LF\"", "\r\n");
    } else if (line == markers::SecondBlockStart) {
      userLine("second", "Procedure Helper()", "\r\n");
      userLine("second", "  ProcedureReturn 42 ; \xE4");
      userLine("second", "EndProcedure");
    } else if (constant) {
      const std::string key = walk.Case + ":" + std::string(*constant);
      userLine(key, "        Debug \"" + key + "\"");
    } else if (TrimSpace(line) == "Break") {
      userLine("afterbreak", "        ; after Break");
    }
  }
  return bytes;
}

inline void ExpectSoundMerge(const CodeLines& merged, const TestProject& p, const std::string& codeFile,
                             const UserCode& user) {
  const CodeLines fresh = FreshProgram(p, codeFile);
  const auto freshHeads = BranchHeads(fresh);
  EXPECT_EQ(BranchHeads(merged), freshHeads) << "branch constants differ from a fresh generation";

  // Every chain opens with If, no ElseIf follows an Else, and the first
  // form's close branch (as a fresh program has it) ends the loop.
  std::string firstForm;
  for (const DesignObject& r : p.Objects)
    if (r.Kind == KindForm && firstForm.empty()) firstForm = "#" + r.Name;
  savecode_detail::LoopWalk walk;
  bool expectIf = false, sawElse = false, sawBreak = false;
  std::string closeOwner;
  for (std::size_t i = savecode_detail::loopStart(merged); i < merged.size(); ++i) {
    const std::string& line = merged[i];
    if (walk.take(line)) expectIf = true, sawElse = false;
    if (walk.Case.empty()) continue;
    if (walk.ChainElse) sawElse = true;
    const auto constant = walk.Head;
    if (!constant) {
      if (!closeOwner.empty() && closeOwner == firstForm && IsWholeLine(line, "Break")) sawBreak = true;
      continue;
    }
    EXPECT_EQ(walk.ElseIfHead, !expectIf) << "line " << i << ": " << line;
    EXPECT_FALSE(sawElse && walk.ElseIfHead) << "ElseIf after Else, line " << i << ": " << line;
    closeOwner = walk.Case == "close" ? std::string(*constant) : std::string();
    expectIf = false;
  }
  if (!firstForm.empty()) {
    EXPECT_TRUE(sawBreak) << "the first form's close branch does not end the loop";
  }
  // Nothing generated twice: every procedure is there once.
  std::map<std::string, int> procedures;
  for (const std::string& line : merged)
    if (TrimLeftSpace(line).rfind("Procedure ", 0) == 0) ++procedures[line];
  for (const auto& [line, n] : procedures) EXPECT_EQ(n, 1) << line;
  // The file reads back: blocks balanced, markers once each, in order.
  const CodeFileLayout layout = ReadCodeFileLayout(merged);
  EXPECT_TRUE(layout.Sound) << layout.Problem;
  if (layout.Sound) {
    const CodeLines loop(merged.begin() + static_cast<std::ptrdiff_t>(layout.SecondClose + 1), merged.end());
    const EventLoopMap m = ReadEventLoop(loop);
    EXPECT_TRUE(m.Sound) << m.Problem;
  }

  // The head and the procedures are those of a fresh generation.
  const std::size_t freshFirst = savecode_detail::findWhole(fresh, 0, markers::FirstBlockStart);
  ASSERT_NE(freshFirst, npos);
  ASSERT_GE(merged.size(), freshFirst);
  EXPECT_TRUE(std::equal(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(freshFirst), merged.begin()))
      << "the head is not the generated one";
  const std::size_t f1 = savecode_detail::findWhole(fresh, 0, markers::FirstBlockEnd),
                    f2 = savecode_detail::findWhole(fresh, 0, markers::SecondBlockStart);
  const std::size_t m1 = savecode_detail::findWhole(merged, 0, markers::FirstBlockEnd),
                    m2 = savecode_detail::findWhole(merged, 0, markers::SecondBlockStart);
  ASSERT_NE(m1, npos);
  ASSERT_NE(m2, npos);
  auto nonEmpty = [](const CodeLines& l, std::size_t from, std::size_t to) {
    CodeLines out;
    for (std::size_t i = from; i < to; ++i)
      if (!l[i].empty()) out.push_back(l[i]);
    return out;
  };
  EXPECT_EQ(nonEmpty(merged, m1 + 1, m2), nonEmpty(fresh, f1 + 1, f2)) << "the procedures are not the generated ones";

  // The user's code: both blocks in order, each branch's line in its branch.
  std::set<std::string> live;
  for (const auto& [c, constant] : freshHeads) live.insert(c + ":" + constant);
  std::size_t from = 0;
  for (auto [it, end] = user.equal_range("first"); it != end; ++it) {
    std::size_t at =
        std::find(merged.begin() + static_cast<std::ptrdiff_t>(from), merged.end(), it->second) - merged.begin();
    EXPECT_LT(at, m1) << "first block lost: " << it->second;
    from = at;
  }
  for (auto [it, end] = user.equal_range("second"); it != end; ++it)
    EXPECT_NE(std::find(merged.begin() + static_cast<std::ptrdiff_t>(m2), merged.end(), it->second), merged.end())
        << "second block lost: " << it->second;
  for (const auto& [key, line] : user) {
    if (key == "first" || key == "second" || key == "afterbreak" || !live.count(key)) continue;
    // The line sits in the body of its branch.
    savecode_detail::LoopWalk w;
    bool found = false;
    std::string owner;
    for (std::size_t i = savecode_detail::loopStart(merged); i < merged.size(); ++i) {
      if (w.take(merged[i])) owner.clear();
      if (w.Case.empty()) continue;
      if (w.Head) owner = w.Case + ":" + *w.Head;
      if (merged[i] == line && owner == key) found = true;
    }
    EXPECT_TRUE(found) << "user code of " << key << " lost or moved: " << line;
  }
}

// A code file the generator wrote for a sample project (after `base`),
// with the user's code added; the bytes are not written yet.
struct UserCodeFile {
  template <class Base>
  explicit UserCodeFile(Base&& base) {
    base(Project);
    Bytes = WithUserCode(FreshProgram(Project, File), User);
  }
  testutil::TempDir Dir;
  SampleProject Project;
  std::string File = Dir / "gui.pb";
  UserCode User;
  std::string Bytes;
};
