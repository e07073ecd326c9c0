/*
 * Drives the selection handle through attaching, pointing, dragging, keys and alignment, without a
 * window. Attach collects object rectangles in parent coordinates and the handle encloses them,
 * while pointer positions are given relative to the handle's corner. A move with the button up
 * settles the drag mode, a press or a move with the button down starts the drag, and Release
 * applies it to the handle and to the objects. A lock makes the changing calls do nothing until
 * Detach clears it.
 */
#include <gtest/gtest.h>

#include "core/StretchHandleGeometry.h"

namespace {

// One object at (20, 30), 40 x 10: the handle lies at (18, 28), 45 x 15.
TStretchHandleGeometry OneObject() {
  TStretchHandleGeometry g;
  g.Attach({20, 30, 40, 10});
  return g;
}

TEST(StretchHandleGeometry, AttachPlacesAndGrowsTheHandle) {
  // The handle starts 2 pixels left of and above the objects and ends 3 beyond their right and
  // bottom. With the second object the union spans x 5 to 60 and y 30 to 60, so the handle spans 3
  // to 63 and 28 to 63.
  TStretchHandleGeometry g = OneObject();
  EXPECT_EQ(g.Bounds(), (TPixelRect{18, 28, 45, 15}));
  g.Attach({5, 50, 10, 10});
  EXPECT_EQ(g.Bounds(), (TPixelRect{3, 28, 60, 35}));
  EXPECT_EQ(g.Children()[0], (TPixelRect{20, 30, 40, 10}));
  g.SetLocked(true);
  g.Detach();
  EXPECT_EQ(g.Count(), 0);
  EXPECT_FALSE(g.Locked());
  // With no objects left the handle falls back to 24 x 24 at the origin.
  EXPECT_EQ(g.Bounds(), (TPixelRect{0, 0, 24, 24}));
}

// A corner reaches 4 pixels in both directions, an edge middle only 2 along its edge. The middles
// use whole division, 45 / 2 = 22 and 15 / 2 = 7, so x = 24 still hits the top and x = 25 does
// not.
TEST(StretchHandleGeometry, HotSpotsInOrderLastMatchWins) {
  struct TCase {
    const char* name;
    TPixelRect object;
    TPixelPoint p;
    TDragMode expected;
  };
  // Handle sizes: 45 x 15 for the first object, 7 x 7 for the tiny one.
  const TCase cases[] = {
      {"top-left corner", {20, 30, 40, 10}, {4, 4}, dmTopLeft},
      {"5 from a corner is no corner", {20, 30, 40, 10}, {5, 0}, dmMove},
      {"bottom-right corner", {20, 30, 40, 10}, {44, 14}, dmBottomRight},
      {"top-right corner", {20, 30, 40, 10}, {41, 1}, dmTopRight},
      {"bottom-left corner", {20, 30, 40, 10}, {0, 12}, dmBottomLeft},
      {"top middle", {20, 30, 40, 10}, {24, 2}, dmTop},
      {"3 from the middle is no edge", {20, 30, 40, 10}, {25, 2}, dmMove},
      {"bottom middle", {20, 30, 40, 10}, {21, 15}, dmBottom},
      {"left middle", {20, 30, 40, 10}, {3, 7}, dmLeft},
      {"right middle", {20, 30, 40, 10}, {45, 8}, dmRight},
      {"inside moves", {20, 30, 40, 10}, {20, 7}, dmMove},
      // Every spot of a 7 x 7 handle covers (3, 3); the right edge middle is tested last.
      {"a tiny handle ends at the right edge", {0, 0, 2, 2}, {3, 3}, dmRight},
      {"a tiny handle's bottom beats its corners", {0, 0, 2, 2}, {3, 6}, dmBottom},
  };
  for (const auto& c : cases) {
    TStretchHandleGeometry g;
    g.Attach(c.object);
    EXPECT_EQ(g.HotSpotAt(c.p), c.expected) << c.name;
  }
}

TEST(StretchHandleGeometry, TwoObjectsOnlyMove) {
  TStretchHandleGeometry g = OneObject();
  g.Attach({100, 30, 10, 10});
  // The same point is the top-left corner for a single object; with two there is no resizing, so
  // it only moves.
  EXPECT_EQ(g.HotSpotAt({0, 0}), dmMove);
  g.Move({0, 0}, false, 500, 500);
  ASSERT_TRUE(g.Press({5, 5}, true));
  // The pointer goes from (5, 5) to (15, 8), so both objects shift by (10, 3) and keep their
  // sizes.
  const auto bounds = g.Release({15, 8}, true, 500, 500);
  ASSERT_TRUE(bounds);
  EXPECT_EQ(g.Children()[0], (TPixelRect{30, 33, 40, 10}));
  EXPECT_EQ(g.Children()[1], (TPixelRect{110, 33, 10, 10}));
}

// The mode of a drag is the hot spot the pointer rested on before the button went down.
TPixelPoint SpotFor(TDragMode mode) {
  switch (mode) {
    case dmTopLeft: return {0, 0};
    case dmTopRight: return {45, 0};
    case dmBottomLeft: return {0, 15};
    case dmBottomRight: return {45, 15};
    case dmTop: return {22, 0};
    case dmLeft: return {0, 7};
    case dmBottom: return {22, 15};
    case dmRight: return {45, 7};
    case dmMove: break;
  }
  return {10, 7};
}

// On a grid it is the object that snaps, not the handle. Moving by 3 puts the object's left at 23,
// which snaps to 16, and the handle lies 2 before it at 14. When resizing, the width 40 + 5 = 45
// snaps to 40 and the handle adds 5 again.
TEST(StretchHandleGeometry, NewBoundsTable) {
  struct TCase {
    const char* name;
    TDragMode mode;
    int grid;
    int dx, dy;
    TPixelRect expected;
  };
  // Handle (18, 28, 45, 15) around the object (20, 30, 40, 10).
  const TCase cases[] = {
      {"move", dmMove, 1, 3, -4, {21, 24, 45, 15}},
      {"move on the grid puts the object's corner on it", dmMove, 8, 3, -4, {14, 22, 45, 15}},
      {"top-left", dmTopLeft, 1, -3, 2, {15, 30, 48, 13}},
      {"top-right", dmTopRight, 1, 10, -5, {18, 23, 55, 20}},
      {"bottom-left", dmBottomLeft, 1, 2, 4, {20, 28, 43, 19}},
      {"bottom-right", dmBottomRight, 1, 5, 2, {18, 28, 50, 17}},
      {"bottom-right on the grid snaps the object's size", dmBottomRight, 8, 5, 2, {18, 28, 45, 13}},
      {"top edge keeps the width", dmTop, 1, 20, -3, {18, 25, 45, 18}},
      {"left edge keeps the height", dmLeft, 1, -6, 30, {12, 28, 51, 15}},
      {"bottom edge", dmBottom, 1, -10, 5, {18, 28, 45, 20}},
      {"right edge", dmRight, 1, -5, -10, {18, 28, 40, 15}},
      {"too narrow becomes 5", dmRight, 1, -45, 0, {18, 28, 5, 15}},
      {"too short becomes 5", dmBottom, 1, 0, -20, {18, 28, 45, 5}},
      // The object's left 20 - 27 = -7 truncates toward zero to 0 on a grid of 8, not to -8.
      {"snapping truncates toward zero", dmMove, 8, -27, 0, {-2, 22, 45, 15}},
  };
  for (const auto& c : cases) {
    TStretchHandleGeometry g = OneObject();
    g.SetGridX(c.grid);
    g.SetGridY(c.grid);
    const TPixelPoint start = SpotFor(c.mode);
    // The button must be up here, because the hot spot under the pointer is fixed before the drag
    // begins. The parent of 1000 x 1000 is large enough that no row is held at its edge.
    g.Move(start, false, 1000, 1000);
    ASSERT_EQ(g.DragMode(), c.mode) << c.name;
    // No Press is needed: a move with the button down starts the drag, and from the start point it
    // has no offset yet.
    g.Move(start, true, 1000, 1000);
    ASSERT_TRUE(g.Dragging()) << c.name;
    // The outline is only a preview; the handle and the objects change on Release.
    const auto outline = g.Move({start.X + c.dx, start.Y + c.dy}, true, 1000, 1000).Outline;
    ASSERT_TRUE(outline) << c.name;
    EXPECT_EQ(*outline, TStretchHandleGeometry::OutlineOf(c.expected)) << c.name;
    const auto bounds = g.Release({start.X + c.dx, start.Y + c.dy}, true, 1000, 1000);
    ASSERT_TRUE(bounds) << c.name;
    EXPECT_EQ(*bounds, c.expected) << c.name;
    EXPECT_EQ(g.Bounds(), c.expected) << c.name;
    EXPECT_FALSE(g.Dragging()) << c.name;
  }
}

TEST(StretchHandleGeometry, DragFollowsTheObjectsAndStaysInTheParent) {
  TStretchHandleGeometry g = OneObject();
  ASSERT_TRUE(g.Press({10, 7}, true));
  // The pointer leaves the 100 x 100 parent on the right and bottom: held at its edge.
  ASSERT_TRUE(g.Release({500, 500}, true, 100, 100));
  EXPECT_EQ(g.Bounds(), (TPixelRect{90, 93, 45, 15}));
  EXPECT_EQ(g.Children()[0], (TPixelRect{92, 95, 40, 10}));
  // A drag that ends where it started changes nothing.
  ASSERT_TRUE(g.Press({10, 7}, true));
  EXPECT_FALSE(g.Release({10, 7}, true, 100, 100));
  EXPECT_EQ(g.Bounds(), (TPixelRect{90, 93, 45, 15}));
}

// The handle extends further than the area that reacts: a press beyond the margin is refused and
// starts no drag.
TEST(StretchHandleGeometry, HitMarginIsTwoPixels) {
  const TStretchHandleGeometry g = OneObject();
  // Handle coordinates are parent coordinates less (18, 28); the object spans x 20..59.
  EXPECT_TRUE(g.HitsSelection({0, 5}));    // 2 left of it
  EXPECT_FALSE(g.HitsSelection({-1, 5}));  // 3 left of it
  EXPECT_TRUE(g.HitsSelection({43, 5}));   // 2 right of it
  EXPECT_FALSE(g.HitsSelection({44, 5}));  // 3 right of it
  EXPECT_TRUE(g.HitsSelection({10, 13}));  // 2 below it
  EXPECT_FALSE(g.HitsSelection({10, 14}));
  TStretchHandleGeometry press = OneObject();
  EXPECT_FALSE(press.Press({-1, 5}, true));
  EXPECT_FALSE(press.Dragging());
}

TEST(StretchHandleGeometry, SetBoundsChangesEveryObjectByTheSameAmount) {
  TStretchHandleGeometry g = OneObject();
  g.Attach({100, 30, 10, 10});
  const TPixelRect b = g.Bounds();
  // The differences to the old bounds, -5, +1, +7 and -2, are added to each object as they are.
  // Nothing is scaled, so the 10 wide object grows by 7 just as the 40 wide one does.
  ASSERT_TRUE(g.SetBounds({b.Left - 5, b.Top + 1, b.Width + 7, b.Height - 2}));
  EXPECT_EQ(g.Children()[0], (TPixelRect{15, 31, 47, 8}));
  EXPECT_EQ(g.Children()[1], (TPixelRect{95, 31, 17, 8}));
}

TEST(StretchHandleGeometry, ArrowKeysMoveOnePixel) {
  struct TCase {
    TArrowKey key;
    TPixelRect object;
  };
  const TCase cases[] = {{TArrowKey::Up, {20, 29, 40, 10}},
                         {TArrowKey::Down, {20, 31, 40, 10}},
                         {TArrowKey::Left, {19, 30, 40, 10}},
                         {TArrowKey::Right, {21, 30, 40, 10}}};
  for (const auto& c : cases) {
    TStretchHandleGeometry g = OneObject();
    ASSERT_TRUE(g.ArrowKey(c.key));
    EXPECT_EQ(g.Children()[0], c.object);
  }
}

// The first attached object is the reference and stays put. For bottoms its lower edge is 30, so
// the others get tops 30 - 10 = 20 and 30 - 5 = 25. For right edges the third would start at 30 -
// 45 = -15 and is put at 0 instead.
TEST(StretchHandleGeometry, AlignTable) {
  struct TCase {
    const char* name;
    int mode;
    TPixelRect second, third;
  };
  // First (10, 10, 20, 20), second (50, 5, 30, 10), third (0, 40, 45, 5).
  const TCase cases[] = {
      {"tops", amTops, {50, 10, 30, 10}, {0, 10, 45, 5}},
      {"bottoms", amBottoms, {50, 20, 30, 10}, {0, 25, 45, 5}},
      {"left edges", amLeftEdges, {10, 5, 30, 10}, {10, 40, 45, 5}},
      {"right edges, a negative left put at 0", amRightEdges, {0, 5, 30, 10}, {0, 40, 45, 5}},
  };
  for (const auto& c : cases) {
    TStretchHandleGeometry g;
    g.Attach({10, 10, 20, 20});
    g.Attach({50, 5, 30, 10});
    g.Attach({0, 40, 45, 5});
    const TPixelRect before = g.Bounds();
    ASSERT_TRUE(g.Align(c.mode)) << c.name;
    EXPECT_EQ(g.Children()[0], (TPixelRect{10, 10, 20, 20})) << c.name;
    EXPECT_EQ(g.Children()[1], c.second) << c.name;
    EXPECT_EQ(g.Children()[2], c.third) << c.name;
    // Aligning moves objects inside the selection but leaves the handle's rectangle as it was.
    EXPECT_EQ(g.Bounds(), before) << c.name;
  }
  TStretchHandleGeometry none;
  EXPECT_FALSE(none.Align(amTops));
}

TEST(StretchHandleGeometry, LockedIgnoresDragsKeysAndAlignment) {
  TStretchHandleGeometry g = OneObject();
  g.Attach({100, 30, 10, 10});
  g.SetLocked(true);
  const TPixelRect before = g.Bounds();
  // The result tells whether the selection was hit, not whether a drag began, so callers have to
  // ask Dragging() for that.
  EXPECT_TRUE(g.Press({10, 7}, true));  // on the selection, but no drag
  EXPECT_FALSE(g.Dragging());
  EXPECT_EQ(g.Move({30, 30}, true, 500, 500).Cursor, THandleCursor::NoDrop);
  EXPECT_FALSE(g.Dragging());
  EXPECT_FALSE(g.Release({30, 30}, true, 500, 500));
  EXPECT_FALSE(g.ArrowKey(TArrowKey::Right));
  EXPECT_FALSE(g.Align(amTops));
  EXPECT_FALSE(g.SetBounds({0, 0, 10, 10}));
  EXPECT_EQ(g.Bounds(), before);
  EXPECT_EQ(g.Children()[0], (TPixelRect{20, 30, 40, 10}));
  g.Detach();
  EXPECT_FALSE(g.Locked());
}

TEST(StretchHandleGeometry, CursorsAndCapture) {
  TStretchHandleGeometry g = OneObject();
  EXPECT_EQ(g.Move({0, 0}, false, 500, 500).Cursor, THandleCursor::SizeNWSE);
  // With the button up, a move also asks for the mouse capture to be released.
  EXPECT_TRUE(g.Move({0, 0}, false, 500, 500).ReleaseCapture);
  EXPECT_EQ(g.Move({45, 0}, false, 500, 500).Cursor, THandleCursor::SizeNESW);
  EXPECT_EQ(g.Move({22, 15}, false, 500, 500).Cursor, THandleCursor::SizeVertical);
  EXPECT_EQ(g.Move({45, 7}, false, 500, 500).Cursor, THandleCursor::SizeHorizontal);
  EXPECT_EQ(g.Move({10, 7}, false, 500, 500).Cursor, THandleCursor::Default);
  ASSERT_TRUE(g.Press({10, 7}, true));
  EXPECT_EQ(g.Move({12, 7}, true, 500, 500).Cursor, THandleCursor::Drag);
}

TEST(StretchHandleGeometry, SnapToGridSetsAndReadsTheSteps) {
  TStretchHandleGeometry g;
  EXPECT_FALSE(g.SnapToGrid());
  g.SetSnapToGrid(true);
  EXPECT_EQ(g.GridX(), 8);
  EXPECT_EQ(g.GridY(), 8);
  g.SetSnapToGrid(false);
  EXPECT_EQ(g.GridX(), 1);
  g.SetGridY(3);
  // One step other than 1 is enough: the horizontal step is still 1 here.
  EXPECT_TRUE(g.SnapToGrid());
  g.SetGridX(0);  // never a division by zero
  EXPECT_EQ(g.GridX(), 1);
}

// Each square is 5 x 5 and lies inside the grown rectangle, so the right ones start at 44 - 5 = 39
// and the lower ones at 14 - 5 = 9. A middle square starts 2 before the middle, at 20 or 5.
TEST(StretchHandleGeometry, SquaresMarkCornersAndForOneObjectTheEdgeMiddles) {
  TStretchHandleGeometry g = OneObject();
  // The object grown by 2 is (0, 0)-(44, 14) in the handle; its middles are 22 and 7.
  const std::vector<TPixelRect> one = {{0, 0, 5, 5},  {39, 0, 5, 5}, {0, 9, 5, 5}, {39, 9, 5, 5},
                                       {20, 0, 5, 5}, {20, 9, 5, 5}, {0, 5, 5, 5}, {39, 5, 5, 5}};
  EXPECT_EQ(g.Squares(), one);
  EXPECT_TRUE(g.PaintsPrimaryColour());
  g.Attach({100, 30, 10, 10});
  const auto two = g.Squares();
  ASSERT_EQ(two.size(), 8u);
  // The squares come object by object, four corners each, so index 4 is the second object's
  // top-left: 100 - 18 - 2 = 80.
  EXPECT_EQ(two[4], (TPixelRect{80, 0, 5, 5}));
  EXPECT_EQ(two[7], (TPixelRect{89, 9, 5, 5}));
  EXPECT_FALSE(g.PaintsPrimaryColour());
}

}  // namespace
