/*
 * Replaces the item view's own drag and drop with one that carries a row number and moves no items
 * itself. A press records a row, a move past the drag distance sends that row to the target list,
 * and the target's Dropped callback makes the actual change. CanDrag and AcceptsFrom decide what
 * may move where; without AcceptsFrom each drop is refused.
 */
#include "transfer/DragListBox.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {

constexpr char kRowMime[] = "application/x-quilldex-list-row";

}  // namespace

TDragListBox::TDragListBox(QWidget* parent) : QListWidget(parent) {
  // Drags are started here, never by the view itself (which would remove the dragged items).
  setDragEnabled(false);
  setDragDropMode(QAbstractItemView::DropOnly);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
}

void TDragListBox::mousePressEvent(QMouseEvent* e) {
  QListWidget::mousePressEvent(e);
  dragRow_ = -1;
  if (e->button() != Qt::LeftButton) return;
  const int row = indexAt(e->position().toPoint()).row();
  if (row >= 0 && (!CanDrag || CanDrag(row))) {
    dragRow_ = row;
    pressPos_ = e->position().toPoint();
  }
}

void TDragListBox::mouseMoveEvent(QMouseEvent* e) {
  if (dragRow_ < 0 || !(e->buttons() & Qt::LeftButton) ||
      (e->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance()) {
    QListWidget::mouseMoveEvent(e);
    return;
  }
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kRowMime), QByteArray::number(dragRow_));
  drag->setMimeData(mime);
  // exec returns after the drop, so dragRow_ still holds the source row while the target handles
  // it. Qt disposes of the drag object, which owns the mime data.
  drag->exec(Qt::MoveAction);
  // The end of a drag forgets where it started.
  dragRow_ = -1;
}

bool TDragListBox::Accepts(const QDropEvent* e) const {
  // source() is null for a drag from another application, which is therefore refused.
  const auto* source = qobject_cast<const QListWidget*>(e->source());
  return source && e->mimeData()->hasFormat(QString::fromLatin1(kRowMime)) && AcceptsFrom && AcceptsFrom(source);
}

void TDragListBox::dragEnterEvent(QDragEnterEvent* e) {
  if (Accepts(e))
    e->acceptProposedAction();
  else
    e->ignore();
}

void TDragListBox::dragMoveEvent(QDragMoveEvent* e) {
  if (!Accepts(e)) {
    e->ignore();
    return;
  }
  const int row = indexAt(e->position().toPoint()).row();
  // Over the empty area the last selection stays, though dropEvent then reports -1 as the target.
  if (row >= 0) setCurrentRow(row);
  e->acceptProposedAction();
}

void TDragListBox::dropEvent(QDropEvent* e) {
  if (!Accepts(e)) {
    e->ignore();
    return;
  }
  auto* source = qobject_cast<QListWidget*>(e->source());
  const int sourceRow = e->mimeData()->data(QString::fromLatin1(kRowMime)).toInt();
  const int target = indexAt(e->position().toPoint()).row();
  e->setDropAction(Qt::MoveAction);
  e->accept();
  if (Dropped) Dropped(source, sourceRow, target);
}
