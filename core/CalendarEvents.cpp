/*
 * Gathers calendar events as small items, a day number plus an index into a list of alarm
 * references, and hands them out by day. Adding a window only appends and marks the list unsorted;
 * the first read afterwards sorts it. Removing a window renumbers the indexes of the items that
 * stay. The spans handed out point into the item vector, so they hold only until the list is next
 * changed.
 */
#include "core/CalendarEvents.h"

#include <algorithm>

// Written as a negated range test so that a NaN also gives 0. For 15 March 2024 the key is 2024 *
// 10000 + 3 * 100 + 15 = 20240315.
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

bool TCalendarEventList::IsOccurrence(const TCalendarItem& item) const {
  const TReminders* r = AlarmOf(item).Reminder();
  return r && DayNumber(r->Event()) != item.key;
}

void TCalendarEventList::RemoveOwner(const IAlarmOwner* owner) {
  // The references that stay are renumbered; the items follow them.
  std::vector<int> renumbered(alarms_.size(), -1);
  // Dropping elements keeps the order of the rest, so a sorted list stays sorted and sorted_ needs
  // no change.
  std::vector<TAlarm> kept;
  for (std::size_t i = 0; i < alarms_.size(); ++i) {
    if (alarms_[i].Owner() == owner) continue;
    renumbered[i] = static_cast<int>(kept.size());
    kept.push_back(alarms_[i]);
  }
  alarms_.swap(kept);
  std::erase_if(items_, [&](TCalendarItem& item) {
    item.event = renumbered[static_cast<std::size_t>(item.event)];
    return item.event < 0;
  });
}

void TCalendarEventList::AddWindow(const TAlarmSource& source, bool includeCompleted, bool recurring, int shownYear) {
  // The shown year 2024 gives 1 March 2025; the clamp keeps the year within 1 to 9999, so 9999
  // gives 1 March 9999.
  const TDateTime horizon = EncodeDate(std::clamp(shownYear + 1, 1, 9999), 3, 1);
  ForEachCalendarEvent(source, includeCompleted, [&](TRecord* entry, TReminders* r) {
    const int event = static_cast<int>(alarms_.size());
    alarms_.emplace_back(source.owner, entry, r);
    items_.push_back({DayNumber(r->Event()), event});
    if (recurring && !r->Completed()) {
      r->ForEachOccurrence(horizon, [&](TDateTime d) {
        // The step count runs on across events and windows until Clear, so once it is exceeded
        // later events add only their own day.
        if (++steps_ > kMaxOccurrenceSteps || items_.size() >= static_cast<std::size_t>(kMaxCalendarItems))
          return false;
        items_.push_back({DayNumber(d), event});
        return true;
      });
    }
  });
  sorted_ = false;
}

void TCalendarEventList::Sort() {
  if (sorted_) return;
  sorted_ = true;
  if (items_.size() < 2) return;
  const auto [lo, hi] = std::minmax_element(
      items_.begin(), items_.end(), [](const TCalendarItem& a, const TCalendarItem& b) { return a.key < b.key; });
  const int first = lo->key;
  const std::size_t range = static_cast<std::size_t>(hi->key - first) + 1;
  // The counting table may have at most twice as many days as there are items, plus 65536. With
  // 1000 items that is 67536 days, about 185 years; one undated event (key 0) beside current dates
  // exceeds it.
  if (range > 2 * items_.size() + 65536) {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TCalendarItem& a, const TCalendarItem& b) { return a.key < b.key; });
    return;
  }
  // The days of a list usually span a few years or decades: a counting sort by day, linear and
  // keeping the order of equal days.
  std::vector<std::size_t> start(range + 1, 0);
  // Keys 10, 12, 10 give counts 0, 2, 0, 1 and, summed, the start positions 0, 2, 2, 3: the two
  // tens land at 0 and 1, the twelve at 2.
  for (const TCalendarItem& item : items_) ++start[static_cast<std::size_t>(item.key - first) + 1];
  for (std::size_t i = 1; i <= range; ++i) start[i] += start[i - 1];
  std::vector<TCalendarItem> sorted(items_.size());
  for (const TCalendarItem& item : items_) sorted[start[static_cast<std::size_t>(item.key - first)]++] = item;
  items_.swap(sorted);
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
