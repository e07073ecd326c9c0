/*
 * Checks which events raise alarms, on which days repeating events appear, and when the timer asks
 * for a scan. Events go into a TDiaryData or a book entry, and a window made of owner, book and
 * diary is handed to ScanWindowAlarms or TCalendarEventList; the results point back to their
 * owner. TTimerScheduler is driven with made-up clock values, so no test waits for real time. The
 * last tests give the expansion broken dates and very long ranges, which must yield a bounded
 * result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/AlarmScan.h"
#include "core/BookData.h"
#include "core/CalendarEvents.h"
#include "core/DiaryData.h"
#include "core/DiaryDayList.h"
#include "core/Record.h"
#include "core/TimerScheduler.h"
#include "core/tests/support/Dates.h"

namespace {

// Has no behaviour of its own; the tests compare its address to tell which window an alarm came
// from.
class TOwner : public IAlarmOwner {};

// The diary takes ownership of the event. The returned pointer is for changing it afterwards, for
// example to mark it completed, and must not outlive the diary.
TReminders* AddEvent(TDiaryData& diary, TDateTime when, TDateTime until, bool alarm, int frequency, int interval,
                     const char* description = "x") {
  const int i =
      diary.Events().Add(std::make_unique<TReminders>(when, until, description, "", alarm, frequency, interval, 0, 5));
  return diary.Events().Get(i);
}

// An event is due when its date and time are not later than now, so exactly ten o'clock counts.
// Yesterday at 23:00 is due although 23:00 is later in the day than 10:00. Zero, negative and NaN
// dates and the unknown frequency 7 are never due, even though some of them compare as earlier
// than now.
TEST(AlarmScan, DueRuleComparesTheFullDateAndTime) {
  const TDateTime now = DT(2024, 5, 10, 10, 0);
  struct {
    const char* name;
    TDateTime when;
    bool alarm;
    bool completed;
    int frequency;
    bool due;
  } cases[] = {
      {"at ten today", DT(2024, 5, 10, 10, 0), true, false, rfOnceOnly, true},
      {"a minute later", DT(2024, 5, 10, 10, 1), true, false, rfOnceOnly, false},
      {"yesterday", DT(2024, 5, 9, 23, 0), true, false, rfWeekly, true},
      {"no alarm", DT(2024, 5, 9, 23, 0), false, false, rfOnceOnly, false},
      {"completed", DT(2024, 5, 9, 23, 0), true, true, rfOnceOnly, false},
      {"date zero", 0.0, true, false, rfOnceOnly, false},
      {"negative date", -400.0, true, false, rfOnceOnly, false},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), true, false, rfOnceOnly, false},
      {"frequency 7", DT(2024, 5, 9, 9, 0), true, false, 7, false},
  };
  TOwner owner;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TDiaryData diary("D.VDY");
    AddEvent(diary, c.when, c.when, c.alarm, c.frequency, 1)->SetCompleted(c.completed);
    std::vector<TAlarmLine> lines;
    ScanWindowAlarms({&owner, nullptr, &diary}, now, lines);
    EXPECT_EQ(lines.size(), c.due ? 1u : 0u);
    // A failed EXPECT does not end the test, so an empty result must not be indexed.
    if (!lines.empty()) {
      EXPECT_EQ(lines[0].alarm.Owner(), &owner);
    }
  }
}

TEST(AlarmScan, BookAlarmsCarryTheirEntryInEntryOrder) {
  TOwner owner;
  TBookData book("B.ADR");
  for (int i = 0; i < 3; ++i) {
    auto r = std::make_unique<TRecord>();
    // Entry 1 gets its alarm switched off, so the result must hold entries 0 and 2, in that order.
    r->Reminders().Add(std::make_unique<TReminders>(DT(2024, 1, 1 + i, 9, 0), DT(2024, 1, 1 + i, 9, 0), "e", "", i != 1,
                                                    rfOnceOnly, 1, 0, 5));
    book.Entries().Add(std::move(r));
  }
  std::vector<TAlarmLine> lines;
  ScanWindowAlarms({&owner, &book, nullptr}, DT(2024, 6, 1, 0, 0), lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].alarm.Entry(), book.Entries().At(0));
  EXPECT_EQ(lines[1].alarm.Entry(), book.Entries().At(2));
}

std::vector<int> KeysOf(TCalendarEventList& list) {
  std::vector<int> keys;
  for (const TCalendarItem& item : list.Items()) keys.push_back(DayKey(item.key));
  return keys;
}

// Repeats run to the until day or to 1 March after the shown year, whichever comes first, both
// days included. Every third day from 1 March gives 1, 4, 7 and 10. For 1995 the yearly event
// stops at June 1995, as June 1996 lies past the horizon. An interval of 0 or less lists just the
// event's own day, while a bad frequency or no date lists nothing.
TEST(CalendarEvents, ExpansionStopsAtTheHorizonAndTheUntilDay) {
  struct {
    const char* name;
    TDateTime when;
    TDateTime until;
    int frequency;
    int interval;
    int shownYear;
    std::vector<int> keys;
  } cases[] = {
      {"daily every 3 days to the 10th",
       D(2024, 3, 1),
       D(2024, 3, 10),
       rfDaily,
       3,
       2024,
       {20240301, 20240304, 20240307, 20240310}},
      {"yearly to 1 March after the shown year",
       D(1990, 6, 10),
       D(2050, 1, 1),
       rfYearly,
       1,
       1995,
       {19900610, 19910610, 19920610, 19930610, 19940610, 19950610}},
      {"horizon day itself included", D(2024, 2, 27), D(2030, 1, 1), rfDaily, 1, 2024, {20240227, 20240228, 20240229}},
      {"interval 0 never steps", D(2024, 3, 1), D(2024, 3, 10), rfDaily, 0, 2024, {20240301}},
      {"negative interval", D(2024, 3, 1), D(2024, 3, 10), rfWeekly, -2, 2024, {20240301}},
      {"once only", D(2024, 3, 1), D(2024, 3, 10), rfOnceOnly, 1, 2024, {20240301}},
      {"bad frequency", D(2024, 3, 1), D(2024, 3, 10), 9, 1, 2024, {}},
      {"no date", 0.0, 0.0, rfDaily, 1, 2024, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOwner owner;
    TDiaryData diary("D.VDY");
    AddEvent(diary, c.when, c.until, false, c.frequency, c.interval);
    TCalendarEventList list;
    list.AddWindow({&owner, nullptr, &diary}, true, true, c.shownYear);
    std::vector<int> keys = KeysOf(list);
    // The horizon case: 1 March 2025 is the last day of a daily event in 2024.
    if (std::string(c.name) == "horizon day itself included") {
      // This case yields 369 daily keys, so the last one is checked here and the list is cut to
      // the first three for the common comparison.
      EXPECT_EQ(keys.back(), 20250301);
      keys.resize(3);
    }
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(CalendarEvents, TwoWindowsOnOneDayAndRemovingOne) {
  TOwner a, b;
  TDiaryData da("A.VDY"), db("B.VDY");
  AddEvent(da, D(2024, 5, 1), D(2024, 5, 1), false, rfOnceOnly, 1, "a");
  AddEvent(db, D(2024, 5, 1), D(2024, 5, 1), false, rfOnceOnly, 1, "b");
  TReminders* done = AddEvent(db, D(2024, 5, 2), D(2024, 5, 2), false, rfOnceOnly, 1, "done");
  done->SetCompleted(true);
  TCalendarEventList list;
  list.AddWindow({&a, nullptr, &da}, false, true, 2024);
  list.AddWindow({&b, nullptr, &db}, false, true, 2024);
  EXPECT_EQ(list.Day(DayNumber(D(2024, 5, 1))).size(), 2u);
  EXPECT_FALSE(list.HasDay(DayNumber(D(2024, 5, 2))));  // completed events only with includeCompleted
  // Both events share a day, so removal has to go by owner and not clear the whole day.
  list.RemoveOwner(&a);
  ASSERT_EQ(list.Day(DayNumber(D(2024, 5, 1))).size(), 1u);
  EXPECT_EQ(list.AlarmOf(list.Day(DayNumber(D(2024, 5, 1)))[0]).Owner(), &b);
  EXPECT_FALSE(list.IsOccurrence(list.Day(DayNumber(D(2024, 5, 1)))[0]));
}

struct TickCase {
  const char* name;
  std::int64_t ms;
  TTickFacts facts;
  bool reload;
  bool rescan;
};

// The ticks share one scheduler, so their order matters. The first alarm scan comes after one
// minute although scanMinutes is 5, and the next is set for 360'000. An alarm scan runs at its
// time exactly, a network check only after it: not at 60'000 but at 60'001. Work that is due while
// the wrong form is active is held back, not dropped.
TEST(TimerScheduler, SchedulesOnTheMonotonicClockAndWaitsForTheCondition) {
  TTickFacts book;
  book.scanActive = true;
  book.scanMinutes = 5;
  book.networkScan = true;
  book.networkMinutes = 1;
  book.applicationActive = true;
  book.activeForm = TActiveForm::Book;
  TTickFacts dialog = book;
  dialog.activeForm = TActiveForm::Other;
  TTickFacts inactive = book;
  inactive.applicationActive = false;
  TTickFacts alarmWindow = book;
  alarmWindow.activeForm = TActiveForm::Alarm;
  const TickCase ticks[] = {
      {"first tick schedules both", 0, book, false, false},
      {"alarm scan at one minute exactly", 60'000, book, false, true},
      {"network needs later than its time", 60'000, book, false, false},
      {"network after its minute", 60'001, book, true, false},
      {"network due while inactive", 200'000, inactive, false, false},
      {"network due, the alarm window is no book", 200'250, alarmWindow, false, false},
      {"network when the book is active again", 200'500, book, true, false},
      {"alarm due but a dialog is active", 360'000, dialog, false, false},
      {"the dialog closed: both at once", 360'250, book, true, true},
  };
  TTimerScheduler s;
  for (const auto& t : ticks) {
    SCOPED_TRACE(t.name);
    const TTickPlan plan = s.Tick(t.ms, t.facts);
    EXPECT_EQ(plan.reloadChanged, t.reload);
    EXPECT_EQ(plan.rescanAlarms, t.rescan);
  }
  // The next times count from the tick that did the work, 360'250, not from the moment it became
  // due.
  EXPECT_EQ(s.NextReminderScan(), 360'250 + 5 * 60'000);
  EXPECT_EQ(s.NextNetworkScan(), 360'250 + 60'000);
}

// Minutes are held between 1 and 59. With 5000 the next scan is at 120'000 + 3'540'000 =
// 3'660'000; the final tick is far past that, so only the switched-off scan keeps it quiet.
TEST(TimerScheduler, IntervalsOutsideTheRangeAreClamped) {
  TTickFacts f;
  f.scanActive = true;
  f.scanMinutes = 0;
  f.activeForm = TActiveForm::Diary;
  TTimerScheduler s;
  s.Tick(0, f);
  EXPECT_TRUE(s.Tick(60'000, f).rescanAlarms);
  EXPECT_EQ(s.NextReminderScan(), 120'000);  // 0 minutes counts as 1
  f.scanMinutes = 5000;
  EXPECT_TRUE(s.Tick(120'000, f).rescanAlarms);
  EXPECT_EQ(s.NextReminderScan(), 120'000 + 59 * 60'000);
  f.scanActive = false;
  EXPECT_FALSE(s.Tick(99'000'000, f).rescanAlarms);  // off: nothing
}

}  // namespace

namespace {

// Unbounded, each event would give about 739,000 days up to the horizon, over 44 million in all.
// The 60 added to the limit leaves room for each event's own day, which must be listed even when
// the cap is reached.
TEST(CalendarEvents, EventsRecurringFromTheYearOneStayBounded) {
  TOwner owner;
  TDiaryData diary("D.VDY");
  for (int i = 0; i < 60; ++i) AddEvent(diary, D(1, 1, 1), D(9999, 12, 31), false, rfDaily, 1);
  TCalendarEventList list;
  list.AddWindow({&owner, nullptr, &diary}, true, true, 2024);
  EXPECT_LE(list.Count(), kMaxCalendarItems + 60);
  EXPECT_EQ(list.Day(DayNumber(D(1, 1, 1))).size(), 60u);  // every event's own day is listed
}

}  // namespace

namespace {

TEST(DiaryDayLines, DaysAndEventsOutsideTheCalendarGiveNoLines) {
  TDiaryData diary("D.VDY");
  AddEvent(diary, D(2024, 3, 1), D(2024, 3, 10), false, rfDaily, 3, "every 3");
  AddEvent(diary, std::numeric_limits<double>::quiet_NaN(), 0.0, false, rfDaily, 1, "nan");
  AddEvent(diary, D(2024, 3, 1), D(2024, 3, 10), false, 8, 1, "frequency 8");
  diary.SetShowFutureRecurring(true);
  for (TDateTime day : {std::numeric_limits<double>::quiet_NaN(), 0.0, -3.0, 1e12}) {
    EXPECT_TRUE(DiaryDayLines(diary, day).empty()) << day;
  }
  // 4 March is the first repeat of the three-day event. The NaN event and the one with frequency 8
  // must add no line.
  const std::vector<TDayLine> lines = DiaryDayLines(diary, D(2024, 3, 4));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].occurrence);
  EXPECT_EQ(lines[0].text.substr(0, 1), "X");
}

}  // namespace

namespace {

TEST(DiaryDayLines, MonthlyAndYearlyOccurrencesFollowTheirSteps) {
  TDiaryData diary("D.VDY");
  // The step starts from the previous occurrence, not from the original day: 31 January goes to 29
  // February and then to 29 March, so 31 March has no line.
  AddEvent(diary, D(2024, 1, 31), D(2025, 12, 31), false, rfMonthly, 1, "monthly");
  // Stepping from each occurrence: the yearly event of 29 February falls on the 28th from 2021 on.
  AddEvent(diary, D(2020, 2, 29), D(2030, 12, 31), false, rfYearly, 1, "yearly");
  diary.SetShowFutureRecurring(true);
  struct {
    TDateTime day;
    std::size_t lines;
  } days[] = {{D(2024, 2, 29), 1}, {D(2024, 2, 28), 1}, {D(2024, 3, 29), 1}, {D(2024, 3, 31), 0},
              {D(2021, 2, 28), 1}, {D(2021, 3, 28), 0}, {D(2024, 1, 31), 1}};
  for (const auto& c : days) EXPECT_EQ(DiaryDayLines(diary, c.day).size(), c.lines) << c.day;
}

TEST(DiaryDayLines, ManyMonthlyEventsFromTheYearOneFillInBoundedTime) {
  TDiaryData diary("D.VDY");
  // From 31 January the next step gives 28 February, and the day stays 28 from then on. The day
  // asked for, 28 June 2024, is thus one that each event would reach if its steps were not cut
  // short.
  for (int i = 0; i < 2000; ++i) AddEvent(diary, D(1, 1, 31), D(9999, 12, 31), false, rfMonthly, 1);
  diary.SetShowFutureRecurring(true);
  // 2000 events of 24,000 steps each would be 48 million; the fill stops at its budget.
  EXPECT_LE(DiaryDayLines(diary, D(2024, 6, 28)).size(), 2000u);
}

}  // namespace
