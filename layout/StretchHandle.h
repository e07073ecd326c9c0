// The page designer's move and size handle: a transparent widget laid over the layout objects
// selected in one section. It paints small squares at their corners (and edge middles when one
// object is attached), moves the selection by mouse and arrow keys, resizes a single object from
// its hot spots, snaps to a grid, aligns, restacks and changes the font of the selection, and
// tells the designer when the selection's bounds changed. The geometry lives in
// core/StretchHandleGeometry.h; this widget feeds it events and applies its rectangles to the
// object views (which keep their own bounds rules).
//
// Ownership: the designer window owns the handle (Qt parent while detached). Attaching makes the
// handle a child of the objects' section panel; Detach gives it back to the designer window. The
// attached object views are referenced, not owned; one freed while attached simply drops out.
// The designer detaches a handle before it frees that handle's section panel.
#pragma once

#include <QColor>
#include <QMenu>
#include <QPointer>
#include <QRubberBand>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "core/StretchHandleGeometry.h"
class TLayoutObjectView;

// Raised by Attach for a control that is a window of its own.
class EBadChild : public std::runtime_error {
 public:
  EBadChild();
};

class TStretchHandle : public QWidget {
  Q_OBJECT

 public:
  // Created 24 x 24, disabled and hidden, owned by the designer window.
  explicit TStretchHandle(QWidget* owner);
  ~TStretchHandle() override;

  // Adds an object to the selection. A window of its own raises EBadChild; none or one already
  // attached does nothing; one of another section panel detaches the others first. The handle
  // comes to the front and takes the focus; Changed() becomes true.
  void Attach(TLayoutObjectView* control);
  // Empties the selection, unlocks, 24 x 24, disabled, hidden, back with the designer window.
  void Detach();
  int Count() const;
  // The attached object at i, nullptr outside the list.
  TLayoutObjectView* Child(int i) const;

  // Aligns on the first object: 1 tops, 2 bottoms, 3 left edges, 4 right edges. Objects left
  // with a negative left or top go to 0. Nothing without objects or when locked.
  void Align(int mode);
  // Brings every attached object to the front in list order, then the handle. Nothing without
  // objects or when locked.
  void BringToFront();
  // Sends every attached object to the back in list order; the handle stays in front.
  void SendToBack();
  // The font dialog with the first object's font and colour; on OK every attached object takes
  // them. Nothing without objects.
  void ChangeFont();

  // Moves and resizes: every attached object changes by the differences of left, top, width and
  // height (through TLayoutObjectView::SetBounds), then the handle takes the bounds. With objects
  // attached Changed() becomes true and OnBoundsChanged runs. A locked handle changes nothing.
  void SetBounds(int left, int top, int width, int height);

  bool Locked() const { return geometry_.Locked(); }
  void SetLocked(bool locked);
  // The squares' colour with one object attached (default black) and with several (grey).
  QColor Color() const { return color_; }
  void SetColor(const QColor& c);
  QColor SecondaryColor() const { return secondaryColor_; }
  void SetSecondaryColor(const QColor& c);
  int GridX() const { return geometry_.GridX(); }
  int GridY() const { return geometry_.GridY(); }
  void SetGridX(int step) { geometry_.SetGridX(step); }
  void SetGridY(int step) { geometry_.SetGridY(step); }
  // True when either step is above 1; true sets both steps to 8, false both to 1.
  bool SnapToGrid() const { return geometry_.SnapToGrid(); }
  void SetSnapToGrid(bool on) { geometry_.SetSnapToGrid(on); }

  // Set by every change of the selection's geometry, stacking or font and by attaching; the
  // designer reads and clears it.
  bool Changed() const { return changed_; }
  void SetChanged(bool changed) { changed_ = changed; }

  // The designer's pop-up menu, shown on a right click (not owned; may be none).
  void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
  QMenu* PopupMenu() const { return popupMenu_; }

  // Runs after the bounds changed while objects are attached (the designer updates its ruler
  // markers and selection text).
  std::function<void()> OnBoundsChanged;

  // While dragging: the outline shown on the section panel (parent coordinates); empty otherwise.
  QRect DragOutline() const;
  bool Dragging() const { return geometry_.Dragging(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Drops freed object views (and `gone`); the handle then surrounds the objects left.
  void Forget(const QObject* gone);
  // The object views' real rectangles into the geometry (they may have been moved elsewhere).
  void ReadChildren();
  // After the geometry's bounds changed: its rectangles onto the object views (and what the
  // views really took back), the handle's own bounds, Changed() and OnBoundsChanged.
  void ApplyBounds();
  void ShowOutline(const std::optional<TPixelRect>& outline);
  void SetHandleCursor(THandleCursor cursor);
  void ReleaseGrab();
  void TakeFocus();
  // A press, release or double click beside the selection goes to the widget below.
  void PassOn(QMouseEvent* event);

  QWidget* owner_;
  TStretchHandleGeometry geometry_;
  struct TAttached {
    QPointer<TLayoutObjectView> view;
    // Only compared, never followed: while a view is destroyed it is a view no more.
    const QObject* id;
  };
  std::vector<TAttached> attached_;
  // The same objects, to find one at once.
  std::unordered_set<const QObject*> attachedSet_;
  QPointer<QRubberBand> outline_;
  QPointer<QMenu> popupMenu_;
  QColor color_ = Qt::black;
  QColor secondaryColor_ = QColor(0x80, 0x80, 0x80);
  bool changed_ = false;
  // A left press went to the widget below: moves until the release do not start a drag.
  bool pressPassedOn_ = false;
};
