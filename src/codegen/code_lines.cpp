/*
 * Turns a code file's bytes into lines and back, and reads the few PureBasic forms that updates
 * look for. SplitCodeLines, CodeFileFormOf and JoinInForm keep a file's own line ends and
 * byte-order mark through a read and a rewrite. ToFileText and ToFileLines bring the generator's
 * UTF-8 into the file's form, leaving pure ASCII untouched. The line readers share parseBranch and
 * the case-blind lower, so "IF", "ElseIf" and constants match in any case; BranchConstants and
 * IsStatement work on CodePart, the line without its comment.
 */
#include "codegen/code_lines.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/text.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `text` starts with `word`, ASCII letters compared without case
// (PureBasic keywords and variable names ignore case).
bool startsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (lower(text[i]) != lower(word[i])) return false;
  return true;
}

struct Branch {
  bool elseIf = false;
  std::string_view constant;
};

std::optional<Branch> parseBranch(std::string_view line, std::string_view variable) {
  std::string_view t = TrimLeftSpace(line);
  Branch b;
  if (startsWithWord(t, "ElseIf")) {
    b.elseIf = true;
    t.remove_prefix(6);
  } else if (startsWithWord(t, "If")) {
    t.remove_prefix(2);
  } else {
    return std::nullopt;
  }
  // A blank or tab must follow the keyword, so "Iffy" or "If(" is no head even though
  // startsWithWord matched its start.
  if (t.empty() || !isSpace(t.front())) return std::nullopt;
  t = TrimLeftSpace(t);
  if (!startsWithWord(t, variable)) return std::nullopt;
  t.remove_prefix(variable.size());
  t = TrimLeftSpace(t);
  // Requiring "=" right after the variable also rejects longer names: for "EventGadgetX = #A" the
  // rest is "X = #A".
  if (t.empty() || t.front() != '=') return std::nullopt;
  t = TrimLeftSpace(t.substr(1));
  std::size_t end = 0;
  while (end < t.size() && !isSpace(t[end]) && t[end] != ';' && t[end] != ':' && t[end] != ')') ++end;
  if (end == 0) return std::nullopt;
  b.constant = t.substr(0, end);
  return b;
}

}  // namespace

CodeLines SplitCodeLines(std::string_view bytes) {
  CodeLines lines;
  std::size_t start = 0;
  const std::size_t n = bytes.size();
  while (start < n) {
    std::size_t end = start;
    while (end < n && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    lines.emplace_back(bytes.substr(start, end - start));
    // CR LF is one line end, a lone CR or LF one each: "a\r\nb\rc" gives "a", "b", "c"; "a\n"
    // gives only "a", while "\n\n" gives two empty lines.
    if (end < n && bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

CodeFileForm CodeFileFormOf(std::string_view bytes) {
  CodeFileForm form;
  form.Utf8 = bytes.starts_with(kUtf8Mark);
  const std::size_t end = bytes.find_first_of("\r\n");
  // Only the first line end decides; a file without any is taken as LF.
  form.CrLf = end != std::string_view::npos && bytes.substr(end, 2) == "\r\n";
  return form;
}

std::string JoinInForm(const CodeLines& lines, CodeFileForm form) {
  const std::string_view end = form.CrLf ? "\r\n" : "\n";
  // The exact size is counted first so the text is allocated once.
  std::size_t size = form.Utf8 ? kUtf8Mark.size() : 0;
  for (const std::string& l : lines) size += l.size() + end.size();
  std::string text;
  text.reserve(size);
  if (form.Utf8) text += kUtf8Mark;
  for (const std::string& l : lines) {
    text += l;
    text += end;
  }
  return text;
}

std::string ToFileText(const std::string& utf8, int64_t* dropped, bool utf8File) {
  // A UTF-8 file takes the text as it is, and pure ASCII is the same bytes in Latin-1, so only
  // other text is converted.
  if (utf8File) return utf8;
  bool ascii = true;
  for (unsigned char c : utf8)
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return utf8;
  int64_t lost = 0;
  std::string bytes = pb::Utf8ToLatin1(utf8, &lost);
  // Added to, not set: the caller's counter gathers the losses of many lines and must start at
  // zero.
  if (dropped) *dropped += lost;
  return bytes;
}

CodeLines ToFileLines(const CodeList& generated, int64_t* dropped, bool utf8) {
  // The copy is handed to the moving overload, which does the work.
  return ToFileLines(CodeList(generated), dropped, utf8);
}

CodeLines ToFileLines(CodeList&& generated, int64_t* dropped, bool utf8) {
  CodeLines lines;
  lines.reserve(generated.size());
  for (std::string& element : generated) {
    bool ascii = true;
    for (unsigned char c : element)
      if (c >= 0x80 || c == '\r' || c == '\n') {
        ascii = false;
        break;
      }
    if (ascii) {
      lines.push_back(std::move(element));
      continue;
    }
    std::string bytes = ToFileText(element, dropped, utf8);
    if (bytes.find_first_of("\r\n") == std::string::npos) {
      lines.push_back(std::move(bytes));
      continue;
    }
    // An element of several physical lines; a trailing line end adds no
    // line of its own, but an empty element is one empty line.
    CodeLines parts = SplitCodeLines(bytes);
    if (parts.empty()) parts.emplace_back();
    for (std::string& p : parts) lines.push_back(std::move(p));
  }
  return lines;
}

bool ReadCodeFile(const std::string& path, CodeLines& lines, std::string* bytes, CodeFileForm* form) {
  std::string content;
  lines.clear();
  if (!pb::ReadWholeFile(path, content)) return false;
  const CodeFileForm f = CodeFileFormOf(content);
  // The lines start after the mark, while `bytes` keeps it, so a rewrite can compare with the file
  // as stored.
  lines = SplitCodeLines(std::string_view(content).substr(f.Utf8 ? kUtf8Mark.size() : 0));
  if (form) *form = f;
  if (bytes) *bytes = std::move(content);
  return true;
}

bool Contains(std::string_view line, std::string_view text) {
  return !text.empty() && line.find(text) != std::string_view::npos;
}

std::size_t FindLine(const CodeLines& lines, std::size_t from, std::string_view text) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (Contains(lines[i], text)) return i;
  return npos;
}

std::string_view TrimLeftSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  return text.substr(i);
}

std::string_view TrimSpace(std::string_view text) {
  text = TrimLeftSpace(text);
  std::size_t end = text.size();
  while (end > 0 && isSpace(text[end - 1])) --end;
  return text.substr(0, end);
}

std::optional<std::string_view> EnumerationConstant(std::string_view line) {
  std::string_view t = TrimSpace(line);
  // A comment line names no constant, even when it holds a "#".
  if (t.empty() || t.front() == ';') return std::nullopt;
  std::size_t end = 0;
  while (end < t.size() && !isSpace(t[end]) && t[end] != '=' && t[end] != ';') ++end;
  std::string_view token = t.substr(0, end);
  // Every object constant carries its "#" (menu items carry it in their
  // name); heads and keywords of the enumeration have none.
  if (token.find('#') == std::string_view::npos) return std::nullopt;
  return token;
}

std::optional<std::string_view> BranchConstant(std::string_view line, std::string_view variable) {
  auto b = parseBranch(line, variable);
  if (!b) return std::nullopt;
  return b->constant;
}

bool IsElseIfBranch(std::string_view line, std::string_view variable) {
  auto b = parseBranch(line, variable);
  return b && b->elseIf;
}

std::vector<std::string_view> BranchConstants(std::string_view line, std::string_view variable) {
  std::vector<std::string_view> out;
  auto first = parseBranch(line, variable);
  if (!first) return out;
  out.push_back(first->constant);
  const std::string_view code = CodePart(line);
  // Further comparisons of the same variable: "<variable> = <constant>".
  std::size_t i = static_cast<std::size_t>(first->constant.data() - line.data()) + first->constant.size();
  const std::size_t end = static_cast<std::size_t>(code.data() - line.data()) + code.size();
  auto isWordChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  while (i < end) {
    // A match preceded by a name character is part of another name, as in "MyEventGadget".
    if (!startsWithWord(line.substr(i, end - i), variable) || (i > 0 && isWordChar(line[i - 1]))) {
      ++i;
      continue;
    }
    std::string_view t = line.substr(i + variable.size(), end - i - variable.size());
    // Likewise one followed by a name character, as in "EventGadgetX".
    if (!t.empty() && isWordChar(t.front())) {
      ++i;
      continue;
    }
    t = TrimLeftSpace(t);
    // The word between comparisons is not checked: any later "<variable> = <constant>" in the code
    // counts.
    if (t.empty() || t.front() != '=') {
      ++i;
      continue;
    }
    t = TrimLeftSpace(t.substr(1));
    std::size_t n = 0;
    while (n < t.size() && !isSpace(t[n]) && t[n] != ';' && t[n] != ':' && t[n] != ')') ++n;
    if (n > 0) out.push_back(t.substr(0, n));
    // Scanning moves past the constant, at least one character, so an empty constant cannot stall
    // the loop. Example: "If EventGadget = #A Or EventGadget = #B ; c" yields #A, then #B.
    i = static_cast<std::size_t>(t.data() - line.data()) + std::max<std::size_t>(n, 1);
  }
  return out;
}

bool EqualAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string ConstantKey(std::string_view constant) {
  std::string key(constant);
  // Only ASCII letters are lowered, matching how the loop compares keywords and constants.
  for (char& c : key) c = lower(c);
  return key;
}

std::string_view CodePart(std::string_view line) {
  bool inString = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Quotes toggle, so `Debug "a;b" ; note` gives `Debug "a;b"`.
    if (line[i] == '"') inString = !inString;
    if (line[i] == ';' && !inString) return TrimSpace(line.substr(0, i));
  }
  return TrimSpace(line);
}

bool IsStatement(std::string_view line, std::string_view text) {
  const std::string_view code = CodePart(line);
  std::size_t i = 0, j = 0;
  while (i < code.size() && j < text.size()) {
    // Blanks are skipped on each side independently: "Event=WaitWindowEvent()" matches "Event =
    // WaitWindowEvent()", and "Event Menu" matches "EventMenu" as well.
    if (isSpace(code[i]) || isSpace(text[j])) {
      // Blanks stand for blanks; around "=", "(", ")" and "," they may be left out.
      while (i < code.size() && isSpace(code[i])) ++i;
      while (j < text.size() && isSpace(text[j])) ++j;
      continue;
    }
    if (lower(code[i]) != lower(text[j])) return false;
    ++i, ++j;
  }
  while (i < code.size() && isSpace(code[i])) ++i;
  while (j < text.size() && isSpace(text[j])) ++j;
  // Both texts must be used up, so a longer statement with the same start is no match.
  return i == code.size() && j == text.size();
}
