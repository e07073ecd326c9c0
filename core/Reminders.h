// Reminder events: one dated event (an address-book entry's reminder or a diary event), a list
// of them, the recurrence arithmetic and texts, and the non-owning alarm reference that the alarm
// window and the calendar keep for a listed event.
//
// Day comparisons use the truncated date-times (the whole-day parts). Recurrence steps always go
// from the previous occurrence, so a monthly event of 31 January falls on the last day of
// February and from then on on the 28th (or 29th).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "core/MyList.h"
#include "core/Stream.h"

class TCSVFile;
class IExportColumns;
class TRecord;

// Frequencies.
enum : int {
  rfNoteOnly = 0,
  rfOnceOnly = 1,
  rfDaily = 2,
  rfWeekly = 3,
  rfMonthly = 4,
  rfYearly = 5,
};

// Status of an event, and an entry's alarm state (the lowest status of its events).
enum : int {
  rsOverdue = -1,
  rsDueToday = 0,
  rsAdvanceWarning = 1,
  rsNothingDue = 2,
};

// Display orders of the sort keys: 1 priority, 2 date and time, 3 description, 4 date, priority
// and time.
enum : int {
  kReminderSortPriority = 1,
  kReminderSortDateTime = 2,
  kReminderSortDescription = 3,
  kReminderSortDatePriority = 4,
};

// Export column codes of a reminder row (a diary row reads every code one higher).
enum : int {
  rcEntryName = 0,
  rcDate = 1,
  rcAlarm = 2,
  rcPriority = 3,
  rcDescription = 4,
  rcFrequency = 5,
  rcFrequencyPeriod = 6,
  rcUntil = 7,
  rcDaysInAdvance = 8,
  rcState = 9,
  rcNotes = 10,
};

// ---------------------------------------------------------------------------------------------
// Recurrence arithmetic.

// Adds n months (months set) or n years to the date, keeping the time of day; a day that the
// resulting month lacks becomes that month's last day. A result outside the years 1..9999 (or a
// date that is not set) leaves the date unchanged.
void AddMonthsOrYears(TDateTime& dt, int n, bool months);

// One step of a recurrence: daily adds n days, weekly 7 x n days, monthly n months, yearly n
// years; any other frequency answers the date-time unchanged.
TDateTime NextOccurrence(TDateTime dt, int frequency, int n);

// True for the frequencies that repeat (daily, weekly, monthly, yearly).
inline bool IsRecurringFrequency(int frequency) { return frequency >= rfDaily && frequency <= rfYearly; }

// The occurrence that follows `from` in a recurrence bounded by `until`: false when there is
// none, that is when the frequency does not repeat, the interval is below 1, the step does not
// advance, or the next occurrence's day lies after until's day.
bool NextRecurrence(TDateTime from, int frequency, int interval, TDateTime until, TDateTime& next);

// "Note Only", "Once Only", "Every Day" / "Every %d Days" ... "Every Year" / "Every %d Years",
// the repeating ones followed by " until " and the short date of until; the empty text for any
// other frequency.
std::string RecurrenceText(int frequency, int interval, TDateTime until);

// ---------------------------------------------------------------------------------------------
// One reminder event.
class TReminders {
 public:
  // The event is the date read from dateText plus the time read from timeText, both in the
  // short date and time formats; until is the date of untilText with the same time. A time text
  // that does not convert counts as midnight; a date text that does not convert gives today, an
  // until text that does not convert gives the event. Texts are cut at 255 characters.
  TReminders(std::string_view dateText, std::string_view untilText, std::string_view timeText,
             std::string_view description, std::string_view notes, bool hasTime, int frequency, int interval,
             int advanceDays, int priority);
  // The same from date-time values (until taken as given).
  TReminders(TDateTime event, TDateTime until, std::string_view description, std::string_view notes, bool hasTime,
             int frequency, int interval, int advanceDays, int priority);
  // Reads an event in the layout of the given file version (version 0 has no notes and no
  // priority). An until day before the event's day becomes the event.
  TReminders(TStream& s, int fileVersion);
  TReminders(const TReminders&) = default;
  TReminders& operator=(const TReminders&) = default;

  // Writes the event in the newest layout (with notes and priority).
  void Store(TStream& s) const;

  TDateTime Event() const { return event_; }
  void SetEvent(TDateTime dt) { event_ = dt; }
  TDateTime Until() const { return until_; }
  void SetUntil(TDateTime dt) { until_ = dt; }
  bool Completed() const { return completed_; }
  void SetCompleted(bool value) { completed_ = value; }
  bool HasTime() const { return hasTime_; }
  void SetHasTime(bool value) { hasTime_ = value; }
  int Frequency() const { return frequency_; }
  void SetFrequency(int value) { frequency_ = static_cast<std::int16_t>(value); }
  int Interval() const { return interval_; }
  void SetInterval(int value) { interval_ = static_cast<std::int16_t>(value); }
  int AdvanceDays() const { return advanceDays_; }
  void SetAdvanceDays(int value) { advanceDays_ = static_cast<std::int16_t>(value); }
  int Priority() const { return priority_; }
  void SetPriority(int value) { priority_ = static_cast<std::int16_t>(value); }
  const std::string& GetDescription() const { return description_; }
  void SetDescription(std::string_view text);  // cut at 255, not trimmed
  const std::string& GetNotes() const { return notes_; }
  void SetNotes(std::string_view text);  // cut at 255, not trimmed

  // -1 overdue, 0 due today, 1 within the advance warning, 2 nothing due (completed and
  // note-only events always 2), against today's date of the program's clock.
  int Status() const;
  // The text key of a display order (1..4); the empty text for any other order. Cut at 255.
  std::string SortKey(int order) const;
  // Unless allDates, an event whose day lies before from's day or after to's day is outside;
  // an event inside counts when includeCompleted is set or it is not completed.
  bool InDateRange(bool allDates, bool includeCompleted, TDateTime from, TDateTime to) const;
  // Writes one CSV record: column slots 0..19 of the template by code. An empty entry name (a
  // diary event) reads every code of 0 or more as the code one higher.
  void WriteExport(std::string_view entryName, TCSVFile& file, const IExportColumns& columns) const;

  // Recurrence of this event: the occurrence after `from` (see NextRecurrence).
  bool NextOccurrenceAfter(TDateTime from, TDateTime& next) const {
    return NextRecurrence(from, frequency_, interval_, until_, next);
  }
  // Calls visit(occurrence) for the occurrences after the event's own date, in order, as long as
  // their day is not after lastDay (nor after the until day); visit answers false to stop. Events
  // that do not repeat, or repeat with an interval below 1, have none. Completion is the
  // caller's test.
  template <class F>
  void ForEachOccurrence(TDateTime lastDay, F&& visit) const {
    const double last = DatePart(lastDay);
    TDateTime d = event_;
    TDateTime next;
    while (NextOccurrenceAfter(d, next) && DatePart(next) <= last) {
      if (!visit(next)) return;
      d = next;
    }
  }
  // True when an occurrence after the event's own date falls on the day (within the until day).
  bool OccursOn(TDateTime day) const;

  // The recurrence texts of this event.
  std::string RecurrenceText() const { return ::RecurrenceText(frequency_, interval_, until_); }
  // The empty text for note-only and once-only events (and any frequency outside 0..5); else
  // strings 413..416 ("%d Day(s)" ... "%d Year(s)") with the interval.
  std::string FrequencyText() const;
  std::string PriorityText() const;  // "%d"
  std::string AdvanceText() const;   // "N/A" for no advance warning, else "%d"

 private:
  TDateTime event_ = 0.0;
  TDateTime until_ = 0.0;
  bool completed_ = false;
  bool hasTime_ = false;
  std::int16_t frequency_ = rfOnceOnly;
  std::int16_t interval_ = 1;
  std::int16_t advanceDays_ = 0;
  std::int16_t priority_ = 0;
  std::string description_;
  std::string notes_;
};

// ---------------------------------------------------------------------------------------------
// The events of an entry or a diary, in the order of entry or import.
class TRemindersList : public TMyList<TReminders> {
 public:
  using TMyList<TReminders>::Add;

  TRemindersList() = default;
  // Reads a word count and that many events of the given file version.
  TRemindersList(TStream& s, int fileVersion);
  TRemindersList(const TRemindersList&) = default;
  TRemindersList& operator=(const TRemindersList&) = default;
  TRemindersList(TRemindersList&&) noexcept = default;
  TRemindersList& operator=(TRemindersList&&) noexcept = default;

  // Removes empty slots, then writes the count and the events. Raises TStreamError above 32767.
  void Store(TStream& s);

  // Appends a new event (the arguments of the text constructor of TReminders) and answers it.
  TReminders* Add(std::string_view dateText, std::string_view untilText, std::string_view timeText,
                  std::string_view description, std::string_view notes, bool hasTime, int frequency, int interval,
                  int advanceDays, int priority);

  TReminders* Get(int i) { return At(i); }
  const TReminders* Get(int i) const { return At(i); }

  // Neutral values out of range: the empty text; false; -1; the current date-time; status 2.
  std::string DescriptionOf(int i) const;
  std::string NotesOf(int i) const;
  std::string SortKeyOf(int i, int order) const;
  bool CompletedOf(int i) const;
  bool HasTimeOf(int i) const;
  int IntervalOf(int i) const;
  int PriorityOf(int i) const;
  int FrequencyOf(int i) const;
  TDateTime DateOf(int i) const;
  TDateTime UntilDateOf(int i) const;
  int StatusOf(int i) const;

  // The first event whose day is the given day, -1 when none.
  int IndexOfDay(TDateTime day) const;
  // The lowest status of the events, 2 when there are none.
  int AlarmState() const;
};

// ---------------------------------------------------------------------------------------------
// What owns listed events: the address book and diary windows. The alarm and calendar lists
// know their owners only through this.
class IAlarmOwner {
 public:
  virtual ~IAlarmOwner() = default;
};

// A non-owning reference to one due or listed event: its owner window, the entry that holds it
// (none for a diary event) and the event. The list that holds a TAlarm owns only the TAlarm; a
// window removes its references from every such list before it frees or replaces its events.
class TAlarm {
 public:
  TAlarm(IAlarmOwner* owner, TRecord* entry, TReminders* reminder)
      : owner_(owner), entry_(entry), reminder_(reminder) {}

  IAlarmOwner* Owner() const { return owner_; }
  TRecord* Entry() const { return entry_; }
  TReminders* Reminder() const { return reminder_; }

 private:
  IAlarmOwner* owner_;
  TRecord* entry_;
  TReminders* reminder_;
};
