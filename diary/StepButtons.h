// The step buttons of the calendar page (MonthDown, DayDown, DayUp, MonthUp) and of the diary
// page (the same names with "1"): each moves its window's date by one month or one day. The
// buttons are bound to their step when the pages are built, never looked up by name on a click.
#pragma once

#include <array>

struct TDateStep {
  const char* name;  // the calendar page's button; the diary page's adds "1"
  const char* hint;
  int months;
  int days;
};

// In the pages' order, left to right.
inline constexpr std::array<TDateStep, 4> kDateSteps = {{
    {"MonthDown", "Select the Previous Month", -1, 0},
    {"DayDown", "Select the Previous Day", 0, -1},
    {"DayUp", "Select the Next Day", 0, 1},
    {"MonthUp", "Select the Next Month", 1, 0},
}};
