/*
 * Checks the calendar, the time of day, the replaceable clock and the Unix conversions of
 * core/DateTime.h. A date is a whole number of days with 1 January of year 1 as day 1, and the
 * time of day is the fraction. The tests encode values, decode them again and compare with fixed
 * numbers, with CivilFromUnixDays or with the C library. The clock and the TZ variable are shared
 * by the process, so the tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/DateTime.h"
#include "core/tests/support/EnvVar.h"
#include "core/tests/support/FixedClock.h"

namespace {

// An independent reference: the civil date of a day count from 1970-01-01 (H. Hinnant's
// days-to-civil algorithm).
void CivilFromUnixDays(long long z, int& y, int& m, int& d) {
  // Counts from 1 March of year 0, which puts the leap day at the end of each counted year. Day 0
  // becomes 719468: era 4, year 369 of the era and day 306 of that year, which is 1 January 1970.
  z += 719468;
  // An era is 400 years or 146097 days. The subtraction makes the division round down for negative
  // counts, where C++ would round towards zero.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the counted year that began the March before, so they need one
  // year more.
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

constexpr long long kUnixEpochDay = 719163;  // 1 January 1970

TEST(DateTime, DayNumbersAreOrdinals) {
  struct Case {
    int y, m, d;
    double ordinal;
    int dayOfWeek;  // 1 = Sunday
  } cases[] = {
      {1, 1, 1, 1, 2},          {1900, 1, 1, 693596, 2},   {1970, 1, 1, 719163, 5},    {2000, 1, 1, 730120, 7},
      {1600, 2, 29, 584082, 3}, {2023, 12, 25, 738879, 2}, {9999, 12, 31, 3652059, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.ordinal);
    // The added fractions must not change the day: 0.999 is still the same date, so decoding may
    // not round up.
    EXPECT_EQ(DayOfWeek(c.ordinal + 0.75), c.dayOfWeek);
    int y, m, d;
    DecodeDate(c.ordinal + 0.999, y, m, d);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(d, c.d);
  }
}

TEST(DateTime, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2004));
  EXPECT_TRUE(IsLeapYear(1600));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2100));
  EXPECT_FALSE(IsLeapYear(2001));
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2001, 4), 30);
  EXPECT_EQ(DaysInMonth(2001, 12), 31);
  // A month outside 1 to 12 has no days.
  EXPECT_EQ(DaysInMonth(2001, 0), 0);
  EXPECT_EQ(DaysInMonth(2001, 13), 0);
}

TEST(DateTime, InvalidDatesAreRefused) {
  // A value no call here would produce, so the check further down proves that a refused date
  // leaves the output alone.
  TDateTime out = 123.0;
  EXPECT_FALSE(TryEncodeDate(2001, 2, 29, out));
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29, out));
  EXPECT_FALSE(TryEncodeDate(2000, 4, 31, out));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, out));
  EXPECT_FALSE(TryEncodeDate(10000, 1, 1, out));
  EXPECT_FALSE(TryEncodeDate(2000, 0, 1, out));
  EXPECT_FALSE(TryEncodeDate(2000, 1, 0, out));
  EXPECT_EQ(out, 123.0);
  EXPECT_EQ(EncodeDate(2001, 2, 29), 0.0);
  EXPECT_TRUE(TryEncodeDate(2000, 2, 29, out));
}

TEST(DateTime, DecodeDateMatchesAReferenceOverTheWholeRange) {
  const long long last = static_cast<long long>(EncodeDate(9999, 12, 31));
  // One weekday before that of day 1, so the first pass fits the same rule as the rest. The
  // remainder wraps Saturday to Sunday: 7 % 7 + 1 is 1.
  int prevDow = DayOfWeek(1.0) - 1;
  for (long long n = 1; n <= last; ++n) {
    int y, m, d, ry, rm, rd;
    DecodeDate(static_cast<double>(n), y, m, d);
    CivilFromUnixDays(n - kUnixEpochDay, ry, rm, rd);
    if (y != ry || m != rm || d != rd) {
      // FAIL leaves the test at the first wrong day; otherwise one mistake could print millions of
      // lines.
      FAIL() << "day " << n << ": " << y << "-" << m << "-" << d << " expected " << ry << "-" << rm << "-" << rd;
    }
    if (EncodeDate(y, m, d) != static_cast<double>(n)) FAIL() << "day " << n << " does not round-trip";
    const int dow = DayOfWeek(static_cast<double>(n));
    if (dow != prevDow % 7 + 1) FAIL() << "day " << n << " breaks the week";
    prevDow = dow;
  }
}

TEST(DateTime, NoDateDecodesAsZeros) {
  // Anything below 1 has no date, even 0.5, which is a time alone. The outputs start at 1 so that
  // the zeros must have been written.
  for (double v : {0.0, 0.5, -1.0, -730120.25}) {
    int y = 1, m = 1, d = 1;
    DecodeDate(v, y, m, d);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(d, 0);
  }
  EXPECT_EQ(DayOfYear(0.0), 0);
}

TEST(DateTime, DayOfYear) {
  EXPECT_EQ(DayOfYear(EncodeDate(2001, 1, 1)), 1);
  EXPECT_EQ(DayOfYear(EncodeDate(2000, 12, 31) + 0.5), 366);
  EXPECT_EQ(DayOfYear(EncodeDate(2001, 12, 31)), 365);
  EXPECT_EQ(DayOfYear(EncodeDate(2001, 3, 1)), 60);
}

TEST(DateTime, TimesRoundTripToTheMillisecond) {
  // Near 3652059 neighbouring doubles are about 0.04 ms apart, so the sum may fall just short of
  // the intended millisecond. Decoding has to round, as cutting off could give one millisecond
  // less.
  const double day = EncodeDate(9999, 12, 31);  // the largest day count: least precision
  for (int minute = 0; minute < 24 * 60; ++minute) {
    for (int sec : {0, 1, 30, 59}) {
      const int ms = (minute * 7 + sec) % 1000;
      TDateTime t = 0;
      ASSERT_TRUE(TryEncodeTime(minute / 60, minute % 60, sec, ms, t));
      int h, mi, s, mms;
      DecodeTime(day + t, h, mi, s, mms);
      ASSERT_EQ(h * 60 + mi, minute);
      ASSERT_EQ(s, sec);
      ASSERT_EQ(mms, ms);
      int y, m, d;
      DecodeDate(day + t, y, m, d);
      // Rounding the time must not carry into the next date.
      ASSERT_EQ(y * 10000 + m * 100 + d, 99991231);
    }
  }
  EXPECT_EQ(EncodeTime(12, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(6, 0, 0), 0.25);
}

TEST(DateTime, NegativeValuesDecodeTheSizeOfTheirFraction) {
  int h, m, s, ms;
  DecodeTime(-0.25, h, m, s, ms);
  EXPECT_EQ(h * 100 + m, 600);
  DecodeTime(-1e-7, h, m, s, ms);  // a clock stepped back a little
  EXPECT_EQ(h + m + s, 0);
  // 1e-7 of a day is 8.64 ms, rounded to 9.
  EXPECT_EQ(ms, 9);
  // The fraction is 0.75 without its sign, which gives 18 hours and not 6.
  DecodeTime(-2.75, h, m, s, ms);
  EXPECT_EQ(h, 18);
}

TEST(DateTime, InvalidTimesAreRefused) {
  TDateTime t = 7.0;
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, t));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, t));
  EXPECT_FALSE(TryEncodeTime(0, 0, 60, 0, t));
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, t));
  EXPECT_FALSE(TryEncodeTime(-1, 0, 0, 0, t));
  EXPECT_EQ(t, 7.0);
  EXPECT_EQ(EncodeTime(25, 99, 0), 0.0);
}

TEST(DateTime, DateAndTimePart) {
  const TDateTime dt = EncodeDate(2000, 1, 1) + EncodeTime(18, 0, 0);
  EXPECT_EQ(DatePart(dt), 730120.0);
  EXPECT_EQ(TimePart(dt), 0.75);
}

TEST(DateTime, IncMonthCutsTheDayToTheMonthEnd) {
  // The day is cut only if the target month is shorter. August 2001 less 25 months is July 1999,
  // which still has a 31st.
  struct Case {
    int y, m, d, months, ey, em, ed;
  } cases[] = {
      {2001, 1, 31, 1, 2001, 2, 28},   {2000, 1, 31, 1, 2000, 2, 29},    {2004, 3, 31, -1, 2004, 2, 29},
      {2001, 11, 30, 14, 2003, 1, 30}, {2001, 12, 15, 12, 2002, 12, 15}, {2000, 1, 15, -1, 1999, 12, 15},
      {2000, 2, 29, 12, 2001, 2, 28},  {2001, 5, 31, 1, 2001, 6, 30},    {2001, 8, 31, -25, 1999, 7, 31},
      {2001, 3, 10, 0, 2001, 3, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d) + " + " +
                 std::to_string(c.months));
    const TDateTime r = IncMonth(EncodeDate(c.y, c.m, c.d) + 0.25, c.months);
    EXPECT_EQ(r, EncodeDate(c.ey, c.em, c.ed) + 0.25);  // the time of day is kept
  }
  // Outside the calendar nothing moves.
  EXPECT_EQ(IncMonth(EncodeDate(9999, 12, 1), 1), EncodeDate(9999, 12, 1));
  EXPECT_EQ(IncMonth(EncodeDate(1, 1, 1), -1), EncodeDate(1, 1, 1));
  // Zero is no date, so there is no month to move.
  EXPECT_EQ(IncMonth(0.0, 1), 0.0);
}

TEST(DateTime, TheClockCanBeReplaced) {
  TFixedClock fixed;
  fixed.now = EncodeDate(2003, 4, 5) + EncodeTime(6, 7, 8);
  fixed.ms = 42;
  // SetClock returns the clock that was in use before, which shows here that construction was
  // enough to install it.
  EXPECT_EQ(SetClock(&fixed), &fixed) << "the fixed clock installed itself";
  EXPECT_EQ(Now(), fixed.now);
  EXPECT_EQ(Date(), EncodeDate(2003, 4, 5));
  // Subtracting the day count loses low bits of the fraction, so the time cannot be compared
  // exactly.
  EXPECT_NEAR(Time(), EncodeTime(6, 7, 8), 1e-9);
  EXPECT_EQ(MonotonicMs(), 42);
  fixed.ms = 43;
  EXPECT_EQ(MonotonicMs(), 43);
  // The system clock has to be back before the comparison with local time below.
  EXPECT_EQ(SetClock(nullptr), &fixed);
  EXPECT_EQ(&Clock(), &SystemClock());
  EXPECT_EQ(SetClock(nullptr), nullptr) << "the system clock answers as none";

  // The system clock agrees with the C library's local time.
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  const TDateTime today = EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  const TDateTime now = Now();
  // The two clocks are read one after the other, so a few seconds of difference are allowed.
  EXPECT_NEAR(now, today + (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) / 86400.0, 5.0 / 86400.0);
  const std::int64_t m1 = MonotonicMs();
  EXPECT_GE(MonotonicMs(), m1);
}

// The time zone for the lifetime of the object, on top of the environment guard; the C library
// reads the zone again at both ends.
class TZoneGuard {
 public:
  // tz_ is set before the body runs, so tzset already sees the new zone.
  explicit TZoneGuard(const char* zone) : tz_("TZ", std::string(zone)) { tzset(); }

 private:
  // Members are destroyed in reverse order, so this one must stay declared before tz_. A
  // destructor body in TZoneGuard would run too early, with the variable still changed.
  struct TReadZoneOnExit {
    ~TReadZoneOnExit() { tzset(); }
  } readAgain_;  // destroyed after tz_ has put the variable back
  TEnvVar tz_;
};

TEST(DateTime, UnixSecondsInTheLocalZone) {
  {
    // The inner blocks end one zone before the next begins.
    TZoneGuard utc("UTC0");
    EXPECT_EQ(DateTimeFromUnix(0), EncodeDate(1970, 1, 1));
    EXPECT_EQ(DateTimeFromUnix(946684800 + 43200), EncodeDate(2000, 1, 1) + 0.5);
    EXPECT_EQ(UnixFromDateTime(EncodeDate(2000, 1, 1) + 0.5), 946684800 + 43200);
    EXPECT_DOUBLE_EQ(DateTimeFromUnix(0, 500000000), EncodeDate(1970, 1, 1) + 0.5 / 86400.0);
  }
  {
    // POSIX counts the offset westwards, so CET-1 is one hour ahead of UTC. Summer time runs from
    // the last Sunday in March to the last Sunday in October.
    TZoneGuard berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(DateTimeFromUnix(946684800), EncodeDate(2000, 1, 1) + EncodeTime(1, 0, 0));
    EXPECT_EQ(DateTimeFromUnix(962409600), EncodeDate(2000, 7, 1) + EncodeTime(2, 0, 0));  // summer time
    EXPECT_EQ(UnixFromDateTime(EncodeDate(2000, 7, 1) + EncodeTime(2, 0, 0)), 962409600);
  }
}

}  // namespace
