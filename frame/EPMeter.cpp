/*
 * Keeps a value within a maximum and paints it as a bar; both setters clamp and then request a
 * repaint.
 */
#include "frame/EPMeter.h"

#include <QPainter>
#include <algorithm>

TEPMeter::TEPMeter(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("EPMeter")); }

void TEPMeter::SetMax(int max) {
  max_ = max;
  // The inner max keeps the clamp's upper bound from falling below its lower one. Lowering the
  // maximum cuts the value for good: 80 of 100 becomes 50 after SetMax(50), and stays 50 after
  // SetMax(100).
  value_ = std::clamp(value_, 0, std::max(max_, 0));
  update();
}

void TEPMeter::SetValue(int value) {
  value_ = std::clamp(value, 0, std::max(max_, 0));
  update();
}

int TEPMeter::Percent() const {
  if (max_ <= 0) return 0;
  // Widened because value_ * 100 could overflow an int. The division cuts, so 2 of 3 gives 66 and
  // 100 appears only at the maximum.
  return static_cast<int>(static_cast<long long>(value_) * 100 / max_);
}

QSize TEPMeter::sizeHint() const { return {150, fontMetrics().height() + 6}; }

void TEPMeter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect frame = rect();
  p.fillRect(frame, palette().color(QPalette::Base));
  QRect inner = frame.adjusted(2, 2, -2, -2);
  if (max_ > 0 && value_ > 0) {
    QRect filled = inner;
    // An inner width of 146 at 1 of 3 fills 48 pixels.
    filled.setWidth(static_cast<int>(static_cast<long long>(inner.width()) * value_ / max_));
    p.fillRect(filled, palette().color(QPalette::Highlight));
  }
  p.setPen(palette().color(QPalette::Text));
  p.drawText(inner, Qt::AlignCenter, QStringLiteral("%1%").arg(Percent()));
  p.setPen(palette().color(QPalette::Dark));
  p.drawLine(frame.topLeft(), frame.topRight());
  p.drawLine(frame.topLeft(), frame.bottomLeft());
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(frame.bottomLeft(), frame.bottomRight());
  p.drawLine(frame.topRight(), frame.bottomRight());
}
