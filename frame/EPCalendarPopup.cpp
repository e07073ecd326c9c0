/*
 * Offers a date choice without blocking the caller: Execute fills, places and shows the window and
 * returns at once. A click or Enter on the grid ends in ChooseDate, which closes the window and
 * passes the day to OnClick. Set OnClick before the user can choose.
 */
#include "frame/EPCalendarPopup.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "frame/EPCalendar.h"

namespace {

const QDate kFirstDay(1900, 1, 1);
const QDate kLastDay(2100, 12, 31);

}  // namespace

TEPCalendarPopup::TEPCalendarPopup(QWidget* parent) : QFrame(parent, Qt::Popup) {
  setObjectName(QStringLiteral("EPCalendarPopup"));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  grid_ = new QCalendarWidget(this);
  grid_->setObjectName(QStringLiteral("PopupGrid"));
  grid_->setFirstDayOfWeek(Qt::Sunday);
  grid_->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  grid_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  grid_->setDateRange(kFirstDay, kLastDay);
  layout->addWidget(grid_);
  connect(grid_, &QCalendarWidget::clicked, this, [this](QDate d) { ChooseDate(DayFromQDate(d)); });
  connect(grid_, &QCalendarWidget::activated, this, [this](QDate d) { ChooseDate(DayFromQDate(d)); });
}

void TEPCalendarPopup::Execute(const QPoint& screenPos, TDateTime start) {
  QDate d = QDateFromDay(start);
  // A start of 0.0, for example, has no valid date and opens on today.
  if (!d.isValid()) d = QDate::currentDate();
  d = std::clamp(d, kFirstDay, kLastDay);
  grid_->setSelectedDate(d);
  // Brings the start month back even if the user had turned the page during an earlier opening.
  grid_->setCurrentPage(d.year(), d.month());
  // Must precede the placing, which relies on width() and height().
  adjustSize();
  QPoint at = screenPos;
  if (const QScreen* screen = QGuiApplication::screenAt(screenPos)) {
    const QRect area = screen->availableGeometry();
    // QRect::right() is the last pixel inside, hence the +1: on an area of 0..1919 a window 200
    // wide starts at 1720 at most. The outer max wins if the window is larger than the area,
    // keeping its top-left corner visible.
    at.setX(std::max(area.left(), std::min(at.x(), area.right() - width() + 1)));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() - height() + 1)));
  }
  move(at);
  show();
  grid_->setFocus();
}

TDateTime TEPCalendarPopup::SelectedDate() const { return DayFromQDate(grid_->selectedDate()); }

void TEPCalendarPopup::ChooseDate(TDateTime day) {
  // Hidden first, so OnClick runs with the pop-up already closed. A day out of range closes it
  // without a call.
  hide();
  const QDate d = QDateFromDay(day);
  if (!d.isValid() || d < kFirstDay || d > kLastDay) return;
  if (OnClick) OnClick(DayFromQDate(d));
}
