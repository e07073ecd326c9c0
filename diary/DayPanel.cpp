/*
 * Builds the day panel and hands back pointers to its controls, which belong to the panel and
 * through it to the given parent; the caller fills in the texts and connects the calendar.
 */
#include "diary/DayPanel.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>

#include "frame/EPCalendar.h"

namespace {

QLabel* PlainLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  // Plain text keeps Qt from reading a text with markup characters as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

TDayPanel MakeDayPanel(QWidget* parent, const char* firstLineName, const char* secondLineName,
                       const char* calendarName) {
  TDayPanel p{};
  p.Panel = new QFrame(parent);
  p.Panel->setObjectName(QStringLiteral("Panel1"));
  p.Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* top = new QHBoxLayout(p.Panel);
  auto* labels = new QGridLayout;
  p.Day = PlainLabel(p.Panel, "Label_Day");
  QFont big = p.Day->font();
  // Scaled from the label's own font, so 10 points become 25.
  big.setPointSizeF(big.pointSizeF() * 2.5);
  big.setBold(true);
  p.Day->setFont(big);
  p.DayName = PlainLabel(p.Panel, "Label_DayName");
  p.Month = PlainLabel(p.Panel, "Label_Month");
  p.FirstLine = PlainLabel(p.Panel, firstLineName);
  p.SecondLine = PlainLabel(p.Panel, secondLineName);
  labels->addWidget(p.Day, 0, 0);
  labels->addWidget(p.DayName, 0, 1, Qt::AlignBottom);
  labels->addWidget(p.Month, 1, 0, 1, 2);
  labels->addWidget(p.FirstLine, 2, 0, 1, 2);
  labels->addWidget(p.SecondLine, 3, 0, 1, 2);
  // The empty fifth row takes the spare height and keeps the four text rows together at the top.
  labels->setRowStretch(4, 1);
  top->addLayout(labels, 1);
  p.Calendar = new TEPCalendar(p.Panel);
  p.Calendar->setObjectName(QLatin1String(calendarName));
  p.Calendar->setFixedSize(p.Calendar->sizeHint());
  top->addWidget(p.Calendar);
  return p;
}
