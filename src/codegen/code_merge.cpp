#include "codegen/code_merge.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "codegen/code_file_io.h"
#include "codegen/code_reader.h"
#include "model/names.h"
#include "model/text_slots.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

using ConstantSet = std::unordered_set<std::string>;

const std::string kPlusLine = "; " + std::string(71, '+');       // before the menu and window cases
const std::string kShortPlusLine = "; " + std::string(69, '+');  // before the gadget case
const std::string kShortDashLine = "; " + std::string(69, '-');  // between menu and toolbar chains
const std::string kLongDashLine = "; " + std::string(71, '-');   // after the size case

bool isSeparator(std::string_view line) {
  const std::string_view t = TrimSpace(line);
  return t == kPlusLine || t == kShortPlusLine || t == kShortDashLine || t == kLongDashLine;
}

// --- the enumeration ---------------------------------------------------------------

enum SectionId { WindowSection, MenuSection, ToolBarSection, GadgetSection, SectionCount };

struct Entry {
  std::string Constant;
  std::string Line;
};

// The constants of one section of an enumeration, in their order; looked
// up by ConstantKey (PureBasic ignores the case of constants).
struct Section {
  std::vector<Entry> Entries;
  ConstantSet Constants;
  bool contains(const std::string& c) const { return Constants.count(ConstantKey(c)) != 0; }
};

struct Range {
  std::size_t Begin = 0, End = 0;  // [Begin, End)
};

// The enumeration between its whole-line markers; empty without them.
Range enumerationOf(const CodeLines& lines) {
  std::size_t start = 0;
  while (start < lines.size() && !IsWholeLine(lines[start], markers::EnumerationStart)) ++start;
  std::size_t end = start;
  while (end < lines.size() && !IsWholeLine(lines[end], markers::EnumerationEnd)) ++end;
  if (end >= lines.size()) return {};
  return {start, end + 1};
}

// Each constant under the section head it follows (heads are whole lines).
// `skip` marks the user's lines (by offset from r.Begin), which name no object.
void readSections(const CodeLines& lines, Range r, const std::vector<char>& skip, Section (&out)[SectionCount]) {
  static const std::pair<std::string_view, int> heads[] = {{"; Windows", WindowSection},
                                                           {"; Window", WindowSection},
                                                           {"; Menue", MenuSection},
                                                           {"; ToolBar", ToolBarSection},
                                                           {"; Gadget", GadgetSection}};
  int current = SectionCount;
  for (std::size_t i = r.Begin; i < r.End; ++i) {
    if (!skip.empty() && skip[i - r.Begin]) continue;
    const std::string_view t = TrimSpace(lines[i]);
    if (!t.empty() && t.front() == ';') {
      current = SectionCount;
      for (const auto& [head, id] : heads)
        if (t == head) current = id;
      continue;
    }
    if (current == SectionCount) continue;
    if (auto c = EnumerationConstant(lines[i])) {
      Section& s = out[current];
      std::string constant(*c);
      if (s.Constants.insert(ConstantKey(constant)).second) s.Entries.push_back({constant, lines[i]});
    }
  }
}

// Whether two enumerations hold the same lines, each as often, in any
// order; case is ignored, so a rename that only changes case is no change.
// `skip` marks lines of `a` that are the user's.
bool sameLines(const CodeLines& a, Range ra, const std::vector<char>& skip, const CodeLines& b, Range rb) {
  std::vector<std::string_view> x, y;
  x.reserve(ra.End - ra.Begin), y.reserve(rb.End - rb.Begin);
  for (std::size_t i = ra.Begin; i < ra.End; ++i)
    if (skip.empty() || !skip[i - ra.Begin]) x.push_back(a[i]);
  for (std::size_t i = rb.Begin; i < rb.End; ++i) y.push_back(b[i]);
  if (x.size() != y.size()) return false;
  // Most often the lines are the same in the same order.
  if (std::equal(x.begin(), x.end(), y.begin(),
                 [](std::string_view p, std::string_view q) { return ConstantKey(p) == ConstantKey(q); }))
    return true;
  // Else compared as sorted lists of hashes of their keys first: a
  // difference is found without sorting the texts.
  auto hashes = [](const std::vector<std::string_view>& lines) {
    std::vector<std::size_t> h;
    h.reserve(lines.size());
    for (std::string_view l : lines) h.push_back(std::hash<std::string>{}(ConstantKey(l)));
    std::sort(h.begin(), h.end());
    return h;
  };
  if (hashes(x) != hashes(y)) return false;
  auto keys = [](const std::vector<std::string_view>& lines) {
    std::vector<std::string> k;
    k.reserve(lines.size());
    for (std::string_view l : lines) k.push_back(ConstantKey(l));
    std::sort(k.begin(), k.end());
    return k;
  };
  return keys(x) == keys(y);
}

// Whether two files are the same program as an update sees it: the same
// lines in the same order, empty lines left out, and the enumeration's
// lines in any order.
bool sameProgram(const CodeLines& a, const CodeLines& b) {
  const Range ea = enumerationOf(a), eb = enumerationOf(b);
  if ((ea.End == ea.Begin) != (eb.End == eb.Begin)) return false;
  if (ea.End != ea.Begin && !sameLines(a, ea, {}, b, eb)) return false;
  std::size_t i = 0, j = 0;
  auto skip = [](const CodeLines& l, std::size_t& k, Range e) {
    while (k < l.size() && (TrimSpace(l[k]).empty() || (k >= e.Begin && k < e.End))) ++k;
  };
  for (;;) {
    skip(a, i, ea), skip(b, j, eb);
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i] != b[j]) return false;
    ++i, ++j;
  }
}

// --- the inserted lines ------------------------------------------------------------

std::string withoutHash(const std::string& w) { return w.substr(std::min(w.find_first_not_of('#'), w.size())); }

// A head that names several constants, "If v = #A Or v = #B ; note",
// without the comparisons of `gone` (keys), so that it names no constant the
// program no longer declares. Only a plain Or of such comparisons is
// rewritten; the keyword, the indentation and a comment stay as written.
std::string withoutGoneConstants(const std::string& line, ChainKind kind, const ConstantSet& gone) {
  const std::string_view code = CodePart(line);
  const std::size_t codeBegin = static_cast<std::size_t>(code.data() - line.data());
  const std::size_t indent = line.size() - TrimLeftSpace(line).size();
  std::string_view rest = code;
  const std::size_t keyword = rest.find_first_of(" \t");
  if (keyword == std::string_view::npos) return line;
  const std::string_view head = rest.substr(0, keyword);
  rest = TrimLeftSpace(rest.substr(keyword));
  std::vector<std::string> kept;
  while (!rest.empty()) {
    std::size_t end = 0;
    // One term: "<variable> = <constant>", then " Or " or the end.
    const std::string probe = "If " + std::string(rest);
    const std::vector<std::string_view> constants = BranchConstants(probe, ChainVariable(kind));
    if (constants.empty()) return line;
    const std::string_view c = constants.front();
    // The constant's place in `rest`: the probe is "If " + rest.
    const std::size_t at = static_cast<std::size_t>(c.data() - probe.data()) - 3;
    end = at + c.size();
    std::string_view after = TrimLeftSpace(rest.substr(end));
    if (!gone.count(ConstantKey(c))) kept.push_back(std::string(rest.substr(0, end)));
    if (after.empty()) break;
    if (after.size() < 3 || !pb::EqualNoCase(std::string(after.substr(0, 2)), "or") ||
        (after[2] != ' ' && after[2] != '\t'))
      return line;  // not a plain Or: left as the user wrote it
    rest = TrimLeftSpace(after.substr(2));
  }
  if (kept.empty()) return line;
  std::string out = line.substr(0, indent) + std::string(head) + " ";
  for (std::size_t i = 0; i < kept.size(); ++i) out += (i ? " Or " : "") + kept[i];
  return out + line.substr(codeBegin + code.size());
}

// The call a size branch holds for its form.
std::string resizeCall(std::string_view constant) { return "Resize_" + withoutHash(std::string(constant)) + "()"; }

// "ElseIf ..." made the first head of its chain, the rest of the line kept.
std::string asFirstHead(std::string line) {
  const std::size_t k = line.size() - TrimLeftSpace(line).size();
  if (pb::EqualNoCase(line.substr(k, 6), "ElseIf")) line.erase(k, 4);  // keywords ignore case
  return line;
}

class Texts {
 public:
  explicit Texts(MergeStyle style) : tabs_(style == MergeStyle::Tabs) {}

  // One branch of a chain, as an ElseIf; the constant as the section line
  // gives it (gadgets keep its leading blanks).
  CodeLines branch(ChainKind kind, const std::string& x) const {
    switch (kind) {
      case ChainKind::Close: return {in3() + "ElseIf EventWindow = " + x, in4() + "CloseWindow(" + x + ")"};
      case ChainKind::Size: return {in3() + "ElseIf EventWindow = " + x, in4() + "Resize_" + withoutHash(x) + "()"};
      case ChainKind::Gadget: return {in3() + "ElseIf EventGadget =" + x};
      case ChainKind::Menu:
      case ChainKind::ToolBar: break;
    }
    return {in3() + "ElseIf EventMenu = " + x};
  }
  std::string breakLine() const { return in4() + "Break"; }
  std::string variableLine(std::string_view statement) const { return varIn() + std::string(statement); }
  std::string resizeLine(const std::string& constant) const { return in4() + resizeCall(constant); }
  std::string noBranch() const { return in3() + "If #False"; }

  // A whole chain: its comment, the branches (the first made an If), its end.
  CodeLines chain(ChainKind kind, const CodeLines& branches) const {
    CodeLines l;
    if (kind == ChainKind::Menu) l.push_back(partIn() + "; Menue");
    if (kind == ChainKind::ToolBar) l.push_back(partIn() + "; ToolBar");
    if (kind == ChainKind::Gadget) l.push_back(varIn() + "; Gadget");
    for (std::size_t i = 0; i < branches.size(); ++i) l.push_back(i == 0 ? asFirstHead(branches[i]) : branches[i]);
    l.push_back(in3() + std::string(ChainEndText(kind)));
    return l;
  }
  // A case of its own for a chain, with the separator the generator puts
  // before it (the size case has its separator after it).
  CodeLines newCase(ChainKind kind, const CodeLines& branches) const {
    CodeLines l;
    switch (kind) {
      case ChainKind::Menu:
      case ChainKind::ToolBar:
        l = {kPlusLine, caseIn() + "Case #PB_Event_Menu", varIn() + "EventMenu = EventMenu()"};
        break;
      case ChainKind::Gadget:
        l = {kShortPlusLine, caseIn() + "Case #PB_Event_Gadget", varIn() + "EventGadget = EventGadget()"};
        break;
      case ChainKind::Size:
        l = {sizeCaseIn() + "Case #PB_Event_SizeWindow", sizeVarIn() + "EventWindow = EventWindow()"};
        break;
      case ChainKind::Close:
        l = {caseIn() + "Case #PB_Event_CloseWindow", varIn() + "EventWindow = EventWindow()"};
        break;
    }
    const CodeLines c = chain(kind, branches);
    l.insert(l.end(), c.begin(), c.end());
    if (kind == ChainKind::Size) l.push_back(kLongDashLine);
    return l;
  }

 private:
  std::string in3() const { return tabs_ ? "\t\t\t" : "      "; }
  std::string in4() const { return tabs_ ? "\t\t\t\t" : "        "; }
  std::string caseIn() const { return tabs_ ? "\t" : "   "; }
  std::string varIn() const { return tabs_ ? "\t\t" : "     "; }
  std::string partIn() const { return tabs_ ? "\t\t" : "      "; }
  std::string sizeCaseIn() const { return tabs_ ? "\t\t" : "   "; }
  std::string sizeVarIn() const { return tabs_ ? "\t\t\t" : "     "; }
  bool tabs_;
};

// --- editing the event loop ---------------------------------------------------------

void insertAt(CodeLines& lines, std::size_t at, CodeLines add) {
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(add.begin()),
               std::make_move_iterator(add.end()));
}

void eraseRange(CodeLines& lines, std::size_t begin, std::size_t end) {
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin), lines.begin() + static_cast<std::ptrdiff_t>(end));
}

// The lines of a branch's body that the generator writes itself, at the
// branch's own level: CloseWindow and the generated Break, the Resize_ call.
bool isGeneratedBodyLine(const CodeLines& lines, const EventLoopMap& m, const LoopChain& chain, std::size_t k,
                         ChainKind kind, std::string_view constant, std::size_t generatedBreak) {
  const std::string_view t = TrimSpace(lines[k]);
  if (t.empty() || k == generatedBreak) return true;
  if (!IsOwnLevel(m, chain, k)) return false;
  if (kind == ChainKind::Close) return ConstantKey(t) == ConstantKey("CloseWindow(" + std::string(constant) + ")");
  if (kind == ChainKind::Size) return ConstantKey(t) == ConstantKey(resizeCall(constant));
  return false;
}

// The lines between a case line and the next case that the generator
// writes itself; a case holding nothing else can go.
bool isGeneratedCaseLine(std::string_view line) {
  const std::string_view t = TrimSpace(line);
  return t.empty() || isSeparator(t) || t == "EventMenu = EventMenu()" || t == "EventGadget = EventGadget()" ||
         t == "EventWindow = EventWindow()" || t == "; Menue" || t == "; ToolBar" || t == "; Gadget";
}

// The event loop as the merge edits it: every edit reads the loop anew, so
// each works on what the earlier ones left.
class LoopEditor {
 public:
  LoopEditor(CodeLines& lines, const Texts& texts, std::optional<EventLoopMap> read = std::nullopt)
      : lines_(lines), texts_(texts), map_(std::move(read)) {}

  // The loop as read after the last edit.
  const EventLoopMap& map() const {
    if (!map_) map_ = ReadEventLoop(lines_);
    return *map_;
  }

  // The constants that have a branch in the chain.
  ConstantSet heads(ChainKind kind) const {
    ConstantSet out;
    const EventLoopMap m = map();
    const LoopChain& c = m.chain(kind);
    if (!c.Found) return out;
    for (std::size_t h : c.Heads)
      for (std::string_view k : HeadConstants(lines_[h], kind)) out.insert(ConstantKey(k));
    return out;
  }

  // New branches go at the end of the chain, before a user's Else; a chain
  // that is missing is made where a new program has it.
  void addBranches(ChainKind kind, const CodeLines& branches) {
    if (branches.empty()) return;
    const EventLoopMap m = map();
    const LoopChain& c = m.chain(kind);
    if (c.Found) {
      // "If #False" stands for no branch at all (a project without forms).
      if (c.Heads.size() == 1 && BranchEnd(c, 0) == c.Heads[0] + 1 && IsWholeLine(lines_[c.Heads[0]], "If #False")) {
        eraseLines(c.Heads[0], c.Heads[0] + 1);
        CodeLines first = branches;
        first[0] = asFirstHead(first[0]);
        insertLines(c.Heads[0], std::move(first));
        return;
      }
      insertLines(c.Else != npos ? c.Else : c.EndIf, branches);
      return;
    }
    std::size_t at = newChainPlace(m, kind);
    if (at == npos) return;
    // A case put after the Select's Default would never run.
    if (!isCasePlace_ && m.Default != npos && at > m.Default) at = m.Default;
    if (kind == ChainKind::Close) breakRemoved_ = true;  // a new close chain ends the loop, as a new program's
    insertLines(at, isCasePlace_ ? texts_.chain(kind, branches) : texts_.newCase(kind, branches));
  }

  // Removes the branches of `gone`: each head with its body up to the next
  // head, Else or EndIf at its depth. User code they held is listed.
  void removeBranches(ChainKind kind, const ConstantSet& gone, std::vector<RemovedBranch>& removed) {
    if (gone.empty()) return;
    const EventLoopMap m = map();
    const LoopChain& c = m.chain(kind);
    if (!c.Found) return;
    std::vector<char> drop(lines_.size(), 0);
    std::size_t survivor = npos;
    bool any = false;
    for (std::size_t i = 0; i < c.Heads.size(); ++i) {
      // A branch goes only when every constant its head names is gone.
      const std::vector<std::string_view> constants = HeadConstants(lines_[c.Heads[i]], kind);
      const bool goes = !constants.empty() && std::all_of(constants.begin(), constants.end(), [&](std::string_view k) {
        return gone.count(ConstantKey(k)) != 0;
      });
      if (!goes) {
        if (survivor == npos) survivor = i;
        if (constants.size() > 1) lines_[c.Heads[i]] = withoutGoneConstants(lines_[c.Heads[i]], kind, gone);
        continue;
      }
      any = true;
      RemovedBranch r{std::string(constants.front()), 0};
      const std::size_t generatedBreak = kind == ChainKind::Close ? GeneratedBreak(lines_, m, c, i) : npos;
      if (generatedBreak != npos) breakRemoved_ = true;
      for (std::size_t k = c.Heads[i]; k < BranchEnd(c, i); ++k) {
        drop[k] = 1;
        if (k > c.Heads[i] && !isGeneratedBodyLine(lines_, m, c, k, kind, r.Constant, generatedBreak)) ++r.UserLines;
      }
      if (r.UserLines > 0) removed.push_back(std::move(r));
    }
    if (!any) return;
    if (survivor == npos && c.Else == npos && kind != ChainKind::Close) {
      removeChain(c);
      return;
    }
    if (survivor == npos) {
      // A chain must open with If: with only the user's Else left (or no
      // form left to close), a head that tests nothing stays.
      lines_[c.Heads[0]] = texts_.noBranch();
      drop[c.Heads[0]] = 0;
    } else if (survivor > 0) {
      lines_[c.Heads[survivor]] = asFirstHead(lines_[c.Heads[survivor]]);  // the new first branch
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (!drop[i]) {
        if (out != i) lines_[out] = std::move(lines_[i]);
        ++out;
      }
    lines_.resize(out);
    changed();
  }

  // The generated program ends when its first form closes: Break goes with
  // the first form's close branch when another form's branch holds it, or
  // went with a removed branch. A loop whose user took Break out stays so.
  // The generated Resize_ call leaves the size branches of `unsized` (the
  // branch goes too when nothing else is left in it), and comes into the
  // branches of `resized` that lack it.
  void editResizeCalls(const ConstantSet& unsized, const ConstantSet& resized, const Texts& texts) {
    if (unsized.empty() && resized.empty()) return;
    const EventLoopMap m = map();
    const LoopChain& c = m.chain(ChainKind::Size);
    if (!c.Found) return;
    std::vector<char> drop(lines_.size(), 0);
    std::vector<std::pair<std::size_t, std::string>> inserts;  // (before line, text), ascending
    std::size_t survivor = npos;
    bool emptied = false;
    for (std::size_t i = 0; i < c.Heads.size(); ++i) {
      const std::size_t head = c.Heads[i];
      const std::vector<std::string_view> k = HeadConstants(lines_[head], ChainKind::Size);
      const bool keep = [&] {
        if (k.size() != 1) return true;
        const std::string key = ConstantKey(k.front());
        const std::string call = ConstantKey(resizeCall(k.front()));
        std::size_t callAt = npos;
        bool other = false;
        for (std::size_t j = head + 1; j < BranchEnd(c, i); ++j) {
          if (TrimSpace(lines_[j]).empty()) continue;
          if (callAt == npos && IsOwnLevel(m, c, j) && ConstantKey(TrimSpace(lines_[j])) == call)
            callAt = j;
          else
            other = true;
        }
        if (resized.count(key) && callAt == npos)
          inserts.push_back({head + 1, texts.resizeLine(std::string(k.front()))});
        if (!unsized.count(key) || callAt == npos) return true;
        drop[callAt] = 1;
        if (other) return true;
        for (std::size_t j = head; j < BranchEnd(c, i); ++j) drop[j] = 1;
        emptied = true;
        return false;
      }();
      if (keep && survivor == npos) survivor = i;
    }
    if (emptied && survivor == npos && c.Else == npos) {
      removeChain(c);
      return;
    }
    if (emptied && survivor == npos) {
      lines_[c.Heads[0]] = texts.noBranch();
      drop[c.Heads[0]] = 0;
    } else if (emptied && survivor > 0 && drop[c.Heads[0]]) {
      lines_[c.Heads[survivor]] = asFirstHead(lines_[c.Heads[survivor]]);
    }
    CodeLines out;
    out.reserve(lines_.size() + inserts.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      while (next < inserts.size() && inserts[next].first == i) out.push_back(std::move(inserts[next++].second));
      if (!drop[i]) out.push_back(std::move(lines_[i]));
    }
    lines_ = std::move(out);
    changed();
  }

  // Only the generated Break counts (GeneratedBreak): a Break of the
  // user's, deeper in a branch, is never moved or removed.
  void keepBreakWithFirstForm(const std::string& firstForm) {
    const EventLoopMap m = map();
    const LoopChain& c = m.chain(ChainKind::Close);
    if (!c.Found || firstForm.empty()) return;
    const std::string firstKey = ConstantKey(firstForm);
    std::size_t first = npos, breakAt = npos;
    for (std::size_t i = 0; i < c.Heads.size(); ++i) {
      const std::vector<std::string_view> k = HeadConstants(lines_[c.Heads[i]], ChainKind::Close);
      const std::size_t own = GeneratedBreak(lines_, m, c, i);
      if (k.size() == 1 && ConstantKey(k.front()) == firstKey) {
        if (own != npos) return;
        if (first == npos) first = i;
      } else if (own != npos && breakAt == npos) {
        breakAt = own;
      }
    }
    if (first == npos || (breakAt == npos && !breakRemoved_)) return;
    std::size_t at = c.Heads[first] + 1;
    for (std::size_t j = at; j < BranchEnd(c, first); ++j)
      if (IsOwnLevel(m, c, j) && ConstantKey(TrimSpace(lines_[j])) == ConstantKey("CloseWindow(" + firstForm + ")"))
        at = j + 1;
    insertLines(at, {texts_.breakLine()});
    if (breakAt != npos) eraseLines(breakAt + (breakAt >= at ? 1 : 0), breakAt + (breakAt >= at ? 2 : 1));
  }

 private:
  // Where a missing chain goes: inside its case when the case is there
  // (isCasePlace_), or else where a new program has that case.
  std::size_t newChainPlace(const EventLoopMap& m, ChainKind kind) {
    isCasePlace_ = true;
    // In a case of the user's the chain goes after the line that reads the
    // event's variable, at the case's own level; a case that does not read
    // it gets the generated line first, or the chain would never run.
    auto afterVariableLine = [&](const LoopCase& c, std::string_view variableLine) {
      for (std::size_t i = c.Line + 1; i < c.End && i < lines_.size(); ++i)
        if (!m.Skipped[i] && m.Depth[i] == m.Depth[c.Line] && IsStatement(lines_[i], variableLine)) return i + 1;
      insertLines(c.Line + 1, {texts_.variableLine(variableLine)});
      return c.Line + 2;
    };
    const LoopChain& menu = m.chain(ChainKind::Menu);
    const LoopChain& toolBar = m.chain(ChainKind::ToolBar);
    switch (kind) {
      case ChainKind::Menu:
        if (toolBar.Found && toolBar.Case == m.MenuCase.Line && m.MenuCase.Line != npos) {
          // Before the toolbar chain, which then follows a dash line.
          const std::size_t at = toolBar.Comment != npos ? toolBar.Comment : toolBar.Heads.front();
          insertLines(at, {kShortDashLine});
          return at;
        }
        if (m.MenuCase.Line != npos) return afterVariableLine(m.MenuCase, "EventMenu = EventMenu()");
        break;
      case ChainKind::ToolBar:
        if (menu.Found && menu.Case == m.MenuCase.Line && m.MenuCase.Line != npos) {
          insertLines(menu.EndIf + 1, {kShortDashLine});
          return menu.EndIf + 2;
        }
        if (m.MenuCase.Line != npos) return afterVariableLine(m.MenuCase, "EventMenu = EventMenu()");
        break;
      case ChainKind::Gadget:
        if (m.GadgetCase.Line != npos) return afterVariableLine(m.GadgetCase, "EventGadget = EventGadget()");
        break;
      case ChainKind::Size:
        if (m.SizeCase.Line != npos) return afterVariableLine(m.SizeCase, "EventWindow = EventWindow()");
        break;
      case ChainKind::Close:
        if (m.CloseCase.Line != npos) return afterVariableLine(m.CloseCase, "EventWindow = EventWindow()");
        break;
    }
    isCasePlace_ = false;
    switch (kind) {
      case ChainKind::Menu:
      case ChainKind::ToolBar: return betweenCases(m, m.Select + 1);
      case ChainKind::Gadget: {
        std::size_t at = m.WindowComment;
        if (at == npos) return std::min({m.SizeCase.Line, m.CloseCase.Line, m.EndSelect});
        if (at > 0 && IsWholeLine(lines_[at - 1], kPlusLine)) --at;
        return betweenCases(m, at);
      }
      case ChainKind::Size:
        if (m.WindowComment != npos) return betweenCases(m, m.WindowComment + 1);
        return std::min(m.CloseCase.Line, m.EndSelect);
      case ChainKind::Close: return m.EndSelect;
    }
    return npos;
  }

  // `at` when only comments and empty lines stand between it and the next
  // case, so a case put there splits none; else that next case's line.
  std::size_t betweenCases(const EventLoopMap& m, std::size_t at) const {
    std::size_t next = m.EndSelect;
    for (std::size_t c : m.CaseLines)
      if (c >= at) {
        next = c;
        break;
      }
    for (std::size_t i = at; i < next; ++i) {
      const std::string_view t = TrimSpace(lines_[i]);
      if (!t.empty() && t.front() != ';') return next;
    }
    return at;
  }

  // A chain without branches goes with its comment (and the dash line of a
  // toolbar part); then its case, when nothing of the user's is left in it.
  void removeChain(const LoopChain& c) {
    std::size_t begin = c.Comment != npos ? c.Comment : c.Heads.front();
    if (begin > 0 && IsWholeLine(lines_[begin - 1], kShortDashLine)) --begin;
    std::size_t end = c.EndIf + 1;
    if (begin == (c.Comment != npos ? c.Comment : c.Heads.front()) && end < lines_.size() &&
        IsWholeLine(lines_[end], kShortDashLine))
      ++end;  // a menu part before a toolbar part takes its dash line along
    eraseLines(begin, end);
    removeEmptyCase(c.Case);
  }

  void removeEmptyCase(std::size_t caseLine) {
    if (caseLine == npos) return;
    const EventLoopMap m = map();
    std::size_t end = npos;
    for (const LoopCase* c : {&m.MenuCase, &m.GadgetCase, &m.SizeCase, &m.CloseCase})
      if (c->Line == caseLine) end = c->End;
    if (end == npos) return;
    // What belongs to the next case stays: its plus line and the window
    // comment before it.
    while (end > caseLine + 1 &&
           (IsWholeLine(lines_[end - 1], kPlusLine) || IsWholeLine(lines_[end - 1], kShortPlusLine) ||
            IsWholeLine(lines_[end - 1], "; Window") || TrimSpace(lines_[end - 1]).empty()))
      --end;
    for (std::size_t i = caseLine + 1; i < end; ++i)
      if (!isGeneratedCaseLine(lines_[i])) return;
    std::size_t begin = caseLine;
    if (begin > 0 && (IsWholeLine(lines_[begin - 1], kPlusLine) || IsWholeLine(lines_[begin - 1], kShortPlusLine)))
      --begin;
    eraseLines(begin, end);
  }

  void changed() { map_.reset(); }
  void insertLines(std::size_t at, CodeLines add) {
    insertAt(lines_, at, std::move(add));
    changed();
  }
  void eraseLines(std::size_t begin, std::size_t end) {
    eraseRange(lines_, begin, end);
    changed();
  }

  CodeLines& lines_;
  const Texts& texts_;
  bool isCasePlace_ = false;
  bool breakRemoved_ = false;  // a removed close branch held Break, or the close chain is new
  mutable std::optional<EventLoopMap> map_;
};

// --- the merge ---------------------------------------------------------------------

class Merge {
 public:
  // `loop` is the old file's loop, `read` that loop as read already.
  Merge(const CodeLines& old, const CodeFileLayout& layout, const GeneratedRegions& regions,
        const GeneratedParts& generated, const CodeSource& source, MergeStyle style, CodeLines loop, EventLoopMap read)
      : old_(old),
        layout_(layout),
        regions_(regions),
        gen_(generated),
        texts_(style),
        loop_(std::move(loop)),
        read_(std::move(read)) {
    const Range oldEnum = enumerationOf(old);
    const Range newEnum = enumerationOf(generated.Header);
    readSections(old, oldEnum, regions.UserEnumeration, old_sections_);
    readSections(generated.Header, newEnum, {}, new_sections_);
    collectBranchObjects(source.Project);
    // The forms the old file has a Resize_ procedure for.
    if (!layout.Empty)
      for (std::size_t i = layout.FirstEnd + 1; i < layout.SecondOpen; ++i) {
        const std::string_view t = TrimSpace(old[i]);
        constexpr std::string_view head = "Procedure Resize_";
        if (t.size() > head.size() + 2 && t.substr(0, head.size()) == head && t.substr(t.size() - 2) == "()")
          oldResize_.insert(ConstantKey("#" + std::string(t.substr(head.size(), t.size() - head.size() - 2))));
      }
  }

  CodeLines run(std::vector<RemovedBranch>& removed) {
    LoopEditor loop(loop_, texts_, std::move(read_));
    edit(loop, ChainKind::Close, forms_, old_sections_[WindowSection], new_sections_[WindowSection], removed);
    edit(loop, ChainKind::Menu, menuItems_, old_sections_[MenuSection], new_sections_[MenuSection], removed);
    edit(loop, ChainKind::ToolBar, toolBarButtons_, old_sections_[ToolBarSection], new_sections_[ToolBarSection],
         removed);
    edit(loop, ChainKind::Gadget, gadgets_, old_sections_[GadgetSection], new_sections_[GadgetSection], removed);
    editSize(loop, removed);
    loop.keepBreakWithFirstForm(firstForm_);

    CodeLines out;
    out.reserve(gen_.Header.size() + gen_.Procedures.size() + old_.size() + 16);
    out = HeaderKeepingUserLines(gen_, old_, layout_, regions_);
    AppendFirstBlock(out, old_, layout_, true);
    // Removing gadgets has always left one more empty line after the first
    // block; files written so are kept as they were.
    if (gadgetsRemoved_) out.emplace_back();
    out.insert(out.end(), gen_.Procedures.begin(), gen_.Procedures.end());
    AppendSecondBlock(out, old_, layout_, true, layout_.Empty ? 0 : layout_.SecondClose + 1);
    if (layout_.Empty) out.emplace_back();
    out.insert(out.end(), std::make_move_iterator(loop_.begin()), std::make_move_iterator(loop_.end()));
    return out;
  }

 private:
  // The constants each chain tests in a fresh program, in its order, with
  // the section line that names them.
  struct Wanted {
    std::vector<std::string> Constants;
    std::vector<std::string> Lines;  // as the new enumeration writes them
  };

  void collectBranchObjects(const ProjectView& p) {
    std::unordered_map<std::string, const std::string*> lineOf[SectionCount];
    for (int k = 0; k < SectionCount; ++k)
      for (const Entry& e : new_sections_[k].Entries) lineOf[k].emplace(e.Constant, &e.Line);
    auto add = [&](Wanted& w, std::string constant, int section, bool keepBlanks) {
      std::string line = constant;
      if (auto it = lineOf[section].find(constant); it != lineOf[section].end())
        line = keepBlanks ? *it->second : std::string(TrimSpace(*it->second));
      w.Constants.push_back(std::move(constant));
      w.Lines.push_back(std::move(line));
    };
    for (const DesignObject& r : p.Objects) {
      if (r.Kind == KindForm) {
        add(forms_, ToFileText("#" + r.Name, nullptr, gen_.Utf8), WindowSection, false);
        if (firstForm_.empty()) firstForm_ = forms_.Constants.back();
      }
      if (r.Kind == KindGadget) add(gadgets_, ToFileText("#" + r.Name, nullptr, gen_.Utf8), GadgetSection, true);
    }
    for (const BarEntry& e : p.Menus)
      if (IsMenuItemConstant(e)) {
        const std::string name = ToFileText(e.Name, nullptr, gen_.Utf8);
        if (auto c = EnumerationConstant(name)) add(menuItems_, std::string(*c), MenuSection, false);
      }
    for (const BarEntry& e : p.ToolBars)
      if (e.Kind == BarToolButton && !e.Name.empty())
        add(toolBarButtons_, ToFileText("#" + e.Name, nullptr, gen_.Utf8), ToolBarSection, false);
  }

  ConstantSet wantedSize() const {
    ConstantSet out;
    for (const std::string& c : forms_.Constants)
      if (IsResizeForm(gen_.ResizeForms, c)) out.insert(ConstantKey(c));
    return out;
  }

  // One chain brought up to date: a branch for every object of the project
  // that has none, and the branches of objects that left the enumeration
  // removed. Branches of the user's own constants stay.
  void edit(LoopEditor& loop, ChainKind kind, const Wanted& wanted, const Section& before, const Section& now,
            std::vector<RemovedBranch>& removed) {
    ConstantSet present = loop.heads(kind);
    if (kind == ChainKind::Menu || kind == ChainKind::ToolBar) {
      // Menu and toolbar items share one variable: an item with a branch
      // in either chain has its branch.
      const ConstantSet other = loop.heads(kind == ChainKind::Menu ? ChainKind::ToolBar : ChainKind::Menu);
      present.insert(other.begin(), other.end());
    }
    ConstantSet gone;
    for (const Entry& e : before.Entries)
      if (!now.contains(e.Constant)) gone.insert(ConstantKey(e.Constant));
    loop.removeBranches(kind, gone, removed);
    if (kind == ChainKind::Gadget && !gone.empty()) gadgetsRemoved_ = true;
    CodeLines branches;
    for (std::size_t i = 0; i < wanted.Constants.size(); ++i)
      if (present.insert(ConstantKey(wanted.Constants[i])).second)
        for (std::string& l : texts_.branch(kind, wanted.Lines[i])) branches.push_back(std::move(l));
    loop.addBranches(kind, branches);
  }

  // Size branches follow the forms: a removed form's branch goes (its
  // code is named); a form that lost its size gadget loses only the
  // generated Resize_ call, and its branch only when nothing else is in it;
  // a form that got one gets a branch, or the call in the branch it has.
  void editSize(LoopEditor& loop, std::vector<RemovedBranch>& removed) {
    const ConstantSet want = wantedSize();
    ConstantSet gone;
    for (const std::string& c : loop.heads(ChainKind::Size))
      if (old_sections_[WindowSection].contains(c) && !new_sections_[WindowSection].contains(c)) gone.insert(c);
    loop.removeBranches(ChainKind::Size, gone, removed);
    ConstantSet unsized, resized;
    for (const std::string& c : forms_.Constants) {
      const std::string key = ConstantKey(c);
      if (!want.count(key) && oldResize_.count(key)) unsized.insert(key);
      if (want.count(key) && !oldResize_.count(key)) resized.insert(key);
    }
    loop.editResizeCalls(unsized, resized, texts_);
    const ConstantSet present = loop.heads(ChainKind::Size);
    CodeLines branches;
    for (const std::string& c : forms_.Constants)
      if (want.count(ConstantKey(c)) && !present.count(ConstantKey(c)))
        for (std::string& l : texts_.branch(ChainKind::Size, c)) branches.push_back(std::move(l));
    loop.addBranches(ChainKind::Size, branches);
  }

  const CodeLines& old_;
  const CodeFileLayout& layout_;
  const GeneratedRegions& regions_;
  const GeneratedParts& gen_;
  Texts texts_;
  bool gadgetsRemoved_ = false;
  Section old_sections_[SectionCount], new_sections_[SectionCount];
  Wanted forms_, gadgets_, menuItems_, toolBarButtons_;
  std::string firstForm_;
  ConstantSet oldResize_;  // keys of the forms the old file has Resize_ procedures for
  CodeLines loop_;
  EventLoopMap read_;  // loop_ as read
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

MergeResult MergeCodeLines(const CodeLines& old, const GeneratedParts& generated, const CodeSource& source,
                           MergeStyle style) {
  MergeResult result;
  const CodeFileLayout layout = ReadCodeFileLayout(old);
  if (!layout.Sound) {
    result.Problem = layout.Problem;
    return result;
  }
  const std::size_t loopBegin = layout.Empty ? old.size() : layout.SecondClose + 1;
  CodeLines loop(old.begin() + static_cast<std::ptrdiff_t>(loopBegin), old.end());
  EventLoopMap read = ReadEventLoop(loop, loopBegin);
  if (!read.Sound) {
    result.Problem = read.Problem;
    return result;
  }
  const GeneratedRegions regions = ReadGeneratedRegions(old, layout, generated, true);
  if (!regions.Problem.empty()) {
    result.Problem = regions.Problem;
    return result;
  }
  result.Readable = true;
  Merge merge(old, layout, regions, generated, source, style, std::move(loop), std::move(read));
  CodeLines merged = merge.run(result.Removed);
  // Whatever the update would write counts, not only objects added or
  // removed: a caption changed in the designer reaches the file as it does
  // in the update that keeps the loop.
  result.Changed = !sameProgram(old, merged);
  if (result.Changed) {
    result.Lines = std::move(merged);
    result.Dropped = regions.Dropped;
  } else {
    result.Removed.clear();
  }
  return result;
}

std::string MergeBackupPath(const std::string& target, bool removesUserCode,
                            const std::function<bool(const std::string&)>& exists) {
  if (!removesUserCode) return BackupPathOf(target, ".org");
  for (int n = 1;; ++n) {
    const std::string path = BackupPathOf(target, "." + std::to_string(n) + ".org");
    if (!exists(path)) return path;
  }
}

std::string RemovedCodeNotice(const std::vector<RemovedBranch>& removed, const std::string& backup) {
  if (removed.empty()) return {};
  std::string notice = CodeText(txt::RemovedBranches);
  for (const RemovedBranch& r : removed)
    notice += "\n" + r.Constant + " " +
              CodeText(r.UserLines == 1 ? txt::OneUserLine : txt::UserLines, {std::to_string(r.UserLines)});
  notice += "\n" + CodeText(txt::CodeStillIn) + backup;
  return notice;
}

MergeOutcome MergeCodeFile(const MergeParameters& p, const CodeSource& source, CodeFileDialogs& dialogs) {
  CodeLines old;
  std::string bytes;
  CodeFileForm form;
  if (!ReadCodeFile(p.Target, old, &bytes, &form)) {
    dialogs.Message(CodeText(txt::ErrorTitle), CodeText(txt::CannotSaveCode) + p.Target);
    return MergeOutcome::Failed;
  }
  const GeneratedParts generated = GenerateParts(source, form.Utf8);
  MergeResult merge = MergeCodeLines(old, generated, source, p.Style);
  if (!merge.Readable) {
    dialogs.Message(CodeText(txt::ErrorTitle), IncompatibleNotice(merge.Problem));
    return MergeOutcome::Incompatible;
  }
  if (!merge.Changed) {
    if (p.Interactive)
      dialogs.Message(CodeText(txt::Information),
                      CodeText(txt::NothingAddedRemoved) + "\r\r" + CodeText(txt::CodeNotAltered));
    return MergeOutcome::Unchanged;
  }
  const std::string backup = p.Backup
                                 ? MergeBackupPath(p.Target, !merge.Removed.empty() || !merge.Dropped.empty(),
                                                   [](const std::string& path) { return pb::FileSize(path) != -1; })
                                 : std::string();
  if (p.Interactive &&
      !dialogs.Question(CodeText(txt::Information), CodeText(txt::OriginalCodeFile) + pb::GetFilePart(p.Target) +
                                                        CodeText(txt::WillBeSavedAs) + pb::GetFilePart(backup) +
                                                        "\r\r" + CodeText(txt::WantToContinue)))
    return MergeOutcome::Refused;

  std::string merged = JoinInForm(merge.Lines, form);
  if (merged == bytes) return MergeOutcome::Done;
  CodeFileReplacement write;
  write.Target = p.Target;
  write.Bytes = std::move(merged);
  write.ScratchDirectory = p.ScratchDirectory;
  if (p.Backup) {
    write.BackupPath = backup;
    write.BackupBytes = bytes;
  }
  if (!ReplaceCodeFile(write)) {
    dialogs.Message(CodeText(txt::ErrorTitle), CodeText(txt::CannotSaveCode) + p.Target);
    return MergeOutcome::Failed;
  }
  const std::string kept = write.BackupPath.empty() ? p.Target : write.BackupPath;
  if (p.Interactive && !merge.Removed.empty())
    dialogs.Message(CodeText(txt::Information), RemovedCodeNotice(merge.Removed, kept));
  if (p.Interactive && !merge.Dropped.empty())
    dialogs.Message(CodeText(txt::Information), DroppedLinesNotice(old, merge.Dropped, kept));
  if (p.Interactive && generated.Dropped > 0) {
    const std::string notice = LostCharacterNotice(source);
    if (!notice.empty()) dialogs.Message(CodeText(txt::Information), notice);
  }
  return MergeOutcome::Done;
}
