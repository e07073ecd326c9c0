// The page of a report as the layout objects print on it: every position and length in
// millimetres from the sheet's top-left corner, a font, a brush and a pen as the drawing state.
// The recording target (core/ReportRecorder.h) keeps the calls as a page list, which is the
// preview file; the painter target (platform/PainterCanvas.h) draws them on a printer, a PDF or
// the preview window. Text is measured by one measurer, so that a recorded page breaks its lines
// where the printed one does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/CommonText.h"

// Font style bits as stored.
enum : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
// Brush styles 0 solid, 1 clear, 2..7 hatches; pen styles 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot.
enum : int { bsSolidBrush = 0, bsClearBrush = 1 };

struct TReportFont {
  std::string Name = "Arial";
  int Size = 8;  // points
  int Style = 0;
  TColor Colour = 0;
  bool operator==(const TReportFont&) const = default;
};

struct TRectMM {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class IReportMeasurer {
 public:
  virtual ~IReportMeasurer() = default;
  // Width of a text on one line, and the height of one line, in millimetres.
  virtual double TextWidth(const TReportFont& font, std::string_view text) const = 0;
  virtual double LineHeight(const TReportFont& font) const = 0;
};

class IReportCanvas {
 public:
  virtual ~IReportCanvas() = default;

  // The page and the printer's unprintable margins.
  virtual double PageWidth() const = 0;
  virtual double PageHeight() const = 0;
  virtual double LeftWaste() const = 0;
  virtual double TopWaste() const = 0;
  virtual double BottomWaste() const = 0;
  // The current page number, from 1.
  virtual int CurrentPage() const = 0;
  virtual const IReportMeasurer& Measurer() const = 0;

  virtual void SetFont(const TReportFont& font) = 0;
  virtual void SetBrush(TColor colour, int style) = 0;
  // Width in millimetres; 0 draws no outline.
  virtual void SetPen(TColor colour, int style, double width) = 0;
  // The rectangle outlined with the pen and filled with the brush.
  virtual void DrawRectangle(const TRectMM& r) = 0;
  // The rectangle filled with the brush, no outline.
  virtual void FillRectangle(const TRectMM& r) = 0;
  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  // One line of text in the current font, its line box's top-left at (x, top).
  virtual void DrawText(double x, double top, std::string_view text) = 0;
  // A picture file stretched into the rectangle.
  virtual void DrawPicture(const TRectMM& r, const std::string& fileName) = 0;
};

// 32-bit colours as stored: 0x00BBGGRR, or a system colour (high byte 0x80, its number in the low
// byte), which draws as a fixed colour. Answers 0xRRGGBB.
std::uint32_t ColourToRgb(TColor colour);
