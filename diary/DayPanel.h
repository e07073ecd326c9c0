// The raised panel over a diary day's events: the day of the month in large bold type, the day's
// name, the month, two lines of the window's own and the month calendar to pick another day.
#pragma once

#include <QFrame>
#include <QLabel>

class TEPCalendar;

struct TDayPanel {
  QFrame* Panel;
  QLabel* Day;
  QLabel* DayName;
  QLabel* Month;
  QLabel* FirstLine;
  QLabel* SecondLine;
  TEPCalendar* Calendar;
};

// The names are the controls' object names (the panel is "Panel1").
TDayPanel MakeDayPanel(QWidget* parent, const char* firstLineName, const char* secondLineName,
                       const char* calendarName);
