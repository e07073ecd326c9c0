// The painter target of the reports: the page's millimetre calls drawn on a QPainter (a
// printer, a PDF, the preview window), and the one text measurer of printing, which measures
// with Qt's fonts at a fixed resolution so that every target breaks lines alike.
#pragma once

#include <QFont>
#include <QPainter>

#include "core/ReportCanvas.h"
#include "core/ReportRecorder.h"

// The QFont of a report font at a point size scaled by fontScale.
QFont ReportQFont(const TReportFont& font, double fontScale = 1.0);

class TQtMeasurer : public IReportMeasurer {
 public:
  double TextWidth(const TReportFont& font, std::string_view text) const override;
  double LineHeight(const TReportFont& font) const override;
};
// The program's measurer.
const IReportMeasurer& ReportMeasurer();

class TPainterCanvas : public IReportCanvas {
 public:
  // pixelsPerMM: the device's scale; the painter draws in the device's pixels.
  TPainterCanvas(QPainter& painter, double pixelsPerMM, const TPageSetup& setup, int page);

  double PageWidth() const override { return setup_.Width; }
  double PageHeight() const override { return setup_.Height; }
  double LeftWaste() const override { return setup_.LeftWaste; }
  double TopWaste() const override { return setup_.TopWaste; }
  double BottomWaste() const override { return setup_.BottomWaste; }
  int CurrentPage() const override { return page_; }
  const IReportMeasurer& Measurer() const override { return ReportMeasurer(); }

  void SetFont(const TReportFont& font) override;
  void SetBrush(TColor colour, int style) override;
  void SetPen(TColor colour, int style, double width) override;
  void DrawRectangle(const TRectMM& r) override;
  void FillRectangle(const TRectMM& r) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawText(double x, double top, std::string_view text) override;
  void DrawPicture(const TRectMM& r, const std::string& fileName) override;

 private:
  QRectF Px(const TRectMM& r) const;
  QPainter& painter_;
  double scale_;
  double fontScale_;
  TPageSetup setup_;
  int page_;
  QColor textColour_;
};

// Paints a recorded page on a painter at pixelsPerMM: a white sheet, then the calls.
void PaintRecordedPage(QPainter& painter, double pixelsPerMM, const TPageSetup& setup, const TRecordedPage& page,
                       int pageNumber);
