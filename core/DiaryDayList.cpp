#include "core/DiaryDayList.h"

#include "core/AlarmScan.h"
#include "core/DiaryData.h"

namespace {

// Whether a recurring event has an occurrence on the day. Daily and weekly steps are counted
// out; monthly and yearly ones are walked, within the fill's budget of steps.
bool OccursWithin(const TReminders& r, double day, long long& steps) {
  if (r.Frequency() == rfDaily || r.Frequency() == rfWeekly) return r.OccursOn(day);
  int y = 0, m = 0, d = 0, ey = 0, em = 0, ed = 0;
  DecodeDate(day, y, m, d);
  DecodeDate(r.Event(), ey, em, ed);
  // A step never moves the day of the month up, and a yearly one keeps the month.
  if (d > ed || (r.Frequency() == rfYearly && m != em)) return false;
  bool found = false;
  r.ForEachOccurrence(day, [&](TDateTime when) {
    if (++steps > kMaxDayListSteps) return false;
    found = DatePart(when) == day;
    return !found;
  });
  return found;
}

}  // namespace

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
  long long steps = 0;
  if (diary.ShowFutureRecurring()) {
    for (int i = 0; i < events.Count(); ++i) {
      TReminders* r = events.Get(i);
      if (!r || !IsListableEvent(*r) || r->Completed() || !IsRecurringFrequency(r->Frequency())) continue;
      if (OccursWithin(*r, d, steps)) lines.push_back({"X" + r->SortKey(order), r, true});
    }
  }
  return lines;
}
