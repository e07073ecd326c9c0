// The geometry of the page designer's move and size handle (TStretchHandle) without a widget:
// the handle's bounds and the rectangles of the objects attached to it (parent coordinates,
// pixels), the drag state, the hot spots, the new bounds of a drag with grid snapping, the hit
// margin around the attached objects, the arrow-key moves, alignment and the Locked rule. The
// handle widget feeds it the mouse and keys and applies the rectangles it answers to the object
// views, whose own bounds rules (TLayoutObjectView::SetBounds) still apply afterwards.
#pragma once

#include <optional>
#include <vector>

struct TPixelRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  friend bool operator==(const TPixelRect&, const TPixelRect&) = default;
};

struct TPixelPoint {
  int X = 0, Y = 0;
  friend bool operator==(const TPixelPoint&, const TPixelPoint&) = default;
};

// Drag modes (the values are the handle's stored byte).
enum TDragMode : int {
  dmMove = 0,
  dmTopLeft = 1,
  dmTopRight = 2,
  dmBottomLeft = 3,
  dmBottomRight = 4,
  dmTop = 5,
  dmLeft = 6,
  dmBottom = 7,
  dmRight = 8,
};

// The cursor the handle shows over a point.
enum class THandleCursor { Default, SizeNWSE, SizeNESW, SizeVertical, SizeHorizontal, NoDrop, Drag };

// Align modes.
enum : int { amTops = 1, amBottoms = 2, amLeftEdges = 3, amRightEdges = 4 };

// Arrow keys.
enum class TArrowKey { Up, Down, Left, Right };

class TStretchHandleGeometry {
 public:
  // How far outside an attached object a press still counts as on the selection.
  static constexpr int kHitMargin = 2;
  // Width and height of a detached handle.
  static constexpr int kDetachedSize = 24;
  // The smallest width and height a drag gives.
  static constexpr int kMinimumDragSize = 5;

  // Adds an object's rectangle: the first places the handle 2 pixels around it, each further one
  // grows the handle to hold it (the attached objects do not move). The drag mode becomes move.
  void Attach(const TPixelRect& child);
  // Empties the selection, unlocks, 24 x 24 at (0, 0), no drag.
  void Detach();
  int Count() const { return static_cast<int>(children_.size()); }
  const std::vector<TPixelRect>& Children() const { return children_; }
  // The rectangle an object view really took after its own bounds rules.
  void SetChild(int index, const TPixelRect& rect);
  const TPixelRect& Bounds() const { return bounds_; }

  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }
  int GridX() const { return gridX_; }
  int GridY() const { return gridY_; }
  // Grid steps are bytes; a step below 1 counts as 1 so that snapping never divides by zero.
  void SetGridX(int step);
  void SetGridY(int step);
  // True when either step is above 1; true sets both steps to 8, false both to 1.
  bool SnapToGrid() const { return gridX_ > 1 || gridY_ > 1; }
  void SetSnapToGrid(bool on);

  // Moves and resizes: every attached rectangle changes by the differences of left, top, width
  // and height. A locked handle changes nothing (false).
  bool SetBounds(const TPixelRect& bounds);

  // Whether a point of the handle (handle coordinates) lies on an attached object grown by the
  // hit margin.
  bool HitsSelection(TPixelPoint p) const;
  // The hot spot under a point of the handle: with exactly one object attached the corners and
  // edge middles, tested in the order top-left, bottom-right, top-right, bottom-left, top,
  // bottom, left, right, the last match winning; move otherwise.
  TDragMode HotSpotAt(TPixelPoint p) const;
  // A point of the handle held within the parent's client area.
  TPixelPoint HoldInParent(TPixelPoint p, int parentWidth, int parentHeight) const;
  // The handle's bounds for a drag of the current mode from the drag start to p, snapped to the
  // grid (division truncating toward zero), width and height at least 5.
  TPixelRect NewBounds(TPixelPoint p) const;
  // The dragging outline on the parent for bounds: from 2 inside the top-left to 3 inside the
  // bottom-right.
  static TPixelRect OutlineOf(const TPixelRect& bounds);

  // ---- The mouse and keys, as the widget sees them (points in handle coordinates).
  // A press: true when it lies on the selection (a left press of an unlocked handle then starts
  // dragging there); false when the press belongs to the control below.
  bool Press(TPixelPoint p, bool leftButton);
  struct TMoveResult {
    THandleCursor Cursor = THandleCursor::Default;
    bool ReleaseCapture = false;
    std::optional<TPixelRect> Outline;  // the outline to draw while dragging
  };
  TMoveResult Move(TPixelPoint p, bool leftHeld, int parentWidth, int parentHeight);
  // A release: the new bounds when a left drag ended away from its start (already applied
  // through SetBounds); dragging stops in any case of a left release while dragging.
  std::optional<TPixelRect> Release(TPixelPoint p, bool leftButton, int parentWidth, int parentHeight);
  bool Dragging() const { return dragging_; }
  TDragMode DragMode() const { return dragMode_; }
  TPixelPoint DragStart() const { return dragStart_; }
  // One pixel in the key's direction through SetBounds; false when locked.
  bool ArrowKey(TArrowKey key);

  // Aligns the following objects on the first one's top, bottom, left or right edge; any object
  // left with a negative left or top is put at 0. Nothing (false) without objects, when locked
  // or for an unknown mode. The handle's own bounds stay.
  bool Align(int mode);

  static THandleCursor CursorOf(TDragMode mode);

  // The 5 x 5 squares the handle paints (handle coordinates): the four corners inside every
  // attached object grown by 2, and with exactly one object the middles of its edges too.
  std::vector<TPixelRect> Squares() const;
  // The squares take Color for one object and SecondaryColor for several.
  bool PaintsPrimaryColour() const { return children_.size() == 1; }

 private:
  std::vector<TPixelRect> children_;
  TPixelRect bounds_{0, 0, kDetachedSize, kDetachedSize};
  TPixelPoint dragStart_;
  TDragMode dragMode_ = dmMove;
  bool dragging_ = false;
  bool locked_ = false;
  int gridX_ = 1;
  int gridY_ = 1;
};
