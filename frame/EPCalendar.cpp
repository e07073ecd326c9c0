/*
 * Maps day counts to QDate and back, and draws a month grid whose colours come from its owner. A
 * change made in code runs through SetDate, which filters it and selects the day; Qt's
 * selectionChanged then calls OnChange, just as for a click. For each cell, paintCell asks
 * OnSelectColour first, draws, and lets OnDrawDate paint on top.
 */
#include "frame/EPCalendar.h"

#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>

namespace {

// QDate's Julian day of 1 January 0001 (proleptic Gregorian) less one: the day count's origin.
constexpr qint64 kJulianOfDayZero = 1721425;

}  // namespace

QDate QDateFromDay(TDateTime day) {
  const double d = DatePart(day);
  // Day 1 is 1 January 0001 and day 3652059 is 31 December 9999. The test is written as a negated
  // "in range" so that a NaN, which fails both comparisons, is rejected too.
  if (!(d >= 1.0 && d <= 3652059.0)) return {};
  // Day 1 becomes Julian day 1721426, which is 1 January 0001.
  return QDate::fromJulianDay(static_cast<qint64>(d) + kJulianOfDayZero);
}

TDateTime DayFromQDate(const QDate& date) {
  // 0.0 lies below the first valid day, so QDateFromDay turns it into an invalid QDate again.
  if (!date.isValid() || date.year() < 1 || date.year() > 9999) return 0.0;
  return static_cast<double>(date.toJulianDay() - kJulianOfDayZero);
}

TEPCalendar::TEPCalendar(QWidget* parent) : QCalendarWidget(parent) {
  setFirstDayOfWeek(Qt::Sunday);
  setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  setNavigationBarVisible(false);
  setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
  // Weekends look like any other day: the owner colours the days.
  QTextCharFormat plain;
  plain.setForeground(palette().color(QPalette::WindowText));
  setWeekdayTextFormat(Qt::Saturday, plain);
  setWeekdayTextFormat(Qt::Sunday, plain);
  connect(this, &QCalendarWidget::selectionChanged, this, [this] {
    if (OnChange) OnChange();
  });
}

TDateTime TEPCalendar::Date() const { return DayFromQDate(selectedDate()); }

void TEPCalendar::SetDate(TDateTime dt) {
  const QDate d = QDateFromDay(dt);
  // A refused or unchanged day returns before the selection is touched, so OnChange stays silent.
  // This also stops the step methods at the ends: NextDay on 31 December 9999 asks for day
  // 3652060, which gives an invalid date.
  if (!d.isValid() || d < minimumDate() || d > maximumDate() || d == selectedDate()) return;
  setSelectedDate(d);
}

void TEPCalendar::NextDay() { SetDate(Date() + 1); }
void TEPCalendar::PrevDay() { SetDate(Date() - 1); }
void TEPCalendar::NextMonth() { SetDate(IncMonth(Date(), 1)); }
void TEPCalendar::PrevMonth() { SetDate(IncMonth(Date(), -1)); }

void TEPCalendar::Repaint() {
  updateCells();
  // The days are painted by a table view inside QCalendarWidget, which has no accessor and is
  // therefore found by type.
  if (auto* view = findChild<QTableView*>()) view->viewport()->update();
}

void TEPCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
  const TDateTime day = DayFromQDate(date);
  const bool inMonth = date.month() == monthShown() && date.year() == yearShown();
  QColor text = inMonth ? QColor(Qt::black) : QColor(Qt::gray);
  QColor back = palette().color(QPalette::Base);
  if (OnSelectColour) OnSelectColour(day, inMonth, text, back);
  painter->save();
  painter->fillRect(rect, back);
  const bool selected = date == selectedDate();
  const bool today = date == QDate::currentDate();
  // Comes after OnSelectColour so that the number stays readable on the highlight, whatever text
  // colour the owner chose.
  if (selected) text = palette().color(QPalette::HighlightedText);
  if (selected) {
    painter->fillRect(rect.adjusted(1, 1, -1, -1), palette().color(QPalette::Highlight));
  }
  painter->setPen(text);
  painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
  if (selected || today) {
    painter->setPen(Qt::black);
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size; the -1 keeps the
    // frame inside the cell.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    // Today, when not selected, gets dark edges at the top and left and light ones opposite, a
    // sunken look inside the black frame.
    if (!selected) {
      const QRect inner = rect.adjusted(1, 1, -2, -2);
      painter->setPen(palette().color(QPalette::Dark));
      painter->drawLine(inner.topLeft(), inner.topRight());
      painter->drawLine(inner.topLeft(), inner.bottomLeft());
      painter->setPen(palette().color(QPalette::Light));
      painter->drawLine(inner.bottomLeft(), inner.bottomRight());
      painter->drawLine(inner.topRight(), inner.bottomRight());
    }
  }
  painter->restore();
  if (OnDrawDate) {
    // The second save and restore keeps whatever pen, brush or font the owner sets from leaking
    // into the next cell.
    painter->save();
    OnDrawDate(*painter, rect, day);
    painter->restore();
  }
}
