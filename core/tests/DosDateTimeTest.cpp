/*
 * Checks how a date and time are packed into 32 bits, unpacked again and turned into the program's
 * day count, where a value that names no real moment gives 0.
 */
#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "core/DosDateTime.h"

namespace {

TEST(DosDateTime, FieldsSitInTheirBits) {
  // 2 March 1999 13:45:58: year 19, month 3, day 2, hour 13, minute 45, seconds 29 x 2.
  const std::uint32_t packed = (19u << 25) | (3u << 21) | (2u << 16) | (13u << 11) | (45u << 5) | 29u;
  EXPECT_EQ(dosdatetime::Pack(1999, 3, 2, 13, 45, 58), packed);
  const auto f = dosdatetime::Unpack(packed);
  EXPECT_EQ(f.year, 1999);
  EXPECT_EQ(f.month, 3);
  EXPECT_EQ(f.day, 2);
  EXPECT_EQ(f.hour, 13);
  EXPECT_EQ(f.minute, 45);
  EXPECT_EQ(f.second, 58);
}

TEST(DosDateTime, DecodesToTheProgramsDayCount) {
  struct TCase {
    int y, m, d, h, n, s;
  };
  // The years run to the end of the seven-bit field: 1980 + 127 = 2107. All seconds are even,
  // because an odd one would not survive packing.
  const TCase cases[] = {{1980, 1, 1, 0, 0, 0},    {1996, 2, 29, 23, 59, 58}, {2000, 2, 29, 12, 0, 0},
                         {1999, 12, 31, 6, 30, 2}, {2107, 12, 31, 0, 0, 0},   {2038, 1, 19, 3, 14, 8}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.y * 10000 + c.m * 100 + c.d);
    const TDateTime expected = EncodeDate(c.y, c.m, c.d) + EncodeTime(c.h, c.n, c.s);
    // The tolerance of 1e-9 days is about 0.09 milliseconds, enough for rounding in the sum.
    EXPECT_NEAR(dosdatetime::ToDateTime(dosdatetime::Pack(c.y, c.m, c.d, c.h, c.n, c.s)), expected, 1e-9);
  }
}

TEST(DosDateTime, InvalidValuesGiveZero) {
  EXPECT_EQ(dosdatetime::ToDateTime(0), 0.0);                               // month 0, day 0
  // Each wrong part below still fits its bits, as 13 does in the month's four, so ToDateTime is
  // what has to reject it.
  EXPECT_EQ(dosdatetime::ToDateTime(dosdatetime::Pack(1999, 13, 1)), 0.0);  // month 13
  EXPECT_EQ(dosdatetime::ToDateTime(dosdatetime::Pack(1999, 2, 29)), 0.0);  // not a leap year
  EXPECT_EQ(dosdatetime::ToDateTime(dosdatetime::Pack(2100, 2, 29)), 0.0);  // nor is 2100
  EXPECT_EQ(dosdatetime::ToDateTime(dosdatetime::Pack(1999, 4, 31)), 0.0);
  EXPECT_EQ(dosdatetime::ToDateTime(dosdatetime::Pack(1999, 4, 1, 24)), 0.0);
  EXPECT_EQ(dosdatetime::ToDateTime(dosdatetime::Pack(1999, 4, 1, 1, 60)), 0.0);
  EXPECT_EQ(dosdatetime::ToDateTime(dosdatetime::Pack(1999, 4, 1, 1, 1, 60)), 0.0);  // 30 x 2
  EXPECT_EQ(dosdatetime::ToDateTime(0xFFFFFFFFu), 0.0);
  // The largest valid day, hour, minute and second for April are still accepted.
  EXPECT_GT(dosdatetime::ToDateTime(dosdatetime::Pack(1999, 4, 30, 23, 59, 58)), 0.0);
}

}  // namespace
