// The date pop-up: a small calendar that opens at a screen point with a start date, lets the
// user choose a day of the years 1900 to 2100 (month and year arrows, the day grid) and delivers
// the chosen day through OnClick. Escape or a click outside closes it without a choice.
#pragma once

#include <QFrame>
#include <QPoint>
#include <functional>

#include "core/DateTime.h"

class QCalendarWidget;

class TEPCalendarPopup : public QFrame {
  Q_OBJECT

 public:
  explicit TEPCalendarPopup(QWidget* parent = nullptr);

  // Opens the pop-up with its top-left corner at the screen point (kept on the screen), the
  // start date selected (clamped to the years 1900 to 2100).
  void Execute(const QPoint& screenPos, TDateTime start);
  bool IsOpen() const { return isVisible(); }
  // The day the pop-up shows selected.
  TDateTime SelectedDate() const;
  // Chooses a day as a click on it does: the pop-up closes and OnClick receives the day.
  void ChooseDate(TDateTime day);

  std::function<void(TDateTime day)> OnClick;

  QCalendarWidget* Grid() const { return grid_; }

 private:
  QCalendarWidget* grid_;
};
