// The Save Project and Load Project commands: their requesters, messages and
// what the designer's windows show, on the file logic of projectfile.h.
#pragma once

#include <cstdint>

#include "model/projectfile.h"

// Writes the project to ProjectFile, or first asks for a file when saveAs is
// not 0 or there is no ProjectFile yet (".pbx" is added to a name without
// extension). 1 when the project was written; 0 when the requester was
// cancelled or the file cannot be written, which is reported, and then
// ProjectFile stays as it was.
int64_t SaveProject(int64_t saveAs);

// New Project: the project file is forgotten (the main window shows none)
// and the design starts again with Form_100 (NewProject).
int64_t NewProjectCommand();

// Asks for a project file and replaces the project with it, then rebuilds
// the design forms. 1 when a file was loaded; 0 when the requester was
// cancelled or the file cannot be opened (reported; the project stays).
int64_t LoadProject();

// Before New Project, Load Project and Exit: with unsaved changes, asks
// "Save Project?" (Yes saves through the Save Project requester). True when
// the project may go: nothing unsaved, No, or Yes and saved. False for
// Cancel or a save that did not happen; then nothing has changed.
bool MayLeaveProject();

// What loading does to the designer's windows around the file logic.
ProjectLoadHooks DesignerLoadHooks();
