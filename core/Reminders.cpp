/*
 * Works out when dated events recur, turns their fields into status values, sort keys, texts and
 * CSV cells, and moves them to and from binary streams. Recurrence is layered: NextOccurrence
 * takes a raw step, NextRecurrence accepts or rejects it, and the walk in ForEachOccurrence
 * repeats this until a step is refused, so those refusals are what end the walk. The list loads
 * events through the stream constructor and saves them through Store, so the two must agree field
 * by field. Its indexed getters tolerate a null from At and answer a neutral value.
 */
#include "core/Reminders.h"

#include <algorithm>
#include <cstdio>

#include "core/CSVFile.h"
#include "core/CommonText.h"
#include "core/DateFormat.h"
#include "core/ExportColumns.h"
#include "core/Format.h"
#include "core/Strings.h"
#include "core/WinText.h"

namespace {

// The smallest stored events: two doubles, a flag, three words, a flag, an empty text (and, from
// version 1 on, an empty text and a word more).
constexpr std::size_t kMinEventBytesV0 = 8 + 8 + 1 + 2 + 2 + 2 + 1 + 2;
// The sums are 26 bytes for version 0 and 30 for later versions; they have to follow the reads of
// the stream constructor whenever the layout changes.
constexpr std::size_t kMinEventBytes = kMinEventBytesV0 + 2 + 2;

// Strings of the frequency texts: 411 + frequency.
constexpr int kFrequencyTextBase = 411;
constexpr int kStrCompleted = 47;
constexpr int kStrOutstanding = 59;

// Pads with a space, which sorts before the digits, so that " 9" comes before "10" when keys are
// compared as text. Two is only a minimum width: a year such as 2024 goes in whole.
void Append2d(std::string& out, int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2d", v);
  out += buf;
}

// The flag is needed because 0.0 is also a date value; the callers choose their own substitute
// when it is false.
TDateTime DateOfText(std::string_view text, bool& ok) {
  TDateTime d = 0.0;
  ok = TryStrToDate(Trim(text), d);
  return ok ? DatePart(d) : 0.0;
}

TDateTime TimeOfText(std::string_view text) {
  TDateTime t = 0.0;
  if (!TryStrToTime(Trim(text), t)) return 0.0;
  return TimePart(t);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Recurrence arithmetic

void AddMonthsOrYears(TDateTime& dt, int n, bool months) {
  int year = 0, month = 0, day = 0;
  DecodeDate(dt, year, month, day);
  if (year < 1) return;
  const TDateTime time = TimePart(dt);
  long long y = year;
  long long m = month;
  if (months) {
    // Counts months from year 0 with January as 0, so carrying into another year is plain
    // division. January 2023 plus 1 gives 2023 * 12 + 0 + 1 = 24277, hence year 2023 and month 2.
    long long total = y * 12 + (m - 1) + n;
    // Integer division rounds towards zero, so a negative total is rounded down by hand to keep
    // the month within 1..12: a total of -1 gives year -1 and month 12.
    y = total >= 0 ? total / 12 : -((-total + 11) / 12);
    m = total - y * 12 + 1;
  } else {
    y += n;
  }
  // Has to come before the casts to int below, since the sums are made in long long.
  if (y < 1 || y > 9999) return;
  int d = day;
  const int last = DaysInMonth(static_cast<int>(y), static_cast<int>(m));
  if (d > last) d = last;
  TDateTime result = 0.0;
  if (!TryEncodeDate(static_cast<int>(y), static_cast<int>(m), d, result)) return;
  dt = result + time;
}

TDateTime NextOccurrence(TDateTime dt, int frequency, int n) {
  switch (frequency) {
    case rfDaily: return dt + n;
    // The double factor keeps a large n from overflowing an int multiplication.
    case rfWeekly: return dt + 7.0 * n;
    case rfMonthly: AddMonthsOrYears(dt, n, true); return dt;
    case rfYearly: AddMonthsOrYears(dt, n, false); return dt;
    default: return dt;
  }
}

bool NextRecurrence(TDateTime from, int frequency, int interval, TDateTime until, TDateTime& next) {
  if (!IsRecurringFrequency(frequency) || interval < 1) return false;
  const TDateTime d = NextOccurrence(from, frequency, interval);
  // AddMonthsOrYears leaves the date alone past year 9999, so the step can return its own start.
  // Without this test ForEachOccurrence would visit that same date for ever.
  if (DatePart(d) <= DatePart(from)) return false;  // the step did not advance (end of the calendar)
  // Whole days are compared, so an occurrence late on the until day still counts even if until
  // carries an earlier time. The output is written only after this last test.
  if (DatePart(d) > DatePart(until)) return false;
  next = d;
  return true;
}

std::string RecurrenceText(int frequency, int interval, TDateTime until) {
  std::string text;
  switch (frequency) {
    case rfNoteOnly: return "Note Only";
    case rfOnceOnly: return "Once Only";
    case rfDaily: text = interval == 1 ? std::string("Every Day") : Format("Every %d Days", {interval}); break;
    case rfWeekly: text = interval == 1 ? std::string("Every Week") : Format("Every %d Weeks", {interval}); break;
    case rfMonthly: text = interval == 1 ? std::string("Every Month") : Format("Every %d Months", {interval}); break;
    case rfYearly: text = interval == 1 ? std::string("Every Year") : Format("Every %d Years", {interval}); break;
    default: return std::string();
  }
  // The inner quotes make "until" literal text, so that its letters are not read as format codes.
  return text + FormatDateTime(" \"until\" ddddd", until);
}

// ---------------------------------------------------------------------------------------------
// TReminders

TReminders::TReminders(std::string_view dateText, std::string_view untilText, std::string_view timeText,
                       std::string_view description, std::string_view notes, bool hasTime, int frequency, int interval,
                       int advanceDays, int priority)
    : completed_(false),
      hasTime_(hasTime),
      frequency_(static_cast<std::int16_t>(frequency)),
      interval_(static_cast<std::int16_t>(interval)),
      advanceDays_(static_cast<std::int16_t>(advanceDays)),
      priority_(static_cast<std::int16_t>(priority)),
      description_(CutText(description)),
      notes_(CutText(notes)) {
  // Read once and added to both dates, so that event and until share a time of day. It is kept in
  // the event even when hasTime is false.
  const TDateTime time = TimeOfText(timeText);
  bool ok = false;
  TDateTime day = DateOfText(dateText, ok);
  if (!ok) day = Date();
  event_ = day + time;
  TDateTime untilDay = DateOfText(untilText, ok);
  until_ = ok ? untilDay + time : event_;
}

// An until day before the event is kept as it is; it simply leaves the event without later
// occurrences.
TReminders::TReminders(TDateTime event, TDateTime until, std::string_view description, std::string_view notes,
                       bool hasTime, int frequency, int interval, int advanceDays, int priority)
    : event_(event),
      until_(until),
      completed_(false),
      hasTime_(hasTime),
      frequency_(static_cast<std::int16_t>(frequency)),
      interval_(static_cast<std::int16_t>(interval)),
      advanceDays_(static_cast<std::int16_t>(advanceDays)),
      priority_(static_cast<std::int16_t>(priority)),
      description_(CutText(description)),
      notes_(CutText(notes)) {}

// The fields have no tags, so the order of these reads is the format itself and must match Store.
TReminders::TReminders(TStream& s, int fileVersion) {
  event_ = s.ReadDouble();
  until_ = s.ReadDouble();
  completed_ = s.ReadFlag();
  frequency_ = s.ReadWord();
  interval_ = s.ReadWord();
  advanceDays_ = s.ReadWord();
  hasTime_ = s.ReadFlag();
  description_ = CutText(ReadStreamText(s));
  if (fileVersion > 0) {
    notes_ = CutText(ReadStreamText(s));
    priority_ = s.ReadWord();
  } else {
    notes_.clear();
    priority_ = 0;
  }
  if (DatePart(until_) < DatePart(event_)) until_ = event_;
}

// Notes and priority are written unconditionally, so the result can be read back only with a
// fileVersion above 0.
void TReminders::Store(TStream& s) const {
  s.WriteDouble(event_);
  s.WriteDouble(until_);
  s.WriteFlag(completed_);
  s.WriteWord(frequency_);
  s.WriteWord(interval_);
  s.WriteWord(advanceDays_);
  s.WriteFlag(hasTime_);
  WriteStreamPChar(std::string_view(description_), s);
  WriteStreamPChar(std::string_view(notes_), s);
  s.WriteWord(priority_);
}

void TReminders::SetDescription(std::string_view text) { description_ = CutText(text); }
void TReminders::SetNotes(std::string_view text) { notes_ = CutText(text); }

// The tests run from most to least urgent, and only whole days count: an alarm time already past
// today still gives due today. With today 45000 and 3 advance days, an event on 45003 is an
// advance warning and one on 45004 is nothing due.
int TReminders::Status() const {
  if (completed_ || frequency_ == rfNoteOnly) return rsNothingDue;
  const double today = DatePart(Now());
  const double day = DatePart(event_);
  if (day < today) return rsOverdue;
  if (day == today) return rsDueToday;
  if (day <= today + advanceDays_) return rsAdvanceWarning;
  return rsNothingDue;
}

// The key is built from fixed-order pieces so that plain text comparison yields the display order.
// A once-only event of 5 March 2024, 14:05, priority 2, gets " 22024 3 514 596" plus its
// description in priority order.
std::string TReminders::SortKey(int order) const {
  if (order < kReminderSortPriority || order > kReminderSortDatePriority) return std::string();
  int year = 0, month = 0, day = 0;
  DecodeDate(event_, year, month, day);
  // Both values lie beyond any real time, so within a day events without an alarm follow the timed
  // ones, and completed events, with 99, follow those.
  int hour = 98, minute = 98;
  if (completed_) {
    hour = 99;
    minute = 99;
  } else if (hasTime_) {
    int sec = 0, msec = 0;
    DecodeTime(event_, hour, minute, sec, msec);
  }
  // Ten puts completed events behind open ones whose priority is below 10.
  const int prio = completed_ ? 10 : priority_;
  // At an equal time, note-only events sort after once-only and repeating ones.
  const int mark = frequency_ >= rfOnceOnly ? 96 : 97;

  std::string key;
  key.reserve(32 + description_.size());
  auto date = [&] {
    Append2d(key, year);
    Append2d(key, month);
    Append2d(key, day);
  };
  // The sixth component: the minute, then the frequency mark.
  auto m = [&] {
    Append2d(key, minute);
    Append2d(key, mark);
  };
  switch (order) {
    case kReminderSortPriority:
      Append2d(key, prio);
      date();
      Append2d(key, hour);
      m();
      key += description_;
      break;
    case kReminderSortDateTime:
      date();
      Append2d(key, hour);
      m();
      Append2d(key, prio);
      key += description_;
      break;
    case kReminderSortDescription:
      // The description leads here, so date, priority and time decide only between events with the
      // same text.
      key += description_;
      date();
      Append2d(key, prio);
      Append2d(key, hour);
      m();
      break;
    case kReminderSortDatePriority:
      date();
      Append2d(key, prio);
      Append2d(key, hour);
      m();
      key += description_;
      break;
  }
  return CutText(key);
}

bool TReminders::InDateRange(bool allDates, bool includeCompleted, TDateTime from, TDateTime to) const {
  if (!allDates) {
    const double day = DatePart(event_);
    if (day < DatePart(from) || DatePart(to) < day) return false;
  }
  return includeCompleted || !completed_;
}

bool TReminders::OccursOn(TDateTime day) const {
  if (!IsRecurringFrequency(frequency_) || interval_ < 1) return false;
  const double target = DatePart(day);
  const double own = DatePart(event_);
  // The event's own day is excluded, as in ForEachOccurrence; the until day is included.
  if (target <= own || target > DatePart(until_)) return false;
  // Fixed-length steps need no walk, only a remainder. For an event on 45000 every 2 weeks the
  // step is 14: 45028 is 28 days on and matches, 45021 is 21 days on and does not.
  if (frequency_ == rfDaily || frequency_ == rfWeekly) {
    const long long step = static_cast<long long>(interval_) * (frequency_ == rfWeekly ? 7 : 1);
    return (static_cast<long long>(target) - static_cast<long long>(own)) % step == 0;
  }
  bool found = false;
  // Months and years have to be walked because a shortened day carries over: monthly from 31
  // January 2023 goes to 28 February and then 28 March, so 31 March is no occurrence. Returning
  // false ends the walk at the match.
  ForEachOccurrence(day, [&](TDateTime d) {
    if (DatePart(d) == target) {
      found = true;
      return false;
    }
    return true;
  });
  return found;
}

void TReminders::WriteExport(std::string_view entryName, TCSVFile& file, const IExportColumns& columns) const {
  file.BeginRecord();
  const bool diaryRow = entryName.empty();
  for (int slot = 0; slot < kExportWrittenSlots; ++slot) {
    int code = columns.GetColumn(slot);
    // A diary row has no entry name, so code 0 becomes the date and code 9 the notes. Negative
    // codes stay negative and match no case.
    if (diaryRow && code >= 0) ++code;
    switch (code) {
      case rcEntryName: file.WriteText(entryName); break;
      case rcDate: file.WriteDate(event_); break;
      case rcAlarm:
        // An event without an alarm still writes an empty cell, which keeps the later columns in
        // place.
        if (hasTime_)
          file.WriteTime(event_);
        else
          file.WritePChar(std::string_view());
        break;
      case rcPriority: file.WriteInteger(priority_); break;
      case rcDescription: file.WriteText(description_); break;
      case rcFrequency: file.WriteText(RecurrenceName(frequency_)); break;
      case rcFrequencyPeriod: file.WriteInteger(interval_); break;
      case rcUntil: file.WriteDate(until_); break;
      case rcDaysInAdvance: file.WriteInteger(advanceDays_); break;
      case rcState: file.WriteText(LoadStr(completed_ ? kStrCompleted : kStrOutstanding)); break;
      case rcNotes: file.WriteText(notes_); break;
      default: break;
    }
  }
  file.EndRecord();
}

std::string TReminders::FrequencyText() const {
  if (!IsRecurringFrequency(frequency_)) return std::string();
  // Daily, frequency 2, picks string 413 and yearly, frequency 5, picks 416; the test above keeps
  // 411 and 412 from being used.
  return FmtLoadStr(kFrequencyTextBase + frequency_, {static_cast<int>(interval_)});
}

std::string TReminders::PriorityText() const { return Format("%d", {static_cast<int>(priority_)}); }

std::string TReminders::AdvanceText() const {
  if (advanceDays_ == 0) return "N/A";
  return Format("%d", {static_cast<int>(advanceDays_)});
}

// ---------------------------------------------------------------------------------------------
// TRemindersList

TRemindersList::TRemindersList(TStream& s, int fileVersion) {
  const std::size_t n = s.ReadCount(fileVersion > 0 ? kMinEventBytes : kMinEventBytesV0);
  Reserve(n);
  // The failure test stops a count larger than the data from filling the list with further events.
  for (std::size_t i = 0; i < n && !s.Failed(); ++i) Add(std::make_unique<TReminders>(s, fileVersion));
}

void TRemindersList::Store(TStream& s) {
  // Must come before the count is taken: an empty slot would be counted and then dereferenced in
  // the loop. Packing can shift indexes that callers hold.
  Pack();
  s.WriteCount(static_cast<std::size_t>(Count()));
  for (const auto& r : *this) r->Store(s);
}

TReminders* TRemindersList::Add(std::string_view dateText, std::string_view untilText, std::string_view timeText,
                                std::string_view description, std::string_view notes, bool hasTime, int frequency,
                                int interval, int advanceDays, int priority) {
  const int i = Add(std::make_unique<TReminders>(dateText, untilText, timeText, description, notes, hasTime, frequency,
                                                 interval, advanceDays, priority));
  // The list owns the event by now, so the pointer is fetched back from it and must not be freed
  // by the caller.
  return At(i);
}

std::string TRemindersList::DescriptionOf(int i) const {
  const TReminders* r = At(i);
  return r ? r->GetDescription() : std::string();
}

std::string TRemindersList::NotesOf(int i) const {
  const TReminders* r = At(i);
  return r ? r->GetNotes() : std::string();
}

std::string TRemindersList::SortKeyOf(int i, int order) const {
  const TReminders* r = At(i);
  return r ? r->SortKey(order) : std::string();
}

bool TRemindersList::CompletedOf(int i) const {
  const TReminders* r = At(i);
  return r ? r->Completed() : false;
}

bool TRemindersList::HasTimeOf(int i) const {
  const TReminders* r = At(i);
  return r ? r->HasTime() : false;
}

int TRemindersList::IntervalOf(int i) const {
  const TReminders* r = At(i);
  return r ? r->Interval() : -1;
}

int TRemindersList::PriorityOf(int i) const {
  const TReminders* r = At(i);
  return r ? r->Priority() : -1;
}

int TRemindersList::FrequencyOf(int i) const {
  const TReminders* r = At(i);
  return r ? r->Frequency() : -1;
}

TDateTime TRemindersList::DateOf(int i) const {
  const TReminders* r = At(i);
  // The fallback looks like a real date, so a caller that must notice a bad index has to check it
  // beforehand.
  return r ? r->Event() : Now();
}

TDateTime TRemindersList::UntilDateOf(int i) const {
  const TReminders* r = At(i);
  return r ? r->Until() : Now();
}

int TRemindersList::StatusOf(int i) const {
  const TReminders* r = At(i);
  return r ? r->Status() : rsNothingDue;
}

// The list is not kept in date order, so this scans from the front; of several events on one day
// the lowest index wins.
int TRemindersList::IndexOfDay(TDateTime day) const {
  const double d = DatePart(day);
  for (int i = 0; i < Count(); ++i) {
    const TReminders* r = At(i);
    if (r && DatePart(r->Event()) == d) return i;
  }
  return -1;
}

int TRemindersList::AlarmState() const {
  int state = rsNothingDue;
  for (const auto& r : *this)
    if (r) state = std::min(state, r->Status());
  return state;
}
