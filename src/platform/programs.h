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
int64_t RunProgram(const std::string& program, const std::string& parameters,
                   const std::string& workingDirectory, int flags = 0);
int64_t IsProgram(int64_t handle);
int64_t ProgramRunning(int64_t handle);
int64_t ProgramExitCode(int64_t handle);
void KillProgram(int64_t handle);
void CloseProgram(int64_t handle);

// Splits a parameter text as RunProgram does.
std::vector<std::string> SplitParameters(const std::string& parameters);

}  // namespace pb
