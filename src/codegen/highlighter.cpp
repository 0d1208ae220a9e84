#include "codegen/highlighter.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
    {"if", Keyword},
    {"else", Keyword},
    {"elseif", Keyword},
    {"endif", Keyword},
    {"exit", Keyword},
    {"free", Keyword},
    {"while", Opener | Keyword},
    {"wend", Closer | Keyword},
    {"goto", Keyword},
    {"label", Keyword},
    {"procedure", Opener | Keyword},
    {"endprocedure", Closer | Keyword},
    {"repeat", Opener | Keyword},
    {"until", Closer | Keyword},
    {"forever", Closer | Keyword},
    {"select", Keyword},
    {"endselect", Keyword},
    {"case", Keyword},
    {"end", Keyword},
    {"importc", Keyword},
    {"endimport", Keyword},
    {"next", Keyword},
    {"foreach", Keyword},
    {"for", Keyword},
    {"to", Keyword},
    {"step", Keyword},
    {"with", Keyword},
    {"endwith", Keyword},
    {"break", Keyword},
    {"read", Keyword},
    {"global", Keyword},
    {"shared", Keyword},
    {"static", Keyword},
    {"protected", Keyword},
};
constexpr std::size_t kLongestWord = 12;  // "endprocedure"

// The listed words by length and first letter, so that a word is compared
// with at most a few of them.
constexpr int kBucketSlots = 4;
constexpr uint8_t kNoWord = 0xFF;
using Buckets = std::array<std::array<uint8_t, kBucketSlots>, (kLongestWord + 1) * 26>;
constexpr std::size_t BucketOf(std::size_t length, char first) {
  return length * 26 + static_cast<std::size_t>(first - 'a');
}
constexpr Buckets MakeBuckets() {
  Buckets buckets{};
  for (auto& bucket : buckets) bucket.fill(kNoWord);
  for (std::size_t i = 0; i < std::size(kWords); ++i) {
    auto& bucket = buckets[BucketOf(kWords[i].word.size(), kWords[i].word[0])];
    std::size_t slot = 0;
    while (bucket[slot] != kNoWord) ++slot;  // a full bucket fails to compile
    bucket[slot] = static_cast<uint8_t>(i);
  }
  return buckets;
}
constexpr Buckets kBuckets = MakeBuckets();

// Only ASCII letters change case: the bytes of a multi-byte character are
// kept as they are.
unsigned RolesOf(std::string_view word) {
  if (word.empty() || word.size() > kLongestWord) return 0;
  char lower[kLongestWord];
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    lower[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (lower[0] < 'a' || lower[0] > 'z') return 0;
  const std::string_view w(lower, word.size());
  for (uint8_t i : kBuckets[BucketOf(w.size(), w[0])]) {
    if (i == kNoWord) break;
    if (kWords[i].word == w) return kWords[i].roles;
  }
  return 0;
}

// The characters that end a constant.
constexpr std::array<bool, 256> ConstantEnds() {
  std::array<bool, 256> ends{};
  for (char c : std::string_view("+=-*/%$ !<>|\\/.,()\n\r\t")) ends[static_cast<unsigned char>(c)] = true;
  return ends;
}
constexpr std::array<bool, 256> kConstantEnds = ConstantEnds();

// Per state, the bytes that keep it without ending a line or anything else:
// the scan passes over them at once. (In a string a quote always stops it,
// since the byte after a closing quote leaves the string.)
using Bytes = std::array<bool, 256>;
constexpr Bytes Keeping(char state) {
  Bytes keeps{};
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const bool lineEnd = c == '\n' || c == '\r';
    switch (state) {
      case StyleDefault: keeps[b] = c == ' ' || c == '\t' || c == '.'; break;
      case StyleComment: keeps[b] = !lineEnd && c != '"'; break;
      case StyleWord:
        keeps[b] = !lineEnd && c != ';' && c != '"' && c != '#' && c != ' ' && c != '\t' && c != '.';
        break;
      case StyleConstant: keeps[b] = !lineEnd && c != ';' && c != '"' && !kConstantEnds[b]; break;
      case StyleString: keeps[b] = !lineEnd && c != ';' && c != '"'; break;
      default: break;
    }
  }
  return keeps;
}
constexpr std::array<Bytes, StyleString + 1> kKeeps = {Keeping(0), Keeping(1), Keeping(2), Keeping(3),
                                                       Keeping(4), Keeping(5), Keeping(6)};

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

// Fold words end where a word does, and also at a parenthesis or a colon:
// "While(x)" opens a block and "x:Wend" closes one, although the style sees
// one word there.
constexpr bool EndsFoldWord(char c) { return c == '(' || c == ')' || c == ':'; }

// The fold levels of one line: the level it starts with and the one the
// next line gets, clamped to the levels Scintilla holds (beyond them the
// number would spill into its flag bits). Restyling starts from a stored
// level, so the clamped level is the whole state, as in a full pass.
struct FoldLine {
  int start;
  int next;

  explicit FoldLine(int level) : start(level), next(level) {}
  void Apply(unsigned roles) {
    if ((roles & Opener) && next < kFoldDeepest)
      ++next;
    else if ((roles & Closer) && next > kFoldBase)
      --next;
  }
  // A line is a header only when a block it opens goes on below it: an
  // opener closed on its own line folds nothing.
  int Level() const { return start | (next > start ? kFoldHeaderFlag : 0); }
  void StartNext() { start = next; }
};

// The stored level of a line, without its flags, as the level to go on from.
int StoredLevel(int stored) { return std::clamp(stored & kFoldNumberMask, kFoldBase, kFoldDeepest); }

// The blocks opened and closed by the words of one run of word bytes.
void FoldRun(FoldLine& fold, std::string_view run) {
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= run.size(); ++i) {
    if (i < run.size() && !EndsFoldWord(run[i])) continue;
    if (i > begin) fold.Apply(RolesOf(run.substr(begin, i - begin)));
    begin = i + 1;
  }
}

}  // namespace

void HighlightCode(HighlightDocument& document, int64_t start, int64_t end) {
  int64_t line = document.LineFromPosition(start == -1 ? document.EndStyled() : start);
  int level = kFoldBase;
  if (line > 0) {
    --line;
    level = StoredLevel(document.FoldLevel(line));
  }
  FoldLine fold(level);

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
        const std::string_view run =
            text.substr(static_cast<std::size_t>(runStart), static_cast<std::size_t>(wordEnd - runStart));
        FoldRun(fold, run);
        if (RolesOf(run) & Keyword) previousState = StyleKeyword;
      }
      if (previousState != StyleDefault)
        std::memset(styles.data() + (runStart - first), previousState, static_cast<std::size_t>(p - runStart));
      runStart = p;
    }
    if (current == '\n' || atEnd) {
      document.SetFoldLevel(line, fold.Level());
      fold.StartNext();
      ++line;
    }

    // Over the bytes that change nothing, up to (not onto) the end.
    if (scan.state == StyleString && current == '"' && scan.stringStart != p) continue;
    const Bytes& keeps = kKeeps[static_cast<std::size_t>(scan.state)];
    const int64_t last = std::min(end, length) - 1;
    while (p < last && keeps[static_cast<unsigned char>(text[static_cast<std::size_t>(p + 1)])]) ++p;
    current = p < length ? text[static_cast<std::size_t>(p)] : '\0';
  }
  document.SetStyles(first, styles);
}
