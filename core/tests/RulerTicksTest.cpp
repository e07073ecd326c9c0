/*
 * Checks the tick marks of a ruler: the pixel distance between ticks, then the list of ticks with
 * position, length and number, and the band between two markers. A known length in millimetres
 * sets the spacing by dividing the pixels by the ticks that fit it; without one, the screen
 * resolution decides. Horizontal and vertical rulers use different tick densities, so the same
 * units give different lengths and numbers in each direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/RulerTicks.h"

namespace {

using enum TRulerOrientation;

// Number 0 marks a tick without a label, which includes the tick at position 0.
std::vector<int> Numbers(const std::vector<TRulerTick>& ticks) {
  std::vector<int> numbers;
  for (const auto& t : ticks)
    if (t.Number != 0) numbers.push_back(t.Number);
  return numbers;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

TEST(RulerTicks, SpacingTable) {
  struct TCase {
    const char* name;
    TRulerOrientation orientation;
    TUnits units;
    int pixels, lengthMM, ppi;
    double expected;
  };
  // Horizontal rulers have a tick per 1 mm or 1/12 inch, vertical ones per 2 mm or 1/6 inch. By
  // length the spacing stays fractional; by the screen it is cut to whole pixels, as 96 / 25.4 =
  // 3.78 gives 3. Neither falls below 1, which keeps ticks moving forward even at resolution 0.
  const TCase cases[] = {
      {"horizontal cm over a length", Horizontal, Centimeters, 1000, 210, 96, 1000.0 / 210},
      {"horizontal inches over a length", Horizontal, Inches, 1000, 210, 96, 1000.0 / (210.0 * 10 / 254 * 12)},
      {"vertical cm over a length", Vertical, Centimeters, 1000, 297, 96, 1000.0 / 148.5},
      {"vertical inches over a length", Vertical, Inches, 1000, 297, 96, 1000.0 / (297.0 * 10 / 254 * 6)},
      {"horizontal cm by the screen", Horizontal, Centimeters, 1000, 0, 96, 3},
      {"vertical cm by the screen", Vertical, Centimeters, 1000, -5, 96, 7},
      {"horizontal inches by the screen", Horizontal, Inches, 1000, 0, 96, 8},
      {"vertical inches by the screen", Vertical, Inches, 1000, 0, 96, 16},
      {"a dense length spaces 1", Horizontal, Centimeters, 100, 210, 96, 1},
      {"a coarse screen spaces 1", Horizontal, Inches, 1000, 0, 10, 1},
      {"no screen resolution spaces 1", Vertical, Centimeters, 1000, 0, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(RulerTickSpacing(c.orientation, c.units, c.pixels, c.lengthMM, c.ppi), c.expected) << c.name;
}

TEST(RulerTicks, A4AcrossInCentimetres) {
  const auto ticks = RulerTicks(Horizontal, Centimeters, 1000, 210, 96);
  ASSERT_EQ(ticks.size(), 210u);
  EXPECT_EQ(ticks[1].Position, 5);  // 4.76 to the nearest pixel
  EXPECT_EQ(ticks[2].Position, 10);
  // The fractional spacing is multiplied first and rounded last: tick 209 sits at 995, while a
  // spacing rounded to 5 would put it at 1045. Tick 210 would fall on pixel 1000, outside the
  // ruler, so number 21 is missing.
  EXPECT_EQ(ticks[209].Position, static_cast<int>(std::nearbyint(209 * 1000.0 / 210)));
  EXPECT_EQ(Numbers(ticks), Range(1, 20));
  EXPECT_EQ(ticks[0], (TRulerTick{0, 24, 0}));
  EXPECT_EQ(ticks[1].Length, 12);
  EXPECT_EQ(ticks[5].Length, 18);
  EXPECT_EQ(ticks[10], (TRulerTick{48, 24, 1}));
}

TEST(RulerTicks, A4AcrossInInches) {
  const auto ticks = RulerTicks(Horizontal, Inches, 1000, 210, 96);
  EXPECT_EQ(Numbers(ticks), Range(1, 8));
  // One inch is 12 ticks: quarters are 12 long, the half 18, whole inches 24 and the rest 6.
  const int lengths[] = {24, 6, 6, 12, 6, 6, 18, 6, 6, 12, 6, 6, 24};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(ticks[static_cast<std::size_t>(i)].Length, lengths[i]) << i;
  EXPECT_EQ(ticks[12].Number, 1);
}

TEST(RulerTicks, VerticalLengthsAndNumbers) {
  const auto cm = RulerTicks(Vertical, Centimeters, 1123, 297, 96);
  EXPECT_EQ(Numbers(cm), Range(1, 29));  // a number every centimetre: 5 ticks of 2 mm
  EXPECT_EQ(cm[4].Length, 12);
  // The position is taken from the tick itself, so this compares only length and number.
  EXPECT_EQ(cm[5], (TRulerTick{cm[5].Position, 18, 1}));
  const auto in = RulerTicks(Vertical, Inches, 1123, 297, 96);
  EXPECT_EQ(Numbers(in), Range(1, 11));
  EXPECT_EQ(in[1].Length, 12);
  EXPECT_EQ(in[3].Length, 18);
  EXPECT_EQ(in[6], (TRulerTick{in[6].Position, 24, 1}));
}

TEST(RulerTicks, WithoutALengthTheScreenDecides) {
  const auto across = RulerTicks(Horizontal, Centimeters, 31, 0, 96);
  ASSERT_EQ(across.size(), 11u);  // 0, 3, ..., 30
  EXPECT_EQ(across[10], (TRulerTick{30, 24, 1}));
  const auto down = RulerTicks(Vertical, Centimeters, 36, -1, 96);
  ASSERT_EQ(down.size(), 6u);  // 0, 7, ..., 35
  EXPECT_EQ(down[5], (TRulerTick{35, 18, 1}));
}

TEST(RulerTicks, EmptyAndHugeRulersStayBounded) {
  EXPECT_TRUE(RulerTicks(Horizontal, Centimeters, 0, 210, 96).empty());
  EXPECT_TRUE(RulerTicks(Horizontal, Centimeters, -50, 210, 96).empty());
  // The spacing is 1 pixel here, so only the cap on the tick count prevents two billion entries.
  EXPECT_EQ(RulerTicks(Horizontal, Centimeters, 2'000'000'000, 0, 1).size(), 32767u);
}

TEST(RulerTicks, FlipUnitsSwitches) {
  EXPECT_EQ(FlipUnits(Inches), Centimeters);
  EXPECT_EQ(FlipUnits(Centimeters), Inches);
}

// A start left of the ruler is moved to 0, and equal markers still form a band. A reversed pair
// gives none, nor does a band that ends at 0.
TEST(RulerTicks, BandBetweenTheMarkers) {
  EXPECT_FALSE(RulerBand(50, 40));
  EXPECT_EQ(RulerBand(-5, 40), (std::pair{0, 40}));
  EXPECT_EQ(RulerBand(10, 10), (std::pair{10, 10}));
  EXPECT_FALSE(RulerBand(-5, 0));
}

}  // namespace
