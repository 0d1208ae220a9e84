#include "codegen/code_reader.h"

#include <array>
#include <cctype>

namespace {

// --- statements --------------------------------------------------------------------

// The first words of a line's statements, lower-cased: the code before a
// comment, split at ":" (not "::"), strings and character constants
// skipped.
std::vector<std::string> statementWords(std::string_view line) {
  std::vector<std::string> words;
  bool atStart = true;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (c == ';') break;
    if (c == '"' || (c == '~' && i + 1 < n && line[i + 1] == '"')) {
      const bool escapes = c == '~';
      i += escapes ? 2 : 1;
      while (i < n && line[i] != '"') i += (escapes && line[i] == '\\' && i + 1 < n) ? 2 : 1;
      ++i;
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
    if (atStart && (std::isalpha(static_cast<unsigned char>(c)) || c == '_')) {
      std::string word;
      while (i < n && (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_'))
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(line[i++])));
      words.push_back(std::move(word));
      atStart = false;
      continue;
    }
    if (c != ' ' && c != '\t') atStart = false;
    ++i;
  }
  return words;
}

// Block words besides If and Select: what opens a block and what closes it.
struct BlockPair {
  const char* Open;
  const char* Close;
};
constexpr std::array<BlockPair, 20> kBlocks{{
    {"for", "next"},           {"foreach", "next"},         {"while", "wend"},
    {"repeat", "until"},       {"repeat", "forever"},       {"procedure", "endprocedure"},
    {"with", "endwith"},       {"macro", "endmacro"},       {"module", "endmodule"},
    {"declaremodule", "enddeclaremodule"}, {"structure", "endstructure"}, {"interface", "endinterface"},
    {"enumeration", "endenumeration"}, {"enumerationbinary", "endenumeration"}, {"datasection", "enddatasection"},
    {"compilerif", "compilerendif"}, {"compilerselect", "compilerendselect"}, {"import", "endimport"},
    {"importc", "endimport"},  {"structureunion", "endstructureunion"},
}};

std::string normalOpen(const std::string& w) {
  if (w == "procedurec" || w == "proceduredll" || w == "procedurecdll") return "procedure";
  return w;
}
bool isOpen(const std::string& w) {
  for (const BlockPair& b : kBlocks)
    if (w == b.Open) return true;
  return false;
}
bool isClose(const std::string& w) {
  for (const BlockPair& b : kBlocks)
    if (w == b.Close) return true;
  return false;
}
bool closes(const std::string& open, const std::string& close) {
  for (const BlockPair& b : kBlocks)
    if (open == b.Open && close == b.Close) return true;
  return false;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// --- the file's parts --------------------------------------------------------------

std::vector<std::size_t> wholeLines(const CodeLines& lines, std::string_view text) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (IsWholeLine(lines[i], text)) at.push_back(i);
  return at;
}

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

bool firstWordIs(std::string_view line, std::string_view word) {
  const std::vector<std::string> w = statementWords(line);
  return !w.empty() && w.front() == word;
}

// Empty unless the lines between the first block and the second one are
// only the generated procedures, their calls and empty lines.
std::string checkProcedures(const CodeLines& lines, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    if (TrimSpace(lines[i]).empty() || isGeneratedCall(lines[i])) continue;
    if (!opensGeneratedProcedure(lines[i]))
      return "line " + std::to_string(i + 1) + " lies between the generated procedures, outside both manual blocks";
    std::size_t j = i + 1;
    while (j < end && !firstWordIs(lines[j], "endprocedure")) {
      const std::string open = statementWords(lines[j]).empty() ? "" : normalOpen(statementWords(lines[j]).front());
      if (open == "procedure") break;
      ++j;
    }
    if (j == end || !firstWordIs(lines[j], "endprocedure"))
      return "the procedure starting at line " + std::to_string(i + 1) + " is cut";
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
  auto single = [&](std::string_view marker, std::size_t& at) {
    const std::vector<std::size_t> found = wholeLines(lines, marker);
    if (found.size() != 1) return false;
    at = found.front();
    return true;
  };
  std::size_t e1 = 0, e2 = 0, firstClose = 0;
  if (!single(markers::EnumerationStart, e1) || !single(markers::EnumerationEnd, e2) || e2 < e1)
    return refuse("its enumeration markers are missing, doubled or out of order");
  l.EnumerationBegin = e1;
  l.EnumerationEnd = e2 + 1;
  if (!single(markers::FirstBlockEnd, firstClose) || firstClose < e2)
    return refuse("the end marker of the first manual block is missing, doubled or out of order");
  const std::vector<std::size_t> opens = wholeLines(lines, markers::FirstBlockStart);
  if (opens.size() > 1 || (opens.size() == 1 && (opens[0] < e2 || opens[0] > firstClose)))
    return refuse("the first manual block is doubled or its markers are out of order");
  if (opens.empty()) {
    const std::size_t begin = headEnd(lines, e2 + 1, firstClose);
    if (begin == npos) return refuse("the start marker of the first manual block is missing");
    l.FirstOpened = false;
    l.FirstBegin = begin;
  } else {
    l.FirstBegin = opens[0] + 1;
  }
  l.FirstEnd = firstClose;
  if (!single(markers::SecondBlockStart, l.SecondOpen) || l.SecondOpen < firstClose ||
      !single(markers::SecondBlockEnd, l.SecondClose) || l.SecondClose < l.SecondOpen)
    return refuse("the markers of the second manual block are missing, doubled or out of order");
  if (std::string why = checkProcedures(lines, firstClose + 1, l.SecondOpen); !why.empty()) return refuse(why);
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
  std::string Word;  // "if", "select" or another block opener
  std::size_t Line;
  LoopChain Chain;   // a chain candidate: an If right under the loop's Select
  bool Candidate = false;
};

}  // namespace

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

std::size_t BranchEnd(const LoopChain& chain, std::size_t i) {
  if (i + 1 < chain.Heads.size()) return chain.Heads[i + 1];
  return chain.Else != npos ? chain.Else : chain.EndIf;
}

EventLoopMap ReadEventLoop(const CodeLines& lines) {
  EventLoopMap m;
  auto refuse = [&](std::string why) {
    m.Sound = false;
    m.Problem = std::move(why);
    return m;
  };
  std::vector<Frame> stack;
  std::size_t selectDepth = npos;  // stack index of the loop's Select
  std::size_t currentCase = npos;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (m.Wait == npos && IsWholeLine(line, markers::EventLoopStart)) m.Wait = i;
    const bool underSelect = selectDepth != npos && stack.size() == selectDepth + 1;
    if (underSelect && m.WindowComment == npos && IsWholeLine(line, "; Window")) m.WindowComment = i;
    for (const std::string& w : statementWords(line)) {
      const bool topIsSelect = selectDepth != npos && stack.size() == selectDepth + 1;
      if (w == "if") {
        Frame f{"if", i, {}, topIsSelect};
        if (f.Candidate) {
          f.Chain.Case = currentCase;
          f.Chain.Heads.push_back(i);
        }
        stack.push_back(std::move(f));
      } else if (w == "elseif" || w == "else") {
        if (stack.empty() || stack.back().Word != "if") return refuse("line " + std::to_string(i + 1) + ": " + w + " without If");
        Frame& f = stack.back();
        if (f.Candidate && f.Chain.Else != npos) return refuse("line " + std::to_string(i + 1) + ": ElseIf after Else");
        if (!f.Candidate) continue;
        if (w == "else")
          f.Chain.Else = i;
        else
          f.Chain.Heads.push_back(i);
      } else if (w == "endif") {
        if (stack.empty() || stack.back().Word != "if") return refuse("line " + std::to_string(i + 1) + ": EndIf without If");
        Frame f = std::move(stack.back());
        stack.pop_back();
        if (!f.Candidate) continue;
        for (int k = 0; k < kChainKinds; ++k) {
          if (!IsWholeLine(line, kEndTexts[k])) continue;
          if (m.Chains[k].Found) return refuse("the event loop holds the chain ending \"" + std::string(kEndTexts[k]) + "\" twice");
          f.Chain.Found = true;
          f.Chain.EndIf = i;
          const std::size_t head = f.Chain.Heads.front();
          if (!kComments[k].empty() && head > 0 && IsWholeLine(lines[head - 1], kComments[k])) f.Chain.Comment = head - 1;
          m.Chains[k] = f.Chain;
        }
      } else if (w == "select") {
        if (m.Select == npos && m.Wait != npos && IsWholeLine(line, "Select Event")) {
          m.Select = i;
          selectDepth = stack.size();
        }
        stack.push_back({"select", i, {}, false});
      } else if (w == "case" || w == "default") {
        if (stack.empty() || stack.back().Word != "select") return refuse("line " + std::to_string(i + 1) + ": Case outside Select");
        if (stack.size() != selectDepth + 1) continue;
        auto closeCase = [&](std::size_t at) {
          for (LoopCase* c : {&m.MenuCase, &m.GadgetCase, &m.SizeCase, &m.CloseCase})
            if (c->Line == currentCase && c->Line != npos && c->End == npos) c->End = at;
        };
        closeCase(i);
        currentCase = i;
        const std::pair<std::string_view, LoopCase*> cases[] = {{"Case #PB_Event_Menu", &m.MenuCase},
                                                                {"Case #PB_Event_Gadget", &m.GadgetCase},
                                                                {"Case #PB_Event_SizeWindow", &m.SizeCase},
                                                                {"Case #PB_Event_CloseWindow", &m.CloseCase}};
        for (const auto& [text, c] : cases)
          if (IsWholeLine(line, text)) {
            if (c->Line != npos) return refuse("the event loop holds \"" + std::string(text) + "\" twice");
            c->Line = i;
          }
      } else if (w == "endselect") {
        if (stack.empty() || stack.back().Word != "select") return refuse("line " + std::to_string(i + 1) + ": EndSelect without Select");
        if (stack.size() == selectDepth + 1) {
          for (LoopCase* c : {&m.MenuCase, &m.GadgetCase, &m.SizeCase, &m.CloseCase})
            if (c->Line != npos && c->End == npos) c->End = i;
          m.EndSelect = i;
          selectDepth = npos;
          currentCase = npos;
        }
        stack.pop_back();
      } else if (isOpen(normalOpen(w))) {
        stack.push_back({normalOpen(w), i, {}, false});
      } else if (isClose(w)) {
        if (stack.empty() || !closes(stack.back().Word, w))
          return refuse("line " + std::to_string(i + 1) + ": " + w + " does not close the block it stands in");
        stack.pop_back();
      }
    }
  }
  if (!stack.empty()) return refuse("the block opened at line " + std::to_string(stack.back().Line + 1) + " is not closed");
  if (m.Wait == npos || m.Select == npos || m.EndSelect == npos) return refuse("the event loop cannot be found");
  m.Sound = true;
  return m;
}
