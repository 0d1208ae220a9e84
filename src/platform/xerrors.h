// What X can hold, and X errors that need not end the program.
//
// X keeps window and pixmap sizes in 16 bits: a window or gadget of 32768
// pixels or more makes the server refuse its pixmaps (BadAlloc), and GDK
// ends the program on any X error it did not trap. So live windows and
// gadgets are made and resized with their sizes clamped to kMaxLiveSize
// (callers keep the value they were given), and once GTK runs, X protocol
// errors are reported on standard error and kept for TakeXErrors instead of
// ending the program. A lost connection still ends it.
//
// Trap: while this handler is in place, gdk_error_trap_pop no longer sees
// the errors it trapped (GDK keeps that state private); GTK's own callers
// check their X results as well, so nothing relies on it here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pb {

constexpr int64_t kMaxLiveSize = 32000;
// Positions are signed 16-bit in X as well.
constexpr int64_t kMaxLivePosition = 32000;

// A size or position as it goes to the toolkit.
int LiveSize(int64_t size, int64_t minimum = 0);
int LivePosition(int64_t position);

// Replaces GDK's fatal X error handler; done once when GTK starts.
void TrapXErrors();
// The X errors met since the last call, one text each, oldest first.
std::vector<std::string> TakeXErrors();

}  // namespace pb
