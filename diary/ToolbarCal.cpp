/*
 * Keeps one date pop-up for the whole program, built at its first use, and hands the chosen day to
 * the child window that is active when the day is picked. A diary is tried before a calendar.
 */
#include "diary/ToolbarCal.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "diary/ToolCommands.h"
#include "diary/ToolbarButtons.h"
#include "frame/EPCalendarPopup.h"

namespace {

void DeliverDate(TDateTime day) {
  if (IDiaryToolCommands* diary = ActiveDiaryCommands())
    diary->SetCalendarDate(day);
  else if (ICalendarToolCommands* calendar = ActiveCalendarCommands())
    calendar->SetCalendarDate(day);
}

}  // namespace

TEPCalendarPopup& ToolbarCal() {
  // Runs once. The pop-up has no parent and nothing here deletes it, so the returned reference
  // stays usable.
  static TEPCalendarPopup* popup = [] {
    auto* p = new TEPCalendarPopup(nullptr);
    p->setObjectName(QStringLiteral("ToolbarCal"));
    p->OnClick = DeliverDate;
    return p;
  }();
  return *popup;
}

void OpenToolbarCal(const QPoint& screenPos, TDateTime start) { ToolbarCal().Execute(screenPos, start); }

QPoint BelowButton(const QWidget& button) { return button.mapToGlobal(QPoint(0, button.height() - 1)); }

QPoint GoToDatePoint() {
  QPoint p = QCursor::pos();
  if (const QScreen* screen = QGuiApplication::screenAt(p)) {
    const QRect area = screen->geometry();
    // With a right edge of 1919, a mouse at x 1850 is past 1819 and gives 1750.
    if (p.x() > area.right() - 100) p.rx() -= 100;
    if (p.y() > area.bottom() - 100) p.ry() -= 100;
  }
  return p;
}
