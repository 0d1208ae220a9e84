// The code viewer: window 7 with a read-only Scintilla gadget that shows the
// project's code, coloured and folded by our own highlighter.
//
// Scintilla runs without a lexer: it asks for styles through its
// style-needed notification, which ScintillaCallback answers with
// HighlightCode over the gadget (the highlighter itself is headless, in
// highlighter.h). The command shows either freshly generated code or a
// chosen code file merged with the project on a copy (code_viewer_files.h).
#pragma once

#include <cstdint>
#include <string>

#include "model/fixed_numbers.h"

struct SCNotification;

// The viewer's window and its only gadget.
inline constexpr int64_t kCodeViewerWindow = CodeViewerWindow;
inline constexpr int64_t kCodeViewerEditor = 0;

// The copy of the chosen code file the viewer shows, empty while it shows
// freshly generated code. Its extension decides the generated GTK section.
extern std::string ViewerFile;

// Creates the hidden window 7 and its editor beside `parent` (placed by
// it, but not held by it: minimised, the viewer goes alone).
int64_t OpenCodeViewer(int64_t parent);
// The viewer command; window 7 is already shown when it is called.
int64_t ShowCodeViewer();
// The editor follows window 7's size.
void ResizeCodeViewer();

// Every notification of the editor: style-needed styles and folds, a click
// in the fold margin toggles the fold of its line.
void ScintillaCallback(int64_t gadget, SCNotification* notification);
// Styles and folds the gadget's text (see highlighter.h).
void HighlightCode(int64_t gadget, int64_t start, int64_t end);
// One Scintilla message; parameters and result are pointer-sized.
intptr_t ScintillaSend(int64_t gadget, int64_t message, intptr_t param = 0, intptr_t lparam = 0);

// At the end: the viewer's copies are deleted, also one the user chose to
// view (a copy of ours in the project directory).
void DeleteViewerCopies();
