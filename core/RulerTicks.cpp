/*
 * Computes ruler ticks and the marker band as plain numbers. ScaleOf picks the constants for an
 * orientation and unit, RulerTickSpacing turns them into pixels, and RulerTicks steps along the
 * ruler with that spacing, asking TickLength for each tick's size.
 */
#include "core/RulerTicks.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxRulerPixels = 32767;

// Ticks per millimetre of paper, and how a tick's index gives its length and number.
struct TScale {
  double ticksPerMM;
  double pixelsPerInchDivisor;  // the screen's pixels per inch over this gives the spacing at L <= 0
  bool truncate;                // centimetre spacings at L <= 0 are truncated, inch ones divided
  int perNumber;                // a number at every multiple of this but 0
};

TScale ScaleOf(TRulerOrientation orientation, TUnits units) {
  const bool horizontal = orientation == TRulerOrientation::Horizontal;
  if (units == Centimeters) return horizontal ? TScale{1.0, 25.4, true, 10} : TScale{0.5, 12.7, true, 5};
  // Twelve ticks in 25.4 mm are 120 / 254, about 0.47 ticks per millimetre.
  return horizontal ? TScale{12.0 * 10 / 254, 12, false, 12} : TScale{6.0 * 10 / 254, 6, false, 6};
}

// The multiples add up: on a horizontal inch ruler tick 1 is 6 long, tick 3 is 12, tick 6 is 18
// and tick 12 is 24.
int TickLength(TRulerOrientation orientation, TUnits units, int i) {
  const auto multiple = [i](int n) { return i % n == 0 ? 1 : 0; };
  if (orientation == TRulerOrientation::Horizontal)
    return units == Centimeters ? 12 + 6 * multiple(5) + 6 * multiple(10)
                                : 6 * (1 + multiple(3) + multiple(6) + multiple(12));
  return units == Centimeters ? 12 + 6 * multiple(5) : 12 + 6 * multiple(3) + 6 * multiple(6);
}

}  // namespace

TUnits FlipUnits(TUnits units) { return units == Inches ? Centimeters : Inches; }

double RulerTickSpacing(TRulerOrientation orientation, TUnits units, int rulerPixels, int rulerLengthMM,
                        int pixelsPerInch) {
  const TScale scale = ScaleOf(orientation, units);
  double spacing;
  if (rulerLengthMM > 0) {
    spacing = rulerPixels / (rulerLengthMM * scale.ticksPerMM);
  } else if (scale.truncate) {
    spacing = std::trunc(pixelsPerInch / scale.pixelsPerInchDivisor);
  } else {
    // The cast makes this an integer division: 100 pixels per inch over 12 gives 8.
    spacing = pixelsPerInch / static_cast<int>(scale.pixelsPerInchDivisor);
  }
  // The lower limit of 1 also makes the loop in RulerTicks end, since each step then moves
  // forward.
  return std::isfinite(spacing) ? std::max(spacing, 1.0) : 1.0;
}

std::vector<TRulerTick> RulerTicks(TRulerOrientation orientation, TUnits units, int rulerPixels, int rulerLengthMM,
                                   int pixelsPerInch) {
  const int pixels = std::min(rulerPixels, kMaxRulerPixels);
  // The spacing comes from the uncut rulerPixels, so the limit shortens the list without squeezing
  // the scale.
  const double spacing = RulerTickSpacing(orientation, units, rulerPixels, rulerLengthMM, pixelsPerInch);
  const int perNumber = ScaleOf(orientation, units).perNumber;
  std::vector<TRulerTick> ticks;
  double at = 0;
  for (int i = 0;; ++i, at += spacing) {
    // Only the copy is rounded, so errors do not add up: a spacing of 3.78 gives 0, 4, 8, 11.
    const int position = static_cast<int>(std::nearbyint(at));
    if (position >= pixels) break;
    ticks.push_back({position, TickLength(orientation, units, i), i > 0 && i % perNumber == 0 ? i / perNumber : 0});
  }
  return ticks;
}

std::optional<std::pair<int, int>> RulerBand(int marker1, int marker2) {
  // Equal markers above 0 still give a band, with the same start and end.
  if (marker2 < marker1 || marker2 <= 0) return std::nullopt;
  return std::pair{std::max(marker1, 0), marker2};
}
