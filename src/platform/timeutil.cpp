/*
 * Keeps time in three ways: a steady millisecond counter for measuring intervals, a sleep that
 * does nothing for zero or negative times, and Date's local wall clock stored as seconds.
 * FormatDate reads those seconds back as UTC, so a value from Date prints the local time
 * unchanged.
 */
#include "platform/timeutil.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace pb {
namespace {

std::string twoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

int64_t ElapsedMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Delay(int64_t milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int64_t Date() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return static_cast<int64_t>(now);
  // Adding the zone offset makes gmtime_r in FormatDate show local time. For example, 12:00 UTC in
  // a +02:00 zone gives a value that formats as 14:00. When localtime_r fails, the value stays
  // plain UTC.
  return static_cast<int64_t>(now) + local.tm_gmtoff;
}

std::string FormatDate(const std::string& mask, int64_t date) {
  std::time_t t = static_cast<std::time_t>(date);
  std::tm tm{};
  // A date that gmtime_r cannot convert leaves the mask unchanged.
  if (!gmtime_r(&t, &tm)) return mask;
  const struct {
    const char* token;
    std::string value;
  } tokens[] = {
      // %yyyy before %yy, so that the long form is not read as two short ones.
      {"%yyyy", std::to_string(tm.tm_year + 1900)},
      {"%yy", twoDigits((tm.tm_year + 1900) % 100)},
      {"%mm", twoDigits(tm.tm_mon + 1)},
      {"%dd", twoDigits(tm.tm_mday)},
      {"%hh", twoDigits(tm.tm_hour)},
      {"%ii", twoDigits(tm.tm_min)},
      {"%ss", twoDigits(tm.tm_sec)},
  };
  std::string out;
  for (std::size_t i = 0; i < mask.size();) {
    bool replaced = false;
    for (const auto& tk : tokens) {
      std::size_t n = std::char_traits<char>::length(tk.token);
      if (mask.compare(i, n, tk.token) == 0) {
        out += tk.value;
        i += n;
        replaced = true;
        break;
      }
    }
    if (!replaced) out += mask[i++];
  }
  return out;
}

}  // namespace pb
