// Modal requesters.
//
// Test seam: answers queued with QueueRequesterAnswer are given, in order,
// by the next requesters instead of showing a dialog, so GUI tests never
// click through a GTK dialog. Each answered requester is logged (kind,
// title, text, pattern, flags) for the test to check what was asked. With
// nothing queued the real dialogs are shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pb {

// MessageRequester flags and results.
constexpr int64_t PB_MessageRequester_Ok = 0;
constexpr int64_t PB_MessageRequester_YesNo = 1;
constexpr int64_t PB_MessageRequester_YesNoCancel = 2;
constexpr int64_t PB_MessageRequester_Yes = 6;
constexpr int64_t PB_MessageRequester_No = 7;
constexpr int64_t PB_MessageRequester_Cancel = 2;
// Added to the flags: the box shows the error icon instead of the
// information or question icon.
constexpr int64_t PB_MessageRequester_Error = 16;
// Added to the flags of a Yes/No question: No is the default button (Return
// answers No), for questions whose Yes loses something.
constexpr int64_t PB_MessageRequester_DefaultNo = 32;
constexpr int64_t kMessageButtonsMask = 3;

// Flags 0: OK, result 1. Flags 1: Yes/No, result 6 or 7. Flags 2:
// Yes/No/Cancel, result 6, 7 or 2. Closing the dialog answers No (flags 1)
// or Cancel (flags 2).
int64_t MessageRequester(const std::string& title, const std::string& text, int64_t flags = 0);

// Patterns: pairs of a filter name and its patterns, "name|patterns|name|
// patterns", several patterns of one name separated by ";"; "*.*" is every
// file; names and patterns are used as they stand. patternIndex picks the
// filter shown first. A default ending in "/" opens that folder, another
// default preselects that file (Save offers its file part as the name).
// The result is the full path of the chosen file, empty when cancelled.
std::string OpenFileRequester(const std::string& title, const std::string& defaultFile, const std::string& pattern,
                              int64_t patternIndex = 0);
std::string SaveFileRequester(const std::string& title, const std::string& defaultFile, const std::string& pattern,
                              int64_t patternIndex = 0);
// The filter the user had chosen in the last file requester.
int64_t SelectedFilePattern();
// The chosen folder ending in "/", empty when cancelled.
std::string PathRequester(const std::string& title, const std::string& initialPath);
// The chosen colour as 0xBBGGRR, -1 when cancelled.
// The titles of the colour and font dialogs (the callers give none).
constexpr const char* kColorRequesterTitle = "Choose a Colour";
constexpr const char* kFontRequesterTitle = "Choose a Font";
int64_t ColorRequester(int64_t color = 0);

constexpr int64_t PB_Font_Bold_Style = 1;
constexpr int64_t PB_Font_Italic_Style = 2;
// 1 when a font was chosen, 0 when cancelled; then SelectedFontName,
// SelectedFontSize (points) and SelectedFontStyle (1 bold, 2 italic)
// describe it.
int64_t FontRequester(const std::string& name, int64_t size, int64_t flags, int64_t color = 0, int64_t style = 0);
std::string SelectedFontName();
int64_t SelectedFontSize();
int64_t SelectedFontStyle();
int64_t SelectedFontColor();

// --- test seam ------------------------------------------------------------

enum class RequesterKind { Message, OpenFile, SaveFile, Path, Color, Font };

struct RequesterAnswer {
  RequesterKind kind = RequesterKind::Message;
  // Message: the result. Open/Save: the pattern index chosen. Color: the
  // colour or -1. Font: 1 chosen, 0 cancelled.
  int64_t value = 0;
  std::string text;  // Open/Save/Path: the chosen path ("" = cancelled)
  std::string fontName;
  int64_t fontSize = 0;
  int64_t fontStyle = 0;
};

struct RequesterCall {
  RequesterKind kind = RequesterKind::Message;
  std::string title;
  std::string text;     // message text, default file or initial path
  std::string pattern;  // file requesters
  int64_t flags = 0;    // message flags, pattern index, colour or font size
};

// The next requester takes this answer. A requester whose kind differs
// from the next answer's drops that answer, says so on stderr and returns
// its cancel result, so a test that expects another dialog fails visibly.
void QueueRequesterAnswer(const RequesterAnswer& answer);
int64_t PendingRequesterAnswers();
// Requesters answered from the queue so far, oldest first.
const std::vector<RequesterCall>& AnsweredRequesters();
// Empties both the queue and the log.
void ResetRequesterAnswers();

}  // namespace pb
