/*
 * Checks what acknowledging a reminder does to it and which status text it shows.
 * PlanAcknowledgement reads a reminder and yields a plan: refused or not, the action text, whether
 * deletion may follow, and the next date. ApplyAcknowledgement then takes that plan, the tick and
 * the reminder, and moves it, completes it or reports it as removed. Texts are compared through
 * LoadStr by number, so their wording can change without touching the tables.
 */
#include <gtest/gtest.h>

#include "core/ReminderAcknowledge.h"
#include "core/Reminders.h"
#include "core/Strings.h"
#include "core/tests/support/Dates.h"
#include "core/tests/support/FixedClock.h"

namespace {

struct AckCase {
  const char* name;
  int frequency;
  int interval;
  TDateTime event;
  TDateTime until;
  bool completed;
  bool ticked;
  // expected
  bool refused;
  // The value ApplyAcknowledgement returns. In the rows where it is true the reminder keeps its
  // event, frequency and completed flag, so the removal itself is left to the caller.
  bool removed;
  TDateTime eventAfter;
  int frequencyAfter;
  bool completedAfter;
  int actionText;  // 0 when refused
};

TEST(ReminderAcknowledge, PlanAndApplyFollowTheFrequency) {
  const AckCase cases[] = {
      {"note only refused", rfNoteOnly, 1, D(2024, 1, 5), D(2024, 1, 5), false, false, true, false, D(2024, 1, 5),
       rfNoteOnly, false, 0},
      {"completed refused", rfWeekly, 1, D(2024, 1, 5), D(2024, 9, 5), true, false, true, false, D(2024, 1, 5),
       rfWeekly, true, 0},
      {"bad frequency refused", 9, 1, D(2024, 1, 5), D(2024, 9, 5), false, false, true, false, D(2024, 1, 5), 9, false,
       0},
      {"once only completes", rfOnceOnly, 1, D(2024, 1, 5), D(2024, 1, 5), false, false, false, false, D(2024, 1, 5),
       rfNoteOnly, true, 52},
      {"once only ticked deletes", rfOnceOnly, 1, D(2024, 1, 5), D(2024, 1, 5), false, true, false, true, D(2024, 1, 5),
       rfOnceOnly, false, 52},
      {"monthly 31 Jan to end of Feb", rfMonthly, 1, D(2024, 1, 31), D(2024, 12, 31), false, true, false, false,
       D(2024, 2, 29), rfMonthly, false, 55},
      {"weekly past until completes", rfWeekly, 1, D(2024, 1, 5), D(2024, 1, 10), false, false, false, false,
       D(2024, 1, 5), rfNoteOnly, true, 54},
      {"weekly past until ticked deletes", rfWeekly, 1, D(2024, 1, 5), D(2024, 1, 10), false, true, false, true,
       D(2024, 1, 5), rfWeekly, false, 54},
      {"daily interval 0 never steps", rfDaily, 0, D(2024, 1, 5), D(2024, 9, 5), false, false, false, false,
       D(2024, 1, 5), rfNoteOnly, true, 54},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TReminders r(c.event, c.until, "x", "", false, c.frequency, c.interval, 0, 5);
    r.SetCompleted(c.completed);
    // The plan must come before the change. In the weekly rows the step from 5 to 12 January
    // passes the until day, 10 January, so they get text 54 and no new date.
    const TAcknowledgePlan plan = PlanAcknowledgement(r);
    EXPECT_EQ(plan.Refused, c.refused);
    if (c.actionText) {
      EXPECT_EQ(plan.ActionText, LoadStr(c.actionText));
    }
    // Deletion is possible just where no further date follows. The monthly row has one, 29
    // February, so its tick deletes nothing.
    EXPECT_EQ(plan.MayDelete, c.actionText == 52 || c.actionText == 54);
    EXPECT_EQ(ApplyAcknowledgement(plan, c.ticked, r), c.removed);
    EXPECT_EQ(r.Event(), c.eventAfter);
    EXPECT_EQ(r.Frequency(), c.frequencyAfter);
    EXPECT_EQ(r.Completed(), c.completedAfter);
  }
}

TEST(ReminderAcknowledge, NextTextIsTheNextDateOrNone) {
  TReminders weekly(D(2024, 1, 5), D(2024, 3, 5), "x", "", false, rfWeekly, 2, 0, 5);
  // An interval of 2 weeks adds 14 days to 5 January.
  EXPECT_EQ(PlanAcknowledgement(weekly).Next, D(2024, 1, 19));
  TReminders once(D(2024, 1, 5), D(2024, 1, 5), "x", "", false, rfOnceOnly, 1, 0, 5);
  EXPECT_EQ(PlanAcknowledgement(once).NextText, LoadStr(53));
}

TEST(ReminderAcknowledge, StatusTextFollowsTheDayAndTheAlarmTime) {
  TFixedClock clock(D(2024, 5, 10) + EncodeTime(12, 0, 0));
  struct {
    TDateTime event;
    bool hasTime;
    bool completed;
    int text;
  } cases[] = {
      {D(2024, 5, 9), false, false, 50},                          // an earlier day
      {D(2024, 5, 10) + EncodeTime(11, 0, 0), true, false, 50},   // today, alarm passed
      {D(2024, 5, 10) + EncodeTime(13, 0, 0), true, false, 48},   // today, alarm to come
      {D(2024, 5, 10) + EncodeTime(11, 0, 0), false, false, 48},  // today, no alarm
      {D(2024, 5, 11), false, false, 49},                         // later
      {D(2024, 5, 1), false, true, 47},                           // completed
  };
  for (const auto& c : cases) {
    // A time in the event is no alarm by itself: at noon, 11:00 today gives text 50 with hasTime
    // set and 48 without.
    TReminders r(c.event, c.event, "x", "", c.hasTime, rfOnceOnly, 1, 0, 5);
    r.SetCompleted(c.completed);
    EXPECT_EQ(ReminderStatusText(r), LoadStr(c.text));
  }
}

}  // namespace
