/*
 * Checks how a page body is filled with repeats of its objects: one function yields the row
 * offsets, the other shifts a single object by such an offset. The lowest bottom edge among the
 * objects is the row pitch, and some paper types and page controls give no rows.
 */
#include <gtest/gtest.h>

#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/RepeatMarks.h"

namespace {

TEST(RepeatMarks, RowsTable) {
  struct TCase {
    const char* name;
    std::vector<TPixelRect> objects;
    int bodyHeight, paperType, pageControl;
    std::vector<int> rows;
  };
  const std::vector<TPixelRect> one = {{5, 0, 30, 40}};
  // A row counts only if it ends above the body's bottom: with pitch 40 and body 200, offset 160
  // would end at exactly 200, so 120 is last.
  const TCase cases[] = {
      {"every 40 while the row fits", one, 200, ptListing, pcAutomatic, {40, 80, 120}},
      {"the lowest bottom spaces the rows",
       {{0, 10, 5, 10}, {0, 30, 5, 20}},
       200,
       ptListing,
       pcIndexCharChange,
       {50, 100}},
      {"label sheets show none", one, 200, ptLabelSheet, pcAutomatic, {}},
      {"envelopes show none", one, 200, ptEnvelope, pcAutomatic, {}},
      {"one entry per page shows none", one, 200, ptListing, pcEntryChange, {}},
      {"an empty body shows none", {}, 200, ptListing, pcAutomatic, {}},
      {"objects above the body show none", {{0, -30, 5, 20}}, 200, ptListing, pcAutomatic, {}},
      {"a body too short for a row", one, 80, ptListing, pcAutomatic, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RepeatMarkRows(c.objects, c.bodyHeight, c.paperType, c.pageControl), c.rows) << c.name;
}

TEST(RepeatMarks, MarksFollowTheObjects) {
  EXPECT_EQ(RepeatMarkOf({5, 12, 30, 20}, 80), (TPixelRect{5, 92, 30, 20}));
  // A negative top counts as 0 before the offset is added, giving 80 and not 76.
  EXPECT_EQ(RepeatMarkOf({5, -4, 30, 20}, 80), (TPixelRect{5, 80, 30, 20}));
}

TEST(RepeatMarks, HugeValuesStayBounded) {
  // Offset plus pitch would be 4,000,000,000 here, beyond a 32-bit int, and must not wrap into a
  // valid row.
  EXPECT_EQ(RepeatMarkRows({{0, 0, 1, 2'000'000'000}}, 2'147'483'647, ptListing, pcAutomatic).size(), 0u);
  EXPECT_EQ(RepeatMarkRows({{0, 0, 1, 1'000'000'000}}, 2'147'483'647, ptListing, pcAutomatic),
            (std::vector<int>{1'000'000'000}));
}

}  // namespace
