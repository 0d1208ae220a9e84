// Writing generated code: 8-bit text, every element of the list followed by
// one LF, as code files are stored.
#pragma once

#include <cstdint>
#include <string>

#include "codegen/generator.h"

// Creates (or truncates) `file` and writes the lines. Characters above 255
// cannot be stored in 8-bit text; they are left out and counted in
// *dropped when given. False when the file cannot be created or written.
bool WriteCodeFile(const std::string& file, const CodeList& lines, int64_t* dropped = nullptr);
