// Where the page designer's rulers (THRuler, TVRuler) draw their ticks: the spacing for the
// ruler's units over the paper length it spans, each tick's position along the ruler, its length
// across it and the number written beside it. The ruler widgets paint from this list; nothing
// here draws. Also the extent of the band that marks the selection between the two markers.
#pragma once

#include <optional>
#include <utility>
#include <vector>

enum TUnits : int { Inches = 0, Centimeters = 1 };

enum class TRulerOrientation { Horizontal, Vertical };

struct TRulerTick {
  int Position = 0;  // pixels along the ruler
  int Length = 0;    // pixels across the ruler from the tick-mark edge
  int Number = 0;    // the number written at the tick; 0 for none
  friend bool operator==(const TRulerTick&, const TRulerTick&) = default;
};

// The other unit.
TUnits FlipUnits(TUnits units);

// Pixels between ticks: per millimetre (horizontal) or 2 millimetres (vertical) in centimetres,
// per twelfth (horizontal) or sixth (vertical) of an inch in inches. rulerLengthMM is the paper
// length the ruler's rulerPixels span; at 0 or less the screen's pixelsPerInch decides instead
// (truncated to whole pixels). Never below 1.
double RulerTickSpacing(TRulerOrientation orientation, TUnits units, int rulerPixels, int rulerLengthMM,
                        int pixelsPerInch);

// The ticks from position 0 while the position is less than rulerPixels (at most 32767, the
// rulers' 16-bit length), each position i x spacing to the nearest pixel.
std::vector<TRulerTick> RulerTicks(TRulerOrientation orientation, TUnits units, int rulerPixels, int rulerLengthMM,
                                   int pixelsPerInch);

// The band from Marker1 to Marker2 along the ruler: none when Marker2 is below Marker1 or not
// above 0; a negative Marker1 starts it at 0.
std::optional<std::pair<int, int>> RulerBand(int marker1, int marker2);
