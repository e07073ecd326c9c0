// The month calendar of the program's windows (the diary's day chooser, the calendar view's day
// and month pages) and the conversion between the core's day counts and QDate.
//
// It shows one month as a grid of days, weeks starting on Sunday, with single-letter weekday
// headings and no navigation bar of its own: the windows step it (NextDay ... PrevMonth) and
// show the month in their own labels. The owner colours each day (OnSelectColour) and may draw
// over it (OnDrawDate); OnChange fires on every change of the date, by the user or by SetDate.
#pragma once

#include <QCalendarWidget>
#include <QColor>
#include <QDate>
#include <functional>

#include "core/DateTime.h"

class QPainter;

// A day count (its whole-day part) as a QDate, and back; a day count outside 1..9999 gives an
// invalid QDate, an invalid QDate the day count 0.0.
QDate QDateFromDay(TDateTime day);
TDateTime DayFromQDate(const QDate& date);

class TEPCalendar : public QCalendarWidget {
  Q_OBJECT

 public:
  explicit TEPCalendar(QWidget* parent = nullptr);

  // The selected day (no time).
  TDateTime Date() const;
  // Selects the day of dt (its time is ignored); a day outside the calendar's range is ignored.
  void SetDate(TDateTime dt);
  void NextDay();
  void PrevDay();
  void NextMonth();
  void PrevMonth();
  // Draws every day again (after the owner's colours changed).
  void Repaint();

  // The colours of a day before it is drawn; inShownMonth is false for the neighbouring months'
  // days. Without a handler: black (grey outside the month) on the window colour.
  std::function<void(TDateTime day, bool inShownMonth, QColor& text, QColor& background)> OnSelectColour;
  // Drawn after the day's number and frame, inside the day's cell.
  std::function<void(QPainter& painter, const QRect& cell, TDateTime day)> OnDrawDate;
  // The date changed.
  std::function<void()> OnChange;

 protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
};
