/*
 * Takes the lowest object edge as row pitch, steps it down the body, and shifts object rectangles
 * to a row.
 */
#include "core/RepeatMarks.h"

#include <algorithm>

#include "core/LayoutList.h"
#include "core/PaperList.h"

std::vector<int> RepeatMarkRows(const std::vector<TPixelRect>& bodyObjects, int bodyHeight, int paperType,
                                int pageControl) {
  std::vector<int> rows;
  if (paperType != ptListing || pageControl == pcEntryChange || bodyObjects.empty()) return rows;
  // Widened so that edges and rows near INT_MAX never wrap.
  long long b = 0;
  for (const auto& o : bodyObjects) b = std::max(b, static_cast<long long>(o.Top) + o.Height);
  // A pitch of zero would keep the loop below from advancing.
  if (b <= 0) return rows;
  // With b 40 and height 130 the rows are 40 and 80; 120 would end at 160.
  for (long long d = b; d + b < bodyHeight; d += b) rows.push_back(static_cast<int>(d));
  return rows;
}

TPixelRect RepeatMarkOf(const TPixelRect& object, int rowTop) {
  return {object.Left, object.Top < 0 ? rowTop : rowTop + object.Top, object.Width, object.Height};
}
