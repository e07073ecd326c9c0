#include "core/DiaryDayList.h"

#include "core/AlarmScan.h"
#include "core/DiaryData.h"

std::vector<TDayLine> DiaryDayLines(TDiaryData& diary, TDateTime day) {
  std::vector<TDayLine> lines;
  const double d = DatePart(day);
  if (!(d >= 1.0 && d < 3652060.0)) return lines;  // not a day of the years 1 to 9999
  const int order = diary.SortOrder();
  TRemindersList& events = diary.Events();
  for (int i = 0; i < events.Count(); ++i) {
    TReminders* r = events.Get(i);
    if (!r || !IsListableEvent(*r)) continue;
    if (DatePart(r->Event()) == d && (diary.ShowCompleted() || !r->Completed())) {
      lines.push_back({r->SortKey(order), r, false});
    }
  }
  if (diary.ShowFutureRecurring()) {
    for (int i = 0; i < events.Count(); ++i) {
      TReminders* r = events.Get(i);
      if (!r || !IsListableEvent(*r) || r->Completed() || !IsRecurringFrequency(r->Frequency())) continue;
      if (r->OccursOn(d)) lines.push_back({"X" + r->SortKey(order), r, true});
    }
  }
  return lines;
}
