// The designer's rulers: the ticks they draw for their own size, units and length, the band
// between the markers, the 16-bit limits, and painting in every set-up.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/CommonText.h"
#include "layout/Rulers.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

class RulersTest : public ::testing::Test {
 protected:
  void SetUp() override { SetScreenPixelsPerInch(96, 96); }
};

int LastNumber(const std::vector<TRulerTick>& ticks) {
  int last = 0;
  for (const auto& t : ticks) last = std::max(last, t.Number);
  return last;
}

TEST_F(RulersTest, TicksFollowTheRulersSizeUnitsAndLength) {
  THRuler h;
  EXPECT_EQ(h.size(), QSize(200, 33));
  TVRuler v;
  EXPECT_EQ(v.size(), QSize(33, 200));

  h.resize(1000, 33);
  h.SetRulerLength(210);
  h.SetUnits(Centimeters);
  EXPECT_EQ(h.Ticks().size(), 210u);
  EXPECT_EQ(LastNumber(h.Ticks()), 20);
  h.FlipUnits();
  EXPECT_EQ(h.Units(), Inches);
  EXPECT_EQ(LastNumber(h.Ticks()), 8);

  // Without a length the screen decides: 3 pixels a millimetre across, 7 per 2 millimetres down.
  h.SetRulerLength(0);
  h.SetUnits(Centimeters);
  EXPECT_EQ(h.Ticks().at(1).Position, 3);
  v.SetUnits(Centimeters);
  EXPECT_EQ(v.Ticks().at(1).Position, 7);
  EXPECT_EQ(v.Ticks().back().Position, 196);
}

TEST_F(RulersTest, TheBandRunsBetweenTheMarkers) {
  THRuler h;
  const struct {
    int m1, m2;
    std::optional<std::pair<int, int>> band;
  } cases[] = {
      {50, 40, std::nullopt},
      {-5, 40, std::pair{0, 40}},
      {10, 60, std::pair{10, 60}},
      {0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    h.SetMarkers(c.m1, c.m2);
    EXPECT_EQ(h.Band(), c.band) << c.m1 << "," << c.m2;
  }
  // The band's sunken frame is drawn; without a band the ruler's colour shows there.
  h.SetColor(QColor(0xC0, 0xC0, 0xC0));
  QImage image(h.size(), QImage::Format_RGB32);
  h.SetMarkers(-5, 40);
  h.render(&image);
  EXPECT_EQ(image.pixel(20, 1), h.palette().color(QPalette::Dark).rgb());
  h.SetMarkers(50, 40);
  h.render(&image);
  EXPECT_EQ(image.pixel(20, 1), QColor(0xC0, 0xC0, 0xC0).rgb());
}

TEST_F(RulersTest, LengthsAndMarkersAreHeldToSixteenBits) {
  TVRuler v;
  v.SetRulerLength(100000);
  v.SetMarkers(-70000, 70000);
  EXPECT_EQ(v.RulerLength(), 32767);
  EXPECT_EQ(v.Marker1(), -32768);
  EXPECT_EQ(v.Marker2(), 32767);
  v.resize(33, 40000);
  EXPECT_EQ(v.LengthInPixels(), 32767);
  EXPECT_LT(v.Ticks().back().Position, 32767);
}

TEST_F(RulersTest, PaintsInBothUnitsFromEitherEdgeAtAnyLength) {
  for (int length : {297, 0, -5}) {
    for (TUnits units : {Inches, Centimeters}) {
      for (bool far : {false, true}) {
        THRuler h;
        h.resize(800, 33);
        TVRuler v;
        v.resize(33, 800);
        h.SetRulerLength(length);
        v.SetRulerLength(length);
        h.SetUnits(units);
        v.SetUnits(units);
        h.SetTickmarks(far ? tmBottom : tmTop);
        v.SetTickmarks(far ? tmRight : tmLeft);
        h.SetMarkers(-5, 400);
        v.SetMarkers(100, 900);
        QImage hi(h.size(), QImage::Format_RGB32);
        QImage vi(v.size(), QImage::Format_RGB32);
        h.render(&hi);
        v.render(&vi);
        // The second tick (the first lies on the frame) grows from the tick-mark edge, inside the
        // band's two-line frame.
        const int hx = h.Ticks().at(1).Position;
        const int vy = v.Ticks().at(1).Position;
        EXPECT_EQ(hi.pixel(hx, far ? 28 : 5), QColor(Qt::black).rgb()) << length << units << far;
        EXPECT_EQ(hi.pixel(hx, far ? 5 : 28), h.Color().rgb()) << length << units << far;
        EXPECT_EQ(vi.pixel(far ? 28 : 5, vy), QColor(Qt::black).rgb()) << length << units << far;
      }
    }
  }
}

}  // namespace
