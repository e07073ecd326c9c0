// The calendar view's event list: references to the events of every open book and diary window,
// keyed by day, each event on its own day and, when asked, each occurrence of a
// recurring event up to the horizon (1 March of the year after the shown year) or its
// repeat-until day. The list owns its references, never the events.
//
// Items are gathered unsorted and sorted once before they are read (no insertion into a sorted
// vector); equal days keep the order in which they were added.
//
// Events from damaged files may recur daily from the year 1: the list takes at most
// kMaxCalendarItems items and computes at most kMaxOccurrenceSteps occurrences in all; past
// either, further occurrences are left out (each event's own day is always listed).
#pragma once

#include <span>
#include <vector>

#include "core/AlarmScan.h"

// The day key yyyymmdd of a date-time; 0 for a date outside the years 1 to 9999.
int DayKey(TDateTime dt);
// The list's own key of a day: its day number (the same order as the day key, without the
// calendar arithmetic); 0 outside the years 1 to 9999.
int DayNumber(TDateTime dt);

inline constexpr int kMaxCalendarItems = 4'000'000;
inline constexpr long long kMaxOccurrenceSteps = 40'000'000;

// One day of one event: small, so that the list of a long recurrence stays compact.
struct TCalendarItem {
  int key = 0;    // DayNumber of the day the item shows
  int event = 0;  // the event's reference in the list (AlarmOf)
};

class TCalendarEventList {
 public:
  void Clear() {
    items_.clear();
    alarms_.clear();
    sorted_ = true;
    steps_ = 0;
  }
  // Removes every item of the window.
  void RemoveOwner(const IAlarmOwner* owner);
  // ListCalendarAlarms for the window; with recurring, its occurrences up to the horizon.
  void AddWindow(const TAlarmSource& source, bool includeCompleted, bool recurring, int shownYear);

  int Count() const { return static_cast<int>(items_.size()); }
  // The reference of an item's event, and whether the item shows an occurrence on another day
  // than the event's own.
  const TAlarm& AlarmOf(const TCalendarItem& item) const { return alarms_[static_cast<std::size_t>(item.event)]; }
  bool IsOccurrence(const TCalendarItem& item) const;
  // The items of one day (DayNumber), in the order added.
  std::span<const TCalendarItem> Day(int key);
  bool HasDay(int key);
  // Every item (sorted by day).
  std::span<const TCalendarItem> Items();

 private:
  void Sort();
  std::vector<TCalendarItem> items_;
  std::vector<TAlarm> alarms_;
  bool sorted_ = true;
  long long steps_ = 0;
};
