// Sizing the page designer's selection (SizeObjectsDialog) without the dialog: the largest and
// smallest sizes of the attached objects, which choices the dialog offers, its starting values,
// and each object's new bounds for the choices made. The object views' own bounds rules
// (TLayoutObjectView::SetBounds) apply when the designer sets the answered rectangles.
#pragma once

#include <optional>
#include <vector>

#include "core/StretchHandleGeometry.h"

// The dialog's spin edits run from 3 to 9999 pixels.
inline constexpr int kSizeValueMin = 3;
inline constexpr int kSizeValueMax = 9999;

enum class TSizeChoice { NoChange, Smallest, Largest, Value };

struct TSizeObjectsStart {
  int LargestWidth = 0, SmallestWidth = kSizeValueMax;
  int LargestHeight = 0, SmallestHeight = kSizeValueMax;
  // Shrink and grow are offered only for more than one object.
  bool ShrinkGrowEnabled = false;
  // The spin edits start at the largest sizes (held in their range).
  int WidthValue = kSizeValueMin, HeightValue = kSizeValueMin;
};

struct TSizeObjectsChoices {
  TSizeChoice Width = TSizeChoice::NoChange;
  int WidthValue = kSizeValueMin;
  TSizeChoice Height = TSizeChoice::NoChange;
  int HeightValue = kSizeValueMin;
};

// None for an empty selection (the dialog does not open).
std::optional<TSizeObjectsStart> SizeObjectsStart(const std::vector<TPixelRect>& objects);
// Every object keeps its left and top and takes the chosen width and height. A shrink or grow
// choice that is not offered changes nothing; a value is held in 3..9999.
std::vector<TPixelRect> SizeObjects(const std::vector<TPixelRect>& objects, const TSizeObjectsStart& start,
                                    const TSizeObjectsChoices& choices);
