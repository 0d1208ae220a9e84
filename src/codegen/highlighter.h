// The code viewer's own highlighter: colours and folds PureBasic code.
//
// It works on any document that gives its text and takes styles and fold
// levels (HighlightDocument), so it runs without a display; the viewer
// plugs in the Scintilla gadget, the tests a document in memory.
//
// One pass from the line before the first unstyled one: a small state
// machine gives every byte a style, and the words Procedure, While and
// Repeat open a fold block that their closers end (also when a parenthesis
// or a colon follows them). Each line keeps the level it starts with (plus
// the header flag when a block it opens goes on below it), clamped to what
// Scintilla holds, so a restyle from any line gives what a full one gives.
#pragma once

#include <cstdint>
#include <string_view>

// Styles of the highlighter (Scintilla style numbers).
enum HighlightStyle : char {
  StyleDefault = 0,   // blanks, tabs, ".", line ends, the character ending a constant
  StyleComment = 1,   // from ";"
  StyleWord = 2,      // words and operators
  StyleKeyword = 3,   // bold
  StyleDefined = 4,   // has a colour, never produced
  StyleConstant = 5,  // from "#"
  StyleString = 6,    // from a double quote
};

// Fold levels as Scintilla keeps them: a number and flags in one int.
inline constexpr int kFoldBase = 1024;                // a line outside every block
inline constexpr int kFoldNumberMask = 0x0FFF;        // the level's number
inline constexpr int kFoldDeepest = kFoldNumberMask;  // 3,071 blocks deep; deeper ones keep it
inline constexpr int kFoldHeaderFlag = 0x2000;        // the line opens a block that goes on below it

// What the highlighter needs of a document.
class HighlightDocument {
 public:
  virtual ~HighlightDocument() = default;
  // The whole text, contiguous; valid until the document changes.
  virtual std::string_view Text() = 0;
  virtual int64_t LineFromPosition(int64_t position) = 0;
  virtual int64_t PositionFromLine(int64_t line) = 0;
  // Where the styled part of the text ends.
  virtual int64_t EndStyled() = 0;
  virtual int FoldLevel(int64_t line) = 0;
  virtual void SetFoldLevel(int64_t line, int level) = 0;
  // One style per byte from `start` on; the styled part then ends after them.
  virtual void SetStyles(int64_t start, std::string_view styles) = 0;
};

// Styles and folds from the start of the line before the one holding
// `start` (or, when `start` is -1, the one holding the end of the styled
// text) up to `end`. The byte at `end` is read but not styled.
void HighlightCode(HighlightDocument& document, int64_t start, int64_t end);
