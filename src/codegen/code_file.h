// Writing generated code: 8-bit text, every element of the list followed by
// one LF, as code files are stored.
#pragma once

#include <cstdint>
#include <string>

#include "codegen/generator.h"

// Writes the lines as `file`, replacing it in one step. Characters above
// 255 cannot be stored in 8-bit text; they are left out and counted in
// *dropped when given. False when the file cannot be written (also when it
// is write-protected); it is then as it was.
bool WriteCodeFile(const std::string& file, const CodeList& lines, int64_t* dropped = nullptr);
