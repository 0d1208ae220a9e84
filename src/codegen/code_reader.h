// Reading an existing code file so that every line is accounted for.
//
// Each line of the old file is either generated (the head, the procedures,
// the event loop's own lines: an update writes them anew or edits them) or
// the user's (kept byte for byte where it is). Markers and the loop's own
// comment lines count only as whole lines, blanks and tabs trimmed, never
// when a user's comment or a generated string merely holds their text; they
// are searched in file order. A file that cannot be read this way (a marker
// missing, doubled or out of order, a procedure cut, no enumeration) is
// not updated at all: a half-understood file would be half-merged.
//
// The event loop is read by nesting: a chain's heads are the If/ElseIf
// lines at the chain's own depth right under the loop's Select; anything
// deeper is the user's code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/code_lines.h"

// Whether `line`, trimmed of blanks and tabs, is exactly `text`.
bool IsWholeLine(std::string_view line, std::string_view text);
// Whether the line is a fold marker of the IDE (";{" or ";}", text after it allowed).
bool IsFoldMarker(std::string_view line);

// Where the parts of a readable code file are. Indexes are line numbers;
// ranges are [Begin, End).
struct CodeFileLayout {
  bool Sound = false;
  std::string Problem;  // why the file cannot be read (empty when sound)
  bool Empty = false;   // an empty file: everything is generated anew
  // The generated head: from its comment box (lines above it are the
  // user's) to the first manual block.
  std::size_t HeadBegin = 0, HeadEnd = 0;
  std::size_t EnumerationBegin = 0, EnumerationEnd = 0;  // from its opening through its closing marker
  // The user's lines of the first block. Without the opening marker (a
  // common slip) they start after the generated head.
  std::size_t FirstBegin = 0, FirstEnd = 0;
  bool FirstOpened = true;
  // The generated procedures, between the first block's end and the second
  // block's opening marker; the editor's fold markers (";{", ";}") right
  // after the one and right before the other are the user's and stay there.
  std::size_t ProceduresBegin = 0, ProceduresEnd = 0;
  std::vector<std::size_t> FoldsAfterFirst, FoldsBeforeSecond;
  std::size_t SecondOpen = 0;  // the second opening marker
  // The second closing marker; the loop region follows it. Without one it
  // is SecondOpen: everything after the opening marker is kept as it is.
  std::size_t SecondClose = 0;
};

CodeFileLayout ReadCodeFileLayout(const CodeLines& lines);

// The refusal for a line outside the manual blocks that an update would
// lose: its number and text, and where it belongs.
std::string OutsideBlocksProblem(std::size_t line, const std::string& text);

// --- the event loop ----------------------------------------------------------------

enum class ChainKind { Menu, ToolBar, Gadget, Size, Close };
inline constexpr int kChainKinds = 5;

// One If chain of the loop: its heads (the If and every ElseIf at its
// depth), its Else and its EndIf.
struct LoopChain {
  bool Found = false;
  std::size_t Case = npos;     // the Case line it sits in
  std::size_t Comment = npos;  // its own comment line right before it ("; Menue", ...)
  std::vector<std::size_t> Heads;
  std::size_t Else = npos;
  std::size_t EndIf = npos;
};

// A Case of the loop's Select.
struct LoopCase {
  std::size_t Line = npos;  // npos: none
  std::size_t End = npos;   // the next Case, Default or EndSelect at its depth
};

struct EventLoopMap {
  bool Sound = false;
  std::string Problem;
  std::size_t LoopComment = npos;       // the generator's ";- Event Schleife" before its Repeat
  std::size_t MarkedRepeat = npos;      // the first top-level Repeat after that comment
  std::size_t LoopRepeat = npos;        // the Repeat of the loop read
  std::vector<std::size_t> Candidates;  // every top-level Repeat that waits and then selects
  std::size_t Wait = npos;              // "Event = WaitWindowEvent()" or "Event = WindowEvent()"
  std::size_t Select = npos;            // "Select Event"
  std::size_t EndSelect = npos;         // its EndSelect
  std::size_t WindowComment = npos;     // "; Window" at the loop's case level
  LoopCase MenuCase, GadgetCase, SizeCase, CloseCase;
  std::vector<std::size_t> CaseLines;  // every Case and Default of the loop's Select, in order
  std::size_t Default = npos;          // the Select's Default: nothing put after it ever runs
  // Per line: how many blocks are open at its start, and whether it lies in
  // an arm of a compiler conditional that is not read (only the first is).
  std::vector<uint32_t> Depth;
  std::vector<char> Skipped;
  LoopChain Chains[kChainKinds];
  const LoopChain& chain(ChainKind k) const { return Chains[static_cast<int>(k)]; }
};

// Reads the loop in `lines` (what follows the second manual block; line
// numbers in problems are counted from `lineOffset`). The generated loop is
// the top-level Repeat holding "Event = WaitWindowEvent()" (a timeout
// allowed; a polling "Event = WindowEvent()" too) and then "Select Event":
// the one after the generator's comment ";- Event Schleife", or without it
// the only such loop (two are refused, named). Loops inside procedures are
// the user's. Case lines, "Select Event" and chain ends may carry comments.
EventLoopMap ReadEventLoop(const CodeLines& lines, std::size_t lineOffset = 0);

// Whether the line is the loop's wait statement.
bool IsEventLoopStart(std::string_view line);

// The variable a chain tests and its end line's text.
std::string_view ChainVariable(ChainKind kind);
std::string_view ChainEndText(ChainKind kind);
// The branch head's constant, only for a head of `chain` (a line listed in
// its Heads): "If/ElseIf <variable> = <constant>".
std::optional<std::string_view> HeadConstant(std::string_view line, ChainKind kind);
// Every constant the head names ("... = #A Or <variable> = #B").
std::vector<std::string_view> HeadConstants(std::string_view line, ChainKind kind);

// A branch head may go on over several lines, each but the last ending in
// an operator ("If EventGadget = #A Or" / "EventGadget = #B"). The line
// after the head's last, never past `limit`.
std::size_t HeadEnd(const CodeLines& lines, std::size_t head, std::size_t limit);
// The head's code as one line: the code of its lines joined by blanks.
std::string HeadText(const CodeLines& lines, std::size_t head, std::size_t end);
// Whether anything follows the head's last comparison on its last line
// (code after ":" or a comment, whatever it names): the branch then holds
// code of the user's on its head.
bool HeadCarriesCode(const CodeLines& lines, std::size_t head, std::size_t end, ChainKind kind);

// A Select of the user's that stands for a chain in its case ("Select
// EventGadget()" at the chain's level): its Case lines, each naming the
// constants it handles.
struct UserSelect {
  std::size_t Line = npos;
  std::vector<std::size_t> Cases;
};
UserSelect FindUserSelect(const CodeLines& lines, const EventLoopMap& m, ChainKind kind);
// The values of a "Case a, b" line: its items, trimmed; empty for another line.
std::vector<std::string_view> CaseItems(std::string_view line);

// The line after a chain's branch whose head is Heads[i]: the next head,
// its Else or its EndIf.
std::size_t BranchEnd(const LoopChain& chain, std::size_t i);

// Whether `line` lies at the own level of the chain's branches (not inside
// a block of the user's, nor in an unread compiler arm).
bool IsOwnLevel(const EventLoopMap& m, const LoopChain& chain, std::size_t line);
// The generated Break of close branch i: the first "Break" at the branch's
// own level after its "CloseWindow(<constant>)" (code of the user's between
// them allowed). npos when the branch has none; any other Break, deeper in
// a block of the user's or before the CloseWindow, is the user's.
std::size_t GeneratedBreak(const CodeLines& lines, const EventLoopMap& m, const LoopChain& close, std::size_t i);
