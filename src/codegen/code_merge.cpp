#include "codegen/code_merge.h"

#include <algorithm>
#include <cctype>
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
  std::string Key;  // ConstantKey(Constant)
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
      std::string key = ConstantKey(constant);
      if (s.Constants.insert(key).second) s.Entries.push_back({constant, lines[i], std::move(key)});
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
  if (std::equal(x.begin(), x.end(), y.begin(), EqualAsciiNoCase)) return true;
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
  // The lines in order first: a difference there is found without sorting.
  std::size_t i = 0, j = 0;
  auto skip = [](const CodeLines& l, std::size_t& k, Range e) {
    while (k < l.size() && (TrimSpace(l[k]).empty() || (k >= e.Begin && k < e.End))) ++k;
  };
  for (;;) {
    skip(a, i, ea), skip(b, j, eb);
    if (i == a.size() || j == b.size()) {
      if (i != a.size() || j != b.size()) return false;
      break;
    }
    if (a[i] != b[j]) return false;
    ++i, ++j;
  }
  return ea.End == ea.Begin || sameLines(a, ea, {}, b, eb);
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
    if (after.size() < 3 || !EqualAsciiNoCase(after.substr(0, 2), "or") || (after[2] != ' ' && after[2] != '\t'))
      return line;  // not a plain Or: left as the user wrote it
    rest = TrimLeftSpace(after.substr(2));
  }
  if (kept.empty()) return line;
  std::string out = line.substr(0, indent) + std::string(head) + " ";
  for (std::size_t i = 0; i < kept.size(); ++i) out += (i ? " Or " : "") + kept[i];
  return out + line.substr(codeBegin + code.size());
}

bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Each whole constant `from` ("#Name", any case) in the line's code made `to`.
std::string ReplaceConstant(const std::string& line, const std::string& from, const std::string& to) {
  const std::string_view code = CodePart(line);
  const std::size_t begin = static_cast<std::size_t>(code.data() - line.data()), end = begin + code.size();
  const std::string key = ConstantKey(from), lower = ConstantKey(line);
  std::string out;
  std::size_t copied = 0;
  for (std::size_t at = lower.find(key, begin); at != std::string::npos && at + key.size() <= end;
       at = lower.find(key, at + key.size())) {
    if (at + key.size() < line.size() && identChar(line[at + key.size()])) continue;
    out += line.substr(copied, at - copied) + to;
    copied = at + key.size();
  }
  return out + line.substr(copied);
}

// Where a "Case a, b" line's list of values ends (at a ":" statement or
// the comment).
std::size_t caseListEnd(const std::string& line) {
  const std::string_view code = CodePart(line);
  const std::size_t begin = static_cast<std::size_t>(code.data() - line.data());
  for (std::size_t i = 0; i < code.size(); ++i)
    if (code[i] == ':' && (i + 1 >= code.size() || code[i + 1] != ':') && (i == 0 || code[i - 1] != ':'))
      return begin + i;
  return begin + code.size();
}

// A Case line of the user's without the values of `gone`, the rest kept.
std::string withoutGoneCaseItems(const std::string& line, const ConstantSet& gone) {
  const std::vector<std::string_view> items = CaseItems(line);
  std::vector<std::string_view> kept;
  for (std::string_view item : items)
    if (!gone.count(ConstantKey(item))) kept.push_back(item);
  if (kept.size() == items.size() || kept.empty()) return line;
  std::string out = line.substr(0, line.size() - TrimLeftSpace(line).size()) + "Case ";
  for (std::size_t i = 0; i < kept.size(); ++i) out += (i ? ", " : "") + std::string(kept[i]);
  const std::size_t end = caseListEnd(line);
  std::string rest = line.substr(end);
  if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') out += ' ';
  return out + rest;
}

// Whether one of the line's statements is a Break (of any level).
bool HasBreak(std::string_view line) {
  std::string_view code = CodePart(line);
  while (true) {
    std::size_t colon = 0;
    while (colon < code.size() && !(code[colon] == ':' && (colon + 1 >= code.size() || code[colon + 1] != ':') &&
                                    (colon == 0 || code[colon - 1] != ':')))
      ++colon;
    const std::string_view statement = TrimSpace(code.substr(0, colon));
    if (statement.size() >= 5 && EqualAsciiNoCase(statement.substr(0, 5), "break") &&
        (statement.size() == 5 || !identChar(statement[5])))
      return true;
    if (colon >= code.size()) return false;
    code.remove_prefix(colon + 1);
  }
}

// Whether the compiler conditionals in lines [begin, end) open and close
// there: a branch that holds only a part of one cannot go without breaking it.
bool compilerBlocksClosed(const CodeLines& lines, std::size_t begin, std::size_t end) {
  int depth = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const std::string_view code = TrimLeftSpace(CodePart(lines[i]));
    std::size_t n = 0;
    while (n < code.size() && identChar(code[n])) ++n;
    const std::string word = ConstantKey(code.substr(0, n));
    if (!word.starts_with("compiler")) continue;
    if (word == "compilerif" || word == "compilerselect") ++depth;
    if (word == "compilerendif" || word == "compilerendselect") --depth;
    if (depth < 0 || (depth == 0 && (word == "compilerelse" || word == "compilerelseif" || word == "compilercase" ||
                                     word == "compilerdefault")))
      return false;
  }
  return depth == 0;
}

// The call a size branch holds for its form.
std::string resizeCall(std::string_view constant) { return "Resize_" + withoutHash(std::string(constant)) + "()"; }

// "ElseIf ..." made the first head of its chain, the rest of the line kept.
std::string asFirstHead(std::string line) {
  const std::size_t k = line.size() - TrimLeftSpace(line).size();
  if (EqualAsciiNoCase(std::string_view(line).substr(k, 6), "ElseIf")) line.erase(k, 4);  // keywords ignore case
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
  // (A head may go on over several lines; a Select of the user's in the
  // chain's place names its constants in its Case lines.)
  ConstantSet heads(ChainKind kind) const {
    ConstantSet out;
    const EventLoopMap& m = map();
    const LoopChain& c = m.chain(kind);
    for (std::size_t i = 0; c.Found && i < c.Heads.size(); ++i) {
      const std::size_t end = headEnd(c, i);
      if (end == c.Heads[i] + 1) {  // most heads are one line: read in place
        for (std::string_view k : HeadConstants(lines_[c.Heads[i]], kind)) out.insert(ConstantKey(k));
        continue;
      }
      const std::string text = HeadText(lines_, c.Heads[i], end);
      for (std::string_view k : HeadConstants(text, kind)) out.insert(ConstantKey(k));
    }
    for (std::size_t line : FindUserSelect(lines_, m, kind).Cases)
      for (std::string_view item : CaseItems(lines_[line]))
        if (!item.empty() && item.front() == '#') out.insert(ConstantKey(item));
    return out;
  }

  // The head of branch i as one line, and where its lines end.
  std::size_t headEnd(const LoopChain& c, std::size_t i) const { return HeadEnd(lines_, c.Heads[i], BranchEnd(c, i)); }
  std::string headText(const LoopChain& c, std::size_t i) const { return HeadText(lines_, c.Heads[i], headEnd(c, i)); }

  // Whether a Select of the user's stands in the chain's place.
  bool hasUserSelect(ChainKind kind) const { return FindUserSelect(lines_, map(), kind).Line != npos; }

  // Each whole `from` constant in the chain's heads and the user's Case
  // lines becomes `to`: a renamed object keeps its branch.
  // The generated lines of the branch go with it: CloseWindow and the
  // Resize_ call name the new constant.
  void rename(ChainKind kind, const std::string& from, const std::string& to) {
    const EventLoopMap& m = map();
    const LoopChain& c = m.chain(kind);
    std::vector<std::size_t> at;
    std::vector<std::pair<std::size_t, std::string>> calls;
    for (std::size_t i = 0; c.Found && i < c.Heads.size(); ++i) {
      const std::size_t end = headEnd(c, i);
      const std::string text = headText(c, i);
      bool names = false;
      for (std::string_view k : HeadConstants(text, kind)) names = names || ConstantKey(k) == ConstantKey(from);
      if (!names) continue;
      for (std::size_t k = c.Heads[i]; k < end; ++k) at.push_back(k);
      for (std::size_t k = end; k < BranchEnd(c, i); ++k) {
        if (!IsOwnLevel(m, c, k)) continue;
        const std::string key = ConstantKey(TrimSpace(lines_[k]));
        const std::string indent = lines_[k].substr(0, lines_[k].size() - TrimLeftSpace(lines_[k]).size());
        if (key == ConstantKey("CloseWindow(" + from + ")")) calls.push_back({k, indent + "CloseWindow(" + to + ")"});
        if (key == ConstantKey(resizeCall(from))) calls.push_back({k, indent + resizeCall(to)});
      }
    }
    for (std::size_t line : FindUserSelect(lines_, m, kind).Cases) at.push_back(line);
    for (std::size_t k : at) lines_[k] = ReplaceConstant(lines_[k], from, to);
    for (auto& [k, line] : calls) lines_[k] = std::move(line);
    changed();
  }

  // When nothing in the close case ends the loop any more (the branch that
  // held the user's Break went, or the forms came back after "If #False"),
  // the first form's branch gets the generated Break after its CloseWindow.
  void ensureCloseEnds(const std::string& firstForm) {
    const EventLoopMap& m = map();
    const LoopChain& c = m.chain(ChainKind::Close);
    if (!c.Found || firstForm.empty() || m.CloseCase.Line == npos) return;
    for (std::size_t k = m.CloseCase.Line + 1; k < m.CloseCase.End && k < lines_.size(); ++k)
      if (!m.Skipped[k] && HasBreak(lines_[k])) return;
    for (std::size_t i = 0; i < c.Heads.size(); ++i) {
      const std::string text = headText(c, i);
      const std::vector<std::string_view> k = HeadConstants(text, ChainKind::Close);
      if (k.size() != 1 || ConstantKey(k.front()) != ConstantKey(firstForm)) continue;
      std::size_t at = headEnd(c, i);
      for (std::size_t j = at; j < BranchEnd(c, i); ++j)
        if (IsOwnLevel(m, c, j) && ConstantKey(TrimSpace(lines_[j])) == ConstantKey("CloseWindow(" + firstForm + ")"))
          at = j + 1;
      insertLines(at, {texts_.breakLine()});
      return;
    }
  }

  // Constants of `gone` taken out of the user's Case lines that name others
  // too (the merge refused the file before when a Case names only such).
  void removeFromUserCases(ChainKind kind, const ConstantSet& gone) {
    if (gone.empty()) return;
    bool any = false;
    for (std::size_t line : FindUserSelect(lines_, map(), kind).Cases) {
      std::string kept = withoutGoneCaseItems(lines_[line], gone);
      if (kept != lines_[line]) lines_[line] = std::move(kept), any = true;
    }
    if (any) changed();
  }

  // New branches go at the end of the chain, before a user's Else; a chain
  // that is missing is made where a new program has it.
  void addBranches(ChainKind kind, const CodeLines& branches) {
    if (branches.empty()) return;
    const EventLoopMap m = map();
    const LoopChain& c = m.chain(kind);
    // Where the user handles the events in a Select of their own, a chain
    // put before it would take them (a question before quitting skipped).
    if (!c.Found && hasUserSelect(kind)) return;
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
  // With `countOnly` the branches that would go are listed, nothing edited.
  void removeBranches(ChainKind kind, const ConstantSet& gone, std::vector<RemovedBranch>& removed,
                      bool countOnly = false) {
    if (gone.empty()) return;
    // The chain copied: removing it below reads the loop anew; the map is
    // read only before the lines change.
    const EventLoopMap& m = map();
    const LoopChain c = m.chain(kind);
    if (!c.Found) return;
    std::vector<char> drop(lines_.size(), 0);
    std::size_t survivor = npos;
    bool any = false;
    bool rewritten = false;
    for (std::size_t i = 0; i < c.Heads.size(); ++i) {
      // A branch goes only when every constant its head names is gone.
      const std::size_t head = c.Heads[i], end = headEnd(c, i);
      std::string joined;  // a head over several lines, as one
      std::string_view text = lines_[head];
      if (end > head + 1) text = joined = HeadText(lines_, head, end);
      const std::vector<std::string_view> constants = HeadConstants(text, kind);
      const bool goes = !constants.empty() && std::all_of(constants.begin(), constants.end(), [&](std::string_view k) {
        return gone.count(ConstantKey(k)) != 0;
      });
      if (!goes) {
        if (survivor == npos) survivor = i;
        const bool names = std::any_of(constants.begin(), constants.end(),
                                       [&](std::string_view k) { return gone.count(ConstantKey(k)) != 0; });
        if (names && !countOnly) {
          // The head loses its gone comparisons; a head over several lines
          // becomes one line (with the comment of its last).
          std::string whole(text);
          if (end > head + 1) {
            const std::string& last = lines_[end - 1];
            const std::string_view code = CodePart(last);
            const std::size_t after = static_cast<std::size_t>(code.data() - last.data()) + code.size();
            whole += std::string(last.substr(after));
          }
          lines_[head] = withoutGoneConstants(whole, kind, gone);
          for (std::size_t k = head + 1; k < end; ++k) drop[k] = 1;
          rewritten = true;
        }
        continue;
      }
      any = true;
      RemovedBranch r{std::string(constants.front()), 0};
      const std::size_t generatedBreak = kind == ChainKind::Close ? GeneratedBreak(lines_, m, c, i) : npos;
      if (generatedBreak != npos) breakRemoved_ = true;
      // Code after the head on its line is code of the user's too.
      if (HeadCarriesCode(lines_, head, end, kind)) ++r.UserLines;
      for (std::size_t k = head; k < BranchEnd(c, i); ++k) {
        drop[k] = 1;
        if (k >= end && !isGeneratedBodyLine(lines_, m, c, k, kind, r.Constant, generatedBreak)) ++r.UserLines;
      }
      if (r.UserLines > 0) removed.push_back(std::move(r));
    }
    if (countOnly) return;
    if (!any && rewritten) {
      eraseDropped(drop);
      return;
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
    eraseDropped(drop);
  }

  // The lines marked in `drop` go, in one pass; the loop is read again.
  void eraseDropped(const std::vector<char>& drop) {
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
    const EventLoopMap& m = map();  // not read after the insertion below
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
        const GeneratedParts& generated, const CodeSource& source, MergeStyle style, CodeLines loop, EventLoopMap read,
        std::size_t loopBegin)
      : old_(old),
        layout_(layout),
        regions_(regions),
        gen_(generated),
        texts_(style),
        loop_(std::move(loop)),
        read_(std::move(read)),
        loopBegin_(loopBegin) {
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
    readCloseCase();
    findGone();
    findRenames();
    refuseWhatCannotGo();
  }

  // Why the file cannot be updated (a line of the user's would still name
  // what the update removes); empty when it can.
  const std::string& problem() const { return problem_; }

  CodeLines run(std::vector<RemovedBranch>& removed) {
    LoopEditor loop(loop_, texts_, std::move(read_));
    for (const Rename& r : renames_) {
      loop.rename(r.Kind, r.From, r.To);
      if (r.Kind == ChainKind::Close) loop.rename(ChainKind::Size, r.From, r.To);
    }
    edit(loop, ChainKind::Close, forms_, removed);
    edit(loop, ChainKind::Menu, menuItems_, removed);
    edit(loop, ChainKind::ToolBar, toolBarButtons_, removed);
    edit(loop, ChainKind::Gadget, gadgets_, removed);
    editSize(loop, removed);
    loop.keepBreakWithFirstForm(firstForm_);
    // The program still ends when its first form closes, unless the user
    // had made the loop end otherwise.
    if (closeHadBreak_ || !closeHadForms_) loop.ensureCloseEnds(firstForm_);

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
  void edit(LoopEditor& loop, ChainKind kind, const Wanted& wanted, std::vector<RemovedBranch>& removed) {
    // The heads as read at the start, while no rename changed them (an
    // edit of one chain leaves the others' heads as they were).
    auto headsOf = [&](ChainKind k) { return renames_.empty() ? headsOf_[static_cast<int>(k)] : loop.heads(k); };
    ConstantSet present = headsOf(kind);
    if (kind == ChainKind::Menu || kind == ChainKind::ToolBar) {
      // Menu and toolbar items share one variable: an item with a branch
      // in either chain has its branch.
      const ConstantSet other = headsOf(kind == ChainKind::Menu ? ChainKind::ToolBar : ChainKind::Menu);
      present.insert(other.begin(), other.end());
    }
    const ConstantSet& gone = gone_[static_cast<int>(kind)];
    loop.removeBranches(kind, gone, removed);
    loop.removeFromUserCases(kind, gone);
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
    loop.removeBranches(ChainKind::Size, gone_[static_cast<int>(ChainKind::Size)], removed);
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

  // --- what goes, what is renamed, what cannot go ---------------------------------

  // Whether the old close case ends the loop with a Break of any kind, and
  // whether its chain names forms (not only "If #False", or nothing).
  void readCloseCase() {
    const LoopCase& c = read_.CloseCase;
    if (c.Line == npos) return;
    for (std::size_t i = c.Line + 1; i < c.End && i < loop_.size(); ++i)
      if (!read_.Skipped[i] && HasBreak(loop_[i])) closeHadBreak_ = true;
    const LoopChain& chain = read_.chain(ChainKind::Close);
    for (std::size_t h : chain.Heads)
      if (!HeadConstants(loop_[h], ChainKind::Close).empty()) closeHadForms_ = true;
    if (FindUserSelect(loop_, read_, ChainKind::Close).Line != npos) closeHadForms_ = true;
  }

  ConstantSet& goneOf(ChainKind kind) { return gone_[static_cast<int>(kind)]; }

  // The constants whose branches go: those the enumeration lost, and those
  // a head names that nothing declares any more (the enumeration was
  // updated without the loop, say); not when the file includes others,
  // which may declare them.
  void findGone() {
    const std::pair<ChainKind, SectionId> sections[] = {{ChainKind::Close, WindowSection},
                                                        {ChainKind::Menu, MenuSection},
                                                        {ChainKind::ToolBar, ToolBarSection},
                                                        {ChainKind::Gadget, GadgetSection}};
    // Gone from the enumeration, whatever section held it (a section head
    // the user changed leaves its constants under the one before).
    ConstantSet gone;
    for (const auto& [kind, section] : sections)
      for (const Entry& e : old_sections_[section].Entries) {
        bool kept = new_sections_[section].Constants.count(e.Key) != 0;  // most stay in their section
        for (const Section& now : new_sections_) kept = kept || now.Constants.count(e.Key);
        if (kept) continue;
        gone.insert(e.Key);
        if (section == GadgetSection) gadgetsRemoved_ = true;
      }
    // A constant of the old enumeration outside its sections (their heads
    // gone) goes as well when the update does not write it again: nothing
    // else can declare it, or the old program would have declared it twice.
    const Range oldEnum = enumerationOf(old_);
    const std::vector<char>& user = regions_.UserEnumeration;
    auto usersLine = [&](std::size_t i) { return i - oldEnum.Begin < user.size() && user[i - oldEnum.Begin]; };
    ConstantSet declaredByUser;
    for (std::size_t i = oldEnum.Begin; i < oldEnum.End; ++i)
      if (usersLine(i))
        if (auto c = EnumerationConstant(old_[i])) declaredByUser.insert(ConstantKey(*c));
    for (std::size_t i = oldEnum.Begin; i < oldEnum.End; ++i) {
      if (usersLine(i)) continue;
      const auto c = EnumerationConstant(old_[i]);
      if (!c) continue;
      std::string key = ConstantKey(*c);
      bool kept = declaredByUser.count(key) != 0;
      for (const Section& now : new_sections_) kept = kept || now.Constants.count(key);
      if (!kept) gone.insert(std::move(key));
    }
    const ConstantSet undeclared = undeclaredHeads();
    gone.insert(undeclared.begin(), undeclared.end());
    // A branch goes from any chain that names it (menu items and toolbar
    // buttons share one variable, and a head may join both); each chain
    // keeps those its heads name, so that a chain without any is not read.
    for (int k = 0; k < kChainKinds; ++k)
      for (const std::string& c : gone)
        if (headsOf_[k].count(c)) gone_[k].insert(c);
  }

  ConstantSet undeclaredHeads() {
    ConstantSet out;
    {
      const LoopEditor probe(loop_, texts_, read_);  // reads only
      for (int k = 0; k < kChainKinds; ++k) headsOf_[k] = probe.heads(static_cast<ChainKind>(k));
    }
    // Only heads the new enumeration's sections lack and that are not gone
    // from them already need a look at everything else the file declares.
    static constexpr SectionId kSectionOf[kChainKinds] = {MenuSection, ToolBarSection, GadgetSection, WindowSection,
                                                          WindowSection};
    // A head may compare with a variable (a gadget made at run time, say):
    // only a constant can be undeclared, and every constant carries its "#"
    // (as the enumeration's lines are read).
    auto constant = [](const std::string& key) { return key.find('#') != std::string::npos; };
    bool any = false;
    for (int k = 0; k < kChainKinds && !any; ++k)
      for (const std::string& c : headsOf_[k]) {
        if (!constant(c)) continue;
        bool known = new_sections_[kSectionOf[k]].Constants.count(c) != 0;  // the chain's own first
        for (const Section& section : new_sections_) known = known || section.Constants.count(c);
        for (const Section& section : old_sections_) known = known || section.Constants.count(c);
        if (!known) {
          any = true;
          break;
        }
      }
    if (!any) return out;
    ConstantSet declared;
    const Range newEnum = enumerationOf(gen_.Header);
    for (std::size_t i = newEnum.Begin; i < newEnum.End; ++i)
      if (auto c = EnumerationConstant(gen_.Header[i])) declared.insert(ConstantKey(*c));
    bool includes = false;
    auto startsWith = [](std::string_view code, std::string_view word) {
      return code.size() >= word.size() && EqualAsciiNoCase(code.substr(0, word.size()), word) &&
             (code.size() == word.size() || !identChar(code[word.size()]));
    };
    // A constant is declared by "#Name = value", or by "#Name" alone inside
    // an Enumeration; "#Name" alone elsewhere declares nothing.
    bool inEnumeration = false;
    auto userLine = [&](const std::string& line) {
      const std::string_view code = CodePart(line);
      if (startsWith(code, "Enumeration") || startsWith(code, "EnumerationBinary")) inEnumeration = true;
      if (startsWith(code, "EndEnumeration")) inEnumeration = false;
      if (!code.empty() && code.front() == '#') {
        std::size_t n = 1;
        while (n < code.size() && identChar(code[n])) ++n;
        const std::string_view rest = TrimSpace(code.substr(n));
        if (inEnumeration || (!rest.empty() && rest.front() == '=')) declared.insert(ConstantKey(code.substr(0, n)));
      }
      for (std::string_view word : {"XIncludeFile", "IncludeFile", "IncludePath"})
        if (code.size() > word.size() && startsWith(code, word)) includes = true;
    };
    if (!layout_.Empty) {
      for (std::size_t i = 0; i < layout_.HeadBegin; ++i) userLine(old_[i]);
      for (std::size_t i = layout_.FirstBegin; i < layout_.FirstEnd; ++i) userLine(old_[i]);
      for (std::size_t i = layout_.SecondOpen + 1; i <= layout_.SecondClose && i < old_.size(); ++i) userLine(old_[i]);
      inEnumeration = true;
      for (std::size_t i = layout_.EnumerationBegin; i < layout_.EnumerationEnd; ++i)
        if (regions_.UserEnumeration[i - layout_.EnumerationBegin]) userLine(old_[i]);
      inEnumeration = false;
    }
    for (const std::string& line : loop_) userLine(line);
    if (includes) return out;
    for (int k = 0; k < kChainKinds; ++k)
      for (const std::string& c : headsOf_[k])
        if (constant(c) && !declared.count(c) && !isOwnConstantOfPureBasic(c)) out.insert(c);
    return out;
  }

  static bool isOwnConstantOfPureBasic(const std::string& key) {
    return key.starts_with("#pb_") || key.starts_with("#gtk_") || key.starts_with("#gdk_");
  }

  // The line that makes an object (its constant the first argument of a
  // call), in the old file's procedures or the new ones; both indexed once.
  // The creation lines of `constants` (keys), in the old file's procedures
  // or the new ones: the first line that passes the constant first to a call.
  std::unordered_map<std::string, std::string> creationLines(const ConstantSet& constants, bool fresh) const {
    std::unordered_map<std::string, std::string> out;
    std::string key;
    auto take = [&](const std::string& line) {
      const std::size_t open = line.find("(#");
      if (open == std::string::npos) return;
      std::size_t end = open + 2;
      while (end < line.size() && identChar(line[end])) ++end;
      if (end >= line.size() || (line[end] != ',' && line[end] != ')')) return;
      key.assign(line, open + 1, end - open - 1);
      for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (constants.count(key)) out.try_emplace(key, TrimSpace(line));
    };
    if (fresh)
      for (const std::string& line : gen_.Procedures) take(line);
    else if (!layout_.Empty)
      for (std::size_t i = layout_.ProceduresBegin; i < layout_.ProceduresEnd; ++i) take(old_[i]);
    return out;
  }

  // A rename in the designer is a removal and an addition: when exactly one
  // removed object's branch holds code of the user's and one added object
  // of its kind is made by the same line but for its name, the branch is
  // the added object's (its head renamed). In doubt, the branch goes.
  void findRenames() {
    const std::pair<ChainKind, const Wanted*> kinds[] = {{ChainKind::Close, &forms_},
                                                         {ChainKind::Menu, &menuItems_},
                                                         {ChainKind::ToolBar, &toolBarButtons_},
                                                         {ChainKind::Gadget, &gadgets_}};
    for (const auto& [kind, wanted] : kinds) {
      const ConstantSet& gone = goneOf(kind);
      if (gone.empty()) continue;
      ConstantSet own;  // only this chain's constants (menu and toolbar share theirs)
      for (const std::string& c : gone)
        if (headsOf_[static_cast<int>(kind)].count(c)) own.insert(c);
      // One object of the kind gone: with several, which was renamed is
      // in doubt, and their branches go as any removed branch.
      if (own.size() != 1) continue;
      std::vector<std::string> added;
      for (const std::string& c : wanted->Constants)
        if (!headsOf_[static_cast<int>(kind)].count(ConstantKey(c))) added.push_back(c);
      if (added.empty()) continue;
      // Its branch holds code of the user's (else nothing is to keep).
      LoopEditor trial(loop_, texts_, read_);
      std::vector<RemovedBranch> held;
      trial.removeBranches(kind, own, held, true);
      if (held.empty()) {
        // A Select of the user's in the chain's place: its Case names it.
        for (std::size_t line : FindUserSelect(loop_, read_, kind).Cases)
          for (std::string_view item : CaseItems(loop_[line]))
            if (own.count(ConstantKey(item))) held.push_back({std::string(item), 1});
      }
      if (held.size() != 1) continue;
      const std::string from = held.front().Constant;
      // And exactly one added object is made by the same line but for its name.
      const std::string placeholder = "#\x01";
      ConstantSet addedKeys;
      for (const std::string& c : added) addedKeys.insert(ConstantKey(c));
      const auto newLines = creationLines(addedKeys, true);
      const auto oldLines = creationLines({ConstantKey(from)}, false);
      auto before = oldLines.find(ConstantKey(from));
      if (before == oldLines.end()) continue;
      const std::string shape = ReplaceConstant(before->second, from, placeholder);
      std::string to;
      int matches = 0;
      for (const std::string& c : added)
        if (auto line = newLines.find(ConstantKey(c));
            line != newLines.end() && ReplaceConstant(line->second, c, placeholder) == shape)
          to = c, ++matches;
      if (matches != 1) continue;
      renames_.push_back({kind, from, to});
      for (int k = 0; k < kChainKinds; ++k) gone_[k].erase(ConstantKey(from));
      headsOf_[static_cast<int>(kind)].insert(ConstantKey(to));
    }
  }

  // A head or a Case line of the user's that would still name a constant
  // the update removes, and a Resize_ call that is not the generated one
  // for a form that loses its procedure: the file is refused, the line
  // named, rather than left naming what is gone.
  void refuseWhatCannotGo() {
    const EventLoopMap& m = read_;
    for (const std::string& line : loop_) {
      const std::string_view t = TrimLeftSpace(line);
      if (t.size() >= 8 && EqualAsciiNoCase(t.substr(0, 8), "compiler")) compilerLines_ = true;
    }
    auto refuse = [&](std::size_t i, int slot, const std::string& what) {
      if (problem_.empty()) problem_ = CodeText(slot, {std::to_string(loopBegin_ + i + 1), TrimSpace(loop_[i]), what});
    };
    auto renamedAway = [&](std::string_view c) {
      for (const Rename& r : renames_)
        if (ConstantKey(r.From) == ConstantKey(c)) return true;
      return false;
    };
    for (int k = 0; k < kChainKinds && problem_.empty(); ++k) {
      const ChainKind kind = static_cast<ChainKind>(k);
      const ConstantSet& gone = gone_[k];
      const LoopChain& c = m.chain(kind);
      for (std::size_t i = 0; c.Found && !gone.empty() && i < c.Heads.size(); ++i) {
        const std::size_t end = HeadEnd(loop_, c.Heads[i], BranchEnd(c, i));
        // One constant is gone or not: only heads naming several matter,
        // unless a compiler conditional may be cut. Each value a head names
        // follows its own "=" (a variable it compares with has no "#").
        if (!compilerLines_ && end == c.Heads[i] + 1 &&
            std::count(loop_[c.Heads[i]].begin(), loop_[c.Heads[i]].end(), '=') < 2)
          continue;
        const std::string text = HeadText(loop_, c.Heads[i], end);
        const std::vector<std::string_view> constants = HeadConstants(text, kind);
        std::string first;
        std::size_t goneCount = 0;
        for (std::string_view x : constants)
          if (gone.count(ConstantKey(x)) && !renamedAway(x))
            ++goneCount, first = first.empty() ? std::string(x) : first;
        if (goneCount == 0) continue;
        if (goneCount == constants.size()) {
          // The branch goes whole: it must not take a part of a compiler
          // conditional with it.
          if (!compilerBlocksClosed(loop_, c.Heads[i], BranchEnd(c, i))) refuse(c.Heads[i], txt::StillNamesGone, first);
          continue;
        }
        if (withoutGoneConstants(text, kind, gone) == text) refuse(c.Heads[i], txt::StillNamesGone, first);
      }
      for (std::size_t line : FindUserSelect(loop_, m, kind).Cases) {
        const std::vector<std::string_view> items = CaseItems(loop_[line]);
        std::size_t goneCount = 0;
        bool plain = true;
        std::string first;
        for (std::string_view x : items) {
          plain = plain && !x.empty() && x.front() == '#';
          if (gone.count(ConstantKey(x)) && !renamedAway(x))
            ++goneCount, first = first.empty() ? std::string(x) : first;
        }
        if (goneCount > 0 && (goneCount == items.size() || !plain)) refuse(line, txt::StillNamesGone, first);
      }
    }
    // Forms that lose their Resize_ procedure: one pass over the loop.
    const ConstantSet want = wantedSize();
    ConstantSet lost;
    for (const std::string& form : oldResize_)
      if (!want.count(form)) lost.insert("resize_" + form.substr(1));
    const LoopChain& size = m.chain(ChainKind::Size);
    for (std::size_t i = 0; i < loop_.size() && !lost.empty() && problem_.empty(); ++i) {
      const std::string lower = ConstantKey(CodePart(loop_[i]));
      for (std::size_t at = lower.find("resize_"); at != std::string::npos; at = lower.find("resize_", at + 1)) {
        if (at > 0 && identChar(lower[at - 1])) continue;
        std::size_t end = at;
        while (end < lower.size() && identChar(lower[end])) ++end;
        if (!lost.count(lower.substr(at, end - at))) continue;
        const bool generated = lower == lower.substr(at, end - at) + "()" && size.Found && !m.Skipped[i] &&
                               i > size.Heads.front() && i < size.EndIf && IsOwnLevel(m, size, i);
        if (!generated) refuse(i, txt::ResizeCallNotAlone, std::string(CodePart(loop_[i]).substr(at, end - at)) + "()");
        break;
      }
    }
  }

  struct Rename {
    ChainKind Kind;
    std::string From, To;
  };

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
  EventLoopMap read_;                 // loop_ as read
  std::size_t loopBegin_ = 0;         // where the loop starts in the old file
  ConstantSet gone_[kChainKinds];     // per chain, the constants whose branches go
  ConstantSet headsOf_[kChainKinds];  // per chain, the constants the old loop has branches for
  std::vector<Rename> renames_;
  bool closeHadBreak_ = false, closeHadForms_ = false;
  bool compilerLines_ = false;  // the loop holds compiler conditionals
  std::string problem_;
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
  Merge merge(old, layout, regions, generated, source, style, std::move(loop), std::move(read), loopBegin);
  if (!merge.problem().empty()) {
    result.Readable = false;
    result.Problem = merge.problem();
    return result;
  }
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
