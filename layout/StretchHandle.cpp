/*
 * A mostly transparent widget over the selected layout objects that paints the grab squares and
 * turns mouse and arrow-key input into moves and sizes. The calculation is left to geometry_,
 * which works on copies of the objects' rectangles. Edits therefore read the real widgets first,
 * let geometry_ decide, and then write the result back. attached_ and geometry_ must list the same
 * objects in the same order, and attachedSet_ must hold the same ones. With no objects left, the
 * handle is hidden, disabled and returned to its owner.
 */
#include "layout/StretchHandle.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>

#include "layout/LayoutObjectView.h"
#include "platform/FontDialog.h"

namespace {

TPixelRect RectOf(const QWidget& w) { return {w.x(), w.y(), w.width(), w.height()}; }

TPixelPoint PointOf(const QPointF& p) {
  // toPoint rounds to the nearest pixel, so 10.6 becomes 11.
  const QPoint q = p.toPoint();
  return {q.x(), q.y()};
}

Qt::CursorShape ShapeOf(THandleCursor cursor) {
  switch (cursor) {
    case THandleCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case THandleCursor::SizeNESW: return Qt::SizeBDiagCursor;
    case THandleCursor::SizeVertical: return Qt::SizeVerCursor;
    case THandleCursor::SizeHorizontal: return Qt::SizeHorCursor;
    case THandleCursor::NoDrop: return Qt::ForbiddenCursor;
    case THandleCursor::Drag: return Qt::DragMoveCursor;
    case THandleCursor::Default: break;
  }
  return Qt::ArrowCursor;
}

}  // namespace

EBadChild::EBadChild() : std::runtime_error("Handles can not be attached to a Form!") {}

TStretchHandle::TStretchHandle(QWidget* owner) : QWidget(owner), owner_(owner) {
  // Nothing but the squares is painted: the objects below show through.
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  // Without tracking, moves arrive only while a button is held, and the cursor could not change
  // when the mouse merely passes over a square.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  // The handle starts in the same state that Detach leaves behind.
  setGeometry(0, 0, TStretchHandleGeometry::kDetachedSize, TStretchHandleGeometry::kDetachedSize);
  setEnabled(false);
  hide();
}

TStretchHandle::~TStretchHandle() { ReleaseGrab(); }

int TStretchHandle::Count() const { return static_cast<int>(attached_.size()); }

TLayoutObjectView* TStretchHandle::Child(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  // The result is null for a destroyed view as well as for an index out of range, so callers have
  // to test it.
  return attached_[static_cast<std::size_t>(i)].view;
}

void TStretchHandle::Attach(TLayoutObjectView* control) {
  if (!control) return;
  // Thrown before anything is changed, so the present selection survives the failure.
  if (control->isWindow()) throw EBadChild();
  // Selecting every object of a section one by one stays linear: no walk over the objects
  // already attached (their rectangles are read again wherever they are used).
  if (attachedSet_.count(control)) return;
  // The next line uses the first view. If that one has been destroyed, Forget(nullptr) drops the
  // dead entries, leaving a live view in front or an empty list.
  if (!attached_.empty() && !attached_.front().view) Forget(nullptr);
  // Rectangles are relative to the parent, so one handle can surround only objects of one parent.
  // An object from another parent starts a new selection.
  if (!attached_.empty() && attached_.front().view->parentWidget() != control->parentWidget()) Detach();
  const bool first = attached_.empty();
  if (first) {
    if (parentWidget() != control->parentWidget()) {
      if (outline_) outline_->deleteLater();
      setParent(control->parentWidget());
    }
    ShowOutline(std::nullopt);
    setEnabled(true);
    // Has to follow setParent, which hides a widget.
    show();
  }
  // Appended to geometry_ and attached_ together, so that an index means the same object in both.
  geometry_.Attach(RectOf(*control));
  // The first member turns null when the object is destroyed. The second keeps the bare address,
  // which is used for comparison and in the set.
  attached_.push_back({control, control});
  attachedSet_.insert(control);
  connect(control, &QObject::destroyed, this, &TStretchHandle::Forget, Qt::UniqueConnection);
  const TPixelRect b = geometry_.Bounds();
  setGeometry(b.Left, b.Top, b.Width, b.Height);
  // The last child is the topmost. When the handle is already there, the costlier raise() is
  // skipped.
  if (const QWidget* parent = parentWidget();
      !parent || parent->children().isEmpty() || parent->children().last() != this)
    raise();
  // A press on an object attaches it; the move with the button still held drags the selection.
  if (isVisible() && (QGuiApplication::mouseButtons() & Qt::LeftButton)) grabMouse();
  TakeFocus();
  // Cleared so that mouseMoveEvent does not ignore the moves that follow the press which attached
  // this object.
  pressPassedOn_ = false;
  changed_ = true;
  update();
}

void TStretchHandle::Detach() {
  // Objects that have left the selection must no longer report their destruction here.
  for (const auto& a : attached_)
    if (a.view) disconnect(a.view, &QObject::destroyed, this, &TStretchHandle::Forget);
  attached_.clear();
  attachedSet_.clear();
  geometry_.Detach();
  ShowOutline(std::nullopt);
  ReleaseGrab();
  pressPassedOn_ = false;
  // Back under the owner, because a widget is deleted with its parent and the objects' parent may
  // go first.
  if (parentWidget() != owner_) setParent(owner_);
  setGeometry(0, 0, TStretchHandleGeometry::kDetachedSize, TStretchHandleGeometry::kDetachedSize);
  setEnabled(false);
  hide();
  unsetCursor();
}

void TStretchHandle::Forget(const QObject* gone) {
  // Drops views already null and, if given, the object being destroyed. That object is only
  // compared by address, since it is partly torn down by the time destroyed is emitted. With a
  // null argument only dead views go.
  const auto dropped = std::remove_if(attached_.begin(), attached_.end(),
                                      [gone](const TAttached& a) { return a.view.isNull() || a.id == gone; });
  // Usually nothing has gone, which keeps the call from ReadChildren cheap.
  if (dropped == attached_.end()) return;
  // The handle surrounds the objects left.
  std::vector<TAttached> left(attached_.begin(), dropped);
  // The geometry is rebuilt from nothing below, so the lock is carried over by hand.
  const bool locked = geometry_.Locked();
  attached_.clear();
  attachedSet_.clear();
  geometry_.Detach();
  if (left.empty()) {
    Detach();
    return;
  }
  // The objects left still have their destroyed connection from Attach, so only the lists are
  // filled again.
  for (const TAttached& a : left) {
    geometry_.Attach(RectOf(*a.view));
    attached_.push_back(a);
    attachedSet_.insert(a.id);
  }
  geometry_.SetLocked(locked);
  const TPixelRect b = geometry_.Bounds();
  setGeometry(b.Left, b.Top, b.Width, b.Height);
  update();
}

void TStretchHandle::ReadChildren() {
  // Dead entries go first, so right after this call the views in attached_ can be used without a
  // null test. That no longer holds once an event loop has run.
  Forget(nullptr);
  for (int i = 0; i < Count(); ++i) geometry_.SetChild(i, RectOf(*attached_[static_cast<std::size_t>(i)].view));
}

void TStretchHandle::ApplyBounds() {
  for (int i = 0; i < Count(); ++i) {
    TLayoutObjectView& view = *attached_[static_cast<std::size_t>(i)].view;
    const TPixelRect& r = geometry_.Children()[static_cast<std::size_t>(i)];
    view.SetBounds(r.Left, r.Top, r.Width, r.Height);
    // Read back from the view, so that geometry_ and the bounds below follow what the view really
    // took, should it differ from what was asked.
    geometry_.SetChild(i, RectOf(view));
  }
  const TPixelRect b = geometry_.Bounds();
  setGeometry(b.Left, b.Top, b.Width, b.Height);
  update();
  if (attached_.empty()) return;
  changed_ = true;
  // Called last, when views, geometry and handle agree again. The callback may be unset.
  if (OnBoundsChanged) OnBoundsChanged();
}

void TStretchHandle::SetBounds(int left, int top, int width, int height) {
  ReadChildren();
  if (!geometry_.SetBounds({left, top, width, height})) return;
  ApplyBounds();
}

void TStretchHandle::SetLocked(bool locked) {
  geometry_.SetLocked(locked);
  SetHandleCursor(locked ? THandleCursor::NoDrop : THandleCursor::Default);
}

void TStretchHandle::SetColor(const QColor& c) {
  color_ = c;
  update();
}

void TStretchHandle::SetSecondaryColor(const QColor& c) {
  secondaryColor_ = c;
  update();
}

// The handle's own geometry is not touched here. The update leads to a paint, which reads the
// objects' places again for the squares.
void TStretchHandle::Align(int mode) {
  ReadChildren();
  if (!geometry_.Align(mode)) return;
  for (int i = 0; i < Count(); ++i) {
    TLayoutObjectView& view = *attached_[static_cast<std::size_t>(i)].view;
    const TPixelRect& r = geometry_.Children()[static_cast<std::size_t>(i)];
    view.SetBounds(r.Left, r.Top, r.Width, r.Height);
  }
  update();
  if (parentWidget()) parentWidget()->update();
  TakeFocus();
  changed_ = true;
}

void TStretchHandle::BringToFront() {
  ReadChildren();
  if (attached_.empty() || Locked()) return;
  // Each raise puts its object on top, so the one attached last ends up highest: A then B leaves B
  // above A. The handle is raised after them to stay reachable.
  for (const TAttached& a : attached_) a.view->raise();
  raise();
  TakeFocus();
  changed_ = true;
}

void TStretchHandle::SendToBack() {
  ReadChildren();
  if (attached_.empty()) return;
  // The object attached last ends up lowest, as each lower() goes beneath the one before.
  for (const TAttached& a : attached_) a.view->lower();
  raise();
  TakeFocus();
  changed_ = true;
}

void TStretchHandle::ChangeFont() {
  ReadChildren();
  if (attached_.empty()) return;
  // The dialog starts from the font of the first object, and the chosen font then goes to the
  // whole selection.
  const auto chosen = ChooseReportFont(attached_.front().view->Object().Font);
  if (!chosen) return;
  // The dialog ran an event loop: an object may have gone meanwhile.
  for (const TAttached& a : attached_) {
    if (!a.view) continue;
    a.view->Object().Font = *chosen;
    a.view->update();
  }
  changed_ = true;
  update();
  if (parentWidget()) parentWidget()->update();
  TakeFocus();
}

QRect TStretchHandle::DragOutline() const { return outline_ && outline_->isVisible() ? outline_->geometry() : QRect(); }

void TStretchHandle::ShowOutline(const std::optional<TPixelRect>& outline) {
  if (!outline) {
    // The repaints are asked for only when an outline was really showing, so hiding twice costs
    // nothing.
    if (outline_ && outline_->isVisible()) {
      outline_->hide();
      if (parentWidget()) parentWidget()->update();
      update();
    }
    return;
  }
  if (!parentWidget()) return;
  // Created at first use and then kept. It is a sibling of the handle because the outline is given
  // in the parent's coordinates.
  if (!outline_) outline_ = new QRubberBand(QRubberBand::Rectangle, parentWidget());
  outline_->setGeometry(outline->Left, outline->Top, outline->Width, outline->Height);
  outline_->show();
  // The outline is drawn over the objects, the handle over the outline.
  outline_->raise();
  raise();
}

void TStretchHandle::SetHandleCursor(THandleCursor cursor) {
  if (cursor == THandleCursor::Default)
    unsetCursor();
  else
    setCursor(ShapeOf(cursor));
}

void TStretchHandle::ReleaseGrab() {
  // The test makes this harmless to call when another widget, or none, holds the mouse.
  if (QWidget::mouseGrabber() == this) releaseMouse();
}

// The handle needs the focus for arrow keys to arrive in keyPressEvent.
void TStretchHandle::TakeFocus() {
  if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
}

// Gives a mouse event to whatever lies beneath the handle, or to the parent when no object is
// there. Later children lie on top, so the walk goes backwards and the first hit is the visible
// one. Handles are skipped, as this one would otherwise receive its own event again and again.
void TStretchHandle::PassOn(QMouseEvent* event) {
  QWidget* parent = parentWidget();
  if (!parent) return;
  const QPoint at = mapToParent(event->position().toPoint());
  QWidget* target = parent;
  const QObjectList& siblings = parent->children();
  for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
    auto* w = qobject_cast<QWidget*>(*it);
    if (!w || w->isWindow() || !w->isVisible() || qobject_cast<TStretchHandle*>(w) || qobject_cast<QRubberBand*>(w))
      continue;
    if (w->geometry().contains(at)) {
      target = w;
      break;
    }
  }
  // With the handle at (100, 50), a press at (5, 5) is at (105, 55) in the parent, and an object
  // at (90, 40) receives it as (15, 15).
  const QPoint local = target == parent ? at : target->mapFromParent(at);
  QMouseEvent passed(event->type(), QPointF(local), event->scenePosition(), event->globalPosition(), event->button(),
                     event->buttons(), event->modifiers(), event->pointingDevice());
  QCoreApplication::sendEvent(target, &passed);
}

void TStretchHandle::mousePressEvent(QMouseEvent* event) {
  ReadChildren();
  const bool left = event->button() == Qt::LeftButton;
  if (geometry_.Press(PointOf(event->position()), left)) {
    pressPassedOn_ = false;
    return;
  }
  unsetCursor();
  // Set before passing on, not after: the object pressed may attach itself during that call, and
  // Attach clears the flag so that a drag can begin.
  if (left) pressPassedOn_ = true;
  PassOn(event);
}

void TStretchHandle::mouseMoveEvent(QMouseEvent* event) {
  const bool leftHeld = event->buttons() & Qt::LeftButton;
  // After a press that went to something else, moves do not start a drag here. The first move
  // without the left button ends that state, in case the release was not delivered here.
  if (pressPassedOn_ && !geometry_.Dragging()) {
    if (!leftHeld) pressPassedOn_ = false;
    return;
  }
  const QWidget* parent = parentWidget();
  const auto result =
      geometry_.Move(PointOf(event->position()), leftHeld, parent ? parent->width() : 0, parent ? parent->height() : 0);
  if (result.ReleaseCapture) ReleaseGrab();
  SetHandleCursor(result.Cursor);
  // A move without an outline leaves the present one alone; passing the empty value on would hide
  // it.
  if (result.Outline) ShowOutline(result.Outline);
}

void TStretchHandle::mouseReleaseEvent(QMouseEvent* event) {
  const bool left = event->button() == Qt::LeftButton;
  // Only the left button ends a drag. Other releases belong to the widget beneath, like the
  // presses before them.
  if (!geometry_.Dragging() || !left) {
    if (left) {
      pressPassedOn_ = false;
      ReleaseGrab();
    }
    PassOn(event);
    return;
  }
  // Objects destroyed during the drag are dropped before the final bounds are worked out and
  // applied.
  ReadChildren();
  const QWidget* parent = parentWidget();
  const auto bounds =
      geometry_.Release(PointOf(event->position()), true, parent ? parent->width() : 0, parent ? parent->height() : 0);
  if (bounds) {
    update();
    ApplyBounds();
  }
  ShowOutline(std::nullopt);
  TakeFocus();
  unsetCursor();
  ReleaseGrab();
}

void TStretchHandle::keyPressEvent(QKeyEvent* event) {
  std::optional<TArrowKey> key;
  switch (event->key()) {
    case Qt::Key_Up: key = TArrowKey::Up; break;
    case Qt::Key_Down: key = TArrowKey::Down; break;
    case Qt::Key_Left: key = TArrowKey::Left; break;
    case Qt::Key_Right: key = TArrowKey::Right; break;
    default: QWidget::keyPressEvent(event); return;
  }
  // Taken here in any case, so that the scroll box around the paper does not scroll.
  event->accept();
  // Read after the key is accepted, so the step starts from where the objects are now.
  ReadChildren();
  update();
  if (geometry_.ArrowKey(*key)) ApplyBounds();
}

void TStretchHandle::contextMenuEvent(QContextMenuEvent* event) {
  if (!popupMenu_) {
    // An ignored context menu event travels on to the parent widget.
    event->ignore();
    return;
  }
  popupMenu_->popup(event->globalPos());
}

void TStretchHandle::paintEvent(QPaintEvent*) {
  if (attached_.empty()) return;
  // Reads the places without Forget, which would change the handle's geometry in the middle of a
  // paint; views that have gone are just skipped.
  for (int i = 0; i < Count(); ++i)
    if (const TLayoutObjectView* v = attached_[static_cast<std::size_t>(i)].view) geometry_.SetChild(i, RectOf(*v));
  QPainter painter(this);
  const QColor fill = geometry_.PaintsPrimaryColour() ? color_ : secondaryColor_;
  for (const TPixelRect& s : geometry_.Squares()) painter.fillRect(s.Left, s.Top, s.Width, s.Height, fill);
}
