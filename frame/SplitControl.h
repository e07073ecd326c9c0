// Dragging a thin splitter to resize the pane beside it. While the mouse button is held, a bar
// as thick as the splitter follows the mouse over the window (drawn over its controls, inverting
// what lies beneath); when the button is released the pane takes the new size. The forms route
// the splitter's mouse events here: BeginTrack on a press of the left button alone, TrackTo on
// moves while IsTracking (in the splitter's own coordinates, after clamping them to the form's
// limits), EndTrack on the release.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class TSplitControl {
 public:
  // A tracker for the window `form`; no drag in progress.
  explicit TSplitControl(QWidget* form);
  ~TSplitControl();
  TSplitControl(const TSplitControl&) = delete;
  TSplitControl& operator=(const TSplitControl&) = delete;

  bool IsTracking() const { return Splitter != nullptr; }
  // Starts a drag of `splitter` that sizes `pane`; the bar starts on the splitter's top edge
  // (a splitter wider than high) or left edge.
  void BeginTrack(QWidget* splitter, QWidget* pane);
  // The mouse position in the splitter's coordinates: the bar follows its y (horizontal) or x.
  void TrackTo(int x, int y);
  // Ends the drag: the pane's height (horizontal) or width becomes the bar's position in the
  // pane's coordinates, at most the form's client height or width less 4.
  void EndTrack();

  // The bar over the form while a drag is in progress (hidden otherwise); none before the first.
  QWidget* Bar() const { return bar_; }
  // Where the bar is drawn, in the form's coordinates.
  QRect BarRect() const;

  QPointer<QWidget> Form;
  QPointer<QWidget> Splitter;  // none when no drag is in progress
  QPointer<QWidget> Pane;
  bool Horizontal = false;
  QPoint Position;  // in the splitter's coordinates

 private:
  // Draws the bar, or takes it away when it is drawn.
  void DrawBar();

  QPointer<QWidget> bar_;
  bool barDrawn_ = false;
};
