#include "codegen/code_merge.h"

#include <algorithm>
#include <unordered_set>

#include "codegen/code_file_io.h"
#include "platform/text.h"
#include "shell/model/fixed_numbers.h"

namespace {

using ConstantSet = std::unordered_set<std::string>;

constexpr std::string_view kWindowVariable = "EventWindow";
constexpr std::string_view kMenuVariable = "EventMenu";
constexpr std::string_view kGadgetVariable = "EventGadget";

// Comment and case lines of the generated event loop.
constexpr std::string_view kSelectEvent = "Select Event";
constexpr std::string_view kWindowComment = "; Window";
constexpr std::string_view kMenuComment = "; Menue";
constexpr std::string_view kToolBarComment = "; ToolBar";
constexpr std::string_view kMenuCase = "Case #PB_Event_Menu";
constexpr std::string_view kGadgetCase = "Case #PB_Event_Gadget";
constexpr std::string_view kSizeCase = "Case #PB_Event_SizeWindow";
constexpr std::string_view kCloseCase = "Case #PB_Event_CloseWindow";
constexpr std::string_view kEndWindow = "EndIf ; End EventWindow";
constexpr std::string_view kEndMenu = "EndIf ; End EventMenu";
constexpr std::string_view kEndToolBar = "EndIf ; End EventToolBar";
constexpr std::string_view kEndGadget = "EndIf ; End EventGadget";
constexpr std::string_view kEndResize = "EndIf ; End ResizeWindow";
constexpr std::string_view kEndResizeAny = "End ResizeWindow";
constexpr std::string_view kOldSizeCase = "; End ResizeWindow";

const std::string kPlusLine = "; " + std::string(71, '+');       // before the menu and window cases
const std::string kShortPlusLine = "; " + std::string(69, '+');  // before the gadget case
const std::string kShortDashLine = "; " + std::string(69, '-');  // between menu and toolbar chains
const std::string kLongDashLine = "; " + std::string(71, '-');   // after the size case

// --- the enumeration ---------------------------------------------------------------

struct SectionHeads {
  std::string_view Head;
  std::vector<std::string_view> StopHeads;
};

const SectionHeads kWindows{"; Window", {"; Menue", "; ToolBar", "; Gadget", "; StatusBar", "; Image", "; Font",
                                        "; Basic Font for Gadgets!"}};
const SectionHeads kMenus{"; Menue", {"; ToolBar", "; Gadget", "; StatusBar", "; Image", "; Font",
                                     "; Basic Font for Gadgets!"}};
const SectionHeads kToolBars{"; ToolBar", {"; Gadget", "; StatusBar", "; Image", "; Font", "; Basic Font for Gadgets!"}};
const SectionHeads kGadgets{"; Gadget", {"; StatusBar", "; Image", "; Font", "; Basic Font for Gadgets!"}};

struct Entry {
  std::string Constant;
  std::string Line;
};

// The constants of one section of an enumeration, in their order.
struct Section {
  std::vector<Entry> Entries;
  ConstantSet Constants;
  bool contains(const std::string& c) const { return Constants.count(c) != 0; }
};

struct Range {
  std::size_t Begin = 0, End = 0;  // [Begin, End)
};

// The enumeration: from the first line holding its opening marker through
// the first later line holding its closing one.
Range enumerationOf(const CodeLines& lines) {
  const std::size_t start = FindLine(lines, 0, markers::EnumerationStart);
  if (start == npos) return {};
  const std::size_t end = FindLine(lines, start + 1, markers::EnumerationEnd);
  return {start, end == npos ? lines.size() : end + 1};
}

Section readSection(const CodeLines& lines, Range enumeration, const SectionHeads& heads) {
  Section s;
  std::size_t i = enumeration.Begin;
  while (i < enumeration.End && !Contains(lines[i], heads.Head)) ++i;
  for (++i; i < enumeration.End; ++i) {
    const std::string& line = lines[i];
    if (Contains(line, markers::EnumerationEnd)) break;
    if (std::any_of(heads.StopHeads.begin(), heads.StopHeads.end(),
                    [&](std::string_view stop) { return Contains(line, stop); }))
      break;
    if (auto c = EnumerationConstant(line)) {
      std::string constant(*c);
      if (s.Constants.insert(constant).second) s.Entries.push_back({constant, line});
    }
  }
  return s;
}

// Whether two enumerations hold the same lines, each as often, in any order.
bool sameLines(const CodeLines& a, Range ra, const CodeLines& b, Range rb) {
  if (ra.End - ra.Begin != rb.End - rb.Begin) return false;
  std::vector<std::string_view> x(a.begin() + static_cast<std::ptrdiff_t>(ra.Begin),
                                  a.begin() + static_cast<std::ptrdiff_t>(ra.End));
  std::vector<std::string_view> y(b.begin() + static_cast<std::ptrdiff_t>(rb.Begin),
                                  b.begin() + static_cast<std::ptrdiff_t>(rb.End));
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  return x == y;
}

// --- branches ----------------------------------------------------------------------

// A chain: its If/ElseIf heads after the anchor line, up to its end line.
struct Chain {
  std::size_t Anchor = npos;
  std::size_t End = npos;  // the end line, or npos when missing
  bool found() const { return Anchor != npos; }
};

Chain findChain(const CodeLines& rest, std::string_view anchor, std::string_view endText) {
  Chain c;
  c.Anchor = FindLine(rest, 0, anchor);
  if (c.found()) c.End = FindLine(rest, c.Anchor + 1, endText);
  return c;
}

// Heads of a chain: the first If, then every ElseIf of its variable. An
// If further down belongs to the user's own code in a branch.
bool isHead(std::string_view line, std::string_view variable, bool firstSeen) {
  if (!BranchConstant(line, variable)) return false;
  return IsElseIfBranch(line, variable) || !firstSeen;
}

ConstantSet headsOf(const CodeLines& rest, const Chain& chain, std::string_view variable) {
  ConstantSet heads;
  if (!chain.found()) return heads;
  const std::size_t limit = chain.End == npos ? rest.size() : chain.End;
  bool first = false;
  for (std::size_t i = chain.Anchor + 1; i < limit; ++i)
    if (isHead(rest[i], variable, first)) {
      first = true;
      heads.insert(std::string(*BranchConstant(rest[i], variable)));
    }
  return heads;
}

bool isBreak(std::string_view line) { return pb::EqualNoCase(std::string(TrimSpace(line)), "Break"); }

struct Removal {
  bool FirstRemoved = false;
  bool FirstHadBreak = false;
};

// Deletes the branch of every constant in `removed`: its head and its body
// up to the next head or the chain's end line. A branch whose end cannot be
// found stays, so a damaged loop never loses more than the branch.
Removal removeBranches(CodeLines& rest, const Chain& chain, std::string_view variable, const ConstantSet& removed) {
  Removal result;
  if (!chain.found() || removed.empty()) return result;
  const std::size_t limit = chain.End == npos ? rest.size() : chain.End;
  std::vector<char> drop(rest.size(), 0);
  ConstantSet done;
  bool firstSeen = false;
  bool any = false;
  for (std::size_t i = chain.Anchor + 1; i < limit; ++i) {
    if (!isHead(rest[i], variable, firstSeen)) continue;
    const bool isFirst = !firstSeen;
    firstSeen = true;
    std::string constant(*BranchConstant(rest[i], variable));
    if (!removed.count(constant) || done.count(constant)) continue;
    std::size_t j = i + 1;
    while (j < limit && !IsElseIfBranch(rest[j], variable)) ++j;
    if (j == limit && chain.End == npos) continue;
    done.insert(constant);
    for (std::size_t k = i; k < j; ++k) {
      drop[k] = 1;
      if (isFirst && k > i && isBreak(rest[k])) result.FirstHadBreak = true;
    }
    if (isFirst) result.FirstRemoved = true;
    any = true;
    i = j - 1;
  }
  if (!any) return result;
  std::size_t out = 0;
  for (std::size_t i = 0; i < rest.size(); ++i)
    if (!drop[i]) {
      if (out != i) rest[out] = std::move(rest[i]);
      ++out;
    }
  rest.resize(out);
  return result;
}

// The first branch of a chain must open with If: after inserting before or
// removing the first branch, its new first head is made an If.
void repairChain(CodeLines& rest, std::string_view anchor, std::string_view variable, std::string_view endText) {
  const std::size_t a = FindLine(rest, 0, anchor);
  if (a == npos) return;
  for (std::size_t i = a + 1; i < rest.size(); ++i) {
    if (Contains(rest[i], endText)) return;
    if (!BranchConstant(rest[i], variable)) continue;
    if (IsElseIfBranch(rest[i], variable)) {
      std::string& line = rest[i];
      const std::size_t k = line.size() - TrimLeftSpace(line).size();
      line.erase(k, 4);  // "ElseIf" -> "If"
    }
    return;
  }
}

void insertAt(CodeLines& rest, std::size_t at, CodeLines lines) {
  rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(lines.begin()),
              std::make_move_iterator(lines.end()));
}

// The line before which the menu case's lines end when the whole case goes:
// the gadget case, or else the window comment.
std::size_t menuCaseEnd(const CodeLines& rest, std::size_t caseLine) {
  std::size_t gadget = FindLine(rest, caseLine + 1, kGadgetCase);
  std::size_t window = FindLine(rest, caseLine + 1, kWindowComment);
  return std::min(gadget, window);
}

void deleteMenuCase(CodeLines& rest) {
  const std::size_t c = FindLine(rest, 0, kMenuCase);
  if (c == npos) return;
  const std::size_t end = menuCaseEnd(rest, c);
  if (end == npos) return;  // no line after it to stop at: keep it rather than lose the loop
  rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(c), rest.begin() + static_cast<std::ptrdiff_t>(end));
}

// --- the inserted lines ------------------------------------------------------------

class Texts {
 public:
  explicit Texts(MergeStyle style) : tabs_(style == MergeStyle::Tabs) {}

  std::string windowBranch(const std::string& x) const { return in3() + "ElseIf EventWindow = " + x; }
  std::string closeLine(const std::string& x) const { return in4() + "CloseWindow(" + x + ")"; }
  std::string menuBranch(const std::string& x) const { return in3() + "ElseIf EventMenu = " + x; }
  std::string gadgetBranch(const std::string& x) const { return in3() + "ElseIf EventGadget =" + x; }
  std::string breakLine() const { return in4() + "Break"; }

  CodeLines newMenuCase(const CodeLines& branches) const {
    CodeLines l{kPlusLine, caseIn() + "Case #PB_Event_Menu", varIn() + "EventMenu = EventMenu()",
                varIn() + "; Menue"};
    l.insert(l.end(), branches.begin(), branches.end());
    l.push_back(in3() + "EndIf ; End EventMenu");
    return l;
  }
  CodeLines newToolBarCase(const CodeLines& branches) const {
    CodeLines l{kPlusLine, caseIn() + "Case #PB_Event_Menu", varIn() + "EventMenu = EventMenu()",
                varIn() + "; ToolBar"};
    l.insert(l.end(), branches.begin(), branches.end());
    l.push_back(in3() + "EndIf ; End EventToolBar");
    return l;
  }
  CodeLines toolBarPartAfterMenu(const CodeLines& branches) const {
    CodeLines l{kShortDashLine, partIn() + "; ToolBar"};
    l.insert(l.end(), branches.begin(), branches.end());
    l.push_back(in3() + "EndIf ; End EventToolBar");
    return l;
  }
  // A menu chain put in front of the toolbar chain of an existing case, so
  // that one case keeps serving both, as a new program has it.
  CodeLines menuPartBeforeToolBar(const CodeLines& branches) const {
    CodeLines l{partIn() + "; Menue"};
    l.insert(l.end(), branches.begin(), branches.end());
    l.push_back(in3() + "EndIf ; End EventMenu");
    l.push_back(kShortDashLine);
    return l;
  }
  CodeLines newGadgetCase(const CodeLines& branches) const {
    CodeLines l{kShortPlusLine, caseIn() + "Case #PB_Event_Gadget", varIn() + "EventGadget = EventGadget()",
                varIn() + "; Gadget"};
    l.insert(l.end(), branches.begin(), branches.end());
    l.push_back(in3() + "EndIf ; End EventGadget");
    return l;
  }
  CodeLines newSizeCase(const std::string& w) const {
    return {(tabs_ ? "\t\t" : "   ") + std::string("Case #PB_Event_SizeWindow"),
            (tabs_ ? "\t\t\t" : "     ") + std::string("EventWindow = EventWindow()"),
            in3() + "If EventWindow = " + w,
            in4() + "Resize_" + withoutHash(w) + "()",
            in3() + "EndIf ; End ResizeWindow",
            kLongDashLine};
  }
  CodeLines sizeBranch(const std::string& w) const {
    return {in3() + "ElseIf EventWindow = " + w, in4() + "Resize_" + withoutHash(w) + "()"};
  }

 private:
  static std::string withoutHash(const std::string& w) { return w.substr(std::min(w.find_first_not_of('#'), w.size())); }
  std::string in3() const { return tabs_ ? "\t\t\t" : "      "; }
  std::string in4() const { return tabs_ ? "\t\t\t\t" : "        "; }
  std::string caseIn() const { return tabs_ ? "\t" : "   "; }
  std::string varIn() const { return tabs_ ? "\t\t" : "     "; }
  std::string partIn() const { return tabs_ ? "\t\t" : "      "; }
  bool tabs_;
};

// --- the merge ---------------------------------------------------------------------

std::string ltrimmed(const std::string& line) { return std::string(TrimLeftSpace(line)); }

// The event loop's waiting line, looked for after the second manual block
// so that a loop of the user's own inside it is left alone; npos without.
std::size_t waitingLine(const CodeLines& lines) {
  const OldLayout layout = FindOldLayout(lines, true);
  std::size_t search = layout.SecondBegin;
  if (layout.SecondFound) {
    const std::size_t e2 = FindLine(lines, layout.SecondBegin, markers::SecondBlockEnd);
    if (e2 != npos) search = e2 + 1;
  }
  return FindLine(lines, search, markers::EventLoopStart);
}

class Merge {
 public:
  Merge(const CodeLines& old, const GeneratedParts& generated, const CodeSource& source, MergeStyle style)
      : old_(old), gen_(generated), texts_(style) {
    const Range oldEnum = enumerationOf(old);
    const Range newEnum = enumerationOf(generated.Header);
    changed_ = oldEnum.End == oldEnum.Begin || !sameLines(old, oldEnum, generated.Header, newEnum);
    oldWindows_ = readSection(old, oldEnum, kWindows);
    oldMenus_ = readSection(old, oldEnum, kMenus);
    oldToolBars_ = readSection(old, oldEnum, kToolBars);
    oldGadgets_ = readSection(old, oldEnum, kGadgets);
    newWindows_ = readSection(generated.Header, newEnum, kWindows);
    newMenus_ = readSection(generated.Header, newEnum, kMenus);
    newToolBars_ = readSection(generated.Header, newEnum, kToolBars);
    newGadgets_ = readSection(generated.Header, newEnum, kGadgets);
    oldSizeCase_ = FindLine(old, 0, kOldSizeCase) != npos;
    collectBranchObjects(source.Project);
    // A form that gained or lost the size gadget changes no constant, but
    // its size branch must follow, or the loop calls a Resize_ procedure
    // that is no longer generated.
    if (!changed_) changed_ = sizeBranchesDiffer();
  }

  bool changed() const { return changed_; }

  CodeLines run() {
    current_ = old_;
    windowsAdd();
    windowsRemove();
    menusAdd();
    menusRemove();
    toolBarsAdd();
    toolBarsRemove();
    gadgetsAdd();
    gadgetsRemove();
    // Something else in the enumeration changed (a status bar, an image, a
    // font): the head and the procedures still have to follow it.
    if (!rewritten_) rewrite(false, [](CodeLines&) {});
    sizePass();
    return std::move(current_);
  }

 private:
  void collectBranchObjects(const ProjectView& p) {
    for (const DesignObject& r : p.Objects) {
      if (r.Kind == KindForm) forms_.insert(ToFileText("#" + r.Name));
      if (r.Kind == KindGadget) gadgets_.insert(ToFileText("#" + r.Name));
    }
    for (const BarEntry& e : p.Menus)
      if (e.Kind == BarMenuEntry && e.Name.find('#') != std::string::npos) {
        const std::string name = ToFileText(e.Name);
        if (auto c = EnumerationConstant(name)) menuItems_.insert(std::string(*c));
      }
    for (const BarEntry& e : p.ToolBars)
      if (e.Kind == BarToolButton && !e.Name.empty()) toolBarButtons_.insert(ToFileText("#" + e.Name));
  }

  bool sizeBranchesDiffer() const {
    const std::size_t wait = waitingLine(old_);
    if (wait == npos) return false;
    const CodeLines rest(old_.begin() + static_cast<std::ptrdiff_t>(wait + 1), old_.end());
    ConstantSet wanted;
    for (const Entry& e : newWindows_.Entries)
      if (IsResizeForm(gen_.ResizeForms, e.Constant)) wanted.insert(e.Constant);
    return headsOf(rest, findChain(rest, kSizeCase, kEndResizeAny), kWindowVariable) != wanted;
  }

  // Entries of the new section that the old one lacks and that the event
  // loop names, in the section's order.
  static std::vector<Entry> added(const Section& now, const Section& before, const ConstantSet& branchObjects) {
    std::vector<Entry> out;
    for (const Entry& e : now.Entries)
      if (!before.contains(e.Constant) && branchObjects.count(e.Constant)) out.push_back(e);
    return out;
  }
  static ConstantSet removed(const Section& before, const Section& now) {
    ConstantSet out;
    for (const Entry& e : before.Entries)
      if (!now.contains(e.Constant)) out.insert(e.Constant);
    return out;
  }

  // One rewrite of the file: the new head, the first block, the new
  // procedures, the second block and the kept event loop, edited.
  template <class Edit>
  void rewrite(bool blankAfterFirstBlock, Edit edit) {
    const CodeLines& target = current_;
    const OldLayout layout = FindOldLayout(target, true);
    CodeLines out;
    out.reserve(gen_.Header.size() + gen_.Procedures.size() + target.size() + 16);
    out = gen_.Header;
    AppendFirstBlock(out, target, layout, true);
    if (blankAfterFirstBlock) out.emplace_back();
    out.insert(out.end(), gen_.Procedures.begin(), gen_.Procedures.end());
    AppendSecondBlockHead(out, layout, true);

    // The second block, then the event loop up to its waiting line; the
    // rest of the loop is what the pass edits.
    const std::size_t wait = waitingLine(target);
    const std::size_t restBegin = wait == npos ? target.size() : wait + 1;
    out.insert(out.end(), target.begin() + static_cast<std::ptrdiff_t>(layout.SecondBegin),
               target.begin() + static_cast<std::ptrdiff_t>(restBegin));
    CodeLines rest(target.begin() + static_cast<std::ptrdiff_t>(restBegin), target.end());
    if (rest.empty()) rest.emplace_back();  // the rewrite reads at least one line there

    edit(rest);
    out.insert(out.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    current_ = std::move(out);
    rewritten_ = true;
  }

  // --- windows ---
  void windowsAdd() {
    const std::vector<Entry> add = added(newWindows_, oldWindows_, forms_);
    if (add.empty()) return;
    rewrite(false, [&](CodeLines& rest) {
      const Chain close = findChain(rest, kCloseCase, kEndWindow);
      if (!close.found() || close.End == npos) return;
      const ConstantSet present = headsOf(rest, close, kWindowVariable);
      CodeLines lines;
      for (const Entry& e : add) {
        if (present.count(e.Constant)) continue;
        const std::string x(TrimSpace(e.Line));
        lines.push_back(texts_.windowBranch(x));
        lines.push_back(texts_.closeLine(x));
      }
      insertAt(rest, close.End, std::move(lines));
    });
  }

  void windowsRemove() {
    const ConstantSet gone = removed(oldWindows_, newWindows_);
    if (gone.empty()) return;
    rewrite(false, [&](CodeLines& rest) {
      const Removal r = removeBranches(rest, findChain(rest, kCloseCase, kEndWindow), kWindowVariable, gone);
      repairChain(rest, kCloseCase, kWindowVariable, kEndWindow);
      if (r.FirstHadBreak) keepBreakInFirstCloseBranch(rest);
    });
  }

  // The generated program ends when its first form closes; when that
  // form's branch went, the branch that is now first ends the loop instead.
  void keepBreakInFirstCloseBranch(CodeLines& rest) {
    const Chain close = findChain(rest, kCloseCase, kEndWindow);
    if (!close.found() || close.End == npos) return;
    std::size_t head = close.Anchor + 1;
    while (head < close.End && !BranchConstant(rest[head], kWindowVariable)) ++head;
    if (head == close.End) return;
    std::size_t after = head + 1;
    std::size_t bodyEnd = head + 1;
    while (bodyEnd < close.End && !IsElseIfBranch(rest[bodyEnd], kWindowVariable)) {
      if (isBreak(rest[bodyEnd])) return;
      if (Contains(rest[bodyEnd], "CloseWindow(") && after == head + 1) after = bodyEnd + 1;
      ++bodyEnd;
    }
    insertAt(rest, after, {texts_.breakLine()});
  }

  // Menu and toolbar items share one variable in the event loop, so an item
  // that already has a branch anywhere is not given a second one.
  CodeLines missingMenuBranches(const CodeLines& rest, const std::vector<Entry>& add) const {
    const ConstantSet present = allHeads(rest, kMenuVariable);
    CodeLines branches;
    for (const Entry& e : add)
      if (!present.count(e.Constant)) branches.push_back(texts_.menuBranch(ltrimmed(e.Line)));
    return branches;
  }

  // --- menus ---
  bool menusSkipped() const { return oldMenus_.Entries.empty() && newMenus_.Entries.empty(); }

  void menusAdd() {
    if (menusSkipped()) return;
    const std::vector<Entry> add = added(newMenus_, oldMenus_, menuItems_);
    if (add.empty()) return;
    rewrite(false, [&](CodeLines& rest) {
      CodeLines branches = missingMenuBranches(rest, add);
      if (branches.empty()) return;
      const std::size_t comment = FindLine(rest, 0, kMenuComment);
      if (comment != npos) {
        const std::size_t end = FindLine(rest, comment + 1, "; End EventMenu");
        if (end != npos) insertAt(rest, end, std::move(branches));
      } else if (const std::size_t toolBar = FindLine(rest, 0, kToolBarComment); toolBar != npos) {
        insertAt(rest, toolBar, texts_.menuPartBeforeToolBar(branches));
      } else if (const std::size_t select = FindLine(rest, 0, kSelectEvent); select != npos) {
        insertAt(rest, select + 1, texts_.newMenuCase(branches));
      }
      repairChain(rest, kMenuComment, kMenuVariable, kEndMenu);
    });
  }

  void menusRemove() {
    if (menusSkipped()) return;
    const ConstantSet gone = removed(oldMenus_, newMenus_);
    if (gone.empty()) return;
    rewrite(false, [&](CodeLines& rest) {
      removeBranches(rest, findChain(rest, kMenuComment, kEndMenu), kMenuVariable, gone);
      if (newMenus_.Entries.empty()) {
        // No menu item left: the menu chain goes; a toolbar chain in the
        // same case stays with the case.
        const std::size_t comment = FindLine(rest, 0, kMenuComment);
        const std::size_t toolBar = FindLine(rest, 0, kToolBarComment);
        if (comment != npos && toolBar != npos && comment < toolBar)
          rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(comment),
                     rest.begin() + static_cast<std::ptrdiff_t>(toolBar));
        else if (comment != npos)
          deleteMenuCase(rest);
      }
      repairChain(rest, kMenuComment, kMenuVariable, kEndMenu);
    });
  }

  // --- toolbars ---
  bool toolBarsSkipped() const { return oldToolBars_.Entries.empty() && newToolBars_.Entries.empty(); }

  void toolBarsAdd() {
    if (toolBarsSkipped()) return;
    const std::vector<Entry> add = added(newToolBars_, oldToolBars_, toolBarButtons_);
    if (add.empty()) return;
    rewrite(false, [&](CodeLines& rest) {
      CodeLines branches = missingMenuBranches(rest, add);
      if (branches.empty()) return;
      const std::size_t comment = FindLine(rest, 0, kToolBarComment);
      if (comment != npos) {
        const std::size_t end = FindLine(rest, comment + 1, "; End EventToolBar");
        if (end != npos) insertAt(rest, end, std::move(branches));
      } else if (FindLine(rest, 0, kMenuComment) != npos) {
        const std::size_t menuEnd = FindLine(rest, 0, kEndMenu);
        if (menuEnd != npos) insertAt(rest, menuEnd + 1, texts_.toolBarPartAfterMenu(branches));
      } else if (const std::size_t select = FindLine(rest, 0, kSelectEvent); select != npos) {
        insertAt(rest, select + 1, texts_.newToolBarCase(branches));
      }
      repairChain(rest, kToolBarComment, kMenuVariable, kEndToolBar);
    });
  }

  void toolBarsRemove() {
    if (toolBarsSkipped()) return;
    const ConstantSet gone = removed(oldToolBars_, newToolBars_);
    if (gone.empty()) return;
    rewrite(false, [&](CodeLines& rest) {
      removeBranches(rest, findChain(rest, kToolBarComment, kEndToolBar), kMenuVariable, gone);
      if (newToolBars_.Entries.empty() && FindLine(rest, 0, kToolBarComment) != npos) {
        if (FindLine(rest, 0, kMenuComment) != npos) {
          // The toolbar part after the menu chain goes, through its end.
          const std::size_t menuEnd = FindLine(rest, 0, kEndMenu);
          const std::size_t end = menuEnd == npos ? npos : FindLine(rest, menuEnd + 1, kEndToolBar);
          if (end != npos)
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(menuEnd + 1),
                       rest.begin() + static_cast<std::ptrdiff_t>(end + 1));
        } else {
          deleteMenuCase(rest);
        }
      }
      repairChain(rest, kToolBarComment, kMenuVariable, kEndToolBar);
    });
  }

  // --- gadgets ---
  void gadgetsAdd() {
    const std::vector<Entry> add = added(newGadgets_, oldGadgets_, gadgets_);
    if (add.empty()) return;
    rewrite(false, [&](CodeLines& rest) {
      const Chain chain = findChain(rest, kGadgetCase, kEndGadget);
      const ConstantSet present = headsOf(rest, chain, kGadgetVariable);
      CodeLines branches;
      for (const Entry& e : add)
        if (!present.count(e.Constant)) branches.push_back(texts_.gadgetBranch(e.Line));
      if (branches.empty()) return;
      if (chain.found()) {
        if (chain.End != npos) insertAt(rest, chain.End, std::move(branches));
      } else {
        // The project's first gadgets: their case goes where a new program
        // has it, before the window comment and its separator line.
        const std::size_t select = FindLine(rest, 0, kSelectEvent);
        std::size_t at = select == npos ? npos : FindLine(rest, select + 1, kWindowComment);
        if (at == npos) return;
        if (at > 0 && rest[at - 1] == kPlusLine) --at;
        insertAt(rest, at, texts_.newGadgetCase(branches));
      }
      repairChain(rest, kGadgetCase, kGadgetVariable, kEndGadget);
    });
  }

  void gadgetsRemove() {
    const ConstantSet gone = removed(oldGadgets_, newGadgets_);
    if (gone.empty()) return;
    // This rewrite has always left one more empty line after the first
    // block; files written so are kept as they were.
    rewrite(true, [&](CodeLines& rest) {
      removeBranches(rest, findChain(rest, kGadgetCase, kEndGadget), kGadgetVariable, gone);
      if (newGadgets_.Entries.empty()) removeEmptyGadgetCase(rest);
      repairChain(rest, kGadgetCase, kGadgetVariable, kEndGadget);
    });
  }

  // A gadget case without branches would leave an EndIf without If; it goes
  // when nothing but its generated lines is left in it.
  static void removeEmptyGadgetCase(CodeLines& rest) {
    const Chain chain = findChain(rest, kGadgetCase, kEndGadget);
    if (!chain.found() || chain.End == npos) return;
    for (std::size_t i = chain.Anchor + 1; i < chain.End; ++i) {
      const std::string_view t = TrimSpace(rest[i]);
      if (!t.empty() && t != "EventGadget = EventGadget()" && t != "; Gadget") return;
    }
    std::size_t begin = chain.Anchor;
    if (begin > 0 && rest[begin - 1] == kShortPlusLine) --begin;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(begin),
               rest.begin() + static_cast<std::ptrdiff_t>(chain.End + 1));
  }

  static ConstantSet allHeads(const CodeLines& rest, std::string_view variable) {
    ConstantSet heads;
    for (const std::string& line : rest)
      if (auto c = BranchConstant(line, variable)) heads.insert(std::string(*c));
    return heads;
  }

  // --- size events ---
  void sizePass() {
    // Only the event loop is edited: from the line after its waiting line.
    const std::size_t wait = waitingLine(current_);
    if (wait == npos) return;
    CodeLines rest(std::make_move_iterator(current_.begin() + static_cast<std::ptrdiff_t>(wait + 1)),
                   std::make_move_iterator(current_.end()));
    current_.resize(wait + 1);
    editSizeCase(rest);
    current_.insert(current_.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
  }

  void editSizeCase(CodeLines& rest) {
    const std::string& resizeForms = gen_.ResizeForms;
    std::vector<std::string> wanted;  // forms that need a size branch now
    ConstantSet mustLose;             // forms whose size branch goes
    for (const Entry& e : oldWindows_.Entries) {
      if (IsResizeForm(resizeForms, e.Constant))
        wanted.push_back(e.Constant);
      else
        mustLose.insert(e.Constant);
    }
    for (const Entry& e : newWindows_.Entries)
      if (!oldWindows_.contains(e.Constant) && IsResizeForm(resizeForms, e.Constant)) wanted.push_back(e.Constant);

    const std::size_t select = FindLine(rest, 0, kSelectEvent);
    const std::size_t windowComment = select == npos ? npos : FindLine(rest, select + 1, kWindowComment);

    if (!oldSizeCase_ && !resizeForms.empty()) {
      if (windowComment == npos || wanted.empty()) return;
      // The case is made with the first form that needs it, old or new.
      insertAt(rest, windowComment + 1, texts_.newSizeCase(wanted.front()));
      const std::size_t end = FindLine(rest, windowComment + 1, kEndResize);
      CodeLines branches;
      for (std::size_t i = 1; i < wanted.size(); ++i)
        for (std::string& l : texts_.sizeBranch(wanted[i])) branches.push_back(std::move(l));
      insertAt(rest, end, std::move(branches));
    } else if (oldSizeCase_ && !resizeForms.empty()) {
      const Chain chain = findChain(rest, kSizeCase, kEndResizeAny);
      if (!chain.found()) return;
      const ConstantSet present = headsOf(rest, chain, kWindowVariable);
      CodeLines branches;
      for (const std::string& w : wanted)
        if (!present.count(w))
          for (std::string& l : texts_.sizeBranch(w)) branches.push_back(std::move(l));
      const std::size_t end = FindLine(rest, chain.Anchor + 1, kEndResize);
      if (end != npos) insertAt(rest, end, std::move(branches));
      removeBranches(rest, findChain(rest, kSizeCase, kEndResizeAny), kWindowVariable, mustLose);
    } else if (oldSizeCase_ && resizeForms.empty()) {
      if (windowComment == npos) return;
      const std::size_t close = FindLine(rest, windowComment + 1, kCloseCase);
      if (close == npos) return;
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(windowComment + 1),
                 rest.begin() + static_cast<std::ptrdiff_t>(close));
    }
    repairChain(rest, kSizeCase, kWindowVariable, kEndResizeAny);
  }

  const CodeLines& old_;
  const GeneratedParts& gen_;
  Texts texts_;
  bool changed_ = false;
  bool oldSizeCase_ = false;
  bool rewritten_ = false;
  Section oldWindows_, oldMenus_, oldToolBars_, oldGadgets_;
  Section newWindows_, newMenus_, newToolBars_, newGadgets_;
  ConstantSet forms_, gadgets_, menuItems_, toolBarButtons_;
  CodeLines current_;
};

}  // namespace

MergeParameters SaveCodeMergeParameters(const std::string& codeFile) {
  MergeParameters p;
  p.Target = codeFile;
  p.Style = MergeStyle::Tabs;
  p.Interactive = true;
  p.Backup = true;
  return p;
}

MergeParameters ViewerMergeParameters(const std::string& viewerFile) {
  MergeParameters p;
  p.Target = viewerFile;
  p.Style = MergeStyle::Blanks;
  p.Interactive = false;
  p.Backup = false;
  return p;
}

bool MergeCodeLines(const CodeLines& old, const GeneratedParts& generated, const CodeSource& source,
                    MergeStyle style, CodeLines& merged) {
  Merge merge(old, generated, source, style);
  if (!merge.changed()) return false;
  merged = merge.run();
  return true;
}

MergeOutcome MergeCodeFile(const MergeParameters& p, const CodeSource& source, CodeFileDialogs& dialogs) {
  CodeLines old;
  std::string bytes;
  if (!ReadCodeFile(p.Target, old, &bytes)) {
    dialogs.Message(CodeText(txt::ErrorTitle), CodeText(txt::CannotSaveCode) + p.Target);
    return MergeOutcome::Failed;
  }
  if (!IsUpdatableCodeFile(old)) {
    dialogs.Message(CodeText(txt::ErrorTitle), CodeText(txt::SelectedCodeFile) + "\n" + CodeText(txt::NotCompatible));
    return MergeOutcome::Incompatible;
  }
  const GeneratedParts generated = GenerateParts(source);
  Merge merge(old, generated, source, p.Style);
  if (!merge.changed()) {
    if (p.Interactive)
      dialogs.Message(CodeText(txt::Information),
                      CodeText(txt::NothingAddedRemoved) + "\r\r" + CodeText(txt::CodeNotAltered));
    return MergeOutcome::Unchanged;
  }
  if (p.Interactive &&
      !dialogs.Question(CodeText(txt::Information), CodeText(txt::OriginalCodeFile) + pb::GetFilePart(p.Target) +
                                                        CodeText(txt::WillBeSavedAs) + pb::GetFilePart(p.Target, 1) +
                                                        ".org\r\r" + CodeText(txt::WantToContinue)))
    return MergeOutcome::Refused;

  std::string merged = JoinCodeLines(merge.run());
  if (merged == bytes) return MergeOutcome::Done;
  CodeFileReplacement write;
  write.Target = p.Target;
  write.Bytes = std::move(merged);
  write.ScratchDirectory = p.ScratchDirectory;
  if (p.Backup) {
    write.BackupPath = BackupPathOf(p.Target, ".org");
    write.BackupBytes = bytes;
  }
  if (!ReplaceCodeFile(write)) {
    dialogs.Message(CodeText(txt::ErrorTitle), CodeText(txt::CannotSaveCode) + p.Target);
    return MergeOutcome::Failed;
  }
  if (p.Interactive && generated.Dropped > 0) {
    const std::string notice = LostCharacterNotice(source);
    if (!notice.empty()) dialogs.Message(CodeText(txt::Information), notice);
  }
  return MergeOutcome::Done;
}
