// What the main window's 250 ms timer decides on each tick, without any window: whether the
// network scan (the reload of changed read-only books and diaries) and the alarm scan run now.
// Both are scheduled on the monotonic clock in elapsed minutes; a scan that falls due while its
// condition fails is not rescheduled and runs at the first tick at which the condition holds.
#pragma once

#include <cstdint>
#include <optional>

// The kind of the program's active form (the last active window of ours, kept while another
// application is active).
enum class TActiveForm { None, Main, Book, Diary, Calendar, Alarm, Preview, Designer, Other };

struct TTickFacts {
  bool scanActive = false;
  int scanMinutes = 5;  // clamped to 1..59
  bool networkScan = false;
  int networkMinutes = 10;  // clamped to 1..59
  bool applicationActive = false;
  TActiveForm activeForm = TActiveForm::None;
};

struct TTickPlan {
  bool reloadChanged = false;  // every book and diary window reloads when its file changed
  bool rescanAlarms = false;   // the alarm window rescans every window
};

class TTimerScheduler {
 public:
  // One tick at the monotonic time nowMs; a scan planned here is already rescheduled.
  TTickPlan Tick(std::int64_t nowMs, const TTickFacts& facts);

  std::optional<std::int64_t> NextNetworkScan() const { return nextNetwork_; }
  std::optional<std::int64_t> NextReminderScan() const { return nextReminder_; }

 private:
  std::optional<std::int64_t> nextNetwork_;
  std::optional<std::int64_t> nextReminder_;
};
