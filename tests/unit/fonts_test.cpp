// Numbered fonts: a success never reads as a failure, whatever the number.
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include "platform/objects.h"

TEST(Fonts, LoadFontGivesANonZeroResultOnSuccessForEveryNumber) {
  // The numbers are 0, 1, 158 and PB_Any. Number 0 is there on purpose: a successful load of font
  // 0 must still return non-zero.
  for (int64_t number : {int64_t{0}, int64_t{1}, int64_t{158}, int64_t{pb::PB_Any}}) {
    SCOPED_TRACE(number);
    const int64_t result = pb::LoadFont(number, "\"DejaVu Sans\"", 10);
    ASSERT_NE(result, 0);
    const int64_t loaded = number == pb::PB_Any ? result : number;
    EXPECT_TRUE(pb::IsFont(loaded));
    if (number != pb::PB_Any) {
      // For an explicit number, the result is the font's ID cast to an integer and not the number
      // itself, which is how font 0 stays non-zero.
      EXPECT_EQ(result, reinterpret_cast<int64_t>(pb::FontID(number)));
    }
    pb::FreeFont(loaded);
  }
  EXPECT_EQ(pb::LoadFont(0, "  ", 10), 0) << "a failure is still 0";
  EXPECT_FALSE(pb::IsFont(0));
}
