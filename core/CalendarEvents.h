// The calendar view's event list: references to the events of every open book and diary window,
// keyed by day (yyyymmdd), each event on its own day and, when asked, each occurrence of a
// recurring event up to the horizon (1 March of the year after the shown year) or its
// repeat-until day. The list owns its references, never the events.
//
// Items are gathered unsorted and sorted once before they are read (no insertion into a sorted
// vector); equal days keep the order in which they were added.
#pragma once

#include <span>
#include <vector>

#include "core/AlarmScan.h"

// The day key yyyymmdd of a date-time; 0 for a date outside the years 1 to 9999.
int DayKey(TDateTime dt);

struct TCalendarItem {
  int key = 0;
  TAlarm alarm{nullptr, nullptr, nullptr};
  // The item shows an occurrence on another day than the event's own.
  bool Occurrence() const;
};

class TCalendarEventList {
 public:
  void Clear() {
    items_.clear();
    sorted_ = true;
  }
  // Removes every item of the window.
  void RemoveOwner(const IAlarmOwner* owner);
  // ListCalendarAlarms for the window; with recurring, its occurrences up to the horizon.
  void AddWindow(const TAlarmSource& source, bool includeCompleted, bool recurring, int shownYear);

  int Count() const { return static_cast<int>(items_.size()); }
  // The items of one day, in the order added.
  std::span<const TCalendarItem> Day(int key);
  bool HasDay(int key);
  // Every item (sorted by day).
  std::span<const TCalendarItem> Items();

 private:
  void Sort();
  std::vector<TCalendarItem> items_;
  bool sorted_ = true;
};
