// The code viewer's files and text, without a display.
//
// A chosen code file is never shown or merged in place: the viewer copies
// it to "Velview.pb" in the project directory and merges the project into
// the copy, so the user sees what an update would make of the file while
// the file itself stays byte for byte as it was. The copy is the viewer's
// own file: it replaces the previous copy and goes when the designer ends.
#pragma once

#include <string>
#include <string_view>

#include "codegen/code_lines.h"
#include "codegen/generator.h"

// The first line of every text the viewer shows.
inline constexpr std::string_view kViewerFirstLine = "; Velmora CodeViewer";
// The name of the viewer's copy in the project directory.
inline constexpr std::string_view kViewerCopyName = "Velview.pb";

enum class ViewerFileCheck {
  Viewable,      // holds the first-block opening marker
  Incompatible,  // readable, without that marker: not a file this program wrote
  Unreadable,    // cannot be read; the merge reports it
};
ViewerFileCheck CheckViewerFile(const std::string& path);

// The viewer's text: the first line, then each line after a line feed.
// A file's lines are 8-bit text, or UTF-8 after a byte-order mark;
// generated lines are UTF-8 already. Either
// way at least one line follows the first. Generated code goes on from the
// second block's end marker to the event loop without the empty line a
// code file has between them.
std::string ViewerTextFromFile(const CodeLines& fileLines, bool utf8 = false);  // utf8: a file with the mark
std::string ViewerTextFromCode(const CodeList& generated);

// Whether two names reach the same existing file (also through a link or a
// relative name).
bool IsSameFile(const std::string& a, const std::string& b);

// Copies `chosen` for viewing and returns the copy's path, empty when no
// copy could be made. The copy goes to `projectDirectory` + "Velview.pb"
// (the working directory when `projectDirectory` is empty), replacing what
// was there; when that is the chosen file itself, to a fresh file of its
// own in the temporary directory, so the chosen file is never deleted.
std::string MakeViewerCopy(const std::string& chosen, const std::string& projectDirectory);
