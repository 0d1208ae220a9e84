// A check of a generated program as PureBasic would read it, without a
// compiler: every string is well-formed and its value known, every constant
// and label is a valid name declared once (without regard to case), and no
// If/ElseIf chain of the event loop tests a constant twice. Used by the
// unit tests and the load-then-generate fuzz target.
#pragma once

#include <string>
#include <vector>

struct ProgramCheck {
  std::vector<std::string> Problems;  // "line 12: ...", empty when the program is sound
  std::vector<std::string> Strings;   // the value of every string expression, in order
};

// `lines` as the generator gives them (an element may hold several lines).
ProgramCheck CheckProgram(const std::vector<std::string>& lines);

// CheckProgram, and what a compiler would find in a whole program file
// updated by Save Code: every constant it uses is declared (PureBasic's own
// #PB_ constants and the common ones aside), every procedure is defined
// once, every Open_/Resize_ procedure it calls is defined, its blocks are
// balanced (only the first arm of a compiler conditional is read), and
// closing a window in the generated event loop can end the program (a
// Break or End in the loop's close case).
ProgramCheck CheckWholeProgram(const std::vector<std::string>& lines);
