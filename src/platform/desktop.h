// Start of the toolkit, program parameters and the monitors.
#pragma once

#include <cstdint>
#include <string>

namespace pb {

// Starts GTK with the process arguments (GTK takes its own options out of
// them). Every GUI command starts GTK without arguments when this was not
// called. Returns false when there is no display.
bool InitGui(int* argc, char*** argv);

// The next command-line argument after GTK's options, empty after the
// last. With an index, that argument (from 0) without moving on.
std::string ProgramParameter();
std::string ProgramParameter(int64_t index);
int64_t CountProgramParameters();

// Number of monitors; monitor 0 is the one at (0, 0) when there is one.
int64_t ExamineDesktops();
int64_t DesktopWidth(int64_t desktop);
int64_t DesktopHeight(int64_t desktop);
int64_t DesktopX(int64_t desktop);
int64_t DesktopY(int64_t desktop);

}  // namespace pb
