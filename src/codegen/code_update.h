// What every update of an existing code file shares: the generated parts in
// the file's 8-bit form, and where the manual blocks of the old file are.
//
// The old file is read by ReadCodeFileLayout; a file it cannot account
// for is not updated.
#pragma once

#include <cstdint>
#include <string>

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
};
GeneratedParts GenerateParts(const CodeSource& source);

// The first block as an update writes it: the opening marker (after an
// empty line when `blankBefore`), the user's lines, the closing marker.
void AppendFirstBlock(CodeLines& out, const CodeLines& old, const CodeFileLayout& layout, bool blankBefore);
// The second opening marker (after an empty line when `blankBefore`) and
// the old file's lines after it, up to `end`.
void AppendSecondBlock(CodeLines& out, const CodeLines& old, const CodeFileLayout& layout, bool blankBefore,
                       std::size_t end);

// The user's notice that characters were left out: which object texts hold
// characters the 8-bit code file cannot. Empty when none does.
std::string LostCharacterNotice(const CodeSource& source);
