/*
 * Turns a layout's and a paper's millimetres into the designer's pixel geometry. Each length
 * passes through DesignLengthMM and DesignPixels, so one pair of functions sets the limits for the
 * rulers, the printable area and the sections. A dragged section bar goes the other way:
 * DraggedSectionHeight limits the pixels and SectionHeightMM converts them back.
 */
#include "core/DesignerPaperSize.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/LayoutList.h"
#include "core/PaperList.h"

namespace {

// Keeps 10,000 mm within int at any resolution a screen reports.
constexpr int kMaxPixelsPerInch = 100000;

}  // namespace

double DesignLengthMM(double mm) {
  // Written as a negated comparison because every comparison with NaN is false; "mm <= 0" would
  // let NaN through.
  if (!(mm > 0)) return 0;
  return std::min(mm, kMaxDesignLengthMM);
}

int DesignPixels(double mm, int ppi) {
  const int held = std::clamp(ppi, 0, kMaxPixelsPerInch);
  // 210 mm at 96 pixels per inch is 793.7, which gives 794.
  return static_cast<int>(std::nearbyint(DesignLengthMM(mm) * held / 25.4));
}

TDesignerPaperSize SizeDesignerPaper(const TLayout& layout, const TPaper& paper, const TPrinterMarginsMM& margins,
                                     bool rulersShown, int ppiX, int ppiY) {
  const bool label = paper.Type == ptLabelSheet;
  double w = DesignLengthMM(label ? paper.LabelWidthMM() : paper.SheetWidthMM());
  double h = DesignLengthMM(label ? paper.LabelHeightMM() : paper.SheetHeightMM());
  // The swap comes before the conversion to pixels, since the two axes may have different
  // resolutions.
  if (!layout.Portrait) std::swap(w, h);

  TDesignerPaperSize s;
  s.VRulerHeight = DesignPixels(h, ppiY);
  s.HRulerWidth = DesignPixels(w, ppiX);
  s.VRulerLength = static_cast<int>(std::nearbyint(h));
  s.HRulerLength = static_cast<int>(std::nearbyint(w));

  TPrinterMarginsMM m;
  if (!label)
    m = {DesignLengthMM(margins.Left), DesignLengthMM(margins.Top), DesignLengthMM(margins.Right),
         DesignLengthMM(margins.Bottom)};
  const int offset = rulersShown ? kRulerOffset : kNoRulerOffset;
  // Margins wider than the paper make the difference negative, which DesignPixels turns into 0.
  s.Paper = {offset + DesignPixels(m.Left, ppiX), offset + DesignPixels(m.Top, ppiY),
             DesignPixels(w - m.Left - m.Right, ppiX), DesignPixels(h - m.Top - m.Bottom, ppiY)};

  s.HeaderShown = layout.HeaderOn;
  s.FooterShown = layout.FooterOn;
  s.HeaderHeight = DesignPixels(layout.HeaderHeight, ppiY);
  s.FooterHeight = DesignPixels(layout.FooterHeight, ppiY);
  const int width = s.Paper.Width;
  const int height = s.Paper.Height;
  const int header = s.HeaderShown ? std::min(s.HeaderHeight, height) : 0;
  // The header is served first. In a height of 100 a header of 70 leaves a footer of 50 only 30,
  // and the body 0.
  const int footer = s.FooterShown ? std::min(s.FooterHeight, height - header) : 0;
  if (s.HeaderShown) s.Header = {0, 0, width, header};
  if (s.FooterShown) s.Footer = {0, height - footer, width, footer};
  s.Body = {0, header, width, height - header - footer};
  return s;
}

int DraggedSectionHeight(int height, int pointerOffset, bool headerBar, int vRulerHeight) {
  constexpr int kLeast = 10;
  // Widened before adding, so that an extreme pointer offset cannot overflow int.
  const long long dragged =
      headerBar ? static_cast<long long>(height) + pointerOffset : static_cast<long long>(height) - pointerOffset;
  long long held = dragged < kLeast ? kLeast : dragged;
  const int most = vRulerHeight / 2 - kLeast;
  // The upper bound comes after the lower one and so wins: a ruler of 30 pixels allows 30 / 2 - 10
  // = 5, below the usual least of 10.
  if (held > most) held = most;
  return static_cast<int>(std::max(held, 0LL));
}

double SectionHeightMM(int pixels, int ppi) { return ppi > 0 ? pixels * 25.4 / ppi : 0; }
