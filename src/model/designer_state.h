// State of the running designer that its main loop keeps and the other
// parts read: the event just handled, the quit flag, the design cursors and
// where the designer lies. Headless, so every part can link it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

typedef struct _GdkCursor GdkCursor;

// 0 while the designer runs; 1 ends the main loop after the current pass.
extern int64_t Quit;
// The event the main loop (or a builder's loop) took last, and its window,
// menu or toolbar item, gadget and gadget event type.
extern int64_t LastEvent;
extern int64_t LastEventWindow;
extern int64_t LastEventMenu;
extern int64_t LastEventGadget;
extern int64_t LastEventType;

// The form editor's cursors, entries 1 to 9 by cursor shape (entry 0 stays
// empty: shape 0 is the default cursor). Made once at start-up.
extern std::array<GdkCursor*, 10> DesignCursors;

// The executable's directory (ending in "/") and its file name without
// extension. Start-up takes them from the running program; catalogs, the
// preferences file and the help viewer are looked for there.
extern std::string DesignerDirectory;
extern std::string DesignerName;

// DesignerDirectory + DesignerName + ".cfg".
std::string DesignerPreferencesFile();
