// Dates and times: a double day count, 1.0 = 1 January 0001 of the proleptic Gregorian calendar
// (the integral part equals the ordinal day number), the fraction the time of day; 0.0 = not set.
// Local time. The clock is replaceable for tests; schedules and waits use the monotonic clock.
#pragma once

#include <cmath>
#include <cstdint>

using TDateTime = double;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
bool IsValidDate(int year, int month, int day);
// The day number of a date (years 1..9999); false for an invalid date.
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
// As TryEncodeDate; 0.0 for an invalid date.
TDateTime EncodeDate(int year, int month, int day);
// The calendar date of a day count (its integral part); 0.0 and below give 0/0/0.
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& out);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
// The time of day of a date-time, rounded to the millisecond; for a negative value the time
// of its fraction's size (-0.25 gives 6:00).
void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime dt);
int DayOfYear(TDateTime dt);
// The integral day and the fraction (any double, also one read from a damaged file).
inline double DatePart(TDateTime dt) { return std::trunc(dt); }
inline double TimePart(TDateTime dt) { return dt - DatePart(dt); }
// Adds months to a date, the day cut to the end of a shorter month.
TDateTime IncMonth(TDateTime dt, int months);

// The clock: wall-clock date-time (local) and a monotonic millisecond count.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual TDateTime Now() = 0;
  virtual std::int64_t MonotonicMs() = 0;
};

// The local wall clock and std::chrono::steady_clock.
IClock& SystemClock();
// Replaces the program's clock (tests); nullptr restores the system clock. Answers the clock it
// replaces (nullptr for the system clock), for the caller to put back.
IClock* SetClock(IClock* clock);
IClock& Clock();

TDateTime Now();
TDateTime Date();  // today, no time
TDateTime Time();  // the time of day only
std::int64_t MonotonicMs();

// A date-time from and to the Unix epoch seconds of the local time zone.
TDateTime DateTimeFromUnix(std::int64_t seconds, int nanoseconds = 0);
std::int64_t UnixFromDateTime(TDateTime dt);
