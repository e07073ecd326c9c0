/*
 * Keeps the drawing calls of a page as plain records and plays them back later. Each drawing
 * method fills a default TDrawCall with its own arguments and appends it, so the order of the list
 * is the order of the calls. StartPage empties the list, the drawing methods fill it, TakePage
 * hands it over, and ReplayPage issues the same calls on another canvas. An operation and its case
 * in ReplayPage must agree on which field carries which argument.
 */
#include "core/ReportRecorder.h"

#include <utility>

void TRecordingCanvas::StartPage(int number) {
  number_ = number;
  page_.Calls.clear();
}

// Moves the calls out and leaves an empty page behind; number_ stays, so CurrentPage still gives
// the page just taken.
TRecordedPage TRecordingCanvas::TakePage() { return std::exchange(page_, TRecordedPage()); }

void TRecordingCanvas::SetFont(const TReportFont& font) {
  TDrawCall c;
  c.Op = TDrawOp::Font;
  c.Colour = font.Colour;
  c.Style = font.Style;
  c.Size = font.Size;
  c.Text = font.Name;
  page_.Calls.push_back(std::move(c));
}

void TRecordingCanvas::SetBrush(TColor colour, int style) {
  TDrawCall c;
  c.Op = TDrawOp::Brush;
  c.Colour = colour;
  c.Style = style;
  page_.Calls.push_back(std::move(c));
}

void TRecordingCanvas::SetPen(TColor colour, int style, double width) {
  TDrawCall c;
  c.Op = TDrawOp::Pen;
  c.Colour = colour;
  c.Style = style;
  c.X1 = width;
  page_.Calls.push_back(std::move(c));
}

void TRecordingCanvas::DrawRectangle(const TRectMM& r) {
  TDrawCall c;
  c.Op = TDrawOp::Rectangle;
  c.X1 = r.Left, c.Y1 = r.Top, c.X2 = r.Right, c.Y2 = r.Bottom;
  page_.Calls.push_back(std::move(c));
}

void TRecordingCanvas::FillRectangle(const TRectMM& r) {
  TDrawCall c;
  c.Op = TDrawOp::Fill;
  c.X1 = r.Left, c.Y1 = r.Top, c.X2 = r.Right, c.Y2 = r.Bottom;
  page_.Calls.push_back(std::move(c));
}

void TRecordingCanvas::DrawLine(double x1, double y1, double x2, double y2) {
  TDrawCall c;
  c.Op = TDrawOp::Line;
  c.X1 = x1, c.Y1 = y1, c.X2 = x2, c.Y2 = y2;
  page_.Calls.push_back(std::move(c));
}

void TRecordingCanvas::DrawText(double x, double top, std::string_view text) {
  TDrawCall c;
  c.Op = TDrawOp::Text;
  c.X1 = x, c.Y1 = top;
  // The record outlives the call, so the characters behind the view must be copied.
  c.Text = std::string(text);
  page_.Calls.push_back(std::move(c));
}

void TRecordingCanvas::DrawPicture(const TRectMM& r, const std::string& fileName) {
  TDrawCall c;
  c.Op = TDrawOp::Picture;
  c.X1 = r.Left, c.Y1 = r.Top, c.X2 = r.Right, c.Y2 = r.Bottom;
  c.Text = fileName;
  page_.Calls.push_back(std::move(c));
}

void ReplayPage(const TRecordedPage& page, IReportCanvas& target) {
  for (const TDrawCall& c : page.Calls) {
    // Font, brush and pen calls are replayed in their place among the shapes, so each shape meets
    // the settings it was recorded with.
    switch (c.Op) {
      case TDrawOp::Font: target.SetFont({c.Text, c.Size, c.Style, c.Colour}); break;
      case TDrawOp::Brush: target.SetBrush(c.Colour, c.Style); break;
      case TDrawOp::Pen: target.SetPen(c.Colour, c.Style, c.X1); break;
      case TDrawOp::Rectangle: target.DrawRectangle({c.X1, c.Y1, c.X2, c.Y2}); break;
      case TDrawOp::Fill: target.FillRectangle({c.X1, c.Y1, c.X2, c.Y2}); break;
      case TDrawOp::Line: target.DrawLine(c.X1, c.Y1, c.X2, c.Y2); break;
      case TDrawOp::Text: target.DrawText(c.X1, c.Y1, c.Text); break;
      case TDrawOp::Picture: target.DrawPicture({c.X1, c.Y1, c.X2, c.Y2}, c.Text); break;
    }
  }
}
