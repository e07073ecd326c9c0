/*
 * Works out the dialog's starting sizes from the selected rectangles, then applies the chosen
 * sizes. The second step relies on the extremes and the shrink-grow flag found by the first, so
 * pass it the start computed from the same objects.
 */
#include "core/SizeObjects.h"

#include <algorithm>

namespace {

// Only a typed value is clamped: 1 becomes 3 and 12000 becomes 9999. The smallest and largest
// sizes pass through as measured.
int Sized(int size, TSizeChoice choice, int value, int smallest, int largest, bool shrinkGrow) {
  switch (choice) {
    case TSizeChoice::NoChange: return size;
    case TSizeChoice::Smallest: return shrinkGrow ? smallest : size;
    case TSizeChoice::Largest: return shrinkGrow ? largest : size;
    case TSizeChoice::Value: return std::clamp(value, kSizeValueMin, kSizeValueMax);
  }
  return size;
}

}  // namespace

std::optional<TSizeObjectsStart> SizeObjectsStart(const std::vector<TPixelRect>& objects) {
  if (objects.empty()) return std::nullopt;
  TSizeObjectsStart s;
  for (const auto& o : objects) {
    s.LargestWidth = std::max(s.LargestWidth, o.Width);
    // The minimum starts at 9999, so the smallest size never exceeds that even when the objects
    // are larger.
    s.SmallestWidth = std::min(s.SmallestWidth, o.Width);
    s.LargestHeight = std::max(s.LargestHeight, o.Height);
    s.SmallestHeight = std::min(s.SmallestHeight, o.Height);
  }
  s.ShrinkGrowEnabled = objects.size() > 1;
  s.WidthValue = std::clamp(s.LargestWidth, kSizeValueMin, kSizeValueMax);
  s.HeightValue = std::clamp(s.LargestHeight, kSizeValueMin, kSizeValueMax);
  return s;
}

std::vector<TPixelRect> SizeObjects(const std::vector<TPixelRect>& objects, const TSizeObjectsStart& start,
                                    const TSizeObjectsChoices& choices) {
  std::vector<TPixelRect> sized;
  sized.reserve(objects.size());
  for (const auto& o : objects)
    sized.push_back({o.Left, o.Top,
                     Sized(o.Width, choices.Width, choices.WidthValue, start.SmallestWidth, start.LargestWidth,
                           start.ShrinkGrowEnabled),
                     Sized(o.Height, choices.Height, choices.HeightValue, start.SmallestHeight, start.LargestHeight,
                           start.ShrinkGrowEnabled)});
  return sized;
}
