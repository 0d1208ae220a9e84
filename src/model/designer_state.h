// Where the running designer lies: its directory and name, from which its
// catalogs, its preferences file and the help viewer are found. Headless, so
// every part can link it. (The main loop's state is the program's, in
// shell/designer.h; the form editor's cursors are mouse editing's.)
#pragma once

#include <string>

// The executable's directory (ending in "/") and its file name without
// extension. Start-up takes them from the running program; catalogs, the
// preferences file and the help viewer are looked for there.
extern std::string DesignerDirectory;
extern std::string DesignerName;

// DesignerDirectory + DesignerName + ".cfg".
std::string DesignerPreferencesFile();
