/*
 * Checks the calendar control, its popup and the meter. Days travel as TDateTime numbers, whole
 * part the day and fraction the time, and QDateFromDay and DayFromQDate turn them into QDate and
 * back. The popup is driven in code: a test opens it with Execute, then calls ChooseDate or emits
 * the grid's clicked signal, and OnClick collects the delivered days.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>

#include "core/DateTime.h"
#include "frame/EPCalendar.h"
#include "frame/EPCalendarPopup.h"
#include "frame/EPMeter.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

TEST(EPCalendarDates, DayCountsAndQDatesAgree) {
  EXPECT_EQ(QDateFromDay(1.0), QDate(1, 1, 1));
  // The fraction is the time of day and is dropped: 0.75 is 18:00 and still gives 29 February.
  EXPECT_EQ(QDateFromDay(EncodeDate(2024, 2, 29) + 0.75), QDate(2024, 2, 29));
  EXPECT_EQ(DayFromQDate(QDate(1900, 1, 1)), EncodeDate(1900, 1, 1));
  EXPECT_EQ(DayFromQDate(QDate(9999, 12, 31)), EncodeDate(9999, 12, 31));
  EXPECT_FALSE(QDateFromDay(0.0).isValid());
  EXPECT_FALSE(QDateFromDay(-5.0).isValid());
  EXPECT_FALSE(QDateFromDay(1e12).isValid());
  EXPECT_EQ(DayFromQDate(QDate()), 0.0);
}

TEST(EPCalendar, StepsFireTheChangeOnce) {
  TEPCalendar cal;
  cal.SetDate(EncodeDate(2024, 1, 31));
  int changes = 0;
  cal.OnChange = [&] { ++changes; };
  cal.NextMonth();
  // February 2024 has no 31st, so the day is cut to 29. The way back keeps the 29 and lands on 29
  // January, not on the 31st.
  EXPECT_EQ(cal.Date(), EncodeDate(2024, 2, 29));
  cal.NextDay();
  EXPECT_EQ(cal.Date(), EncodeDate(2024, 3, 1));
  cal.PrevDay();
  cal.PrevMonth();
  EXPECT_EQ(cal.Date(), EncodeDate(2024, 1, 29));
  EXPECT_EQ(changes, 4);
  cal.SetDate(EncodeDate(2024, 1, 29) + 0.5);  // the same day: no change
  cal.SetDate(0.0);                            // not a day: ignored
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(cal.monthShown(), 1);
}

TEST(EPCalendarPopup, OpensClampedAndDeliversTheChosenDay) {
  TEPCalendarPopup popup;
  std::vector<TDateTime> chosen;
  popup.OnClick = [&](TDateTime d) { chosen.push_back(d); };
  popup.Execute(QPoint(10, 10), EncodeDate(1850, 6, 1));
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_EQ(popup.SelectedDate(), EncodeDate(1900, 1, 1));
  popup.Execute(QPoint(10, 10), 0.0);  // no date: today
  EXPECT_EQ(popup.SelectedDate(), Date());
  popup.Execute(QPoint(10, 10), EncodeDate(2100, 12, 31));
  popup.ChooseDate(EncodeDate(2101, 1, 1));  // outside the range: closes, delivers nothing
  EXPECT_FALSE(popup.IsOpen());
  popup.Execute(QPoint(10, 10), EncodeDate(2000, 3, 4));
  emit popup.Grid()->clicked(QDate(2000, 3, 9));
  EXPECT_FALSE(popup.IsOpen());
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], EncodeDate(2000, 3, 9));
}

TEST(EPMeter, ValueStaysWithinMax) {
  TEPMeter meter;
  meter.SetMax(200);
  meter.SetValue(50);
  EXPECT_EQ(meter.Percent(), 25);
  meter.SetValue(500);
  EXPECT_EQ(meter.Value(), 200);
  meter.SetValue(-3);
  EXPECT_EQ(meter.Value(), 0);
  meter.SetMax(0);
  // With a maximum of 0 the percentage is 0 and no division takes place by it.
  EXPECT_EQ(meter.Percent(), 0);
}

}  // namespace
