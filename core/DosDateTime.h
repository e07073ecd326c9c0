// The DOS packed date-time of old files, header-only so that the shared libraries can use it
// without linking the core.
//
// Bits 31-25 year - 1980, 24-21 month, 20-16 day, 15-11 hour, 10-5 minute, 4-0 seconds / 2.
// Decoded to the program's day count (1.0 = 1 January 0001, see core/DateTime.h).
#pragma once

#include <cstdint>

#include "core/DateTime.h"  // the TDateTime type only

namespace dosdatetime {

struct TDosFields {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

inline TDosFields Unpack(std::uint32_t packed) {
  TDosFields f;
  f.year = 1980 + static_cast<int>((packed >> 25) & 0x7F);
  f.month = static_cast<int>((packed >> 21) & 0x0F);
  f.day = static_cast<int>((packed >> 16) & 0x1F);
  f.hour = static_cast<int>((packed >> 11) & 0x1F);
  f.minute = static_cast<int>((packed >> 5) & 0x3F);
  f.second = static_cast<int>(packed & 0x1F) * 2;
  return f;
}

// The packed form of a date-time of 1980-2107 (seconds rounded down to even); 0 for a value
// outside the fields' ranges.
inline std::uint32_t Pack(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  if (year < 1980 || year > 2107 || month < 0 || month > 15 || day < 0 || day > 31 || hour < 0 || hour > 31 ||
      minute < 0 || minute > 63 || second < 0 || second > 63)
    return 0;
  return (static_cast<std::uint32_t>(year - 1980) << 25) | (static_cast<std::uint32_t>(month) << 21) |
         (static_cast<std::uint32_t>(day) << 16) | (static_cast<std::uint32_t>(hour) << 11) |
         (static_cast<std::uint32_t>(minute) << 5) | static_cast<std::uint32_t>(second / 2);
}

inline bool IsValid(std::uint32_t packed) {
  const TDosFields f = Unpack(packed);
  if (f.month < 1 || f.month > 12 || f.day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (f.year % 4 == 0 && f.year % 100 != 0) || f.year % 400 == 0;
  const int days = kDays[f.month - 1] + (f.month == 2 && leap ? 1 : 0);
  return f.day <= days && f.hour <= 23 && f.minute <= 59 && f.second <= 58;
}

// The day number of a Gregorian date, 1 = 1 January 0001.
inline long DayNumber(int year, int month, int day) {
  static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const long y = year - 1;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return y * 365 + y / 4 - y / 100 + y / 400 + kBefore[month - 1] + (month > 2 && leap ? 1 : 0) + day;
}

// The date-time of a packed value; 0.0 (not set) when it is no valid date-time.
inline TDateTime ToDateTime(std::uint32_t packed) {
  if (!IsValid(packed)) return 0.0;
  const TDosFields f = Unpack(packed);
  const double seconds = f.hour * 3600.0 + f.minute * 60.0 + f.second;
  return static_cast<double>(DayNumber(f.year, f.month, f.day)) + seconds / 86400.0;
}

}  // namespace dosdatetime
