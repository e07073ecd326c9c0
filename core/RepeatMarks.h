// The repeated-label marks of the page designer's body on sheet paper: where the following
// records of a list page will print, as silver hatched rectangles that the body panel paints
// (TRepeatBox) and that are never saved. A mark row lies every b pixels down the body, b being
// the lowest bottom edge of the body's objects; every object has a mark in every row.
#pragma once

#include <vector>

#include "core/StretchHandleGeometry.h"

// The tops of the mark rows (b, 2b, 3b, ... while a row fits, its top + b less than the body's
// height). None unless the paper is a listing sheet, for one entry per page, without objects,
// or when no object reaches below the body's top.
std::vector<int> RepeatMarkRows(const std::vector<TPixelRect>& bodyObjects, int bodyHeight, int paperType,
                                int pageControl);
// An object's mark in the row at rowTop: its left, width and height, rowTop + its top (rowTop
// when its top is negative).
TPixelRect RepeatMarkOf(const TPixelRect& object, int rowTop);
