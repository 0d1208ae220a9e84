// Starting and watching other programs.
//
// Ended children are reaped on a thread of the layer's own, by their own
// process ids only, so a waiting RunProgram is never robbed of its child.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pb {

enum { PB_Program_Wait = 1, PB_Program_Open = 4 };

// A name without "/" is searched on the search path; the parameters are
// split at blanks, double quotes group words. With PB_Program_Open the
// result is a handle; otherwise nonzero on success. 0 when it cannot start.
int64_t RunProgram(const std::string& program, const std::string& parameters, const std::string& workingDirectory,
                   int flags = 0);
// Nonzero while the handle is open, whether the program still runs or not.
int64_t IsProgram(int64_t handle);
// 1 while the process exists (an ended one is reaped without the caller).
int64_t ProgramRunning(int64_t handle);
// The exit status of an ended program (128 + the signal number when a
// signal ended it, as a shell reports it); 0 while it runs.
int64_t ProgramExitCode(int64_t handle);
// The process id, 0 for an unknown handle.
int64_t ProgramID(int64_t handle);
// Stops the process at once (SIGKILL).
void KillProgram(int64_t handle);
// Releases the handle; a program still running goes on and is reaped when
// it ends.
void CloseProgram(int64_t handle);

// Splits a parameter text as RunProgram does.
std::vector<std::string> SplitParameters(const std::string& parameters);

}  // namespace pb
