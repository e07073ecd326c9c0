#include "core/CalendarEvents.h"

#include <algorithm>

int DayKey(TDateTime dt) {
  if (!(dt >= 1.0 && dt < 3652060.0)) return 0;
  int y = 0, m = 0, d = 0;
  DecodeDate(dt, y, m, d);
  return y * 10000 + m * 100 + d;
}

int DayNumber(TDateTime dt) {
  if (!(dt >= 1.0 && dt < 3652060.0)) return 0;
  return static_cast<int>(DatePart(dt));
}

bool TCalendarItem::Occurrence() const {
  const TReminders* r = alarm.Reminder();
  return r && DayNumber(r->Event()) != key;
}

void TCalendarEventList::RemoveOwner(const IAlarmOwner* owner) {
  std::erase_if(items_, [owner](const TCalendarItem& item) { return item.alarm.Owner() == owner; });
}

void TCalendarEventList::AddWindow(const TAlarmSource& source, bool includeCompleted, bool recurring, int shownYear) {
  const TDateTime horizon = EncodeDate(std::clamp(shownYear + 1, 1, 9999), 3, 1);
  ForEachCalendarEvent(source, includeCompleted, [&](TRecord* entry, TReminders* r) {
    const TAlarm alarm(source.owner, entry, r);
    items_.push_back({DayNumber(r->Event()), alarm});
    if (recurring && !r->Completed()) {
      r->ForEachOccurrence(horizon, [&](TDateTime d) {
        if (++steps_ > kMaxOccurrenceSteps || items_.size() >= static_cast<std::size_t>(kMaxCalendarItems))
          return false;
        items_.push_back({DayNumber(d), alarm});
        return true;
      });
    }
  });
  sorted_ = false;
}

void TCalendarEventList::Sort() {
  if (sorted_) return;
  std::stable_sort(items_.begin(), items_.end(),
                   [](const TCalendarItem& a, const TCalendarItem& b) { return a.key < b.key; });
  sorted_ = true;
}

std::span<const TCalendarItem> TCalendarEventList::Items() {
  Sort();
  return items_;
}

std::span<const TCalendarItem> TCalendarEventList::Day(int key) {
  Sort();
  const auto lo = std::lower_bound(items_.begin(), items_.end(), key,
                                   [](const TCalendarItem& item, int k) { return item.key < k; });
  auto hi = lo;
  while (hi != items_.end() && hi->key == key) ++hi;
  return {lo, hi};
}

bool TCalendarEventList::HasDay(int key) { return !Day(key).empty(); }
