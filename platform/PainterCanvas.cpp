/*
 * Draws report pages, given in millimetres, on a QPainter and measures their texts.
 * PaintRecordedPage whitens the sheet, builds a TPainterCanvas and replays the recorded calls into
 * it; the canvas multiplies positions by pixelsPerMM and scales fonts to match. Measuring uses a
 * fixed device of its own, so a text's width in millimetres doesn't depend on the painter in use.
 * SetFont, SetBrush and SetPen leave their state for the drawing calls that follow.
 */
#include "platform/PainterCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPen>

#include "platform/OwnerDraw.h"
#include "platform/TextCodec.h"

namespace {

// The resolution texts are measured at: fine enough that rounding to pixels changes nothing.
constexpr double kMeasureDpi = 1200.0;

QColor QtColour(TColor colour) {
  const std::uint32_t rgb = ColourToRgb(colour);
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Font metrics take their resolution from a paint device, and this one-pixel image exists just to
// supply it: 1200 / 0.0254 gives 47244 dots per metre. It is built once, at first use.
const QImage& MeasureDevice() {
  static const QImage image = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(static_cast<int>(kMeasureDpi / 0.0254));
    i.setDotsPerMeterY(static_cast<int>(kMeasureDpi / 0.0254));
    return i;
  }();
  return image;
}

}  // namespace

QFont ReportQFont(const TReportFont& font, double fontScale) {
  QFont f(FromAnsi(font.Name));
  // A size of 0 or less counts as 8 points.
  f.setPointSizeF((font.Size > 0 ? font.Size : 8) * fontScale);
  f.setBold(font.Style & fsBold);
  f.setItalic(font.Style & fsItalic);
  f.setUnderline(font.Style & fsUnderline);
  f.setStrikeOut(font.Style & fsStrikeOut);
  return f;
}

double TQtMeasurer::TextWidth(const TReportFont& font, std::string_view text) const {
  const QFontMetricsF m(ReportQFont(font), &MeasureDevice());
  // Pixels at 1200 dpi become millimetres: 600 pixels are 12.7 mm.
  return m.horizontalAdvance(FromAnsi(text)) * 25.4 / kMeasureDpi;
}

double TQtMeasurer::LineHeight(const TReportFont& font) const {
  const QFontMetricsF m(ReportQFont(font), &MeasureDevice());
  return m.height() * 25.4 / kMeasureDpi;
}

const IReportMeasurer& ReportMeasurer() {
  static const TQtMeasurer measurer;
  return measurer;
}

TPainterCanvas::TPainterCanvas(QPainter& painter, double pixelsPerMM, const TPageSetup& setup, int page)
    : painter_(painter), scale_(pixelsPerMM), setup_(setup), page_(page) {
  const QPaintDevice* device = painter.device();
  const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
  // QPainter turns points into pixels by the device's logical dpi, so the font size must make up
  // for a different page scale. At 96 dpi and 10 pixels per millimetre the factor is 254 / 96,
  // about 2.65; where the page scale equals dpi / 25.4 it is 1.
  fontScale_ = pixelsPerMM * 25.4 / dpi;
}

QRectF TPainterCanvas::Px(const TRectMM& r) const {
  return QRectF(QPointF(r.Left * scale_, r.Top * scale_), QPointF(r.Right * scale_, r.Bottom * scale_));
}

void TPainterCanvas::SetFont(const TReportFont& font) {
  painter_.setFont(ReportQFont(font, fontScale_));
  // Kept apart because QPainter uses one pen for both lines and text; DrawText puts it in for the
  // moment of drawing.
  textColour_ = QtColour(font.Colour);
}

void TPainterCanvas::SetBrush(TColor colour, int style) {
  painter_.setBrush(QBrush(QtColour(colour), BrushStyleOf(style)));
}

void TPainterCanvas::SetPen(TColor colour, int style, double width) {
  // Qt draws a pen of width 0 as a one-pixel line, so no line needs NoPen.
  if (width <= 0) {
    painter_.setPen(Qt::NoPen);
    return;
  }
  QPen pen(QtColour(colour), width * scale_, PenStyleOf(style));
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.setPen(pen);
}

void TPainterCanvas::DrawRectangle(const TRectMM& r) { painter_.drawRect(Px(r)); }

void TPainterCanvas::FillRectangle(const TRectMM& r) { painter_.fillRect(Px(r), painter_.brush()); }

void TPainterCanvas::DrawLine(double x1, double y1, double x2, double y2) {
  painter_.drawLine(QPointF(x1 * scale_, y1 * scale_), QPointF(x2 * scale_, y2 * scale_));
}

void TPainterCanvas::DrawText(double x, double top, std::string_view text) {
  const QPen saved = painter_.pen();
  painter_.setPen(textColour_);
  const QFontMetricsF m(painter_.font(), painter_.device());
  // The caller gives the top of the text, but drawText wants the baseline; the ascent is already
  // in device pixels and isn't scaled.
  painter_.drawText(QPointF(x * scale_, top * scale_ + m.ascent()), FromAnsi(text));
  painter_.setPen(saved);
}

void TPainterCanvas::DrawPicture(const TRectMM& r, const std::string& fileName) {
  const QImage image(QString::fromLocal8Bit(fileName.c_str()));
  // The picture is stretched to the rectangle whatever its proportions; a file that can't be
  // loaded draws nothing.
  if (!image.isNull()) painter_.drawImage(Px(r), image);
}

void PaintRecordedPage(QPainter& painter, double pixelsPerMM, const TPageSetup& setup, const TRecordedPage& page,
                       int pageNumber) {
  painter.save();
  painter.fillRect(QRectF(0, 0, setup.Width * pixelsPerMM, setup.Height * pixelsPerMM), Qt::white);
  TPainterCanvas canvas(painter, pixelsPerMM, setup, pageNumber);
  ReplayPage(page, canvas);
  painter.restore();
}
