// Time.
#pragma once

#include <cstdint>
#include <string>

namespace pb {

// Milliseconds from an arbitrary start; only differences count.
int64_t ElapsedMilliseconds();
void Delay(int64_t milliseconds);
// Local date and time as seconds since 1970-01-01 (local time read as UTC).
int64_t Date();
// Tokens %yyyy %yy %mm %dd %hh %ii %ss.
std::string FormatDate(const std::string& mask, int64_t date);

}  // namespace pb
