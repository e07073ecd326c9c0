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

struct TDayLine {
  std::string text;
  TReminders* event = nullptr;
  bool occurrence = false;
};

std::vector<TDayLine> DiaryDayLines(TDiaryData& diary, TDateTime day);
