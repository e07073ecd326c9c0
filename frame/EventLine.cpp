/*
 * Paints one event as a list line and draws its small pictures in code instead of loading them.
 * DrawEventLine asks EventStatusPicture for a picture name and EventPicture for the pixmap, then
 * places texts and notes by the caller's column offsets. The line height comes from
 * EventLineHeight, which the caller applies when it sets the rectangle. Nothing is cached: each
 * call to EventPicture draws its picture anew.
 */
#include "frame/EventLine.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cstring>

#include "core/Reminders.h"
#include "platform/TextCodec.h"

namespace {

QPixmap Blank() {
  QPixmap pm(16, 16);
  // A new QPixmap has undefined content, so it must be cleared before drawing.
  pm.fill(Qt::transparent);
  return pm;
}

QPixmap Triangle(const QColor& fill) {
  QPixmap pm = Blank();
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.moveTo(8, 1);
  path.lineTo(15, 14);
  path.lineTo(1, 14);
  path.closeSubpath();
  p.fillPath(path, fill);
  p.setPen(QPen(Qt::black, 1));
  p.drawPath(path);
  p.drawLine(QPointF(8, 5), QPointF(8, 10));
  p.drawPoint(QPointF(8, 12));
  return pm;
}

}  // namespace

QPixmap EventPicture(const char* name) {
  // Compares contents, case included; name must not be null.
  const auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
  if (is("Alert1")) return Triangle(QColor(230, 40, 40));
  if (is("Alert2")) return Triangle(QColor(250, 200, 40));
  if (is("Alert3")) return Triangle(QColor(80, 170, 250));
  if (is("Alert")) return Triangle(QColor(200, 200, 200));
  QPixmap pm = Blank();
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  if (is("ActedBMP")) {  // a tick
    p.setPen(QPen(QColor(0, 140, 0), 2.5));
    p.drawLine(QPointF(2, 8), QPointF(6, 13));
    p.drawLine(QPointF(6, 13), QPointF(14, 3));
  } else if (is("NoteBMP")) {  // a page with lines
    p.setBrush(QColor(255, 255, 210));
    p.drawRect(QRectF(3, 1.5, 10, 13));
    for (int y = 5; y <= 12; y += 3) p.drawLine(QPointF(5, y), QPointF(11, y));
  } else if (is("RecurBMP")) {  // a circular arrow
    p.setPen(QPen(QColor(0, 90, 180), 2));
    // Qt counts arcs in sixteenths of a degree, counterclockwise: it starts at 30 degrees and
    // spans 280, leaving a gap of 80 for the arrowhead.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 280 * 16);
    p.setBrush(QColor(0, 90, 180));
    p.drawPolygon(QPolygonF({QPointF(11, 1), QPointF(15, 5), QPointF(10, 6)}));
  } else if (is("AlarmBMP")) {  // a bell
    p.setBrush(QColor(240, 190, 40));
    QPainterPath bell;
    bell.moveTo(3, 12);
    bell.cubicTo(5, 10, 4, 2, 8, 2);
    bell.cubicTo(12, 2, 11, 10, 13, 12);
    bell.closeSubpath();
    p.drawPath(bell);
    p.drawEllipse(QRectF(6.5, 12, 3, 3));
  } else {
    return {};
  }
  return pm;
}

// The order of the tests is the priority: a completed note shows the tick, and an occurrence hides
// any alert. The result is a string literal, which the caller must not free, or null for no
// picture.
const char* EventStatusPicture(const TReminders& event, bool occurrence, int iconColumnWidth) {
  if (event.Completed()) return "ActedBMP";
  if (event.Frequency() == rfNoteOnly) return "NoteBMP";
  if (occurrence) return "RecurBMP";
  const int status = event.Status();
  // Only the alert pictures depend on the column width; the tick, note and recurrence pictures
  // above are chosen even for a narrow column. The comparison relies on the statuses that are due
  // being numbered below rsNothingDue.
  if (status >= rsNothingDue || iconColumnWidth <= 20) return nullptr;
  if (status == rsOverdue) return "Alert1";
  if (status == rsAdvanceWarning) return "Alert3";
  return "Alert2";
}

int EventLineHeight(const QFont& font, bool showNotes) {
  const int h = QFontMetrics(font).height();
  // A font height of 15 gives 19, or 34 with notes; a height of 10 gives 14, raised to 16.
  return std::max(16, (showNotes ? 2 * h : h) + 4);
}

void DrawEventLine(QPainter& painter, const TReminders& event, const TEventLineLook& look) {
  const QRect& r = look.rect;
  painter.save();
  painter.fillRect(r, look.background);
  if (const char* picture = EventStatusPicture(event, look.occurrence, look.iconColumnWidth)) {
    painter.drawPixmap(r.left() + 2, r.top() + 2, EventPicture(picture));
  }
  painter.setPen(look.text);
  // Taken from the painter's font, so the painter must carry the font given to EventLineHeight or
  // the notes may not fit. At a height of 15 they start 17 pixels down and end within the 34.
  const int h = painter.fontMetrics().height();
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
  for (std::size_t i = 0; i < look.columns.size(); ++i) {
    const TEventText& c = look.columns[i];
    // A column with no width is skipped together with the notes beneath it.
    if (c.right - c.left <= 0) continue;
    painter.drawText(QRect(r.left() + c.left, r.top() + 2, c.right - c.left, h), flags, c.text);
    // The index is cast to int so that a descriptionColumn of -1 matches no column.
    if (look.showNotes && static_cast<int>(i) == look.descriptionColumn) {
      QString notes = FromAnsi(event.GetNotes());
      // Notes may span several lines but get a single one here: "a\r\nb" is drawn as "a b".
      notes.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
      painter.drawText(QRect(r.left() + c.left, r.top() + 2 + h, c.right - c.left, h), flags, notes);
    }
  }
  if (look.alarmLeft >= 0 && !event.Completed() && event.HasTime()) {
    painter.drawPixmap(r.left() + look.alarmLeft, r.top() + 2, EventPicture("AlarmBMP"));
  }
  // Drawn last, on the rectangle's lowest pixel row, so no text or picture covers the separator.
  painter.setPen(QColor(192, 192, 192));
  painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  painter.restore();
}
