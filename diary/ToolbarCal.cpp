#include "diary/ToolbarCal.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "frame/EPCalendarPopup.h"

TEPCalendarPopup& ToolbarCal() {
  static TEPCalendarPopup* popup = [] {
    auto* p = new TEPCalendarPopup(nullptr);
    p->setObjectName(QStringLiteral("ToolbarCal"));
    return p;
  }();
  return *popup;
}

void OpenToolbarCal(const QPoint& screenPos, TDateTime start, std::function<void(TDateTime)> choose) {
  TEPCalendarPopup& popup = ToolbarCal();
  popup.OnClick = std::move(choose);
  popup.Execute(screenPos, start);
}

QPoint GoToDatePoint() {
  QPoint p = QCursor::pos();
  if (const QScreen* screen = QGuiApplication::screenAt(p)) {
    const QRect area = screen->geometry();
    if (p.x() > area.right() - 100) p.rx() -= 100;
    if (p.y() > area.bottom() - 100) p.ry() -= 100;
  }
  return p;
}
