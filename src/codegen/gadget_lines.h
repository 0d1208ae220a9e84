// The creation lines of gadgets, items and columns, and the argument
// formatters that the window line shares.
#pragma once

#include <string>

#include "codegen/generator_index.h"

// (#Name, X, Y, Width, Height  -- without the closing parenthesis.
std::string FormatPositionArgs(const DesignObject& o);
// (#Name, X, Y, Width, Height, "Text"[,FLAGS])
std::string FormatCreateArgs(const DesignObject& o);
// [, FLAGS])
std::string FormatGadgetFlagsTail(const DesignObject& o);

// The gadget section of one form's Open_ procedure, from its first creation
// line to its closing empty line.
void AppendGadgetSection(const CodeGenerator::Index& index, const FormPlan& form, CodeList& out);

// The text after the indentation of a gadget's creation line (its tooltip,
// editor attribute and splitter state lines joined to it by LF).
std::string GadgetCreationText(const DesignObject& o);
