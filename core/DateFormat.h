// Formatting and parsing of dates and times with the toolkit's format letters:
// c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss t tt am/pm a/p ampm,
// quoted literals ("..." and '...'), and "m" right after an "h" meaning minutes.
// The short and long formats come from one settings struct, filled at start-up from the locale
// (with a four-digit year); tests pin dd/mm/yyyy and hh:nn.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/DateTime.h"

struct TFormatSettings {
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongDateFormat = "dddd, d mmmm yyyy";
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
};

// The program-wide settings (the defaults above until start-up fills them).
TFormatSettings& FormatSettings();

std::string FormatDateTime(std::string_view format, TDateTime dt, const TFormatSettings& fs);
std::string FormatDateTime(std::string_view format, TDateTime dt);
std::string DateToStr(TDateTime dt);      // short date
std::string TimeToStr(TDateTime dt);      // long time
std::string DateTimeToStr(TDateTime dt);  // short date, and the long time unless it is midnight

// Parsing in the order of the short date format (day, month, year positions), with the date
// separator or any of "/-. " between the parts; a two-digit year is taken in the century window
// of the toolkit (00-49 → 2000s, 50-99 → 1900s); a missing year is the current one.
// Times: h[:n[:s]] with an optional am/pm suffix.
bool TryStrToDate(std::string_view text, TDateTime& out, const TFormatSettings& fs);
bool TryStrToDate(std::string_view text, TDateTime& out);
bool TryStrToTime(std::string_view text, TDateTime& out, const TFormatSettings& fs);
bool TryStrToTime(std::string_view text, TDateTime& out);
// A date, optionally followed by blanks and a time.
bool TryStrToDateTime(std::string_view text, TDateTime& out, const TFormatSettings& fs);
bool TryStrToDateTime(std::string_view text, TDateTime& out);
