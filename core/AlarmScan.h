// The two scans that turn a book's or a diary's reminders into alarm references (core/
// Reminders.h TAlarm): the due alarms for the alarm window, and every listed event for the
// calendar view. Both run over the data of one window, in its order (entry by entry, event by
// event), and never change it.
//
// Events read from files or imports may hold any values: an event whose date is not a day of the
// years 1 to 9999 (0, negative, not a number) or whose frequency lies outside 0..5 is in no scan.
#pragma once

#include <string>
#include <vector>

#include "core/Reminders.h"

class TBookData;
class TDiaryData;

// What a scan reads of one window: its data (a book or a diary; neither adds nothing).
struct TAlarmSource {
  IAlarmOwner* owner = nullptr;
  const TBookData* book = nullptr;
  const TDiaryData* diary = nullptr;
};

// One line of the alarm list: the text (the event's sort key in the window's reminder order)
// and the reference.
struct TAlarmLine {
  std::string text;
  TAlarm alarm;
};

// Whether an event's values let it appear in a list at all.
bool IsListableEvent(const TReminders& event);

// The due rule: an alarm set, not completed, the date and time not later than now.
bool IsAlarmDue(const TReminders& event, TDateTime now);

// Appends one line per due alarm of the window (ScanWindowAlarms).
void ScanWindowAlarms(const TAlarmSource& source, TDateTime now, std::vector<TAlarmLine>& list);

// Calls visit(entry or nullptr, event) for every listable event of the window that is not
// completed, or every one with includeCompleted (the calendar's ListCalendarAlarms).
template <class F>
void ForEachCalendarEvent(const TAlarmSource& source, bool includeCompleted, F&& visit);

// The events of a book or diary, in order; used by the template above.
int SourceEntryCount(const TAlarmSource& source);
TRecord* SourceEntry(const TAlarmSource& source, int i);  // nullptr for a diary
TRemindersList* SourceEvents(const TAlarmSource& source, int i);

template <class F>
void ForEachCalendarEvent(const TAlarmSource& source, bool includeCompleted, F&& visit) {
  const int n = SourceEntryCount(source);
  for (int i = 0; i < n; ++i) {
    TRemindersList* events = SourceEvents(source, i);
    if (!events) continue;
    TRecord* entry = SourceEntry(source, i);
    for (int k = 0; k < events->Count(); ++k) {
      TReminders* r = events->Get(k);
      if (!r || !IsListableEvent(*r) || (r->Completed() && !includeCompleted)) continue;
      visit(entry, r);
    }
  }
}
