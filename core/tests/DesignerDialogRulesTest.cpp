/*
 * Checks the rules behind two designer dialogs without opening a window. Grid options are held in
 * the range of the spin edits before they are shown or applied to a stretch handle. For sizing,
 * SizeObjectsStart derives the start values from the selected rectangles, and SizeObjects needs
 * that result together with the choices to compute the new rectangles.
 */
#include <gtest/gtest.h>

#include "core/GridOptions.h"
#include "core/SizeObjects.h"
#include "core/StretchHandleGeometry.h"

namespace {

TEST(GridOptions, DialogValuesAreHeldInTheSpinRange) {
  struct TCase {
    const char* name;
    TGridOptions stored, shown;
  };
  const TCase cases[] = {
      {"in range", {true, 8, 16}, {true, 8, 16}},
      {"bounds", {false, 2, 32}, {false, 2, 32}},
      {"a zero step from a file", {true, 0, -4}, {true, 2, 2}},
      {"a huge step from a file", {true, 1000, 33}, {true, 32, 32}},
  };
  // Steps are held from 2 to 32, so -4 shows as 2 and 33 as 32, while the on/off flag passes
  // unchanged.
  for (const auto& c : cases) EXPECT_EQ(GridDialogValues(c.stored), c.shown) << c.name;
  EXPECT_TRUE(GridStepControlsEnabled({true, 8, 8}));
  EXPECT_FALSE(GridStepControlsEnabled({false, 8, 8}));
}

TEST(GridOptions, ApplyingSetsTheHandleSteps) {
  TStretchHandleGeometry handle;
  ApplyGridOptions({true, 4, 12}, handle);
  EXPECT_EQ(handle.GridX(), 4);
  EXPECT_EQ(handle.GridY(), 12);
  // Turning the grid off gives steps of one pixel, and the stored 4 and 12 are ignored.
  ApplyGridOptions({false, 4, 12}, handle);
  EXPECT_EQ(handle.GridX(), 1);
  EXPECT_EQ(handle.GridY(), 1);
  EXPECT_FALSE(handle.SnapToGrid());
  // Applying holds the range as well, so values that never went through the dialog cannot give a
  // step of 0.
  ApplyGridOptions({true, 0, 99}, handle);
  EXPECT_EQ(handle.GridX(), 2);
  EXPECT_EQ(handle.GridY(), 32);
}

TEST(SizeObjects, NoObjectsNoDialog) { EXPECT_FALSE(SizeObjectsStart({})); }

TEST(SizeObjects, StartValues) {
  // With one object the largest and smallest are the same, so shrinking and growing are not
  // offered.
  const auto one = SizeObjectsStart({{5, 5, 50, 20}});
  ASSERT_TRUE(one);
  EXPECT_FALSE(one->ShrinkGrowEnabled);
  EXPECT_EQ(one->WidthValue, 50);
  EXPECT_EQ(one->HeightValue, 20);
  const auto two = SizeObjectsStart({{5, 5, 50, 20}, {0, 0, 80, 2}});
  ASSERT_TRUE(two);
  EXPECT_TRUE(two->ShrinkGrowEnabled);
  EXPECT_EQ(two->LargestWidth, 80);
  EXPECT_EQ(two->SmallestWidth, 50);
  // The smallest height stays 2, although the spin edits start at 3.
  EXPECT_EQ(two->SmallestHeight, 2);
  EXPECT_EQ(two->HeightValue, 20);
  // The smallest starts from 9999 and the spin edits hold their range.
  const auto wide = SizeObjectsStart({{0, 0, 12000, 1}});
  EXPECT_EQ(wide->SmallestWidth, 9999);
  EXPECT_EQ(wide->WidthValue, 9999);
  EXPECT_EQ(wide->HeightValue, 3);
}

TEST(SizeObjects, ChoicesTable) {
  // Only widths and heights change; the left and top of each object are kept.
  const std::vector<TPixelRect> two = {{5, 6, 50, 20}, {30, 40, 80, 10}};
  struct TCase {
    const char* name;
    std::vector<TPixelRect> objects;
    TSizeObjectsChoices choices;
    std::vector<TPixelRect> expected;
  };
  const TCase cases[] = {
      {"no change", two, {}, two},
      {"grow to largest", two, {TSizeChoice::Largest, 0, TSizeChoice::Largest, 0}, {{5, 6, 80, 20}, {30, 40, 80, 20}}},
      {"shrink to smallest",
       two,
       {TSizeChoice::Smallest, 0, TSizeChoice::Smallest, 0},
       {{5, 6, 50, 10}, {30, 40, 50, 10}}},
      {"values", two, {TSizeChoice::Value, 33, TSizeChoice::NoChange, 0}, {{5, 6, 33, 20}, {30, 40, 33, 10}}},
      {"values held in range",
       two,
       {TSizeChoice::Value, 1, TSizeChoice::Value, 20000},
       {{5, 6, 3, 9999}, {30, 40, 3, 9999}}},
      {"one object cannot shrink or grow",
       {{5, 6, 12000, 20}},
       {TSizeChoice::Smallest, 0, TSizeChoice::Largest, 0},
       {{5, 6, 12000, 20}}},
  };
  for (const auto& c : cases) {
    const auto start = SizeObjectsStart(c.objects);
    // Stops before an empty result is dereferenced below.
    ASSERT_TRUE(start) << c.name;
    // With one object, Smallest would give 9999 for the width of 12000. The start values have
    // shrink and grow disabled, so the object keeps its size.
    EXPECT_EQ(SizeObjects(c.objects, *start, c.choices), c.expected) << c.name;
  }
}

}  // namespace
