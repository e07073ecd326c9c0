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

namespace {

// A book's entries and their reminders lie apart in memory; the scan asks for them a few entries
// ahead (the entry, then its list of reminders, then the reminders) so that it does not wait on
// each one in turn.
void PrefetchEntry(const TRecordList& entries, int i, int stage) {
  if (i >= entries.Count()) return;
  const TRemindersList& events = entries.At(i)->Reminders();
  if (stage == 0) {
    __builtin_prefetch(&events);
  } else if (stage == 1) {
    if (!events.Empty()) __builtin_prefetch(&*events.begin());
  } else {
    for (const auto& r : events) __builtin_prefetch(r.get());
  }
}

void ScanBookAlarms(const TAlarmSource& source, TDateTime now, std::vector<TAlarmLine>& list) {
  const TRecordList& entries = source.book->Entries();
  const int order = source.book->ReminderSortOrder();
  const int n = entries.Count();
  for (int i = 0; i < n; ++i) {
    PrefetchEntry(entries, i + 12, 0);
    PrefetchEntry(entries, i + 8, 1);
    PrefetchEntry(entries, i + 4, 2);
    TRecord* entry = SourceEntry(source, i);
    for (const auto& r : entry->Reminders()) {
      if (!r) continue;
      // Tested without short cuts: a branch on each flag would stall the loads of the next
      // entries whenever it went the unexpected way.
      const bool due =
          static_cast<int>(r->HasTime()) & static_cast<int>(!r->Completed()) & static_cast<int>(r->Event() <= now);
      if (__builtin_expect(due, 0) && IsListableEvent(*r))
        list.push_back({r->SortKey(order), TAlarm(source.owner, entry, r.get())});
    }
  }
}

}  // namespace

void ScanWindowAlarms(const TAlarmSource& source, TDateTime now, std::vector<TAlarmLine>& list) {
  if (source.book) {
    ScanBookAlarms(source, now, list);
    return;
  }
  const int order = source.diary ? source.diary->SortOrder() : 0;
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
