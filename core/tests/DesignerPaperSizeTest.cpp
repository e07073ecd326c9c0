/*
 * Checks how SizeDesignerPaper turns a layout, a paper and the printer margins into pixel
 * rectangles for the designer's paper, header, body and footer, and how far a section bar can be
 * dragged. Lengths go in as millimetres or inches and are rounded to pixels at the given
 * resolution. The expected values are written out, so a change of rounding or of the order of
 * steps shows up as a pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/DesignerPaperSize.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"

namespace {

TPaper Sheet(double width, double height, int units = puMillimetres) {
  TPaper p("Sheet", 1, ptListing);
  p.Units = units;
  p.SheetWidth = width;
  p.SheetHeight = height;
  return p;
}

TPaper LabelSheet(double width, double height, int units) {
  TPaper p("Labels", 2, ptLabelSheet);
  p.Units = units;
  // Differs from the label size on purpose: the results must come from the label and not from the
  // sheet.
  p.SheetWidth = 210;
  p.SheetHeight = 297;
  p.LabelWidth = width;
  p.LabelHeight = height;
  return p;
}

TLayout Layout(bool portrait, bool header = false, bool footer = false) {
  TLayout l("Layout", 1, 1);
  l.Portrait = portrait;
  l.HeaderOn = header;
  l.FooterOn = footer;
  // Set even when the sections are off, so tests can tell a kept height from a shown section.
  l.HeaderHeight = 25;
  l.FooterHeight = 10;
  return l;
}

// The first and third value reduce the width, the second and fourth the height.
const TPrinterMarginsMM kMargins{5, 4, 5, 6};

TEST(DesignerPaperSize, LabelSheetShowsOneLabelWithoutMargins) {
  // 4 x 1.5 inches: 101.6 x 38.1 mm.
  const auto s = SizeDesignerPaper(Layout(true), LabelSheet(4, 1.5, puInches), kMargins, true, 96, 96);
  EXPECT_EQ(s.HRulerWidth, 384);
  EXPECT_EQ(s.VRulerHeight, 144);
  // Ruler lengths are whole millimetres, so 101.6 becomes 102 and 38.1 becomes 38.
  EXPECT_EQ(s.HRulerLength, 102);
  EXPECT_EQ(s.VRulerLength, 38);
  // 33 pixels on each side are left for the rulers, and no margin is added for labels.
  EXPECT_EQ(s.Paper, (TPixelRect{33, 33, 384, 144}));
  EXPECT_EQ(s.Body, (TPixelRect{0, 0, 384, 144}));
}

TEST(DesignerPaperSize, PortraitListingLosesTheMargins) {
  const auto s = SizeDesignerPaper(Layout(true, true, true), Sheet(210, 297), kMargins, true, 96, 96);
  EXPECT_EQ(s.HRulerWidth, 794);
  EXPECT_EQ(s.VRulerHeight, 1123);
  EXPECT_EQ(s.HRulerLength, 210);
  EXPECT_EQ(s.VRulerLength, 297);
  // 5 mm is 19 pixels, 4 mm 15; 200 x 287 mm of printable area.
  EXPECT_EQ(s.Paper, (TPixelRect{52, 48, 756, 1085}));
  // 25 mm at 96 pixels per inch is 94.49, rounded to 94. The body gets what is left: 1085 - 94 -
  // 38 is 953.
  EXPECT_EQ(s.HeaderHeight, 94);
  EXPECT_EQ(s.FooterHeight, 38);
  EXPECT_EQ(s.Header, (TPixelRect{0, 0, 756, 94}));
  EXPECT_EQ(s.Body, (TPixelRect{0, 94, 756, 953}));
  EXPECT_EQ(s.Footer, (TPixelRect{0, 1047, 756, 38}));
}

// Width and height of the sheet change places, but the margins stay on their sides.
TEST(DesignerPaperSize, LandscapeListingIsWiderThanHigh) {
  const auto s = SizeDesignerPaper(Layout(false), Sheet(210, 297), kMargins, true, 96, 96);
  EXPECT_EQ(s.HRulerWidth, 1123);
  EXPECT_EQ(s.VRulerHeight, 794);
  EXPECT_EQ(s.HRulerLength, 297);
  EXPECT_EQ(s.Paper, (TPixelRect{52, 48, 1085, 756}));
  EXPECT_FALSE(s.HeaderShown);
  EXPECT_EQ(s.HeaderHeight, 94);  // kept for the header bar, not taken from the body
  EXPECT_EQ(s.Header, TPixelRect{});
  EXPECT_EQ(s.Body, (TPixelRect{0, 0, 1085, 756}));
}

TEST(DesignerPaperSize, RulersOffMoveThePaperToTen) {
  const auto s = SizeDesignerPaper(Layout(true), Sheet(210, 297), {}, false, 96, 96);
  EXPECT_EQ(s.Paper, (TPixelRect{10, 10, 794, 1123}));
}

TEST(DesignerPaperSize, ThePixelsPerInchDecide) {
  const auto s = SizeDesignerPaper(Layout(true), Sheet(8.5, 11, puInches), {}, true, 120, 72);
  // Each direction has its own resolution: 8.5 x 120 is 1020 and 11 x 72 is 792.
  EXPECT_EQ(s.Paper, (TPixelRect{33, 33, 1020, 792}));
}

TEST(DesignerPaperSize, LengthsFromFilesAreHeld) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct TCase {
    const char* name;
    TPaper paper;
    TPrinterMarginsMM margins;
    TPixelRect paperView;
  };
  // The limit of 10,000 mm is 37795 pixels. A left margin of 200 mm still moves the paper by 756
  // pixels, although no width remains.
  const TCase cases[] = {
      {"negative lengths are 0", Sheet(-210, -1), {}, {33, 33, 0, 0}},
      {"not a number is 0", Sheet(nan, 297), {}, {33, 33, 0, 1123}},
      {"at most 10,000 mm", Sheet(1e30, inf), {}, {33, 33, 37795, 37795}},
      {"huge inches too", Sheet(1e300, 1e300, puInches), {}, {33, 33, 37795, 37795}},
      {"margins wider than the sheet leave nothing", Sheet(210, 297), {200, 0, 200, 0}, {33 + 756, 33, 0, 1123}},
      {"negative and odd margins are 0", Sheet(210, 297), {-5, nan, -inf, nan}, {33, 33, 794, 1123}},
  };
  for (const auto& c : cases) {
    const auto s = SizeDesignerPaper(Layout(true, true, true), c.paper, c.margins, true, 96, 96);
    EXPECT_EQ(s.Paper, c.paperView) << c.name;
    EXPECT_GE(s.Body.Height, 0) << c.name;
    EXPECT_GE(s.Footer.Top, 0) << c.name;
  }
  TLayout odd = Layout(true, true, true);
  odd.HeaderHeight = -3;
  odd.FooterHeight = 1e200;
  const auto s = SizeDesignerPaper(odd, Sheet(210, 297), {}, true, 96, 96);
  EXPECT_EQ(s.HeaderHeight, 0);
  EXPECT_EQ(s.FooterHeight, 37795);
  // The footer height is reported as held, but its rectangle is cut to the paper, which leaves the
  // body no height.
  EXPECT_EQ(s.Footer, (TPixelRect{0, 0, 794, 1123}));
  EXPECT_EQ(s.Body, (TPixelRect{0, 0, 794, 0}));
}

TEST(DesignerPaperSize, SectionBarsStayWithinTheirLimits) {
  struct TCase {
    const char* name;
    int height, offset;
    bool header;
    int vRuler, expected;
  };
  // An offset downwards enlarges the header and shrinks the footer. The upper limit is half the
  // ruler less 10, here 561 - 10 = 551. It wins over the minimum of 10: a ruler of 12 gives 6 -
  // 10, held at 0.
  const TCase cases[] = {
      {"the header bar adds the offset", 94, 6, true, 1123, 100},
      {"the footer bar takes it", 38, 6, false, 1123, 32},
      {"up to nothing leaves 10", 94, -200, true, 1123, 10},
      {"9 becomes 10", 38, 29, false, 1123, 10},
      {"below half the page stops at half the ruler less 10", 94, 900, true, 1123, 551},
      {"a paper too short for both", 20, 5, true, 12, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DraggedSectionHeight(c.height, c.offset, c.header, c.vRuler), c.expected) << c.name;
  EXPECT_DOUBLE_EQ(SectionHeightMM(96, 96), 25.4);
  // A resolution of 0 gives 0 instead of a division by zero.
  EXPECT_DOUBLE_EQ(SectionHeightMM(96, 0), 0);
}

}  // namespace
