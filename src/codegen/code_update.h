// What every update of an existing code file shares: the generated parts in
// the file's 8-bit form, and where the manual blocks of the old file are.
//
// The old file is read by ReadCodeFileLayout; a file it cannot account
// for is not updated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "codegen/code_lines.h"
#include "codegen/code_reader.h"
#include "codegen/generator.h"

// Everything one generation needs.
struct CodeSource {
  ProjectView Project;
  CodeOptions Options;
  CodeTarget Target;
  CodeBoxTexts BoxTexts;
};

// One generation, in the code file's 8-bit form.
struct GeneratedParts {
  CodeLines Header;
  // An empty line, the Open_ procedures and the Resize_ procedures: what
  // follows the first manual block.
  CodeLines Procedures;
  std::string ResizeForms;
  int64_t Dropped = 0;  // characters the 8-bit form could not hold
  bool Utf8 = false;    // in a UTF-8 file's form
};
GeneratedParts GenerateParts(const CodeSource& source, bool utf8 = false);

// The first block as an update writes it: the opening marker (after an
// empty line when `blankBefore`), the user's lines, the closing marker.
void AppendFirstBlock(CodeLines& out, const CodeLines& old, const CodeFileLayout& layout, bool blankBefore);
// The second opening marker (after an empty line when `blankBefore`) and
// the old file's lines after it, up to `end`.
void AppendSecondBlock(CodeLines& out, const CodeLines& old, const CodeFileLayout& layout, bool blankBefore,
                       std::size_t end);

// What lies outside the manual blocks of an old file, accounted for: the
// lines above the generated head (kept above it) and the user's lines in
// the generated enumeration (kept in it). Any other line there must be of
// a shape the generator writes for the file's objects (it is written anew);
// else Problem names the first that is not, and the file is not updated.
//
// A line of a generated shape that the update does not write again is
// named (Dropped), unless it is a generated line of an object the design no
// longer has that no code of the user's still names, or the update writes
// a line for the same object and purpose in its place (a caption changed).
struct GeneratedRegions {
  std::string Problem;
  CodeLines Prologue;
  std::vector<char> UserEnumeration;  // per line of the old enumeration: the user's
  std::vector<std::size_t> Dropped;   // lines of the old file named as not written again, ascending
};
// `loopEdited`: the update edits the loop (mode 3), so the loop's own
// lines (branch heads, CloseWindow, Resize_ calls) are not code of the
// user's that could still name a removed object; they follow the design.
GeneratedRegions ReadGeneratedRegions(const CodeLines& old, const CodeFileLayout& layout,
                                      const GeneratedParts& generated, bool loopEdited = false);
// The new head with the old prologue above it and the user's enumeration
// lines in the enumeration, in their order.
CodeLines HeaderKeepingUserLines(const GeneratedParts& generated, const CodeLines& old, const CodeFileLayout& layout,
                                 const GeneratedRegions& regions);

// Save Code's message naming the lines not written again (number and text)
// and the backup that still has them; empty when there are none.
std::string DroppedLinesNotice(const CodeLines& old, const std::vector<std::size_t>& dropped,
                               const std::string& backup);

// The message for a file that is not updated: why, in the user's words.
std::string IncompatibleNotice(const std::string& problem);

// The user's notice that characters were left out: which object texts hold
// characters the 8-bit code file cannot. Empty when none does.
std::string LostCharacterNotice(const CodeSource& source);
