/*
 * Exercises single reminders and the list that owns them: the stored bytes, creation from texts,
 * recurrence, status, sort keys, display texts and export rows. Most tests run a small table of
 * cases through one method and compare with values worked out by hand. The fixture fixes the date
 * formats and the current time, on which parsing, status and texts depend. EventBytes builds the
 * expected stored form independently of Store, so that saving and loading are checked against the
 * layout and not just against each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CSVFile.h"
#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "core/Reminders.h"
#include "core/Stream.h"
#include "core/tests/support/ByteBuilder.h"
#include "core/tests/support/Dates.h"
#include "core/tests/support/FakeExportColumns.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/TempDir.h"

namespace {

// Gives the day as text and drops the time, so that lists of occurrences compare easily and
// failures print a readable date.
std::string Ymd(TDateTime dt) {
  int y = 0, m = 0, d = 0;
  DecodeDate(dt, y, m, d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

// Pins the date formats and the clock for every test of this file.
class RemindersTest : public ::testing::Test {
 protected:
  // The settings are shared by the whole program, so the copy has to be taken before the first
  // assignment; taken later, it would hold the pinned formats and TearDown would restore the wrong
  // ones.
  void SetUp() override {
    saved_ = FormatSettings();
    FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    FormatSettings().ShortTimeFormat = "hh:nn";
    FormatSettings().DateSeparator = '/';
    FormatSettings().TimeSeparator = ':';
    clock_.now = DT(2024, 3, 10, 12, 0);
  }
  // Tests that run afterwards in the same program would otherwise inherit the pinned formats.
  void TearDown() override { FormatSettings() = saved_; }
  TFixedClock clock_;
  TFormatSettings saved_;
};

// The stored bytes of one event in the newest layout.
std::string EventBytes(TDateTime event, TDateTime until, bool completed, int freq, int interval, int advance,
                       bool hasTime, const std::string& desc, const std::string& notes, int priority) {
  // The order of these calls is the file format. The fixed part before the texts takes 8 + 8 + 1 +
  // 2 + 2 + 2 + 1 = 24 bytes; the damaged list test relies on that offset.
  return TByteBuilder()
      .Double(event)
      .Double(until)
      .Flag(completed)
      .Word(freq)
      .Word(interval)
      .Word(advance)
      .Flag(hasTime)
      .Text(desc)
      .Text(notes)
      .Word(priority)
      .Bytes();
}

// Writes an event, compares the bytes, loads them and writes them again. Equal bytes the second
// time show that no stored field is lost or altered on the way, including those without a check of
// their own below.
TEST_F(RemindersTest, StoreWritesTheLayoutByteExactAndLoadReadsItBack) {
  TReminders r(DT(2024, 3, 5, 14, 30), DT(2024, 6, 5, 14, 30), "Dentist", "Bring card", true, rfMonthly, 2, 3, 7);
  r.SetCompleted(true);
  TStream s;
  r.Store(s);
  const std::string expected =
      EventBytes(DT(2024, 3, 5, 14, 30), DT(2024, 6, 5, 14, 30), true, 4, 2, 3, true, "Dentist", "Bring card", 7);
  EXPECT_EQ(s.Bytes(), expected);

  // Store and load share one stream, so it has to go back to the start before reading.
  s.Seek(0);
  TReminders back(s, 10);
  EXPECT_FALSE(s.Failed());
  // Loading has to use up exactly the bytes of one event; in a list, a byte too many or too few
  // would shift the events behind it.
  EXPECT_TRUE(s.AtEnd());
  TStream again;
  back.Store(again);
  EXPECT_EQ(again.Bytes(), expected);
  EXPECT_EQ(back.GetDescription(), "Dentist");
  EXPECT_EQ(back.GetNotes(), "Bring card");
  EXPECT_TRUE(back.Completed());
  EXPECT_EQ(back.Priority(), 7);
}

TEST_F(RemindersTest, EmptyTextsAreWrittenAsNoText) {
  TReminders r(D(2024, 1, 1), D(2024, 1, 1), "", "", false, rfOnceOnly, 1, 0, 5);
  TStream s;
  r.Store(s);
  // An empty description and empty notes still take up their places in the layout; leaving one out
  // would make the loader read the priority as part of a text.
  EXPECT_EQ(s.Bytes(), EventBytes(D(2024, 1, 1), D(2024, 1, 1), false, 1, 1, 0, false, "", "", 5));
}

TEST_F(RemindersTest, VersionZeroEventsHaveNoNotesNorPriorityAndAreWrittenInTheNewLayout) {
  // The old layout stops after the description. A loader that looked for notes here would take the
  // first bytes of the second event for them.
  const std::string v0 = TByteBuilder()
                             .Word(2)  // count
                             .Double(D(2023, 5, 1))
                             .Double(D(2023, 9, 1))
                             .Flag(false)
                             .Word(rfWeekly)
                             .Word(1)
                             .Word(2)
                             .Flag(false)
                             .Text("Old one")
                             .Double(DT(2023, 5, 2, 9, 15))
                             .Double(0.0)
                             .Flag(true)
                             .Word(rfOnceOnly)
                             .Word(1)
                             .Word(0)
                             .Flag(true)
                             .Text("")
                             .Bytes();
  TStream s(v0);
  // The version is passed in by the caller and is not part of these bytes, which start with the
  // count.
  TRemindersList list(s, 0);
  ASSERT_FALSE(s.Failed());
  EXPECT_TRUE(s.AtEnd());
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.NotesOf(0), "");
  EXPECT_EQ(list.PriorityOf(0), 0);
  EXPECT_EQ(list.DescriptionOf(0), "Old one");
  // An until of 0.0 (before the event's day) becomes the event.
  EXPECT_EQ(list.UntilDateOf(1), DT(2023, 5, 2, 9, 15));

  // Storing has no version to choose: the old events come out with empty notes, priority 0 and the
  // corrected until date, so the bytes differ from what was read.
  TStream out;
  list.Store(out);
  const std::string expected =
      TByteBuilder()
          .Word(2)
          .Raw(EventBytes(D(2023, 5, 1), D(2023, 9, 1), false, rfWeekly, 1, 2, false, "Old one", "", 0))
          .Raw(EventBytes(DT(2023, 5, 2, 9, 15), DT(2023, 5, 2, 9, 15), true, rfOnceOnly, 1, 0, true, "", "", 0))
          .Bytes();
  EXPECT_EQ(out.Bytes(), expected);
}

TEST_F(RemindersTest, EveryVersionFromOneOnHasNotesAndPriority) {
  const std::string bytes =
      TByteBuilder()
          .Word(1)
          .Raw(EventBytes(D(2023, 5, 1), D(2023, 9, 1), false, rfMonthly, 3, 4, false, "Rent", "Standing order", 8))
          .Bytes();
  // The same bytes must load alike for each of these versions, so the one change of layout tested
  // here lies between 0 and 1.
  for (int version : {1, 5, 8, 9, 10}) {
    TStream s(bytes);
    TRemindersList list(s, version);
    EXPECT_FALSE(s.Failed()) << version;
    EXPECT_TRUE(s.AtEnd()) << version;
    EXPECT_EQ(list.NotesOf(0), "Standing order") << version;
    EXPECT_EQ(list.PriorityOf(0), 8) << version;
    TStream out;
    list.Store(out);
    EXPECT_EQ(out.Bytes(), bytes) << version;
  }
}

// Loading compares whole days, not times. Until 4 March 23:00 for an event on 5 March 10:00 is
// replaced by the event, while until 5 March 08:00 is kept although it is earlier.
TEST_F(RemindersTest, LoadSetsAnUntilDayBeforeTheEventToTheEvent) {
  struct Case {
    TDateTime event, until, expected;
  } cases[] = {
      {DT(2024, 3, 5, 10, 0), DT(2024, 3, 4, 23, 0), DT(2024, 3, 5, 10, 0)},
      // Same day but an earlier time: the day is not before, so until stays.
      {DT(2024, 3, 5, 10, 0), DT(2024, 3, 5, 8, 0), DT(2024, 3, 5, 8, 0)},
      {DT(2024, 3, 5, 10, 0), DT(2025, 1, 1, 10, 0), DT(2025, 1, 1, 10, 0)},
  };
  for (const auto& c : cases) {
    TStream s(EventBytes(c.event, c.until, false, rfDaily, 1, 0, false, "x", "", 1));
    TReminders r(s, 10);
    EXPECT_EQ(r.Until(), c.expected);
  }
}

TEST_F(RemindersTest, ADamagedListFailsWithoutReadingPastTheEnd) {
  // A count of 30000 with the bytes of a single event behind it.
  const std::string bytes = TByteBuilder()
                                .Word(30000)
                                .Raw(EventBytes(D(2024, 1, 1), D(2024, 1, 1), false, 1, 1, 0, false, "a", "", 1))
                                .Bytes();
  TStream s(bytes);
  TRemindersList list(s, 10);
  EXPECT_TRUE(s.Failed());
  // Not even the one whole event behind the count ends up in the list, so a failed load leaves no
  // partial result here.
  EXPECT_EQ(list.Count(), 0);

  // A text length running past the end.
  std::string cut = EventBytes(D(2024, 1, 1), D(2024, 1, 1), false, 1, 1, 0, false, "abc", "", 1);
  // Byte 24 is the first one after the has-time flag, where the length of the description begins.
  // The change has to be made before the count is put in front, which would move the offset by 2.
  cut[8 + 8 + 1 + 2 + 2 + 2 + 1] = '\xFF';
  TStream t(TByteBuilder().Word(1).Raw(cut).Bytes());
  TRemindersList list2(t, 10);
  EXPECT_TRUE(t.Failed());

  // A negative count reads as no events.
  TStream u(TByteBuilder().Word(-5).Bytes());
  TRemindersList list3(u, 10);
  EXPECT_EQ(list3.Count(), 0);
}

// The list owns its reminders through unique pointers, so a copy needs new objects. Shared ones
// would let a change in the copy show up in the original.
TEST_F(RemindersTest, CopiesAreDeep) {
  TRemindersList list;
  list.Add("05/03/2024", "05/03/2024", "10:00", "One", "", true, rfOnceOnly, 1, 0, 5);
  TRemindersList copy(list);
  copy.Get(0)->SetDescription("Changed");
  EXPECT_EQ(list.DescriptionOf(0), "One");
  EXPECT_NE(copy.Get(0), list.Get(0));
}

TEST_F(RemindersTest, StoreDropsEmptySlots) {
  TRemindersList list;
  list.Add("05/03/2024", "05/03/2024", "", "One", "", false, rfOnceOnly, 1, 0, 5);
  // A null pointer is accepted and takes up a slot in memory. The stored count must leave it out,
  // or the loader would look for a third event; after loading, "Two" has moved from index 2 to 1.
  list.Add(std::unique_ptr<TReminders>());
  list.Add("06/03/2024", "06/03/2024", "", "Two", "", false, rfOnceOnly, 1, 0, 5);
  TStream s;
  list.Store(s);
  s.Seek(0);
  TRemindersList back(s, 10);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.DescriptionOf(1), "Two");
}

TEST_F(RemindersTest, CreateReadsDateUntilAndTimeTexts) {
  // The single time text applies to both dates, so until becomes 12 March 14:30 and not midnight.
  TReminders r("05/03/2024", "12/03/2024", "14:30", "Desc", "Notes", true, rfDaily, 1, 2, 5);
  EXPECT_EQ(r.Event(), DT(2024, 3, 5, 14, 30));
  EXPECT_EQ(r.Until(), DT(2024, 3, 12, 14, 30));
  EXPECT_FALSE(r.Completed());
  EXPECT_TRUE(r.HasTime());
  EXPECT_EQ(r.AdvanceDays(), 2);

  TReminders noTime("05/03/2024", "", "", "", "", false, rfOnceOnly, 1, 0, 5);
  EXPECT_EQ(noTime.Event(), D(2024, 3, 5));
  EXPECT_EQ(noTime.Until(), D(2024, 3, 5));  // an until text that does not convert gives the event

  // The date and the time are converted separately: a date that fails falls back to the current
  // day, yet 08:00 is still applied to it.
  TReminders badDate("not a date", "12/03/2024", "08:00", "", "", false, rfOnceOnly, 1, 0, 5);
  EXPECT_EQ(badDate.Event(), DT(2024, 3, 10, 8, 0));  // today of the clock
}

TEST_F(RemindersTest, TextsAreCutAt255ButNotTrimmed) {
  // The description has 302 characters and the notes 256, one over the limit. The leading spaces
  // count towards the 255 and are kept.
  TReminders r(D(2024, 1, 1), D(2024, 1, 1), "  " + std::string(300, 'd'), std::string(256, 'n'), false, 1, 1, 0, 1);
  EXPECT_EQ(r.GetDescription().size(), 255u);
  EXPECT_EQ(r.GetDescription().substr(0, 3), "  d");
  EXPECT_EQ(r.GetNotes().size(), 255u);
  r.SetNotes(" x ");
  EXPECT_EQ(r.GetNotes(), " x ");
}

// ---------------------------------------------------------------------------------------------
// Recurrence

TEST_F(RemindersTest, NextOccurrenceTable) {
  // Adding months or years keeps the day of the month where it exists and otherwise takes the last
  // day of the target month: 31 January 2024 plus one month is 29 February. Negative steps cross
  // years as well, so 13 months back from January 2024 is December 2022. A frequency that does not
  // repeat, a step of 0 or a result past year 9999 returns the date unchanged.
  struct Case {
    TDateTime from;
    int freq, n;
    TDateTime expected;
  } cases[] = {
      {D(2023, 1, 31), rfMonthly, 1, D(2023, 2, 28)},
      {D(2024, 1, 31), rfMonthly, 1, D(2024, 2, 29)},
      {D(2023, 11, 30), rfMonthly, 14, D(2025, 1, 30)},
      {D(2023, 12, 15), rfMonthly, 12, D(2024, 12, 15)},
      {D(2023, 12, 15), rfMonthly, 1, D(2024, 1, 15)},
      {D(2024, 3, 31), rfMonthly, -1, D(2024, 2, 29)},
      {D(2024, 1, 15), rfMonthly, -13, D(2022, 12, 15)},
      {D(2024, 8, 31), rfMonthly, 3, D(2024, 11, 30)},
      {D(2024, 2, 29), rfYearly, 1, D(2025, 2, 28)},
      {D(2024, 2, 29), rfYearly, 4, D(2028, 2, 29)},
      {D(1900, 2, 28), rfYearly, 100, D(2000, 2, 28)},
      {D(2024, 12, 31), rfDaily, 1, D(2025, 1, 1)},
      {D(2024, 2, 28), rfDaily, 2, D(2024, 3, 1)},
      {D(2024, 3, 1), rfWeekly, 2, D(2024, 3, 15)},
      {DT(2024, 1, 31, 9, 45), rfMonthly, 1, DT(2024, 2, 29, 9, 45)},
      {DT(2024, 2, 29, 23, 59), rfYearly, 1, DT(2025, 2, 28, 23, 59)},
      {D(2024, 5, 5), rfNoteOnly, 3, D(2024, 5, 5)},
      {D(2024, 5, 5), rfOnceOnly, 3, D(2024, 5, 5)},
      {D(2024, 5, 5), 7, 3, D(2024, 5, 5)},
      {D(2024, 5, 5), rfMonthly, 0, D(2024, 5, 5)},
      {D(9999, 12, 1), rfMonthly, 1, D(9999, 12, 1)},  // no year 10000
      {D(9999, 1, 1), rfYearly, 1, D(9999, 1, 1)},
  };
  for (const auto& c : cases) {
    const TDateTime got = NextOccurrence(c.from, c.freq, c.n);
    // Dates are floating-point day counts, so a small tolerance is allowed; 1e-9 of a day is less
    // than a tenth of a millisecond.
    EXPECT_NEAR(got, c.expected, 1e-9) << Ymd(c.from) << " freq " << c.freq << " n " << c.n << " gave " << Ymd(got);
  }
}

// Since each step starts from the previous result, a shortened month has a lasting effect: 31
// January gives 28 February, and from there 28 March, not 31 March. The event's own date is not
// reported.
TEST_F(RemindersTest, OccurrencesStepFromThePreviousOccurrence) {
  TReminders r(D(2023, 1, 31), D(2023, 12, 31), "Rent", "", false, rfMonthly, 1, 0, 5);
  std::vector<std::string> got;
  r.ForEachOccurrence(D(2023, 5, 31), [&](TDateTime d) {
    got.push_back(Ymd(d));
    return true;
  });
  EXPECT_EQ(got, (std::vector<std::string>{"2023-02-28", "2023-03-28", "2023-04-28", "2023-05-28"}));
}

// The leap day does not come back: 2028 has a 29 February, but the step starts from 28 February
// 2027 and so gives 28 February 2028.
TEST_F(RemindersTest, YearlyOn29FebruaryStaysOn28FebruaryAfterTheFirstStep) {
  TReminders r(D(2024, 2, 29), D(2030, 12, 31), "Birthday", "", false, rfYearly, 1, 0, 5);
  std::vector<std::string> got;
  r.ForEachOccurrence(D(2029, 1, 1), [&](TDateTime d) {
    got.push_back(Ymd(d));
    return true;
  });
  EXPECT_EQ(got, (std::vector<std::string>{"2025-02-28", "2026-02-28", "2027-02-28", "2028-02-28"}));
}

TEST_F(RemindersTest, OccurrencesEndAtTheUntilDayAndTheLastDay) {
  // Weekly every 2 weeks from Friday 1 March 2024 until 29 March (an occurrence day).
  TReminders r(DT(2024, 3, 1, 10, 0), DT(2024, 3, 29, 10, 0), "Run", "", true, rfWeekly, 2, 0, 5);
  std::vector<std::string> got;
  // Both limits are inclusive and the earlier one wins. Here until decides, and 29 March itself
  // still counts; in the second call the last day, 28 March, cuts it off.
  r.ForEachOccurrence(D(2025, 1, 1), [&](TDateTime d) {
    got.push_back(Ymd(d));
    return true;
  });
  EXPECT_EQ(got, (std::vector<std::string>{"2024-03-15", "2024-03-29"}));

  got.clear();
  r.ForEachOccurrence(D(2024, 3, 28), [&](TDateTime d) {
    got.push_back(Ymd(d));
    return true;
  });
  EXPECT_EQ(got, (std::vector<std::string>{"2024-03-15"}));

  // The until's time of day does not matter, only its day.
  TReminders early(DT(2024, 3, 1, 10, 0), DT(2024, 3, 15, 0, 0), "Run", "", true, rfWeekly, 2, 0, 5);
  TDateTime next = 0.0;
  EXPECT_TRUE(early.NextOccurrenceAfter(early.Event(), next));
  EXPECT_EQ(next, DT(2024, 3, 15, 10, 0));
  // The same variable serves as start and result. From 15 March the next step would be 29 March,
  // past the until day, so the answer is false.
  EXPECT_FALSE(early.NextOccurrenceAfter(next, next));
}

// A step of zero or less would never get past the until day, so such an event must yield nothing
// at all instead of looping.
TEST_F(RemindersTest, AnIntervalBelowOneHasNoOccurrences) {
  for (int interval : {0, -1, -30}) {
    for (int freq : {rfDaily, rfWeekly, rfMonthly, rfYearly}) {
      TReminders r(D(2024, 3, 1), D(2030, 1, 1), "x", "", false, freq, interval, 0, 5);
      int count = 0;
      r.ForEachOccurrence(D(2030, 1, 1), [&](TDateTime) {
        ++count;
        return true;
      });
      EXPECT_EQ(count, 0) << "freq " << freq << " interval " << interval;
      TDateTime next = 0.0;
      EXPECT_FALSE(r.NextOccurrenceAfter(r.Event(), next));
      // The event's own day does not count as an occurrence either.
      EXPECT_FALSE(r.OccursOn(D(2024, 3, 1)));
      EXPECT_FALSE(r.OccursOn(D(2024, 3, 2)));
    }
  }
  // Events that do not repeat have none either.
  for (int freq : {int(rfNoteOnly), int(rfOnceOnly), 6, -1}) {
    TReminders r(D(2024, 3, 1), D(2030, 1, 1), "x", "", false, freq, 1, 0, 5);
    TDateTime next = 0.0;
    EXPECT_FALSE(r.NextOccurrenceAfter(r.Event(), next));
    EXPECT_FALSE(r.OccursOn(D(2024, 3, 2)));
  }
}

// Two ways to the same answer are compared: walking the occurrences, and asking about one day at a
// time. The events include shortened months, a leap day and a time just before midnight, where the
// two could drift apart.
TEST_F(RemindersTest, OccursOnAgreesWithTheStepping) {
  const TReminders events[] = {
      {DT(2024, 1, 31, 8, 0), D(2025, 6, 30), "m", "", true, rfMonthly, 1, 0, 5},
      {D(2024, 1, 3), D(2025, 6, 30), "d3", "", false, rfDaily, 3, 0, 5},
      {DT(2024, 1, 5, 23, 59), D(2025, 1, 10), "w2", "", true, rfWeekly, 2, 0, 5},
      {D(2024, 2, 29), D(2028, 12, 31), "y", "", false, rfYearly, 1, 0, 5},
      {D(2024, 1, 30), D(2025, 6, 30), "m5", "", false, rfMonthly, 5, 0, 5},
  };
  for (const auto& r : events) {
    std::vector<double> days;
    r.ForEachOccurrence(D(2026, 1, 1), [&](TDateTime d) {
      // The time is removed because the loop below compares whole days for exact equality.
      days.push_back(DatePart(d));
      return true;
    });
    std::size_t k = 0;
    // Starts before the first event, so that days ahead of it and the event days themselves are
    // checked to give false.
    for (double day = D(2023, 12, 1); day <= D(2026, 1, 1); day += 1) {
      // This relies on the occurrences being in ascending order: k points at the next one expected
      // and moves on when its day is reached.
      const bool expected = k < days.size() && days[k] == day;
      if (expected) ++k;
      EXPECT_EQ(r.OccursOn(day), expected) << r.GetDescription() << " " << Ymd(day);
    }
    // Shows that the loop met all the stepped days; one out of order or listed twice would leave k
    // short.
    EXPECT_EQ(k, days.size());
  }
}

// ---------------------------------------------------------------------------------------------
// Status and alarm state

TEST_F(RemindersTest, StatusAtTheDayBoundaries) {
  // Whole days decide, not hours. At midnight on 10 March an event of 23:59 the day before is
  // already overdue, and one at 23:59 the same day is due today. A warning starts when the days
  // left are no more than the advance: 13 March is 3 days away, so 3 warns and 2 does not.
  // Completed events and notes are not due even when their date has passed.
  struct Case {
    TDateTime now, event;
    int freq, advance;
    bool completed;
    int expected;
  } cases[] = {
      {DT(2024, 3, 10, 0, 0), DT(2024, 3, 9, 23, 59), rfDaily, 0, false, rsOverdue},
      {DT(2024, 3, 10, 0, 0), DT(2024, 3, 10, 23, 59), rfOnceOnly, 0, false, rsDueToday},
      {D(2024, 3, 10) + 0.99999, D(2024, 3, 10), rfOnceOnly, 0, false, rsDueToday},
      {D(2024, 3, 10) + 0.99999, D(2024, 3, 11), rfOnceOnly, 0, false, rsNothingDue},
      {D(2024, 3, 10) + 0.99999, D(2024, 3, 11), rfOnceOnly, 1, false, rsAdvanceWarning},
      {DT(2024, 3, 10, 12, 0), D(2024, 3, 13), rfDaily, 3, false, rsAdvanceWarning},
      {DT(2024, 3, 10, 12, 0), D(2024, 3, 13), rfDaily, 2, false, rsNothingDue},
      {DT(2024, 3, 10, 12, 0), D(2024, 3, 9), rfNoteOnly, 0, false, rsNothingDue},
      {DT(2024, 3, 10, 12, 0), D(2024, 3, 9), rfDaily, 0, true, rsNothingDue},
      {DT(2024, 3, 10, 12, 0), D(2024, 3, 10), rfMonthly, 5, true, rsNothingDue},
  };
  for (const auto& c : cases) {
    // The clock has to be set before Status is called, since the status is worked out from the
    // current time.
    clock_.now = c.now;
    TReminders r(c.event, c.event, "x", "", false, c.freq, 1, c.advance, 5);
    r.SetCompleted(c.completed);
    EXPECT_EQ(r.Status(), c.expected) << Ymd(c.now) << " event " << Ymd(c.event) << " advance " << c.advance;
  }
}

// The list reports its most urgent event. Each added event here is more urgent than the ones
// before, so the state goes from nothing due to due today to overdue; an empty list has nothing
// due.
TEST_F(RemindersTest, AlarmStateIsTheLowestStatusAndNeutralValuesOutOfRange) {
  clock_.now = DT(2024, 3, 10, 9, 0);
  TRemindersList list;
  EXPECT_EQ(list.AlarmState(), rsNothingDue);
  list.Add("20/03/2024", "20/03/2024", "", "later", "", false, rfOnceOnly, 1, 0, 5);
  EXPECT_EQ(list.AlarmState(), rsNothingDue);
  list.Add("10/03/2024", "10/03/2024", "", "today", "", false, rfOnceOnly, 1, 0, 5);
  EXPECT_EQ(list.AlarmState(), rsDueToday);
  list.Add("01/03/2024", "01/03/2024", "", "past", "", false, rfOnceOnly, 1, 0, 5);
  EXPECT_EQ(list.AlarmState(), rsOverdue);

  // With three events the valid indexes are 0 to 2. Outside them the accessors return a neutral
  // value instead of failing: nothing due, the current time for dates, -1 for numbers, false or an
  // empty text.
  EXPECT_EQ(list.StatusOf(3), rsNothingDue);
  EXPECT_EQ(list.StatusOf(-1), rsNothingDue);
  EXPECT_EQ(list.DateOf(3), clock_.now);
  EXPECT_EQ(list.UntilDateOf(-1), clock_.now);
  EXPECT_EQ(list.FrequencyOf(3), -1);
  EXPECT_EQ(list.IntervalOf(3), -1);
  EXPECT_EQ(list.PriorityOf(3), -1);
  EXPECT_FALSE(list.CompletedOf(3));
  EXPECT_FALSE(list.HasTimeOf(3));
  EXPECT_EQ(list.DescriptionOf(3), "");
  EXPECT_EQ(list.SortKeyOf(3, 1), "");
  EXPECT_EQ(list.Get(3), nullptr);
  EXPECT_EQ(list.IndexOf(list.Get(1)), 1);
  EXPECT_EQ(list.IndexOf(nullptr), -1);

  // The search goes by day, so 18:00 finds the event stored at midnight.
  EXPECT_EQ(list.IndexOfDay(DT(2024, 3, 10, 18, 0)), 1);
  EXPECT_EQ(list.IndexOfDay(D(2024, 3, 11)), -1);
}

TEST_F(RemindersTest, AlarmStateFollowsTheDayAtMidnight) {
  // One event late today and one early tomorrow, with a day of advance warning.
  TRemindersList list;
  list.Add(std::make_unique<TReminders>(DT(2024, 3, 10, 23, 59), DT(2024, 3, 10, 23, 59), "late", "", true, rfOnceOnly,
                                        1, 0, 5));
  list.Add(std::make_unique<TReminders>(DT(2024, 3, 11, 0, 1), DT(2024, 3, 11, 0, 1), "early", "", true, rfOnceOnly, 1,
                                        1, 5));
  struct Case {
    TDateTime now;
    int late, early, state;
  } cases[] = {
      {DT(2024, 3, 9, 23, 59), rsNothingDue, rsNothingDue, rsNothingDue},
      {D(2024, 3, 10), rsDueToday, rsAdvanceWarning, rsDueToday},
      {D(2024, 3, 10) + EncodeTime(23, 59, 59), rsDueToday, rsAdvanceWarning, rsDueToday},
      {D(2024, 3, 11), rsOverdue, rsDueToday, rsOverdue},
  };
  // The list is not touched between the rows, so the status has to follow the clock alone. The
  // early event is two days away on 9 March and warns from 10 March, when one day is left,
  // although the late event then sets the state.
  for (const auto& c : cases) {
    clock_.now = c.now;
    EXPECT_EQ(list.StatusOf(0), c.late) << Ymd(c.now);
    EXPECT_EQ(list.StatusOf(1), c.early) << Ymd(c.now);
    EXPECT_EQ(list.AlarmState(), c.state) << Ymd(c.now);
  }
}

// ---------------------------------------------------------------------------------------------
// Sort keys, date range, texts

TEST_F(RemindersTest, SortKeysOfTheFourOrders) {
  // Numbers in the keys are padded with spaces to a fixed width so that comparing texts compares
  // values. Key 1 reads as priority " 5", year 2024, month " 3", day " 5", hour 14, minute " 7",
  // then 96 and the description; the other orders rearrange the same parts. Order numbers outside
  // 1 to 4 give an empty key.
  TReminders timed(DT(2024, 3, 5, 14, 7), DT(2024, 3, 5, 14, 7), "Dentist", "", true, rfDaily, 1, 0, 5);
  EXPECT_EQ(timed.SortKey(1), " 52024 3 514 796Dentist");
  EXPECT_EQ(timed.SortKey(2), "2024 3 514 796 5Dentist");
  EXPECT_EQ(timed.SortKey(3), "Dentist2024 3 5 514 796");
  EXPECT_EQ(timed.SortKey(4), "2024 3 5 514 796Dentist");
  EXPECT_EQ(timed.SortKey(0), "");
  EXPECT_EQ(timed.SortKey(5), "");

  TReminders note(D(2024, 12, 25), D(2024, 12, 25), "Note", "", false, rfNoteOnly, 1, 0, 3);
  // Without a time, hour and minute are both 98, above any real time, which puts the event after
  // the timed ones of its day.
  EXPECT_EQ(note.SortKey(2), "20241225989897 3Note");
  note.SetCompleted(true);
  // Completing the event turns its priority 3 into 10 and the time parts into 99, so it falls
  // behind the open events shown here.
  EXPECT_EQ(note.SortKey(1), "1020241225999997Note");

  TReminders longDesc(D(2024, 1, 1), D(2024, 1, 1), std::string(255, 'z'), "", false, rfOnceOnly, 1, 0, 5);
  // The limit of 255 applies to the whole key, so a long description loses its end and the leading
  // sort fields stay intact.
  EXPECT_EQ(longDesc.SortKey(1).size(), 255u);
}

TEST_F(RemindersTest, SortKeysOrderAsTheDisplayNeeds) {
  // All keys share one description, so a difference can come only from the date, time, priority or
  // state.
  auto key = [](TDateTime dt, bool hasTime, int prio, bool completed, int order) {
    TReminders r(dt, dt, "same", "", hasTime, rfOnceOnly, 1, 0, prio);
    r.SetCompleted(completed);
    return r.SortKey(order);
  };
  // Within one hour the minute decides.
  EXPECT_LT(key(DT(2024, 3, 5, 14, 5), true, 5, false, 2), key(DT(2024, 3, 5, 14, 50), true, 5, false, 2));
  // Timed events before untimed ones on a day, completed ones last.
  EXPECT_LT(key(DT(2024, 3, 5, 23, 0), true, 5, false, 2), key(D(2024, 3, 5), false, 5, false, 2));
  // The completed event has the better priority and the earlier date, but its key starts with
  // "10", which sorts after " 9".
  EXPECT_LT(key(D(2024, 3, 5), false, 9, false, 1), key(D(2024, 3, 1), false, 1, true, 1));
  // Priority first in order 1, the date first in order 2.
  EXPECT_LT(key(D(2024, 9, 1), false, 1, false, 1), key(D(2024, 1, 1), false, 2, false, 1));
  EXPECT_LT(key(D(2024, 1, 1), false, 2, false, 2), key(D(2024, 9, 1), false, 1, false, 2));
  EXPECT_LT(key(D(2024, 3, 5), false, 1, false, 4), key(D(2024, 3, 5), false, 2, false, 4));
}

TEST_F(RemindersTest, InDateRange) {
  TReminders r(DT(2024, 3, 5, 18, 0), DT(2024, 3, 5, 18, 0), "x", "", true, rfOnceOnly, 1, 0, 5);
  // From 20:00 to 01:00 on the same day would be an empty range if times counted.
  EXPECT_TRUE(r.InDateRange(false, false, DT(2024, 3, 5, 20, 0), DT(2024, 3, 5, 1, 0)));  // days only
  EXPECT_FALSE(r.InDateRange(false, false, D(2024, 3, 6), D(2024, 3, 9)));
  EXPECT_FALSE(r.InDateRange(false, false, D(2024, 3, 1), D(2024, 3, 4)));
  // The first flag switches the range off, so dates a year away do not matter.
  EXPECT_TRUE(r.InDateRange(true, false, D(2025, 1, 1), D(2025, 1, 2)));
  r.SetCompleted(true);
  // The second flag admits completed events. The two are independent: the last check shows that
  // admitting them does not lift the date range.
  EXPECT_FALSE(r.InDateRange(true, false, 0, 0));
  EXPECT_TRUE(r.InDateRange(true, true, 0, 0));
  EXPECT_FALSE(r.InDateRange(false, true, D(2024, 3, 6), D(2024, 3, 9)));
}

TEST_F(RemindersTest, RecurrenceTexts) {
  const TDateTime until = D(2024, 3, 15);
  // An interval of 1 drops the number and uses the singular, while 0 is still spelled out. Notes
  // and single events ignore the interval, and an unknown frequency gives an empty text. The
  // function and the method must agree.
  struct Case {
    int freq, interval;
    const char* expected;
  } cases[] = {
      {rfNoteOnly, 1, "Note Only"},
      {rfOnceOnly, 3, "Once Only"},
      {rfDaily, 1, "Every Day until 15/03/2024"},
      {rfDaily, 3, "Every 3 Days until 15/03/2024"},
      {rfWeekly, 1, "Every Week until 15/03/2024"},
      {rfWeekly, 2, "Every 2 Weeks until 15/03/2024"},
      {rfMonthly, 1, "Every Month until 15/03/2024"},
      {rfMonthly, 14, "Every 14 Months until 15/03/2024"},
      {rfYearly, 1, "Every Year until 15/03/2024"},
      {rfYearly, 0, "Every 0 Years until 15/03/2024"},
      {7, 1, ""},
      {-1, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecurrenceText(c.freq, c.interval, until), c.expected);
    TReminders r(D(2024, 3, 1), until, "x", "", false, c.freq, c.interval, 0, 5);
    EXPECT_EQ(r.RecurrenceText(), c.expected);
  }
}

TEST_F(RemindersTest, FrequencyPriorityAndAdvanceTexts) {
  // Unlike the recurrence text, this one keeps the number even for 1, as in "1 Week(s)".
  struct Case {
    int freq, interval;
    const char* expected;
  } cases[] = {
      {rfNoteOnly, 2, ""},
      {rfOnceOnly, 2, ""},
      {rfDaily, 2, "2 Day(s)"},
      {rfWeekly, 1, "1 Week(s)"},
      {rfMonthly, 6, "6 Month(s)"},
      {rfYearly, 10, "10 Year(s)"},
      {6, 1, ""},
  };
  for (const auto& c : cases) {
    TReminders r(D(2024, 3, 1), D(2024, 3, 1), "x", "", false, c.freq, c.interval, 0, 5);
    EXPECT_EQ(r.FrequencyText(), c.expected) << c.freq;
  }
  TReminders r(D(2024, 3, 1), D(2024, 3, 1), "x", "", false, rfDaily, 1, 0, 7);
  EXPECT_EQ(r.PriorityText(), "7");
  // An advance of 0 means no warning and is shown as "N/A", not as a number.
  EXPECT_EQ(r.AdvanceText(), "N/A");
  r.SetAdvanceDays(14);
  EXPECT_EQ(r.AdvanceText(), "14");
}

// ---------------------------------------------------------------------------------------------
// Export rows

std::string ExportRows(const std::vector<std::pair<std::string, const TReminders*>>& rows, const IExportColumns& cols) {
  // Writes the rows to a real file and returns its bytes, so quoting and line ends are checked
  // too. Each row pairs an entry name with a borrowed reminder that must outlive the call.
  TTempDir dir;
  const std::string name = dir.File("out.csv");
  {
    TCSVFile file(name, TCSVFile::modeWrite, ',', '"', false);
    for (const auto& [entry, r] : rows) r->WriteExport(entry, file, cols);
    file.Close();
  }
  // The file is closed and its object gone by now, so the bytes read are complete.
  return ReadBytes(name);
}

TEST_F(RemindersTest, ExportRowOfAnEntryReminderWritesEveryCode) {
  TReminders r(DT(2024, 3, 5, 14, 30), D(2024, 6, 30), "Dentist", "Card", true, rfMonthly, 2, 3, 7);
  TFakeExportColumns all({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_EQ(ExportRows({{"Smith, John", &r}}, all),
            "\"Smith, John\",\"05/03/2024\",\"14:30\",\"7\",\"Dentist\",\"Monthly\",\"2\",\"30/06/2024\",\"3\","
            "\"Outstanding\",\"Card\"\r\n");

  TReminders untimed(D(2024, 3, 5), D(2024, 3, 5), "", "", false, rfNoteOnly, 1, 0, 5);
  untimed.SetCompleted(true);
  // Slots are written in their own order, not by code. Here they give alarm, state, frequency,
  // description and notes; the -1 in slot 3 and in slot 5 leaves no empty field behind, whereas a
  // known code with no value writes a quoted empty one.
  TFakeExportColumns some({2, 9, 5, -1, 4});
  some.SetSlot(6, 10);  // after an empty slot: still written
  some.SetSlot(20, 1);  // slot 20 is never written
  some.SetSlot(7, 42);  // an unknown code writes nothing
  EXPECT_EQ(ExportRows({{"X", &untimed}}, some), "\"\",\"Completed\",\"Note\",\"\",\"\"\r\n");
}

TEST_F(RemindersTest, ExportRowOfADiaryEventReadsEveryCodeOneHigher) {
  TReminders r(DT(2024, 3, 5, 9, 5), D(2024, 3, 5), "Meeting", "Room 4", true, rfOnceOnly, 1, 0, 2);
  // The diary codes 0..9: Date, Alarm, Priority, Description, Frequency, Period, Until, Advance,
  // State, Notes; -1 stays empty.
  TFakeExportColumns diary({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1});
  EXPECT_EQ(ExportRows({{"", &r}}, diary),
            "\"05/03/2024\",\"09:05\",\"2\",\"Meeting\",\"Once\",\"1\",\"05/03/2024\",\"0\",\"Outstanding\","
            "\"Room 4\"\r\n");
}

TEST_F(RemindersTest, AlarmReferencesDoNotOwn) {
  class TOwner : public IAlarmOwner {};
  TOwner owner;
  auto r = std::make_unique<TReminders>(D(2024, 3, 5), D(2024, 3, 5), "x", "", false, rfOnceOnly, 1, 0, 5);
  {
    // The alarm keeps plain pointers, and a null entry is allowed. It ends with this block; the
    // reminder is read again afterwards to show that it was not deleted along with it.
    TAlarm alarm(&owner, nullptr, r.get());
    EXPECT_EQ(alarm.Owner(), &owner);
    EXPECT_EQ(alarm.Entry(), nullptr);
    EXPECT_EQ(alarm.Reminder(), r.get());
  }
  EXPECT_EQ(r->GetDescription(), "x");
}

}  // namespace
