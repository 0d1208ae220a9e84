#include "codegen/code_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>

#include "codegen/code_dialogs.h"
#include "model/text_slots.h"
#include "platform/text.h"

namespace {

// --- statements --------------------------------------------------------------------

// The block words of PureBasic, lower-cased, and what the loop reader needs
// to know of them. Openers and closers carry the opener they pair with.
enum class Word : unsigned char {
  Other,
  If,
  ElseIf,
  Else,
  EndIf,
  Select,
  Case,
  EndSelect,
  Open,
  Close,
  CompilerOpen,   // CompilerIf, CompilerSelect
  CompilerArm,    // CompilerElse, CompilerElseIf, CompilerCase, CompilerDefault
  CompilerClose,  // CompilerEndIf, CompilerEndSelect
};
struct WordInfo {
  Word Kind = Word::Other;
  std::string_view Opener;   // Open: the opener's own name; Close: the opener it closes
  std::string_view Opener2;  // Close: a second opener it may close ("next" closes "for" and "foreach")
};

const std::unordered_map<std::string_view, WordInfo>& words() {
  static const std::unordered_map<std::string_view, WordInfo> table = [] {
    std::unordered_map<std::string_view, WordInfo> t{
        {"if", {Word::If, {}, {}}},
        {"elseif", {Word::ElseIf, {}, {}}},
        {"else", {Word::Else, {}, {}}},
        {"endif", {Word::EndIf, {}, {}}},
        {"select", {Word::Select, {}, {}}},
        {"case", {Word::Case, {}, {}}},
        {"default", {Word::Case, {}, {}}},
        {"endselect", {Word::EndSelect, {}, {}}},
        {"next", {Word::Close, "for", "foreach"}},
        {"until", {Word::Close, "repeat", {}}},
        {"forever", {Word::Close, "repeat", {}}},
        {"endenumeration", {Word::Close, "enumeration", "enumerationbinary"}},
        {"endimport", {Word::Close, "import", "importc"}},
    };
    for (std::string_view w :
         {"for", "foreach", "while", "repeat", "with", "macro", "module", "declaremodule", "structure", "interface",
          "enumeration", "enumerationbinary", "datasection", "import", "importc", "structureunion"})
      t.emplace(w, WordInfo{Word::Open, w, {}});
    for (std::string_view w : {"procedure", "procedurec", "proceduredll", "procedurecdll"})
      t.emplace(w, WordInfo{Word::Open, "procedure", {}});
    const std::pair<std::string_view, std::string_view> closers[] = {{"wend", "while"},
                                                                     {"endprocedure", "procedure"},
                                                                     {"endwith", "with"},
                                                                     {"endmacro", "macro"},
                                                                     {"endmodule", "module"},
                                                                     {"enddeclaremodule", "declaremodule"},
                                                                     {"endstructure", "structure"},
                                                                     {"endinterface", "interface"},
                                                                     {"enddatasection", "datasection"},
                                                                     {"endstructureunion", "structureunion"}};
    for (const auto& [close, open] : closers) t.emplace(close, WordInfo{Word::Close, open, {}});
    // Only one arm of a compiler conditional is compiled: the block
    // structure is read from the first arm alone.
    t.emplace("compilerif", WordInfo{Word::CompilerOpen, "compilerif", {}});
    t.emplace("compilerselect", WordInfo{Word::CompilerOpen, "compilerselect", {}});
    for (std::string_view w : {"compilerelse", "compilerelseif", "compilercase", "compilerdefault"})
      t.emplace(w, WordInfo{Word::CompilerArm, w, {}});
    t.emplace("compilerendif", WordInfo{Word::CompilerClose, "compilerif", {}});
    t.emplace("compilerendselect", WordInfo{Word::CompilerClose, "compilerselect", {}});
    return t;
  }();
  return table;
}

bool asciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool asciiWordChar(char c) { return asciiAlpha(c) || (c >= '0' && c <= '9') || c == '_'; }
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Calls `f` with the block word of each statement of the line: the code
// before a comment, split at ":" (not "::"), strings and character
// constants skipped. Statements that open with no block word are left out.
// With `firstOnly` only the first statement is looked at.
template <class F>
void forEachBlockWord(std::string_view line, F&& f, bool firstOnly = false) {
  constexpr std::size_t kLongestWord = 24;
  char buffer[kLongestWord];
  bool atStart = true;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (c == ';') return;
    if (const std::size_t after = AfterStringLiteral(line, i); after != i) {
      i = after;
      atStart = false;
      continue;
    }
    if (c == '\'') {
      i = line.find('\'', i + 1);
      i = i == std::string_view::npos ? n : i + 1;
      atStart = false;
      continue;
    }
    if (c == ':') {
      if (i + 1 < n && line[i + 1] == ':') {
        i += 2;
        continue;
      }
      atStart = true;
      ++i;
      continue;
    }
    if (atStart && (asciiAlpha(c) || c == '_')) {
      std::size_t len = 0;
      while (i < n && asciiWordChar(line[i])) {
        if (len < kLongestWord) buffer[len] = asciiLower(line[i]);
        ++len, ++i;
      }
      // Every block word is 2 to 17 letters long.
      if (len >= 2 && len <= kLongestWord) {
        static const auto& table = words();
        const auto it = table.find(std::string_view(buffer, len));
        if (it != table.end()) f(it->first, it->second);
      }
      if (firstOnly) return;
      atStart = false;
      continue;
    }
    if (c != ' ' && c != '\t') atStart = false;
    ++i;
  }
}

// The block word the line's first statement opens with; empty for none.
std::string_view firstBlockWord(std::string_view line) {
  const std::string_view t = TrimLeftSpace(line);
  if (t.empty() || !(asciiAlpha(t.front()) || t.front() == '_')) return {};
  std::string_view first;
  forEachBlockWord(
      t, [&](std::string_view w, const WordInfo&) { first = w; }, true);
  return first;
}

bool closes(std::string_view open, const WordInfo& close) {
  return open == close.Opener || (!close.Opener2.empty() && open == close.Opener2);
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// --- the file's parts --------------------------------------------------------------

// Where each marker stands, as whole lines, found in one pass: every
// marker starts with ";-".
struct MarkerLines {
  static constexpr std::string_view kTexts[] = {markers::EnumerationStart, markers::EnumerationEnd,
                                                markers::FirstBlockStart,  markers::FirstBlockEnd,
                                                markers::SecondBlockStart, markers::SecondBlockEnd};
  std::vector<std::size_t> At[std::size(kTexts)];
  explicit MarkerLines(const CodeLines& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view t = TrimSpace(lines[i]);
      if (t.size() < 2 || t[0] != ';' || t[1] != '-') continue;
      for (std::size_t k = 0; k < std::size(kTexts); ++k)
        if (t == kTexts[k]) At[k].push_back(i);
    }
  }
  const std::vector<std::size_t>& of(std::string_view marker) const {
    for (std::size_t k = 0; k < std::size(kTexts); ++k)
      if (kTexts[k] == marker) return At[k];
    return At[0];  // not reached: every marker is listed
  }
};

bool isGeneratedCall(std::string_view line) {
  const std::string_view t = TrimSpace(line);
  if (!(startsWith(t, "Open_") || startsWith(t, "Resize_")) || t.size() < 3) return false;
  if (t.substr(t.size() - 2) != "()") return false;
  return t.find_first_of(" \t(") == t.size() - 2;
}

bool opensGeneratedProcedure(std::string_view line) {
  const std::string_view t = TrimLeftSpace(line);
  return startsWith(t, "Procedure Open_") || startsWith(t, "Procedure Resize_");
}

bool firstWordIs(std::string_view line, std::string_view word) { return firstBlockWord(line) == word; }

// Empty unless the lines between the first block and the second one are
// only the generated procedures, their calls and empty lines.
std::string checkProcedures(const CodeLines& lines, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    if (TrimSpace(lines[i]).empty() || isGeneratedCall(lines[i])) continue;
    if (!opensGeneratedProcedure(lines[i])) return OutsideBlocksProblem(i, lines[i]);
    std::size_t j = i + 1;
    for (; j < end; ++j) {
      const std::string_view word = firstBlockWord(lines[j]);
      if (word.empty()) continue;
      if (word == "endprocedure") break;
      const auto w = words().find(word);
      if (w != words().end() && w->second.Kind == Word::Open && w->second.Opener == "procedure") break;
    }
    if (j == end || !firstWordIs(lines[j], "endprocedure")) return CodeText(txt::ProcedureCut, {std::to_string(i + 1)});
    i = j;
  }
  return {};
}

// Where the generated head ends in a file whose first opening marker is
// missing: after the SwapBR helper (and InitScintilla) that close every
// head, and the empty lines written after them. npos when not found.
std::size_t headEnd(const CodeLines& lines, std::size_t from, std::size_t to) {
  std::size_t i = from;
  while (i < to && !IsWholeLine(lines[i], "Procedure SwapBR(Color)")) ++i;
  while (i < to && !IsWholeLine(lines[i], "EndProcedure")) ++i;
  if (i >= to) return npos;
  ++i;
  auto skipBlanks = [&] {
    for (int k = 0; k < 2 && i < to && TrimSpace(lines[i]).empty(); ++k) ++i;
  };
  skipBlanks();
  if (i < to && IsWholeLine(lines[i], "InitScintilla()")) {
    ++i;
    skipBlanks();
  }
  return i;
}

}  // namespace

bool IsWholeLine(std::string_view line, std::string_view text) { return TrimSpace(line) == text; }

bool IsFoldMarker(std::string_view line) {
  const std::string_view t = TrimSpace(line);
  return t.starts_with(";{") || t.starts_with(";}");
}

std::string OutsideBlocksProblem(std::size_t line, const std::string& text) {
  return CodeText(txt::LineOutsideBlocks, {std::to_string(line + 1), TrimSpace(text)});
}

CodeFileLayout ReadCodeFileLayout(const CodeLines& lines) {
  CodeFileLayout l;
  if (lines.empty()) {
    l.Sound = l.Empty = true;
    return l;
  }
  auto refuse = [&](std::string why) {
    l.Problem = std::move(why);
    return l;
  };
  const MarkerLines markerLines(lines);
  auto single = [&](std::string_view marker, std::size_t& at) {
    const std::vector<std::size_t>& found = markerLines.of(marker);
    if (found.size() != 1) return false;
    at = found.front();
    return true;
  };
  std::size_t e1 = 0, e2 = 0, firstClose = 0;
  if (!single(markers::EnumerationStart, e1) || !single(markers::EnumerationEnd, e2) || e2 < e1)
    return refuse(CodeText(txt::EnumerationMarkersWrong));
  l.EnumerationBegin = e1;
  l.EnumerationEnd = e2 + 1;
  if (!single(markers::FirstBlockEnd, firstClose) || firstClose < e2) return refuse(CodeText(txt::FirstBlockEndWrong));
  const std::vector<std::size_t>& opens = markerLines.of(markers::FirstBlockStart);
  if (opens.size() > 1 || (opens.size() == 1 && (opens[0] < e2 || opens[0] > firstClose)))
    return refuse(CodeText(txt::FirstBlockDoubled));
  if (opens.empty()) {
    const std::size_t begin = headEnd(lines, e2 + 1, firstClose);
    if (begin == npos) return refuse(CodeText(txt::FirstBlockStartMissing));
    // Sound only when no generated procedure would be kept as the user's
    // and then written a second time.
    for (std::size_t i = begin; i < firstClose; ++i)
      if (opensGeneratedProcedure(lines[i])) return refuse(CodeText(txt::FirstBlockStartMissingBeforeProcedures));
    l.FirstOpened = false;
    l.FirstBegin = begin;
    l.HeadEnd = begin;
  } else {
    l.FirstBegin = opens[0] + 1;
    l.HeadEnd = opens[0];
  }
  const std::string stars = "; " + std::string(81, '*');
  for (std::size_t i = 0; i < e1; ++i)
    if (IsWholeLine(lines[i], stars)) {
      l.HeadBegin = i;
      break;
    }
  l.FirstEnd = firstClose;
  if (!single(markers::SecondBlockStart, l.SecondOpen) || l.SecondOpen < firstClose)
    return refuse(CodeText(txt::SecondBlockStartWrong));
  const std::vector<std::size_t>& closes = markerLines.of(markers::SecondBlockEnd);
  if (closes.size() > 1 || (closes.size() == 1 && closes[0] < l.SecondOpen))
    return refuse(CodeText(txt::SecondBlockEndWrong));
  // A file updated without event loop from nothing ends with the second
  // opening marker: all that follows it is kept as it is.
  l.SecondClose = closes.empty() ? l.SecondOpen : closes[0];
  // Fold markers (and empty lines) right after the first block and right
  // before the second stay where they are.
  std::size_t a = firstClose + 1, b = l.SecondOpen;
  for (; a < b && (TrimSpace(lines[a]).empty() || IsFoldMarker(lines[a])); ++a)
    if (IsFoldMarker(lines[a])) l.FoldsAfterFirst.push_back(a);
  for (; b > a && (TrimSpace(lines[b - 1]).empty() || IsFoldMarker(lines[b - 1])); --b)
    if (IsFoldMarker(lines[b - 1])) l.FoldsBeforeSecond.insert(l.FoldsBeforeSecond.begin(), b - 1);
  l.ProceduresBegin = a, l.ProceduresEnd = b;
  if (std::string why = checkProcedures(lines, a, b); !why.empty()) return refuse(why);
  l.Sound = true;
  return l;
}

// --- the event loop ----------------------------------------------------------------

namespace {

constexpr std::string_view kEndTexts[kChainKinds] = {"EndIf ; End EventMenu", "EndIf ; End EventToolBar",
                                                     "EndIf ; End EventGadget", "EndIf ; End ResizeWindow",
                                                     "EndIf ; End EventWindow"};
constexpr std::string_view kComments[kChainKinds] = {"; Menue", "; ToolBar", "; Gadget", "", ""};

struct Frame {
  std::string_view Word;  // "if", "select" or another block opener
  std::size_t Line;
  LoopChain Chain;  // a chain candidate: an If right under the loop's Select
  bool Candidate = false;
};

// A compiler conditional: only its first arm is read.
struct CompilerFrame {
  bool Select = false;
  int Arms = 0;
};

bool isWordChar(char c) { return asciiWordChar(c); }

// "EndIf ; End EventGadget", also with blanks changed or a comment after it.
bool isChainEnd(std::string_view line, int kind) {
  if (!IsStatement(line, "EndIf")) return false;
  const std::size_t semi = line.find(';');
  if (semi == std::string_view::npos) return false;
  const std::string_view comment = TrimLeftSpace(line.substr(semi + 1));
  const std::string_view want = kEndTexts[kind].substr(kEndTexts[kind].find(';') + 2);  // "End EventGadget"
  if (comment.size() < want.size() || !EqualAsciiNoCase(comment.substr(0, want.size()), want)) return false;
  return comment.size() == want.size() || !isWordChar(comment[want.size()]);
}

// "Case a, b, c": whether one of the values is `value` (case ignored).
bool caseNames(std::string_view line, std::string_view value) {
  for (std::string_view item : CaseItems(line))
    if (EqualAsciiNoCase(item, value)) return true;
  return false;
}

// "Event = WaitWindowEvent()", with or without a timeout, or a polling
// "Event = WindowEvent()".
bool isWaitLine(std::string_view line) {
  std::string code;
  for (char c : CodePart(line))
    if (c != ' ' && c != '\t') code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view head : {"event=waitwindowevent(", "event=windowevent("})
    if (code.size() > head.size() && code.compare(0, head.size(), head) == 0 && code.back() == ')') return true;
  return false;
}

// What the generator writes right before its loop's Repeat.
constexpr std::string_view kLoopComment = ";- Event Schleife";

}  // namespace

bool IsEventLoopStart(std::string_view line) { return isWaitLine(line); }

std::string_view ChainVariable(ChainKind kind) {
  switch (kind) {
    case ChainKind::Menu:
    case ChainKind::ToolBar: return "EventMenu";
    case ChainKind::Gadget: return "EventGadget";
    case ChainKind::Size:
    case ChainKind::Close: break;
  }
  return "EventWindow";
}

std::string_view ChainEndText(ChainKind kind) { return kEndTexts[static_cast<int>(kind)]; }

std::optional<std::string_view> HeadConstant(std::string_view line, ChainKind kind) {
  return BranchConstant(line, ChainVariable(kind));
}

std::vector<std::string_view> HeadConstants(std::string_view line, ChainKind kind) {
  return BranchConstants(line, ChainVariable(kind));
}

namespace {

// Whether a line's code ends in an operator, so that the statement goes on
// on the next line.
bool continues(std::string_view line) {
  const std::string_view code = CodePart(line);
  if (code.empty()) return false;
  if (std::string_view(",|&+-*/=<>(").find(code.back()) != std::string_view::npos) return true;
  for (std::string_view word : {"or", "and", "xor"}) {
    if (code.size() <= word.size()) continue;
    const std::string_view tail = code.substr(code.size() - word.size());
    const char before = code[code.size() - word.size() - 1];
    if (EqualAsciiNoCase(tail, word) && (before == ' ' || before == '\t')) return true;
  }
  return false;
}

}  // namespace

std::size_t HeadEnd(const CodeLines& lines, std::size_t head, std::size_t limit) {
  std::size_t end = head + 1;
  while (end < limit && continues(lines[end - 1])) ++end;
  return end;
}

std::string HeadText(const CodeLines& lines, std::size_t head, std::size_t end) {
  if (end == head + 1) return lines[head];
  std::string text = std::string(lines[head].substr(0, lines[head].size() - TrimLeftSpace(lines[head]).size()));
  for (std::size_t i = head; i < end; ++i) {
    if (i > head) text += ' ';
    text += CodePart(lines[i]);
  }
  return text;
}

bool HeadCarriesCode(const CodeLines& lines, std::size_t head, std::size_t end, ChainKind kind) {
  // What follows the head's last comparison on its last line. The
  // comparison itself is found, not its constant's text: a comment or a
  // statement after it may name the constant again ("; was #A").
  const std::string& last = lines[end - 1];
  const std::string text = HeadText(lines, head, end);  // the constants point into it
  const std::vector<std::string_view> constants = HeadConstants(text, kind);
  if (constants.empty()) return end > head + 1 && !TrimSpace(last).empty();
  const std::size_t after = static_cast<std::size_t>(constants.back().data() - text.data()) + constants.back().size();
  if (end == head + 1) return !TrimSpace(std::string_view(last).substr(after)).empty();  // the text is the line
  // A continued head's text ends with the code of its last line.
  const std::string_view code = CodePart(last);
  const std::size_t lastBegin = text.size() - code.size();
  // A last line that names none: all of it follows.
  if (after <= lastBegin) return !TrimSpace(last).empty();
  const std::size_t codeBegin = static_cast<std::size_t>(code.data() - last.data());
  return !TrimSpace(std::string_view(last).substr(codeBegin + after - lastBegin)).empty();
}

std::vector<std::string_view> CaseItems(std::string_view line) {
  std::vector<std::string_view> items;
  std::string_view code = CodePart(line);
  if (code.size() < 5 || !EqualAsciiNoCase(code.substr(0, 4), "case") || isWordChar(code[4])) return items;
  code.remove_prefix(4);
  // Only the Case statement: "Case #PB_Event_Menu : EventMenu = EventMenu()".
  for (std::size_t i = 0; i < code.size(); ++i)
    if (code[i] == ':' && (i + 1 >= code.size() || code[i + 1] != ':') && (i == 0 || code[i - 1] != ':')) {
      code = code.substr(0, i);
      break;
    }
  while (true) {
    const std::size_t comma = code.find(',');
    items.push_back(TrimSpace(code.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    code.remove_prefix(comma + 1);
  }
  return items;
}

UserSelect FindUserSelect(const CodeLines& lines, const EventLoopMap& m, ChainKind kind) {
  UserSelect u;
  const LoopCase& c = kind == ChainKind::Gadget  ? m.GadgetCase
                      : kind == ChainKind::Close ? m.CloseCase
                      : kind == ChainKind::Size  ? m.SizeCase
                                                 : m.MenuCase;
  if (c.Line == npos) return u;
  const std::string variable(ChainVariable(kind));
  const std::size_t end = std::min(c.End, lines.size());
  for (std::size_t i = c.Line + 1; i < end; ++i) {
    if (m.Skipped[i] || m.Depth[i] != m.Depth[c.Line]) continue;
    if (IsStatement(lines[i], "Select " + variable) || IsStatement(lines[i], "Select " + variable + "()")) {
      u.Line = i;
      break;
    }
  }
  if (u.Line == npos) return u;
  for (std::size_t j = u.Line + 1; j < end && m.Depth[j] > m.Depth[u.Line]; ++j)
    if (!m.Skipped[j] && m.Depth[j] == m.Depth[u.Line] + 1 && !CaseItems(lines[j]).empty()) u.Cases.push_back(j);
  return u;
}

std::size_t BranchEnd(const LoopChain& chain, std::size_t i) {
  if (i + 1 < chain.Heads.size()) return chain.Heads[i + 1];
  return chain.Else != npos ? chain.Else : chain.EndIf;
}

bool IsOwnLevel(const EventLoopMap& m, const LoopChain& chain, std::size_t line) {
  return !m.Skipped[line] && m.Depth[line] == m.Depth[chain.Heads.front()] + 1;
}

std::size_t GeneratedBreak(const CodeLines& lines, const EventLoopMap& m, const LoopChain& close, std::size_t i) {
  const std::size_t head = close.Heads[i];
  const std::vector<std::string_view> constants = HeadConstants(lines[head], ChainKind::Close);
  if (constants.size() != 1) return npos;
  const std::string closeLine = "CloseWindow(" + std::string(constants.front()) + ")";
  bool afterClose = false;
  for (std::size_t k = head + 1; k < BranchEnd(close, i); ++k) {
    if (TrimSpace(lines[k]).empty()) continue;
    if (IsOwnLevel(m, close, k) && IsWholeLine(lines[k], "Break") && afterClose) return k;
    if (IsOwnLevel(m, close, k) && ConstantKey(TrimSpace(lines[k])) == ConstantKey(closeLine)) afterClose = true;
  }
  return npos;
}

namespace {

// One reading of the loop; with `onlyRepeat` the wait line counts only in
// the top-level Repeat opened at that line.
EventLoopMap readLoop(const CodeLines& lines, std::size_t lineOffset, std::size_t onlyRepeat) {
  EventLoopMap m;
  m.Depth.assign(lines.size(), 0);
  m.Skipped.assign(lines.size(), 0);
  std::vector<Frame> stack;
  std::vector<CompilerFrame> compiler;
  std::size_t skipFrom = npos;     // compiler stack index from which lines are not read
  std::size_t selectDepth = npos;  // stack index of the loop's Select
  std::size_t currentCase = npos;
  std::size_t waitRepeat = npos;  // the top-level Repeat the wait line stands in
  std::size_t waitIn = npos;      // the top-level Repeat that holds a wait line, for the candidates
  bool selectAfterWait = false;
  std::string problem;
  auto allCases = [&] { return std::array<LoopCase*, 4>{&m.MenuCase, &m.GadgetCase, &m.SizeCase, &m.CloseCase}; };
  for (std::size_t i = 0; i < lines.size() && problem.empty(); ++i) {
    const std::string& line = lines[i];
    m.Depth[i] = static_cast<uint32_t>(stack.size());
    m.Skipped[i] = skipFrom != npos;
    const bool topRepeat = stack.size() == 1 && stack.back().Word == "repeat";
    if (skipFrom == npos && topRepeat && isWaitLine(line)) {
      if (m.Select == npos && (onlyRepeat == npos || stack.back().Line == onlyRepeat)) {
        m.Wait = i;
        waitRepeat = stack.back().Line;
      }
      if (waitIn != stack.back().Line) waitIn = stack.back().Line, selectAfterWait = false;
    }
    if (skipFrom == npos && stack.empty() && IsWholeLine(line, kLoopComment)) m.LoopComment = i;
    const bool underSelect = selectDepth != npos && stack.size() == selectDepth + 1;
    if (skipFrom == npos && underSelect && m.WindowComment == npos && IsWholeLine(line, "; Window"))
      m.WindowComment = i;
    auto at = [i, lineOffset] { return CodeText(txt::LineAt, {std::to_string(i + lineOffset + 1)}); };
    forEachBlockWord(line, [&](std::string_view w, const WordInfo& info) {
      if (!problem.empty()) return;
      switch (info.Kind) {
        case Word::CompilerOpen:
          // A CompilerIf's first arm starts at once; a CompilerSelect's at its first CompilerCase.
          compiler.push_back({w == "compilerselect", w == "compilerselect" ? 0 : 1});
          return;
        case Word::CompilerArm:
          if (compiler.empty()) {
            problem = at() + CodeText(txt::OutsideCompilerBlock, {w});
            return;
          }
          if (++compiler.back().Arms > 1 && skipFrom == npos) skipFrom = compiler.size() - 1;
          return;
        case Word::CompilerClose:
          if (compiler.empty() || compiler.back().Select != (info.Opener == "compilerselect")) {
            problem = at() + CodeText(txt::DoesNotCloseBlock, {w});
            return;
          }
          compiler.pop_back();
          if (skipFrom != npos && skipFrom >= compiler.size()) skipFrom = npos;
          return;
        default: break;
      }
      if (skipFrom != npos) return;
      const bool topIsSelect = selectDepth != npos && stack.size() == selectDepth + 1;
      switch (info.Kind) {
        case Word::If: {
          Frame f{"if", i, {}, topIsSelect};
          if (f.Candidate) {
            f.Chain.Case = currentCase;
            f.Chain.Heads.push_back(i);
          }
          stack.push_back(std::move(f));
          return;
        }
        case Word::ElseIf:
        case Word::Else: {
          if (stack.empty() || stack.back().Word != "if") {
            problem = at() + CodeText(txt::WithoutIf, {w});
            return;
          }
          Frame& f = stack.back();
          if (!f.Candidate) return;
          if (f.Chain.Else != npos) {
            problem = at() + CodeText(txt::ElseAfterElse);
            return;
          }
          if (info.Kind == Word::Else)
            f.Chain.Else = i;
          else
            f.Chain.Heads.push_back(i);
          return;
        }
        case Word::EndIf: {
          if (stack.empty() || stack.back().Word != "if") {
            problem = at() + CodeText(txt::EndIfWithoutIf);
            return;
          }
          Frame f = std::move(stack.back());
          stack.pop_back();
          if (!f.Candidate) return;
          for (int k = 0; k < kChainKinds; ++k) {
            if (!isChainEnd(line, k)) continue;
            if (m.Chains[k].Found) {
              problem = CodeText(txt::ChainTwice, {kEndTexts[k]});
              return;
            }
            f.Chain.Found = true;
            f.Chain.EndIf = i;
            const std::size_t head = f.Chain.Heads.front();
            if (!kComments[k].empty() && head > 0 && IsWholeLine(lines[head - 1], kComments[k]))
              f.Chain.Comment = head - 1;
            m.Chains[k] = f.Chain;
          }
          return;
        }
        case Word::Select:
          if (stack.size() == 1 && stack.back().Line == waitIn && !selectAfterWait &&
              IsStatement(line, "Select Event")) {
            selectAfterWait = true;
            m.Candidates.push_back(waitIn);
          }
          if (m.Select == npos && m.Wait != npos && stack.size() == 1 && stack.back().Line == waitRepeat &&
              IsStatement(line, "Select Event")) {
            m.Select = i;
            selectDepth = stack.size();
          }
          stack.push_back({"select", i, {}, false});
          return;
        case Word::Case: {
          if (stack.empty() || stack.back().Word != "select") {
            problem = at() + CodeText(txt::CaseOutsideSelect);
            return;
          }
          if (selectDepth == npos || stack.size() != selectDepth + 1) return;
          for (LoopCase* c : allCases())
            if (c->Line != npos && c->Line == currentCase && c->End == npos) c->End = i;
          currentCase = i;
          m.CaseLines.push_back(i);
          if (w == "default" && m.Default == npos) m.Default = i;
          const std::pair<std::string_view, LoopCase*> cases[] = {{"#PB_Event_Menu", &m.MenuCase},
                                                                  {"#PB_Event_Gadget", &m.GadgetCase},
                                                                  {"#PB_Event_SizeWindow", &m.SizeCase},
                                                                  {"#PB_Event_CloseWindow", &m.CloseCase}};
          for (const auto& [value, c] : cases)
            if (caseNames(line, value)) {
              if (c->Line != npos) {
                problem = CodeText(txt::CaseTwice, {value});
                return;
              }
              c->Line = i;
            }
          return;
        }
        case Word::EndSelect:
          if (stack.empty() || stack.back().Word != "select") {
            problem = at() + CodeText(txt::EndSelectWithoutSelect);
            return;
          }
          if (selectDepth != npos && stack.size() == selectDepth + 1) {
            for (LoopCase* c : allCases())
              if (c->Line != npos && c->End == npos) c->End = i;
            m.EndSelect = i;
            selectDepth = npos;
            currentCase = npos;
          }
          stack.pop_back();
          return;
        case Word::Open:
          if (stack.empty() && w == "repeat" && m.LoopComment != npos && m.MarkedRepeat == npos) m.MarkedRepeat = i;
          stack.push_back({info.Opener, i, {}, false});
          return;
        case Word::Close:
          if (stack.empty() || !closes(stack.back().Word, info)) {
            problem = at() + CodeText(txt::DoesNotCloseBlock, {w});
            return;
          }
          stack.pop_back();
          // A top-level loop closed before its Select: not the generated one.
          if (stack.empty() && m.Select == npos) m.Wait = npos, waitRepeat = npos;
          return;
        case Word::Other:
        case Word::CompilerOpen:
        case Word::CompilerArm:
        case Word::CompilerClose: return;
      }
    });
  }
  m.Problem = problem;
  if (!problem.empty()) return m;
  if (!stack.empty()) {
    m.Problem = CodeText(txt::BlockNotClosed, {std::to_string(stack.back().Line + lineOffset + 1)});
    return m;
  }
  if (!compiler.empty()) {
    m.Problem = CodeText(txt::CompilerBlockNotClosed);
    return m;
  }
  if (m.Wait == npos || m.Select == npos || m.EndSelect == npos) {
    m.Problem = CodeText(txt::EventLoopNotFound);
    return m;
  }
  // Each chain sits in its own case, or the branches would be edited in
  // another's.
  const LoopCase* caseOf[kChainKinds] = {&m.MenuCase, &m.MenuCase, &m.GadgetCase, &m.SizeCase, &m.CloseCase};
  for (int k = 0; k < kChainKinds; ++k)
    if (m.Chains[k].Found && (caseOf[k]->Line == npos || m.Chains[k].Case != caseOf[k]->Line)) {
      m.Problem = CodeText(txt::ChainNotInCase, {kEndTexts[k]});
      return m;
    }
  m.LoopRepeat = waitRepeat;
  m.Sound = true;
  return m;
}

}  // namespace

EventLoopMap ReadEventLoop(const CodeLines& lines, std::size_t lineOffset) {
  EventLoopMap m = readLoop(lines, lineOffset, npos);
  if (!m.Problem.empty() && m.Problem != CodeText(txt::EventLoopNotFound)) return m;
  // The generated loop is the Repeat after the generator's comment; without
  // that comment the one top-level loop that waits and then selects. Two
  // such loops: which one to edit is not for the update to guess.
  std::size_t chosen = npos;
  if (m.MarkedRepeat != npos) {
    chosen = m.MarkedRepeat;
  } else if (m.Candidates.size() > 1) {
    EventLoopMap refused;
    const std::size_t a = m.Candidates[0], b = m.Candidates[1];
    refused.Problem = CodeText(txt::TwoEventLoops, {std::to_string(a + lineOffset + 1), TrimSpace(lines[a]),
                                                    std::to_string(b + lineOffset + 1), TrimSpace(lines[b])});
    return refused;
  }
  if (chosen == npos || chosen == m.LoopRepeat) return m;
  return readLoop(lines, lineOffset, chosen);
}
