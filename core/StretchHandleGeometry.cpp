/*
 * Turns mouse points and arrow keys into new rectangles for the handle and its attached objects.
 * Rectangles are in parent coordinates while points arrive relative to the handle, so bounds_.Left
 * and bounds_.Top are added where the two meet. A hovering Move picks dragMode_, a Press or a Move
 * with the button held fixes dragStart_, later Moves only answer an outline, and Release commits
 * the result. Release and ArrowKey go through SetBounds, which refuses when locked and carries the
 * children along; Align edits the children directly.
 */
#include "core/StretchHandleGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The handle lies this far outside its single object on the top and left, and its width and
// height exceed the object's by kFrame.
constexpr int kInset = 2;
constexpr int kFrame = 5;
// A corner hot spot reaches this far from the corner in both directions; an edge middle this
// far along the edge and kCornerReach across it.
constexpr int kCornerReach = 5;
constexpr int kEdgeReach = 3;
constexpr int kSnapOnStep = 8;

// Integer division truncates toward zero, as the grid has always snapped.
int Snap(int v, int step) { return (v / step) * step; }

// The reach is exclusive: with reach 5, distances of 0 to 4 count.
bool Near(int v, int at, int reach) { return std::abs(v - at) < reach; }

}  // namespace

void TStretchHandleGeometry::Attach(const TPixelRect& child) {
  if (children_.empty()) {
    bounds_ = {child.Left - kInset, child.Top - kInset, child.Width + kFrame, child.Height + kFrame};
  } else {
    const TPixelRect old = bounds_;
    bounds_.Left = std::min(old.Left, child.Left - kInset);
    bounds_.Top = std::min(old.Top, child.Top - kInset);
    // Subtracting 3 turns the old handle edge back into the objects' right edge, so the margin is
    // not added twice; Left must already be updated. Objects at 10 and 40, 20 and 10 wide, give
    // Left 8, then max(30, 50) - 8 + 3 = 45.
    bounds_.Width = std::max(old.Left + old.Width - 3, child.Left + child.Width) - bounds_.Left + 3;
    bounds_.Height = std::max(old.Top + old.Height - 3, child.Top + child.Height) - bounds_.Top + 3;
  }
  children_.push_back(child);
  dragMode_ = dmMove;
}

void TStretchHandleGeometry::Detach() {
  children_.clear();
  locked_ = false;
  bounds_ = {0, 0, kDetachedSize, kDetachedSize};
  dragging_ = false;
  dragMode_ = dmMove;
}

void TStretchHandleGeometry::SetChild(int index, const TPixelRect& rect) {
  if (index >= 0 && index < Count()) children_[static_cast<std::size_t>(index)] = rect;
}

void TStretchHandleGeometry::SetGridX(int step) { gridX_ = std::clamp(step, 1, 255); }
void TStretchHandleGeometry::SetGridY(int step) { gridY_ = std::clamp(step, 1, 255); }

void TStretchHandleGeometry::SetSnapToGrid(bool on) { gridX_ = gridY_ = on ? kSnapOnStep : 1; }

bool TStretchHandleGeometry::SetBounds(const TPixelRect& bounds) {
  if (locked_) return false;
  const int dl = bounds.Left - bounds_.Left;
  const int dt = bounds.Top - bounds_.Top;
  const int dw = bounds.Width - bounds_.Width;
  const int dh = bounds.Height - bounds_.Height;
  // With several objects each one takes the full size change, not a share: widening the handle by
  // 8 widens each by 8.
  for (auto& c : children_) c = {c.Left + dl, c.Top + dt, c.Width + dw, c.Height + dh};
  bounds_ = bounds;
  return true;
}

bool TStretchHandleGeometry::HitsSelection(TPixelPoint p) const {
  const int x = p.X + bounds_.Left;
  const int y = p.Y + bounds_.Top;
  return std::any_of(children_.begin(), children_.end(), [&](const TPixelRect& c) {
    return x >= c.Left - kHitMargin && x < c.Left + c.Width + kHitMargin && y >= c.Top - kHitMargin &&
           y < c.Top + c.Height + kHitMargin;
  });
}

TDragMode TStretchHandleGeometry::HotSpotAt(TPixelPoint p) const {
  if (children_.size() != 1) return dmMove;
  const int w = bounds_.Width;
  const int h = bounds_.Height;
  const struct {
    TDragMode mode;
    bool hit;
  } spots[] = {
      {dmTopLeft, Near(p.X, 0, kCornerReach) && Near(p.Y, 0, kCornerReach)},
      {dmBottomRight, Near(p.X, w, kCornerReach) && Near(p.Y, h, kCornerReach)},
      {dmTopRight, Near(p.X, w, kCornerReach) && Near(p.Y, 0, kCornerReach)},
      {dmBottomLeft, Near(p.X, 0, kCornerReach) && Near(p.Y, h, kCornerReach)},
      {dmTop, Near(p.X, w / 2, kEdgeReach) && Near(p.Y, 0, kCornerReach)},
      {dmBottom, Near(p.X, w / 2, kEdgeReach) && Near(p.Y, h, kCornerReach)},
      {dmLeft, Near(p.Y, h / 2, kEdgeReach) && Near(p.X, 0, kCornerReach)},
      {dmRight, Near(p.Y, h / 2, kEdgeReach) && Near(p.X, w, kCornerReach)},
  };
  TDragMode found = dmMove;
  // Spots overlap on a small handle, and running through without an early exit lets the edge
  // middles beat the corners: on a 10 by 10 handle the point (4, 0) matches top-left and top, and
  // answers top.
  for (const auto& s : spots)
    if (s.hit) found = s.mode;
  return found;
}

TPixelPoint TStretchHandleGeometry::HoldInParent(TPixelPoint p, int parentWidth, int parentHeight) const {
  // std::clamp needs an upper limit not below the lower one, so a negative parent size counts as
  // 0.
  return {std::clamp(p.X + bounds_.Left, 0, std::max(parentWidth, 0)) - bounds_.Left,
          std::clamp(p.Y + bounds_.Top, 0, std::max(parentHeight, 0)) - bounds_.Top};
}

TPixelRect TStretchHandleGeometry::NewBounds(TPixelPoint p) const {
  const auto [L, T, W, H] = bounds_;
  const int dx = p.X - dragStart_.X;
  const int dy = p.Y - dragStart_.Y;
  // The grid holds the objects' edges, not the handle's, and a drag back to its start changes
  // nothing: the object's left and top snap, and so do its width and height.
  const int l = Snap(L + kInset + dx, gridX_) - kInset;
  // With step 8 and a handle Top of 14 the object's top is 16: dy = 5 gives Snap(21) = 16 and no
  // move, dy = 8 gives 24 and a Top of 22.
  const int t = Snap(T + kInset + dy, gridY_) - kInset;
  const int w = Snap(W - kFrame + dx, gridX_) + kFrame;
  const int h = Snap(H - kFrame + dy, gridY_) + kFrame;
  TPixelRect r = bounds_;
  switch (dragMode_) {
    case dmMove: r = {l, t, W, H}; break;
    // Where the left or top edge is dragged, the size makes up for the edge's shift so the
    // opposite edge stays: Left 14, width 29 and l = 22 give width 21, and the right edge remains
    // 43.
    case dmTopLeft: r = {l, t, W + L - l, H + T - t}; break;
    case dmTopRight: r = {L, t, w, H + T - t}; break;
    case dmBottomLeft: r = {l, T, W + L - l, h}; break;
    case dmBottomRight: r = {L, T, w, h}; break;
    case dmTop: r = {L, t, W, H + T - t}; break;
    case dmLeft: r = {l, T, W + L - l, H}; break;
    case dmBottom: r = {L, T, W, h}; break;
    case dmRight: r = {L, T, w, H}; break;
  }
  // The minimum equals kFrame, so OutlineOf never answers a negative size for these bounds.
  r.Width = std::max(r.Width, kMinimumDragSize);
  r.Height = std::max(r.Height, kMinimumDragSize);
  return r;
}

TPixelRect TStretchHandleGeometry::OutlineOf(const TPixelRect& b) {
  return {b.Left + kInset, b.Top + kInset, b.Width - kFrame, b.Height - kFrame};
}

bool TStretchHandleGeometry::Press(TPixelPoint p, bool leftButton) {
  if (!HitsSelection(p)) return false;
  // A right press or a locked handle still claims the press but starts no drag. dragMode_ is not
  // chosen here; it keeps its earlier value, normally from a hovering Move.
  if (leftButton && !locked_) {
    dragging_ = true;
    dragStart_ = p;
  }
  return true;
}

TStretchHandleGeometry::TMoveResult TStretchHandleGeometry::Move(TPixelPoint p, bool leftHeld, int parentWidth,
                                                                 int parentHeight) {
  TMoveResult result;
  if (leftHeld && !dragging_ && !locked_) {
    dragging_ = true;
    dragStart_ = p;
    return result;
  }
  result.ReleaseCapture = !leftHeld;
  const TDragMode spot = HotSpotAt(p);
  result.Cursor = locked_ ? THandleCursor::NoDrop : CursorOf(spot);
  if (dragging_) {
    const TPixelPoint held = HoldInParent(p, parentWidth, parentHeight);
    if (dragMode_ == dmMove) result.Cursor = THandleCursor::Drag;
    result.Outline = OutlineOf(NewBounds(held));
  } else {
    // Only hovering changes the mode here; during a drag it stays fixed even when the pointer
    // crosses another hot spot.
    dragMode_ = spot;
  }
  return result;
}

std::optional<TPixelRect> TStretchHandleGeometry::Release(TPixelPoint p, bool leftButton, int parentWidth,
                                                          int parentHeight) {
  if (!dragging_ || !leftButton) return std::nullopt;
  // Cleared before the later returns so that an unmoved or refused release still ends the drag.
  dragging_ = false;
  const TPixelPoint held = HoldInParent(p, parentWidth, parentHeight);
  // Without this test a plain click could snap an off-grid object: with step 8, one at 10 would
  // jump to 8.
  if (held == dragStart_) return std::nullopt;
  const TPixelRect bounds = NewBounds(held);
  if (!SetBounds(bounds)) return std::nullopt;
  return bounds;
}

// Ignores the grid and the parent's limits; the size is unchanged, so the attached objects only
// shift.
bool TStretchHandleGeometry::ArrowKey(TArrowKey key) {
  TPixelRect r = bounds_;
  switch (key) {
    case TArrowKey::Up: --r.Top; break;
    case TArrowKey::Down: ++r.Top; break;
    case TArrowKey::Left: --r.Left; break;
    case TArrowKey::Right: ++r.Left; break;
  }
  return SetBounds(r);
}

bool TStretchHandleGeometry::Align(int mode) {
  if (children_.empty() || locked_ || mode < amTops || mode > amRightEdges) return false;
  const TPixelRect& first = children_.front();
  const int reference = mode == amTops        ? first.Top
                        : mode == amBottoms   ? first.Top + first.Height
                        : mode == amLeftEdges ? first.Left
                                              : first.Left + first.Width;
  for (std::size_t i = 1; i < children_.size(); ++i) {
    TPixelRect& c = children_[i];
    switch (mode) {
      case amTops: c.Top = reference; break;
      case amBottoms: c.Top = reference - c.Height; break;
      case amLeftEdges: c.Left = reference; break;
      default: c.Left = reference - c.Width; break;
    }
  }
  // Runs after aligning and includes the first object, so a clamped one can leave the line: with
  // right edges at 40, an object 50 wide gets Left -10, then 0, and ends at 50.
  for (auto& c : children_) {
    c.Left = std::max(c.Left, 0);
    c.Top = std::max(c.Top, 0);
  }
  return true;
}

std::vector<TPixelRect> TStretchHandleGeometry::Squares() const {
  constexpr int kSquare = 5;
  std::vector<TPixelRect> squares;
  for (const auto& c : children_) {
    const int l = c.Left - bounds_.Left - kInset;
    const int t = c.Top - bounds_.Top - kInset;
    const int r = l + c.Width + 2 * kInset;
    const int b = t + c.Height + 2 * kInset;
    squares.push_back({l, t, kSquare, kSquare});
    squares.push_back({r - kSquare, t, kSquare, kSquare});
    squares.push_back({l, b - kSquare, kSquare, kSquare});
    squares.push_back({r - kSquare, b - kSquare, kSquare, kSquare});
    // Middles are added just when HotSpotAt can answer them. A 20 wide object spans l = 0 to r =
    // 24, so midX is 12 and its square covers 10 to 14.
    if (children_.size() == 1) {
      const int midX = l + (r - l) / 2;
      const int midY = t + (b - t) / 2;
      squares.push_back({midX - 2, t, kSquare, kSquare});
      squares.push_back({midX - 2, b - kSquare, kSquare, kSquare});
      squares.push_back({l, midY - 2, kSquare, kSquare});
      squares.push_back({r - kSquare, midY - 2, kSquare, kSquare});
    }
  }
  return squares;
}

THandleCursor TStretchHandleGeometry::CursorOf(TDragMode mode) {
  switch (mode) {
    case dmTopLeft:
    case dmBottomRight: return THandleCursor::SizeNWSE;
    case dmTopRight:
    case dmBottomLeft: return THandleCursor::SizeNESW;
    case dmTop:
    case dmBottom: return THandleCursor::SizeVertical;
    case dmLeft:
    case dmRight: return THandleCursor::SizeHorizontal;
    case dmMove: break;
  }
  return THandleCursor::Default;
}
