#include "codegen/string_literal.h"

namespace {

// The constant for a character a literal cannot hold, nullptr for any other.
const char* constantFor(char c) {
  switch (c) {
    case '"': return "#DQUOTE$";
    case '\n': return "#LF$";
    case '\r': return "#CR$";
    default: return nullptr;
  }
}

}  // namespace

std::string StringLiteral(const std::string& text) {
  std::string out;
  std::string piece;
  bool open = false;  // a literal piece has been started
  auto join = [&](const std::string& part) {
    if (!out.empty()) out += " + ";
    out += part;
  };
  for (char c : text) {
    const char* constant = constantFor(c);
    if (!constant) {
      piece += c;
      open = true;
      continue;
    }
    if (open) join("\"" + piece + "\"");
    piece.clear();
    open = false;
    join(constant);
  }
  if (open || out.empty()) join("\"" + piece + "\"");
  return out;
}
