// Dates as seconds of local time, and the date mask.
#include "platform/timeutil.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

using namespace pb;

TEST(Time, FormatDate) {
  struct Case {
    const char* mask;
    int64_t date;
    const char* want;
  } cases[] = {
      {"%yyyy/%mm/%dd %hh:%ii", 1709211909, "2024/02/29 13:05"},
      {"%dd.%mm.%yy %hh:%ii:%ss", 946684799, "31.12.99 23:59:59"},
      {"%yyyy%yy", 0, "197070"},
      {"100% %x %", 0, "100% %x %"},  // not a token: kept as it stands
      {"", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDate(c.mask, c.date), c.want) << c.mask;
}

TEST(Time, DateIsLocalTimeAndDelayWaits) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  EXPECT_NEAR(static_cast<double>(Date()), static_cast<double>(now + local.tm_gmtoff), 2.0);

  int64_t start = ElapsedMilliseconds();
  Delay(30);
  EXPECT_GE(ElapsedMilliseconds() - start, 30);
  Delay(-5);  // nothing to wait for
}
