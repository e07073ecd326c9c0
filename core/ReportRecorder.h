// The recording target of a print run: every drawing call of a page kept with its millimetre
// coordinates, page by page. A recorded page is what the preview file stores and what the
// painter target draws (platform/PainterCanvas.h), so that the preview and the printed page come
// from the same calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ReportCanvas.h"

enum class TDrawOp : std::uint8_t { Font = 1, Brush, Pen, Rectangle, Fill, Line, Text, Picture };

struct TDrawCall {
  TDrawOp Op = TDrawOp::Line;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // rectangles, lines; text at (X1, Y1); pen width in X1
  TColor Colour = 0;
  int Style = 0;     // brush or pen style, font style
  int Size = 0;      // font size
  std::string Text;  // text, font name, picture file
  bool operator==(const TDrawCall&) const = default;
};

struct TRecordedPage {
  std::vector<TDrawCall> Calls;
};

// The page a run prints on: size and unprintable margins in millimetres.
struct TPageSetup {
  double Width = 210, Height = 297;
  double LeftWaste = 0, TopWaste = 0, BottomWaste = 0;
};

class TRecordingCanvas : public IReportCanvas {
 public:
  TRecordingCanvas(const IReportMeasurer& measurer, TPageSetup setup) : measurer_(measurer), setup_(setup) {}

  // Starts page number n (from 1) with an empty call list.
  void StartPage(int number);
  TRecordedPage& Page() { return page_; }
  TRecordedPage TakePage();
  const TPageSetup& Setup() const { return setup_; }
  void SetSetup(const TPageSetup& setup) { setup_ = setup; }

  double PageWidth() const override { return setup_.Width; }
  double PageHeight() const override { return setup_.Height; }
  double LeftWaste() const override { return setup_.LeftWaste; }
  double TopWaste() const override { return setup_.TopWaste; }
  double BottomWaste() const override { return setup_.BottomWaste; }
  int CurrentPage() const override { return number_; }
  const IReportMeasurer& Measurer() const override { return measurer_; }

  void SetFont(const TReportFont& font) override;
  void SetBrush(TColor colour, int style) override;
  void SetPen(TColor colour, int style, double width) override;
  void DrawRectangle(const TRectMM& r) override;
  void FillRectangle(const TRectMM& r) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawText(double x, double top, std::string_view text) override;
  void DrawPicture(const TRectMM& r, const std::string& fileName) override;

 private:
  const IReportMeasurer& measurer_;
  TPageSetup setup_;
  TRecordedPage page_;
  int number_ = 0;
};

// Replays a recorded page onto another canvas (the painter target, a test double).
void ReplayPage(const TRecordedPage& page, IReportCanvas& target);

// A measurer of fixed widths: every character Size/10 × 2 mm wide, lines Size × 0.5 mm high
// (tests and the benchmarks; the program measures with the screen's fonts).
class TFixedMeasurer : public IReportMeasurer {
 public:
  double TextWidth(const TReportFont& font, std::string_view text) const override {
    return static_cast<double>(text.size()) * font.Size * 0.2;
  }
  double LineHeight(const TReportFont& font) const override { return font.Size * 0.5; }
};
