/*
 * Converts between calendar fields, clock fields and a day number held in a double, whose whole
 * part counts 1 January 0001 as day 1 and whose fraction is the time of day. Day 0 stands for no
 * date: EncodeDate returns it for bad input and DecodeDate gives it back as zeros. Now, Date, Time
 * and MonotonicMs go through one replaceable clock; the default one gets local time from
 * LocalSecond, as DateTimeFromUnix does.
 */
#include "core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

namespace {

// Row 1 is for leap years. Entry m - 1 holds the days before month m and entry m the days up to
// its end, so March starts after 59 or 60 days.
constexpr int kCumulativeDays[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                        {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

// Counts the days of the full years before this one by the Gregorian leap rule: year 1 gives 0,
// year 2000 gives 729635 + 499 - 19 + 4 = 730119.
long long DaysBeforeYear(int year) {
  const long long y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

// The local date and the seconds since midnight of a moment in whole seconds.
void LocalSecond(std::int64_t seconds, TDateTime& day, double& secs);

struct TLocalSecond {
  std::int64_t seconds = 0;
  TDateTime day = 0.0;
  double secs = 0.0;
  bool valid = false;
  long offset = 0;
  int daylight = 0;
  const char* names[2] = {nullptr, nullptr};

  bool SameZone() const {
    return offset == ::timezone && daylight == ::daylight && names[0] == ::tzname[0] && names[1] == ::tzname[1];
  }
  void KeepZone() {
    offset = ::timezone;
    daylight = ::daylight;
    names[0] = ::tzname[0];
    names[1] = ::tzname[1];
  }
};

class TSystemClock final : public IClock {
 public:
  TDateTime Now() override {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto secs = time_point_cast<seconds>(now);
    const int ns = static_cast<int>(duration_cast<nanoseconds>(now - secs).count());
    const std::int64_t whole = secs.time_since_epoch().count();
    // The local time of the second is worked out once: the clock is asked many times a second
    // (a stamp and a created date for every entry an import stores). The zone in force is part
    // of the key, so that a zone read anew is heeded at once.
    thread_local TLocalSecond cached;
    if (!cached.valid || cached.seconds != whole || !cached.SameZone()) {
      LocalSecond(whole, cached.day, cached.secs);
      cached.seconds = whole;
      // Kept after the conversion, because localtime_r may itself set the zone globals that are
      // copied here.
      cached.KeepZone();
      cached.valid = true;
    }
    return cached.day + (cached.secs + ns / 1e9) / 86400.0;
  }
  std::int64_t MonotonicMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
};

// Null means the system clock. The pointer is not owned, so an installed clock must live until it
// is replaced.
IClock* g_clock = nullptr;

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const int leap = IsLeapYear(year) ? 1 : 0;
  return kCumulativeDays[leap][month] - kCumulativeDays[leap][month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
  if (!IsValidDate(year, month, day)) return false;
  const int leap = IsLeapYear(year) ? 1 : 0;
  // Adding day without taking 1 off makes 1 January 0001 day 1, which leaves 0 free for no date. 1
  // January 2000 is 730119 + 0 + 1 = 730120.
  out = static_cast<double>(DaysBeforeYear(year) + kCumulativeDays[leap][month - 1] + day);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime d = 0.0;
  return TryEncodeDate(year, month, day, d) ? d : 0.0;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
  long long n = static_cast<long long>(std::floor(dt));
  if (n < 1) {
    year = month = day = 0;
    return;
  }
  // Estimate the year, then correct it.
  int y = static_cast<int>((n - 1) * 400 / 146097) + 1;
  while (y > 1 && DaysBeforeYear(y) >= n) --y;
  while (DaysBeforeYear(y + 1) < n) ++y;
  // For day 730120 the estimate is 1999; the second loop moves it to 2000, since 730119 days lie
  // before that year, and doy becomes 1.
  int doy = static_cast<int>(n - DaysBeforeYear(y));
  const int leap = IsLeapYear(y) ? 1 : 0;
  // The search stops at the first month whose end reaches doy: day 60 of a leap year stops at
  // February and gives 60 - 31 = 29.
  int m = 1;
  while (m < 12 && kCumulativeDays[leap][m] < doy) ++m;
  year = y;
  month = m;
  day = doy - kCumulativeDays[leap][m - 1];
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& out) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
    return false;
  out = (((hour * 60 + minute) * 60 + second) * 1000.0 + msec) / 86400000.0;
  return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
  TDateTime t = 0.0;
  return TryEncodeTime(hour, minute, second, msec, t) ? t : 0.0;
}

void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec) {
  // As the toolkit: the time of a negative value (an elapsed time below zero) is the size of
  // its fraction, so a hair below zero reads as midnight, not as the end of the day.
  double frac = std::fabs(dt - std::trunc(dt));
  // Rounding recovers the millisecond that a double holds only nearly. The cap below keeps a
  // fraction that rounds up to a full day from reading as hour 24, since DecodeDate would still
  // give the old day.
  long long ms = std::llround(frac * 86400000.0);
  if (ms >= 86400000) ms = 86399999;
  hour = static_cast<int>(ms / 3600000);
  minute = static_cast<int>(ms / 60000 % 60);
  second = static_cast<int>(ms / 1000 % 60);
  msec = static_cast<int>(ms % 1000);
}

int DayOfWeek(TDateTime dt) {
  // Day 1 (1 January 0001) was a Monday.
  const long long n = static_cast<long long>(std::floor(dt));
  // Adding 7 brings the remainder of a negative day number into 0 to 6. Day 730120 leaves 6 and
  // gives 7, a Saturday.
  return static_cast<int>(((n % 7) + 7) % 7) + 1;  // n % 7 == 0 is a Sunday
}

int DayOfYear(TDateTime dt) {
  int y, m, d;
  DecodeDate(dt, y, m, d);
  if (y == 0) return 0;
  return static_cast<int>(static_cast<long long>(std::floor(dt)) - DaysBeforeYear(y));
}

TDateTime IncMonth(TDateTime dt, int months) {
  int y, m, d;
  DecodeDate(dt, y, m, d);
  if (y == 0) return dt;
  // Months are counted from 0 so that division carries over years both ways. 31 January 2000 plus
  // 1 is 24001, February 2000, and the day is cut to 29. A result outside years 1 to 9999 returns
  // dt unchanged.
  long long total = static_cast<long long>(y) * 12 + (m - 1) + months;
  int ny = static_cast<int>(total / 12);
  int nm = static_cast<int>(total % 12) + 1;
  if (ny < 1 || ny > 9999) return dt;
  const int dim = DaysInMonth(ny, nm);
  if (d > dim) d = dim;
  return EncodeDate(ny, nm, d) + TimePart(dt);
}

IClock& SystemClock() {
  static TSystemClock clock;
  return clock;
}

// Returns the clock that was set before, null for the system clock, so that a caller can put it
// back.
IClock* SetClock(IClock* clock) { return std::exchange(g_clock, clock); }
IClock& Clock() { return g_clock ? *g_clock : SystemClock(); }

TDateTime Now() { return Clock().Now(); }
// Date and Time each ask the clock anew, so code that needs both parts of one moment should call
// Now once and split the result.
TDateTime Date() { return DatePart(Now()); }
TDateTime Time() { return TimePart(Now()); }
std::int64_t MonotonicMs() { return Clock().MonotonicMs(); }

namespace {

void LocalSecond(std::int64_t seconds, TDateTime& day, double& secs) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  day = EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  secs = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec;
}

}  // namespace

TDateTime DateTimeFromUnix(std::int64_t seconds, int nanoseconds) {
  TDateTime day = 0.0;
  double secs = 0.0;
  LocalSecond(seconds, day, secs);
  return day + (secs + nanoseconds / 1e9) / 86400.0;
}

std::int64_t UnixFromDateTime(TDateTime dt) {
  int y, mo, d, h, mi, s, ms;
  DecodeDate(dt, y, mo, d);
  // The time is rounded to milliseconds first, and the milliseconds are then dropped from the
  // result.
  DecodeTime(dt, h, mi, s, ms);
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // A negative value leaves it to mktime to find out whether summer time applies to this local
  // time.
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm));
}
