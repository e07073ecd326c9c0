// A list box whose items are dragged to another list box or within itself, as the template
// dialogs move fields and links: pressing the left button on an item remembers it, moving the
// mouse starts the drag, the target list's selection follows the mouse, and the drop hands the
// source list, the dragged row and the row under the mouse (-1 below the last item) to Dropped.
#pragma once

#include <QListWidget>
#include <QPoint>
#include <functional>

class TDragListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TDragListBox(QWidget* parent = nullptr);

  // Whether a drag from that list may end here (none: no drops).
  std::function<bool(const QListWidget* source)> AcceptsFrom;
  // Whether the item of that row may be dragged (none: every item).
  std::function<bool(int row)> CanDrag;
  std::function<void(QListWidget* source, int sourceRow, int targetRow)> Dropped;

  // The row where the running drag started; -1 when none.
  int DragRow() const { return dragRow_; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  bool Accepts(const QDropEvent* e) const;

  int dragRow_ = -1;
  QPoint pressPos_;
};
