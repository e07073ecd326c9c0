// The lines of a diary's day list, without a window: every event on the day (completed ones only
// with Show Completed Events) with its sort key in the diary's order, and with Show Future
// Recurring Events every recurring event that is not completed and has an occurrence on the day
// (after its own date, within its repeat-until day), keyed "X" and its sort key. Events whose
// values cannot be listed (core/AlarmScan.h IsListableEvent) give no line, and a day outside the
// years 1 to 9999 has none.
#pragma once

#include <string>
#include <vector>

#include "core/DateTime.h"

class TDiaryData;
class TReminders;

// Monthly and yearly occurrences are found by stepping from each event's date; one fill takes at
// most this many steps in all (more arise only from damaged files, such as thousands of monthly
// events from the year 1), and the occurrences past them are left out.
inline constexpr long long kMaxDayListSteps = 5'000'000;

struct TDayLine {
  std::string text;
  TReminders* event = nullptr;
  bool occurrence = false;
};

std::vector<TDayLine> DiaryDayLines(TDiaryData& diary, TDateTime day);
