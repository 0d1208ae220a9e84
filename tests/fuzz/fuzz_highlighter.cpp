// The code viewer's highlighter on any text: every byte gets one of its
// styles, every fold level is one Scintilla holds (a header exactly where
// the next line lies deeper), and restyling from any line or from any
// point where the styled text ends, in pieces of any size, gives what one
// full pass gives, whatever stale levels the lines below still hold.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../unit/memory_document.h"
#include "codegen/highlighter.h"

namespace {

using testutil::MemoryDocument;

constexpr int kRestarts = 8;
constexpr uint64_t kLongestPiece = 97;
constexpr int kStaleLevel = kFoldDeepest | kFoldHeaderFlag;
constexpr std::string_view kStyles = "012356";

void Require(bool ok) {
  if (!ok) std::abort();
}

// A position picked from the text itself, so that the fuzzer steers it.
int64_t Pick(const std::string& text, int round) {
  uint64_t h = 1469598103934665603ull + static_cast<uint64_t>(round);
  for (std::size_t i = static_cast<std::size_t>(round); i < text.size(); i += kRestarts)
    h = (h ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
  return static_cast<int64_t>(h % (text.size() + 1));
}

void CheckFullPass(const MemoryDocument& full) {
  for (char style : full.Styles()) Require(kStyles.find(style) != std::string_view::npos);
  const auto& levels = full.Levels();
  auto number = [&levels](std::size_t line) { return levels[line] & ~kFoldHeaderFlag; };
  for (std::size_t line = 0; line < levels.size(); ++line) {
    Require(number(line) >= kFoldBase && number(line) <= kFoldDeepest);
    if (line + 1 < levels.size()) Require(((levels[line] & kFoldHeaderFlag) != 0) == (number(line + 1) > number(line)));
  }
}

void RequireSame(const MemoryDocument& d, const MemoryDocument& full) {
  Require(d.Styles() == full.Styles());
  Require(d.Levels() == full.Levels());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  MemoryDocument full(text);
  HighlightCode(full, 0, full.Length());
  CheckFullPass(full);

  for (int round = 0; round < kRestarts; ++round) {
    const int64_t from = Pick(text, round);
    const int64_t line = full.LineFromPosition(from);
    // From a position, as after an edit there.
    MemoryDocument d = full;
    d.ForgetStyles(from);
    d.ForgetLevels(line, kStaleLevel);
    HighlightCode(d, from, d.Length());
    RequireSame(d, full);
    // From where the styled text ends, as Scintilla asks when it paints.
    MemoryDocument e = full;
    e.ForgetStyles(from);
    e.ForgetLevels(line, kStaleLevel);
    HighlightCode(e, -1, e.Length());
    RequireSame(e, full);
  }

  // In pieces whose sizes the text picks, down to one byte.
  MemoryDocument pieces(text);
  uint64_t seed = static_cast<uint64_t>(Pick(text, kRestarts));
  for (int64_t end = 0; end < pieces.Length();) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    end = std::min(pieces.Length(), end + 1 + static_cast<int64_t>((seed >> 33) % kLongestPiece));
    HighlightCode(pieces, -1, end);
  }
  HighlightCode(pieces, -1, pieces.Length());
  RequireSame(pieces, full);
  return 0;
}
