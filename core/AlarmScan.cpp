#include "core/AlarmScan.h"

#include <cmath>

#include "core/BookData.h"
#include "core/DiaryData.h"
#include "core/Record.h"

namespace {

constexpr double kFirstDay = 1.0;
constexpr double kLastDay = 3652059.0;  // 31 December 9999

}  // namespace

bool IsListableEvent(const TReminders& event) {
  const double d = event.Event();
  return std::isfinite(d) && d >= kFirstDay && d < kLastDay + 1.0 && event.Frequency() >= rfNoteOnly &&
         event.Frequency() <= rfYearly;
}

bool IsAlarmDue(const TReminders& event, TDateTime now) {
  return event.HasTime() && !event.Completed() && event.Event() <= now;
}

int SourceEntryCount(const TAlarmSource& source) {
  if (source.book) return source.book->Entries().Count();
  return source.diary ? 1 : 0;
}

TRecord* SourceEntry(const TAlarmSource& source, int i) {
  // The scans hand out references that the windows' commands may change through.
  return source.book ? const_cast<TRecord*>(source.book->Entries().At(i)) : nullptr;
}

TRemindersList* SourceEvents(const TAlarmSource& source, int i) {
  if (source.book) {
    TRecord* r = SourceEntry(source, i);
    return r ? &r->Reminders() : nullptr;
  }
  return source.diary ? const_cast<TRemindersList*>(&source.diary->Events()) : nullptr;
}

void ScanWindowAlarms(const TAlarmSource& source, TDateTime now, std::vector<TAlarmLine>& list) {
  const int order = source.book ? source.book->ReminderSortOrder() : source.diary ? source.diary->SortOrder() : 0;
  const int n = SourceEntryCount(source);
  for (int i = 0; i < n; ++i) {
    TRemindersList* events = SourceEvents(source, i);
    if (!events) continue;
    for (int k = 0; k < events->Count(); ++k) {
      TReminders* r = events->Get(k);
      if (!r || !IsListableEvent(*r) || !IsAlarmDue(*r, now)) continue;
      list.push_back({r->SortKey(order), TAlarm(source.owner, SourceEntry(source, i), r)});
    }
  }
}
