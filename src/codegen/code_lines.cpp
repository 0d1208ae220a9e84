#include "codegen/code_lines.h"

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
  if (t.empty() || !isSpace(t.front())) return std::nullopt;
  t = TrimLeftSpace(t);
  if (!startsWithWord(t, variable)) return std::nullopt;
  t.remove_prefix(variable.size());
  t = TrimLeftSpace(t);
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
    if (end < n && bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

std::string ToFileText(const std::string& utf8, int64_t* dropped) {
  bool ascii = true;
  for (unsigned char c : utf8)
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return utf8;
  int64_t lost = 0;
  std::string bytes = pb::Utf8ToLatin1(utf8, &lost);
  if (dropped) *dropped += lost;
  return bytes;
}

CodeLines ToFileLines(const CodeList& generated, int64_t* dropped) {
  CodeLines lines;
  lines.reserve(generated.size());
  for (const std::string& element : generated) {
    std::string bytes = ToFileText(element, dropped);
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

bool ReadCodeFile(const std::string& path, CodeLines& lines, std::string* bytes) {
  std::string content;
  lines.clear();
  if (!pb::ReadWholeFile(path, content)) return false;
  lines = SplitCodeLines(content);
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
