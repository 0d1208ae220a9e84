#include "codegen/highlighter.h"

#include <array>
#include <cstring>
#include <string>

namespace {

// What a word is to the highlighter.
enum WordRole : unsigned { Opener = 1, Closer = 2, Keyword = 4 };

struct WordEntry {
  std::string_view word;
  unsigned roles;
};

// The block openers, block closers and keywords, lower case.
constexpr WordEntry kWords[] = {
    {"if", Keyword},         {"else", Keyword},
    {"elseif", Keyword},     {"endif", Keyword},
    {"exit", Keyword},       {"free", Keyword},
    {"while", Opener | Keyword}, {"wend", Closer | Keyword},
    {"goto", Keyword},       {"label", Keyword},
    {"procedure", Opener | Keyword}, {"endprocedure", Closer | Keyword},
    {"repeat", Opener | Keyword},    {"until", Closer | Keyword},
    {"forever", Closer | Keyword},   {"select", Keyword},
    {"endselect", Keyword},  {"case", Keyword},
    {"end", Keyword},        {"importc", Keyword},
    {"endimport", Keyword},  {"next", Keyword},
    {"foreach", Keyword},    {"for", Keyword},
    {"to", Keyword},         {"step", Keyword},
    {"with", Keyword},       {"endwith", Keyword},
    {"break", Keyword},      {"read", Keyword},
    {"global", Keyword},     {"shared", Keyword},
    {"static", Keyword},     {"protected", Keyword},
};
constexpr std::size_t kLongestWord = 12;  // "endprocedure"

// Only ASCII letters change case: the bytes of a multi-byte character are
// kept as they are.
unsigned RolesOf(std::string_view word) {
  if (word.empty() || word.size() > kLongestWord) return 0;
  char lower[kLongestWord];
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    lower[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  const std::string_view w(lower, word.size());
  for (const WordEntry& e : kWords)
    if (e.word == w) return e.roles;
  return 0;
}

// The characters that end a constant.
constexpr std::array<bool, 256> ConstantEnds() {
  std::array<bool, 256> ends{};
  for (char c : std::string_view("+=-*/%$ !<>|\\/.,()\n\r\t")) ends[static_cast<unsigned char>(c)] = true;
  return ends;
}
constexpr std::array<bool, 256> kConstantEnds = ConstantEnds();

// The scan's state between two bytes.
struct Scan {
  char state = StyleDefault;
  int64_t stringStart = -1;
};

// The style of the byte `c` at `p`, by the first rule that applies. Bytes
// of multi-byte UTF-8 characters fall to the last rule: word characters.
char NextState(Scan& s, char c, char previous, int64_t p) {
  if (c == ';') return StyleComment;  // also inside a string
  if (c == '"' && s.state != StyleString) {
    s.stringStart = p;  // also inside a comment
    return StyleString;
  }
  if (s.state == StyleString) {
    // The closing quote is still string, the byte after it is not.
    if ((previous == '"' && s.stringStart != p - 1) || c == '\n' || c == '\r') {
      s.stringStart = -1;
      return StyleDefault;
    }
    return StyleString;
  }
  if (c == '\n' || c == '\r') return StyleDefault;
  if (s.state == StyleComment) return StyleComment;
  if (s.state == StyleConstant) return kConstantEnds[static_cast<unsigned char>(c)] ? StyleDefault : StyleConstant;
  if (c == '#') return StyleConstant;
  if (c == '\t' || c == ' ' || c == '.') return StyleDefault;
  return StyleWord;
}

}  // namespace

void HighlightCode(HighlightDocument& document, int64_t start, int64_t end) {
  int64_t line = document.LineFromPosition(start == -1 ? document.EndStyled() : start);
  int level = kFoldBase;
  if (line > 0) {
    --line;
    level = document.FoldLevel(line) & ~kFoldHeaderFlag;
  }
  int levelThis = level, levelNext = level;

  const std::string_view text = document.Text();
  const int64_t length = static_cast<int64_t>(text.size());
  const int64_t first = document.PositionFromLine(line);
  if (end < first) return;
  // The byte at `end` is read, never styled.
  std::string styles(static_cast<std::size_t>(end - first), StyleDefault);

  Scan scan;
  int64_t runStart = first;
  char current = 0;
  for (int64_t p = first; p <= end; ++p) {
    char previousState = scan.state;
    const char previous = current;
    current = p < length ? text[static_cast<std::size_t>(p)] : '\0';
    scan.state = NextState(scan, current, previous, p);

    const bool atEnd = p == end;
    if (scan.state != previousState || atEnd) {
      if (previousState == StyleWord) {
        // The word ends before this byte, or with it at the end of the call.
        const int64_t wordEnd = (atEnd && scan.state == StyleWord && p < length) ? p + 1 : p;
        const unsigned roles =
            RolesOf(text.substr(static_cast<std::size_t>(runStart), static_cast<std::size_t>(wordEnd - runStart)));
        if (roles & Opener) {
          levelThis |= kFoldHeaderFlag;
          ++levelNext;
        } else if ((roles & Closer) && levelNext > kFoldBase) {
          --levelNext;
        }
        if (roles & Keyword) previousState = StyleKeyword;
      }
      if (previousState != StyleDefault)
        std::memset(styles.data() + (runStart - first), previousState, static_cast<std::size_t>(p - runStart));
      runStart = p;
    }
    if (current == '\n' || atEnd) {
      document.SetFoldLevel(line, levelThis);
      levelThis = levelNext;
      ++line;
    }
  }
  document.SetStyles(first, styles);
}
