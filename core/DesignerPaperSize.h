// The page designer's paper at screen size: from a layout and its paper, the rulers' pixel
// lengths and millimetre lengths, where the printable area lies and how high the header, body
// and footer sections are, at given pixels per inch. Lengths read from the paper and layout
// files are taken as 0 when negative or not a number and as 10,000 mm at most, so no pixel size
// overflows whatever a file holds.
#pragma once

#include "core/StretchHandleGeometry.h"

class TLayout;
class TPaper;

// The longest length the designer shows.
inline constexpr double kMaxDesignLengthMM = 10000.0;
// How far the paper lies from the scroll box's corner with and without the rulers.
inline constexpr int kRulerOffset = 33;
inline constexpr int kNoRulerOffset = 10;

// The printer's unprintable margins in millimetres (all 0 without a printer).
struct TPrinterMarginsMM {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TDesignerPaperSize {
  int HRulerWidth = 0;   // pixels
  int VRulerHeight = 0;  // pixels
  int HRulerLength = 0;  // millimetres, rounded
  int VRulerLength = 0;
  // The printable area (PaperView) in the scroll box.
  TPixelRect Paper;
  bool HeaderShown = false, FooterShown = false;
  // The layout's header and footer heights in pixels, shown or not.
  int HeaderHeight = 0, FooterHeight = 0;
  // The sections within the paper; a hidden one is empty. The body takes what the shown
  // header and footer leave, never less than nothing.
  TPixelRect Header, Body, Footer;
};

// A length from a file as the designer takes it: 0 when negative or not a number, at most
// 10,000 mm.
double DesignLengthMM(double mm);
// Millimetres to pixels at ppi pixels per inch, to the nearest pixel.
int DesignPixels(double mm, int ppi);

// Dragging a section bar: the header bar adds the pointer's offset from the bar to the header's
// height, the footer bar takes it from the footer's. A height of 9 or less becomes 10, one above
// half the vertical ruler less 10 that value (never below 0, for a paper too short for both).
int DraggedSectionHeight(int height, int pointerOffset, bool headerBar, int vRulerHeight);
// A section height in pixels as the layout keeps it, in millimetres at ppi pixels per inch.
double SectionHeightMM(int pixels, int ppi);

// Label sheets show one label without margins; other papers their sheet less the margins.
// Width and height swap for a layout that is not portrait.
TDesignerPaperSize SizeDesignerPaper(const TLayout& layout, const TPaper& paper, const TPrinterMarginsMM& margins,
                                     bool rulersShown, int ppiX, int ppiY);
