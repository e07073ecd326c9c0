/*
 * Drives the calendar window over diaries built in memory and compares its day list, event counts
 * and year grid. The fixture replaces the list of alarm sources with sources_, which a test fills
 * before Show creates the window. When sources_ changes later, RefreshEvents brings the window
 * into line.
 */
#include <QTableWidget>

#include "book/tests/BookTestSupport.h"
#include "core/DiaryData.h"
#include "core/Strings.h"
#include "core/tests/support/Dates.h"
#include "diary/AlarmSources.h"
#include "diary/CalView.h"
#include "frame/EPCalendar.h"
#include "frame/EventListBox.h"
#include "frame/ProgramFlags.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

class TOwner : public IAlarmOwner {};

class CalViewTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    previous_ = SetAlarmSourceList([this] {
      std::vector<TAlarmSource> s;
      for (auto& [owner, diary] : sources_) s.push_back({owner, nullptr, diary});
      return s;
    });
  }
  void TearDown() override {
    // The window goes first, while the source list and the base fixture's parts are still in
    // place. CalendarOpen is cleared so that it cannot carry over into the next test.
    view_.reset();
    CalendarOpen = false;
    SetAlarmSourceList(std::move(previous_));
    BookWindowTest::TearDown();
  }
  // An until of 0.0 makes the event end on its own day, so a single event needs no end date.
  static void Add(TDiaryData& d, TDateTime day, const char* text, int frequency = rfOnceOnly, TDateTime until = 0.0,
                  int priority = 5) {
    d.Events().Add(
        std::make_unique<TReminders>(day, until == 0.0 ? day : until, text, "", false, frequency, 1, 0, priority));
  }
  TCalView& Show() {
    view_ = std::make_unique<TCalView>();
    view_->resize(500, 450);
    view_->show();
    return *view_;
  }
  static std::vector<std::string> Lines(TCalView& v) {
    std::vector<std::string> lines;
    for (int i = 0; i < v.Events->LineCount(); ++i)
      lines.push_back(static_cast<const TAlarm*>(v.Events->LineObject(i))->Reminder()->GetDescription());
    return lines;
  }
  std::vector<std::pair<IAlarmOwner*, TDiaryData*>> sources_;
  std::unique_ptr<TCalView> view_;
  TAlarmSourceList previous_;
};

TEST_F(CalViewTest, TwoWindowsOnOneDaySortTogetherAndClosingOneRemovesItsEvents) {
  TOwner a, b;
  TDiaryData da("A.VDY"), db("B.VDY");
  // Priority 1 comes before 7, so b's event leads the list although b is the second source.
  Add(da, D(2024, 3, 10), "a-low", rfOnceOnly, 0.0, 7);
  Add(db, D(2024, 3, 10), "b-high", rfOnceOnly, 0.0, 1);
  Add(db, D(2024, 3, 11), "b-next");
  sources_ = {{&a, &da}, {&b, &db}};
  TCalView& v = Show();
  EXPECT_TRUE(CalendarOpen);
  EXPECT_EQ(Lines(v), (std::vector<std::string>{"b-high", "a-low"}));  // sorted by priority
  EXPECT_EQ(v.Label4->text().toStdString(), FmtLoadStr(134, {2}));
  EXPECT_EQ(host_.texts["DayNumberEvents"], FmtLoadStr(133, {2}) + FormatDateTime("dddddd", D(2024, 3, 10)));
  // The source is dropped before the refresh, as for a window that has closed, and the day's count
  // falls from 2 to 1.
  sources_ = {{&a, &da}};
  v.RefreshEvents(&b, false);
  EXPECT_EQ(Lines(v), (std::vector<std::string>{"a-low"}));
  EXPECT_EQ(v.Label4->text().toStdString(), FmtLoadStr(134, {1}));  // the count follows every fill
  // Only b had an event on 11 March, so the empty day shows that its events on other days went as
  // well.
  v.DayCal->SetDate(D(2024, 3, 11));
  EXPECT_TRUE(Lines(v).empty());
  EXPECT_EQ(host_.texts["DayNumberEvents"], LoadStr(131) + FormatDateTime("dddddd", D(2024, 3, 11)));
}

TEST_F(CalViewTest, RecurringEventsUpToTheHorizonAndAYearChangeRebuilds) {
  TOwner a;
  TDiaryData da("A.VDY");
  // The event recurs each 10 June until 2050, so an occurrence missing below is cut off by the
  // calendar's horizon and not by the event's own end.
  Add(da, D(1990, 6, 10), "yearly", rfYearly, D(2050, 1, 1));
  sources_ = {{&a, &da}};
  TCalView& v = Show();
  v.ToggleShowRecurring();
  ASSERT_TRUE(v.ShowRecurring());
  v.DayCal->SetDate(D(1996, 6, 10));
  EXPECT_EQ(Lines(v), (std::vector<std::string>{"yearly"}));
  EXPECT_FALSE(v.EventList().HasDay(DayNumber(D(1997, 6, 10))));  // after 1 March 1997
  // Moving into 1997 builds the list again with a later horizon, which takes in the occurrence
  // that was absent just before.
  v.DayCal->SetDate(D(1997, 6, 10));
  EXPECT_EQ(Lines(v), (std::vector<std::string>{"yearly"}));
  EXPECT_TRUE(v.EventList().HasDay(DayNumber(D(1997, 6, 10))));
}

TEST_F(CalViewTest, CompletedEventsOnlyWithShowCompleted) {
  TOwner a;
  TDiaryData da("A.VDY");
  Add(da, D(2024, 3, 10), "done");
  da.Events().Get(0)->SetCompleted(true);
  sources_ = {{&a, &da}};
  TCalView& v = Show();
  // The option may start either way. Switching it off first gives the toggle below a known result.
  if (v.ShowAll()) v.ToggleShowAll();
  EXPECT_TRUE(Lines(v).empty());
  v.ToggleShowAll();
  EXPECT_EQ(Lines(v), (std::vector<std::string>{"done"}));
}

TEST_F(CalViewTest, YearGridPlacesDaysByWeekday) {
  TCalView& v = Show();
  v.DayCal->SetDate(D(2022, 5, 5));  // 1 January 2022 is a Saturday, so is 1 December 2018
  // The grid's row 7 of column 1 (under the month names and beside the weekday letters).
  ASSERT_TRUE(v.YearGrid->item(6, 0));
  EXPECT_EQ(v.YearGrid->item(6, 0)->text(), QStringLiteral("1"));
  EXPECT_TRUE(v.YearGrid->item(5, 0)->text().isEmpty());
  EXPECT_EQ(v.YearGrid->horizontalHeaderItem(0)->text(), QStringLiteral("Jan"));
  EXPECT_EQ(v.YearGrid->verticalHeaderItem(6)->text(), QStringLiteral("S"));
  // The row is the weekday of the 1st, counted from Sunday as 0, plus the day minus 1. Here that
  // is 6 + 31 - 1 = 36, and December is column 11. The current cell follows the date.
  v.DayCal->SetDate(D(2018, 12, 31));
  EXPECT_EQ(v.YearGrid->item(36, 11)->text(), QStringLiteral("31"));
  EXPECT_EQ(v.YearGrid->currentRow(), 36);
  EXPECT_EQ(v.YearGrid->currentColumn(), 11);
}

TEST_F(CalViewTest, ARefusedCloseQueryLeavesItWorking) {
  TOwner a;
  TDiaryData da("A.VDY");
  Add(da, D(2024, 3, 10), "x");
  sources_ = {{&a, &da}};
  TCalView& v = Show();
  // Makes the first query refuse. Even the granted query must leave the flag and the events alone;
  // only CloseChild clears them.
  host_.blockingWindow = true;
  EXPECT_FALSE(v.CloseQuery());
  host_.blockingWindow = false;
  EXPECT_TRUE(v.CloseQuery());  // the question alone changes nothing
  EXPECT_TRUE(CalendarOpen);
  EXPECT_EQ(Lines(v), (std::vector<std::string>{"x"}));
  EXPECT_TRUE(v.CloseChild());
  EXPECT_FALSE(CalendarOpen);
  EXPECT_EQ(v.EventList().Count(), 0);
}

}  // namespace
