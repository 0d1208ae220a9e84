// Texts in generated code. Every text the generator writes as a PureBasic
// string (titles, captions, items, tooltips, font names, file paths, ...)
// goes through StringLiteral, so that the program reads back exactly the
// record's text, whatever it holds.
#pragma once

#include <string>

// `text` as a PureBasic string expression. A text without a double quote
// or a line break is one literal, "text". The characters a literal cannot
// hold are joined in as constants: "Say " + #DQUOTE$ + "Hi" + #DQUOTE$.
// Only constants are used, so the expression is constant wherever a literal
// may stand (IncludeBinary included).
std::string StringLiteral(const std::string& text);
