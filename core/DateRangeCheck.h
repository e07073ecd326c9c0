// The check of a print's date range as the print wizard and the quick-report editor make it: two
// texts in the short date format, each a day from 1 January 1900 to 31 December 2100, the first
// not after the last. The dialogs show the answer's message and focus its box.
#pragma once

#include <string>

#include "core/DateTime.h"

struct TDateRangeCheck {
  // 0 when the range is sound; else the numbered text to show: 212 (formatted with the short
  // date format in capitals), 210 or 260.
  int Message = 0;
  // The box to focus: 0 the first, 1 the last.
  int Box = 0;
  TDateTime First = 0.0;
  TDateTime Last = 0.0;
  // The message text, formatted.
  std::string Text() const;
};

TDateRangeCheck CheckDateRange(const std::string& first, const std::string& last);
