// Code files as lines of bytes.
//
// A code file is 8-bit text: one byte per character, so a line read from it
// and written back is byte for byte what it was, whatever the user typed.
// Updates therefore work on the file's own bytes and only convert what the
// generator produces (UTF-8 in memory) into the file's 8-bit form.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/generator.h"

// The lines of a code file, without their ends.
using CodeLines = std::vector<std::string>;

// The marker comments and section heads that updates find by text.
namespace markers {
inline constexpr std::string_view EnumerationStart = ";- Enumeration Velmora";
inline constexpr std::string_view EnumerationEnd = ";- Enumeration Velmora finished";
inline constexpr std::string_view FirstBlockStart = ";-> Add first block of manual code after here";
inline constexpr std::string_view FirstBlockEnd = ";-> End first block of manual code before here";
inline constexpr std::string_view SecondBlockStart = ";-> Add second block of manual code after here";
inline constexpr std::string_view SecondBlockEnd = ";-> End second block of manual code before here";
inline constexpr std::string_view EventLoopStart = "Event = WaitWindowEvent()";
}  // namespace markers

// Splits bytes into lines the way the code file is read: a line ends at LF,
// CR or CR LF; a last line without an end still counts, an empty text has
// no lines. (JoinCodeLines of the generator writes them back, each
// followed by one LF.)
CodeLines SplitCodeLines(std::string_view bytes);

// How a code file is stored, kept through every update: 8-bit text, or
// UTF-8 when it starts with a byte-order mark (as the IDE writes it); lines
// ended by LF, or by CR LF when its first line is.
struct CodeFileForm {
  bool Utf8 = false;
  bool CrLf = false;
};
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
CodeFileForm CodeFileFormOf(std::string_view bytes);
// The lines as a file of that form holds them: the mark, each line ended.
std::string JoinInForm(const CodeLines& lines, CodeFileForm form);

// Generated lines (UTF-8, an element may hold several lines) in the file's
// form, split as a re-read would split them. For an 8-bit file characters
// above 255 are left out and counted in *dropped.
CodeLines ToFileLines(const CodeList& generated, int64_t* dropped, bool utf8 = false);
CodeLines ToFileLines(CodeList&& generated, int64_t* dropped, bool utf8 = false);  // moves what needs no change
std::string ToFileText(const std::string& utf8, int64_t* dropped = nullptr, bool utf8File = false);

// Reads a code file's lines (without a byte-order mark); false when it
// cannot be read. `bytes` gets the file as it is, `form` its form.
bool ReadCodeFile(const std::string& path, CodeLines& lines, std::string* bytes = nullptr,
                  CodeFileForm* form = nullptr);

// --- searching --------------------------------------------------------------------

// Whether `text` occurs in `line`. An empty text is never contained.
bool Contains(std::string_view line, std::string_view text);
// Index of the first line at or after `from` that contains `text`, or npos.
std::size_t FindLine(const CodeLines& lines, std::size_t from, std::string_view text);
constexpr std::size_t npos = static_cast<std::size_t>(-1);

// Blanks and tabs removed at both ends / at the start.
std::string_view TrimSpace(std::string_view text);
std::string_view TrimLeftSpace(std::string_view text);

// The constant an enumeration line declares ("  #Button_1" -> "#Button_1",
// "   #Menu_Open" -> "#Menu_Open"), or nothing for section heads, comments,
// "Enumeration", "EndEnumeration" and empty lines.
std::optional<std::string_view> EnumerationConstant(std::string_view line);

// The constant a branch head tests: "If <variable> = <constant>" or
// "ElseIf <variable> = <constant>", blanks and tabs free around the words,
// anything after the constant ignored. Nothing for any other line.
std::optional<std::string_view> BranchConstant(std::string_view line, std::string_view variable);
// Whether the line is such a branch head starting with ElseIf.
bool IsElseIfBranch(std::string_view line, std::string_view variable);
// Every constant such a head names: "If EventGadget = #A Or EventGadget =
// #B" names #A and #B. Empty for any other line.
std::vector<std::string_view> BranchConstants(std::string_view line, std::string_view variable);

// Whether two texts are the same with ASCII letters compared without case
// (keywords and names of PureBasic; cheaper than the text layer's Unicode
// comparison, which the loop's hot paths cannot afford).
bool EqualAsciiNoCase(std::string_view a, std::string_view b);

// PureBasic compares constants (and keywords) without regard to case: the
// key two constants are compared by.
std::string ConstantKey(std::string_view constant);

// Where the string literal that starts at `i` ("..." or ~"..." with
// backslash escapes) ends: the index just after its closing quote, or the
// line's end when it is not closed. `i` itself when no literal starts there.
inline std::size_t AfterStringLiteral(std::string_view line, std::size_t i) {
  const std::size_t n = line.size();
  const bool escapes = line[i] == '~' && i + 1 < n && line[i + 1] == '"';
  if (line[i] != '"' && !escapes) return i;
  i += escapes ? 2 : 1;
  while (i < n && line[i] != '"') i += (escapes && line[i] == '\\' && i + 1 < n) ? 2 : 1;
  return std::min(i + 1, n);
}

// The code of a line: the text before its comment (";" outside strings),
// blanks and tabs trimmed.
std::string_view CodePart(std::string_view line);
// Whether the line's code is the statement `text`, words compared without
// case and runs of blanks as one; a comment after it is allowed.
bool IsStatement(std::string_view line, std::string_view text);
