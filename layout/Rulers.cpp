/*
 * Paints a scale with numbers and a sunken marker band, for a horizontal or a vertical ruler. The
 * setters store a value and call update(); ticks and band are worked out from those fields when
 * asked for, so there is no cached result to keep in step. A paint fills the background, then
 * draws the ticks with their numbers, and lays the band over them. The two subclasses supply the
 * orientation and say which edge the ticks grow from.
 */
#include "layout/Rulers.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "core/CommonText.h"
#include "platform/FormFont.h"

namespace {

constexpr int kThickness = 33;
constexpr int kDefaultLength = 200;
// "MS Sans Serif" 8 points at the forms' 96 pixels per inch.
constexpr int kFontPixels = 11;
// How far a number may reach past its tick: ticks this far outside the exposed part still paint.
constexpr int kNumberReach = 40;

// Values out of range stop at the bound instead of wrapping round as a 16-bit cast would: 40000
// becomes 32767, and -40000 becomes -32768.
int Hold16(int v) { return std::clamp(v, -32768, TRuler::kMaxPixels); }

}  // namespace

TRuler::TRuler(TRulerOrientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
  setFont(FormFont(QStringLiteral("MS Sans Serif"), kFontPixels));
  // The background is copied from the palette once, so a later palette change does not reach it.
  // The band's edges, in contrast, read the palette at each paint.
  color_ = palette().color(QPalette::Button);
  if (orientation == TRulerOrientation::Horizontal)
    resize(kDefaultLength, kThickness);
  else
    resize(kThickness, kDefaultLength);
}

void TRuler::SetUnits(TUnits units) {
  // Any value other than Centimeters is stored as Inches, so units_ holds one of these two.
  units_ = units == Centimeters ? Centimeters : Inches;
  update();
}

void TRuler::SetRulerLength(int millimetres) {
  rulerLength_ = Hold16(millimetres);
  update();
}

void TRuler::SetMarker1(int pixels) {
  marker1_ = Hold16(pixels);
  update();
}

void TRuler::SetMarker2(int pixels) {
  marker2_ = Hold16(pixels);
  update();
}

// The markers are neither ordered nor compared with the ruler's length here; after the clamp
// RulerBand gets them as they are.
void TRuler::SetMarkers(int marker1, int marker2) {
  marker1_ = Hold16(marker1);
  marker2_ = Hold16(marker2);
  update();
}

// The leading :: is needed: a plain FlipUnits would find this member, which takes no argument.
void TRuler::FlipUnits() { SetUnits(::FlipUnits(units_)); }

void TRuler::SetColor(const QColor& colour) {
  color_ = colour;
  update();
}

int TRuler::LengthInPixels() const {
  return std::min(orientation_ == TRulerOrientation::Horizontal ? width() : height(), kMaxPixels);
}

std::vector<TRulerTick> TRuler::Ticks() const {
  const bool horizontal = orientation_ == TRulerOrientation::Horizontal;
  // The resolution is that of the ruler's own axis, as the two may differ on a screen.
  return RulerTicks(orientation_, units_, LengthInPixels(), rulerLength_,
                    horizontal ? ScreenPixelsPerInchX() : ScreenPixelsPerInchY());
}

std::optional<std::pair<int, int>> TRuler::Band() const { return RulerBand(marker1_, marker2_); }

void TRuler::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(rect(), color_);
  painter.setPen(Qt::black);
  // A one-pixel outline reaches one pixel beyond the given width and height, so 1 is taken off to
  // keep the right and bottom lines inside the widget.
  painter.drawRect(0, 0, width() - 1, height() - 1);

  const bool horizontal = orientation_ == TRulerOrientation::Horizontal;
  const bool far = TicksFromFarEdge();
  // A tick from the near edge starts 1 pixel inside it, one from the far edge at the last pixel.
  const int start = far ? (horizontal ? height() : width()) - 1 : 1;
  // With pixels 100 to 149 exposed, ticks from 60 to 189 are painted, so a number that starts
  // outside the strip is not left cut off at its edge.
  const int from = (horizontal ? event->rect().left() : event->rect().top()) - kNumberReach;
  const int to = (horizontal ? event->rect().right() : event->rect().bottom()) + kNumberReach;
  for (const TRulerTick& tick : Ticks()) {
    if (tick.Position < from || tick.Position > to) continue;
    // The tick covers Length pixels; (x, y) is its inner end, where the numbers are placed from.
    const int inner = far ? start - tick.Length : start + tick.Length;
    // drawLine paints both end points, hence the step back by one. On a ruler 33 pixels thick, a
    // tick of length 10 covers 1 to 10 from the near edge (inner is 11) and 32 down to 23 from the
    // far edge (inner is 22).
    const int last = far ? inner + 1 : inner - 1;
    if (horizontal) {
      painter.drawLine(tick.Position, start, tick.Position, last);
      // A Number of 0 means a tick without text.
      if (tick.Number) DrawNumber(painter, tick.Number, tick.Position, inner);
    } else {
      painter.drawLine(start, tick.Position, last, tick.Position);
      if (tick.Number) DrawNumber(painter, tick.Number, inner, tick.Position);
    }
  }
  DrawBand(painter);
}

void TRuler::DrawNumber(QPainter& painter, int number, int x, int y) const {
  const QFontMetrics metrics = fontMetrics();
  const QString text = QString::number(number);
  const bool far = TicksFromFarEdge();
  const bool centimetres = units_ == Centimeters;
  int left = x;
  int top = y;
  if (orientation_ == TRulerOrientation::Horizontal) {
    left = x + (centimetres ? 2 : 3);
    // The text box overlaps the tick's inner end by 4 pixels: it begins 4 above that end for ticks
    // from the bottom, and ends 4 below it for ticks from the top.
    top = far ? y - 4 : y - metrics.height() + 4;
  } else {
    // Centimetre numbers are centred on a point 4 pixels beyond the tick's inner end. For a text
    // 12 wide and x = 11 with ticks from the left, left is 11 + 4 - 6 = 9. Inch numbers use the
    // width of one digit instead, whatever the number is.
    const int halfWidth = metrics.horizontalAdvance(text) / 2;
    if (centimetres)
      left = far ? x - 4 - halfWidth : x + 4 - halfWidth;
    else
      left = far ? x : x - metrics.horizontalAdvance(QStringLiteral("3"));
    top = y - 16;
  }
  // drawText takes the baseline, while top is the upper edge of the text, so the ascent is added.
  painter.drawText(left, top + metrics.ascent(), text);
}

void TRuler::DrawBand(QPainter& painter) const {
  const auto band = Band();
  if (!band) return;
  const bool horizontal = orientation_ == TRulerOrientation::Horizontal;
  // QRect built from two points includes both. With 33 pixels across, the band covers 1 to 31 and
  // leaves the outline at 0 and 32 visible.
  const int across = horizontal ? height() : width();
  // Along the ruler from marker 1 to marker 2, across from 1 to the size - 1.
  const QRect outer = horizontal ? QRect(QPoint(band->first, 1), QPoint(band->second, across - 2))
                                 : QRect(QPoint(1, band->first), QPoint(across - 2, band->second));
  // The bottom and right lines are drawn second, so they own the two corners that both colours
  // share.
  const auto frame = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
  };
  const QPalette& colours = palette();
  frame(outer, colours.color(QPalette::Dark), colours.color(QPalette::Light));
  frame(outer.adjusted(1, 1, -1, -1), colours.color(QPalette::Shadow), colours.color(QPalette::Dark));
  painter.setPen(Qt::black);
}

THRuler::THRuler(QWidget* parent) : TRuler(TRulerOrientation::Horizontal, parent) {}

void THRuler::SetTickmarks(THTickmarks tickmarks) {
  // Values other than tmBottom fall back to tmTop, so the field stays one of the two.
  tickmarks_ = tickmarks == tmBottom ? tmBottom : tmTop;
  update();
}

TVRuler::TVRuler(QWidget* parent) : TRuler(TRulerOrientation::Vertical, parent) {}

void TVRuler::SetTickmarks(TVTickmarks tickmarks) {
  tickmarks_ = tickmarks == tmRight ? tmRight : tmLeft;
  update();
}
