// What every update of an existing code file shares: the generated parts in
// the file's 8-bit form, and where the manual blocks of the old file are.
//
// The old file is found again only by its marker lines. Where a marker is
// missing, the copy still never takes the old procedures twice and never
// leaves the old event loop behind.
#pragma once

#include <cstdint>
#include <string>

#include "codegen/code_lines.h"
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
};
GeneratedParts GenerateParts(const CodeSource& source);

// Where an old file's manual blocks are.
struct OldLayout {
  // Lines copied as the first block: after its opening marker, up to and
  // including its closing marker. Without the opening marker the range is
  // empty at the end of the file.
  std::size_t FirstBegin = 0, FirstEnd = 0;
  bool FirstClosed = false;  // the range ends with the closing marker
  // First line copied after the second opening marker. Without that marker
  // the copy resumes after the old procedures, so neither the procedures
  // come twice nor the event loop gets lost.
  std::size_t SecondBegin = 0;
  bool SecondFound = false;
  bool SecondResumed = false;  // the marker was missing in a non-empty file
};
// `secondFromStart`: the second opening marker is searched from the start
// of the file; otherwise onward from the end of the first block.
OldLayout FindOldLayout(const CodeLines& old, bool secondFromStart);

// Whether a file is one this program can update: an empty file, or one
// with the enumeration markers or a manual-block marker.
bool IsUpdatableCodeFile(const CodeLines& old);

// The first block as an update writes it: the opening marker (after an
// empty line when `blankBefore`), the copied lines, and a closing marker
// when the copy did not end with one.
void AppendFirstBlock(CodeLines& out, const CodeLines& old, const OldLayout& layout, bool blankBefore);
// The second opening marker (after an empty line when `blankBefore`); when
// the old file had none, its closing marker too, so the kept lines that
// follow stay outside the block.
void AppendSecondBlockHead(CodeLines& out, const OldLayout& layout, bool blankBefore);

// The user's notice that characters were left out: which object texts hold
// characters the 8-bit code file cannot. Empty when none does.
std::string LostCharacterNotice(const CodeSource& source);
