/*
 * Shows lines whose look is left entirely to the owner. A fill runs BeginFill, AddLine for each
 * line, then EndFill, which sorts the waiting lines and turns them into list items; Sorted and
 * LineHeight should be set before that. Text and object travel in the item's data roles and are
 * read back by row number. Painting goes from Qt through the delegate to DrawLine, and input
 * events go out through the callbacks.
 */
#include "frame/EventListBox.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "core/WinText.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kObjectRole = Qt::UserRole + 1;
constexpr int kKeyRole = Qt::UserRole + 2;

class TEventLineDelegate : public QStyledItemDelegate {
 public:
  // The box is also the delegate's parent and deletes it, so the reference stays valid while the
  // box lives.
  explicit TEventLineDelegate(TEventListBox& box) : QStyledItemDelegate(&box), box_(box) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!box_.DrawLine) return;
    box_.DrawLine(*painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0);
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, box_.LineHeight}; }

 private:
  TEventListBox& box_;
};

}  // namespace

TEventListBox::TEventListBox(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new TEventLineDelegate(*this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(this, &QListWidget::currentRowChanged, this, [this] {
    if (OnSelect) OnSelect();
  });
}

void TEventListBox::BeginFill() {
  pending_.clear();
  // Signals are not blocked here, so OnSelect may run if a line was current; its handler must cope
  // with a list being emptied.
  clear();
}

void TEventListBox::AddLine(const std::string& text, void* object) { pending_.push_back({text, object}); }

void TEventListBox::EndFill() {
  if (Sorted)
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const TPending& a, const TPending& b) { return CompareText(a.text, b.text) < 0; });
  // Holds back the list's own signals until the function returns, so filling does not call
  // OnSelect.
  const QSignalBlocker block(this);
  for (const TPending& p : pending_) {
    // The constructor appends the item to this list, which then owns it.
    auto* item = new QListWidgetItem(this);
    // Kept as raw bytes, so LineText returns exactly the string that was added, with no conversion
    // of character sets.
    item->setData(kKeyRole, QByteArray::fromStdString(p.text));
    // The pointer is stored as an integer and the object is not owned. Its owner must keep it
    // alive, or refill the list, before LineObject's result is used.
    item->setData(kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(p.object)));
    item->setSizeHint(QSize(100, LineHeight));
  }
  pending_.clear();
}

std::string TEventListBox::LineText(int line) const {
  const QListWidgetItem* it = item(line);
  return it ? it->data(kKeyRole).toByteArray().toStdString() : std::string();
}

void* TEventListBox::LineObject(int line) const {
  const QListWidgetItem* it = item(line);
  return it ? reinterpret_cast<void*>(it->data(kObjectRole).value<quintptr>()) : nullptr;
}

void TEventListBox::SelectLine(int line) {
  // A line past the end leaves the selection alone, while -1 passes on to setCurrentRow and clears
  // it.
  if (line >= count()) return;
  setCurrentRow(line);
  if (line >= 0) scrollToItem(item(line));
}

int TEventListBox::IndexOfObject(const void* object) const {
  // Returns the first match from the top, so an object added twice is found at its upper line.
  for (int i = 0; i < count(); ++i)
    if (LineObject(i) == object) return i;
  return -1;
}

void TEventListBox::keyPressEvent(QKeyEvent* e) {
  // Without a handler the key goes on to the list's normal handling.
  if (e->key() == Qt::Key_Delete && OnDeleteKey) {
    OnDeleteKey();
    return;
  }
  QListWidget::keyPressEvent(e);
}

void TEventListBox::contextMenuEvent(QContextMenuEvent* e) {
  if (OnPopup) OnPopup(e->globalPos());
}

void TEventListBox::mouseDoubleClickEvent(QMouseEvent* e) {
  // The base class goes first because the owner's handler may refill the list; nothing here
  // touches an item afterwards.
  QListWidget::mouseDoubleClickEvent(e);
  if (OnDoubleClick) OnDoubleClick();
}
