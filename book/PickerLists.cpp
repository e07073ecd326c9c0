/*
 * Turns clicks and drags on two list widgets into operations on Picker, which is given the target
 * to change. When an operation reports a change, Changed redraws both widgets from Picker and then
 * calls OnChanged. Widget rows and picker lines share their numbers, so the widgets are refilled
 * and not edited singly. The filling_ flag keeps the signals of such a refill from reaching Picker
 * as selections of the user.
 */
#include "book/PickerLists.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/TextCodec.h"

namespace {

// Marks the drags started here; data in another format is refused. Only the line number travels in
// it, while the source list is kept in dragFrom_.
constexpr const char* kMime = "application/x-quilldex-picker-line";

// The caption of a line: the text after its first blank.
QString CaptionOf(const std::string& text) {
  // Only the first blank splits: "7 Home Phone" shows as "Home Phone". A text without a blank
  // gives an empty caption.
  const std::size_t blank = text.find(' ');
  return FromAnsi(blank == std::string::npos ? std::string() : text.substr(blank + 1));
}

class TMarkDelegate : public QStyledItemDelegate {
 public:
  TMarkDelegate(QObject* parent, const std::function<bool(int)>& marked)
      : QStyledItemDelegate(parent), marked_(marked) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    if (!marked_) return QStyledItemDelegate::paint(p, o, index);
    // Centres the mark in the row: a row 20 high with its top at 40 puts it at 40 + (20 - 16) / 2
    // = 42.
    const QRect mark(o.rect.left() + 1, o.rect.top() + (o.rect.height() - 16) / 2, 16, 16);
    // Captions move right on unmarked lines too, so that they stay aligned.
    o.rect.setLeft(o.rect.left() + 18);
    QStyledItemDelegate::paint(p, o, index);
    if (!marked_(index.row())) return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(QColor(0, 0, 128), 1.5));
    // An arrow pointing down: the key sorts the entry.
    p->drawLine(mark.center().x(), mark.top() + 3, mark.center().x(), mark.bottom() - 3);
    p->drawLine(mark.center().x(), mark.bottom() - 3, mark.center().x() - 4, mark.bottom() - 7);
    p->drawLine(mark.center().x(), mark.bottom() - 3, mark.center().x() + 4, mark.bottom() - 7);
    p->restore();
  }

 private:
  // A reference to TPickerLists::Marked and not a copy, so a function assigned after construction
  // takes effect. The referenced object has to outlive the painting.
  const std::function<bool(int)>& marked_;
};

}  // namespace

TPickerLists::TPickerLists(QListWidget* available, QListWidget* chosen, ITwoListTarget& target, QObject* parent)
    : QObject(parent), AvailableList(available), ChosenList(chosen), target_(target) {
  ChosenList->setItemDelegate(new TMarkDelegate(ChosenList, Marked));
  for (QListWidget* list : {AvailableList, ChosenList}) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse and drop events of a list widget arrive at its viewport, so the filter sits there and
    // not on the list.
    list->viewport()->installEventFilter(this);
    list->viewport()->setAcceptDrops(true);
    connect(list, &QListWidget::currentRowChanged, this, [this, list](int row) {
      // clear() and setCurrentRow() in Show emit this signal as well. Without the guard, clearing
      // would pass row -1 to Picker and lose the selection that Show is about to restore.
      if (filling_) return;
      Picker.Select(list == AvailableList ? TTwoListPicker::Available : TTwoListPicker::Chosen, row);
      UpdateButtons();
    });
  }
}

// Call it once: a second call with the same buttons would connect them again, and one click would
// then act twice.
void TPickerLists::SetButtons(QAbstractButton* add, QAbstractButton* del, QAbstractButton* up, QAbstractButton* down) {
  AddBtn = add;
  DelBtn = del;
  UpBtn = up;
  DownBtn = down;
  if (add) connect(add, &QAbstractButton::clicked, this, [this] { AddClick(); });
  if (del) connect(del, &QAbstractButton::clicked, this, [this] { DelClick(); });
  if (up) connect(up, &QAbstractButton::clicked, this, [this] { StepClick(-1); });
  if (down) connect(down, &QAbstractButton::clicked, this, [this] { StepClick(1); });
}

void TPickerLists::Show() {
  filling_ = true;
  const auto fill = [this](QListWidget* list, TTwoListPicker::TList which) {
    list->clear();
    for (const auto& line : Picker.Lines(which)) list->addItem(CaptionOf(line.text));
    // A list with lines but no selection gets its first line selected; an empty one keeps none.
    if (Picker.Selected(which) < 0 && Picker.Count(which) > 0) Picker.Select(which, 0);
    list->setCurrentRow(Picker.Selected(which));
  };
  fill(AvailableList, TTwoListPicker::Available);
  fill(ChosenList, TTwoListPicker::Chosen);
  filling_ = false;
  UpdateButtons();
}

void TPickerLists::UpdateButtons() {
  // A disabled list disables its buttons too, so call UpdateButtons after changing a list's
  // enabled state.
  const bool add = Picker.Count(TTwoListPicker::Available) > 0 && AvailableList->isEnabled();
  const bool del = Picker.Count(TTwoListPicker::Chosen) > 0 && ChosenList->isEnabled();
  if (AddBtn) AddBtn->setEnabled(add);
  for (QAbstractButton* b : {DelBtn, UpBtn, DownBtn})
    if (b) b->setEnabled(del);
  for (QAbstractButton* b : FollowDelete) b->setEnabled(del);
}

void TPickerLists::Changed() {
  Show();
  if (OnChanged) OnChanged();
}

void TPickerLists::AddClick() {
  if (Picker.Add(target_)) Changed();
}

void TPickerLists::DelClick() {
  if (Picker.Remove(target_)) Changed();
}

void TPickerLists::StepClick(int direction) {
  if (Picker.Step(target_, direction)) Changed();
}

TTwoListPicker::TList TPickerLists::ListOf(QObject* viewport) const {
  return viewport == AvailableList->viewport() ? TTwoListPicker::Available : TTwoListPicker::Chosen;
}

bool TPickerLists::DropAt(TTwoListPicker::TList onto, TTwoListPicker::TList from, int fromLine, const QPoint& point) {
  QListWidget* list = onto == TTwoListPicker::Available ? AvailableList : ChosenList;
  // A point below the lines has an invalid index, whose row is -1.
  const int line = list->indexAt(point).row();
  const bool done = Picker.Drop(target_, onto, from, fromLine, line);
  if (done) Changed();
  return done;
}

bool TPickerLists::eventFilter(QObject* watched, QEvent* e) {
  const TTwoListPicker::TList list = ListOf(watched);
  QListWidget* widget = list == TTwoListPicker::Available ? AvailableList : ChosenList;
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(e);
      // A press beside the lines or with another button stores -1, which keeps MouseMove from
      // starting a drag. The press itself is passed on, so the list still selects the line.
      dragLine_ = m->button() == Qt::LeftButton ? widget->indexAt(m->position().toPoint()).row() : -1;
      dragFrom_ = list;
      pressPos_ = m->position().toPoint();
      break;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(e);
      // With a start distance of 10, a move by (4, 5) counts 9 and is still a click; (6, 5) counts
      // 11 and starts the drag.
      if (dragLine_ < 0 || !(m->buttons() & Qt::LeftButton) ||
          (m->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance())
        break;
      auto* drag = new QDrag(widget);
      auto* data = new QMimeData;
      data->setData(QLatin1String(kMime), QByteArray::number(dragLine_));
      drag->setMimeData(data);
      // exec returns only when the drag is over, so the Drop case runs inside this call and
      // dragFrom_ still names the source list.
      drag->exec(Qt::MoveAction);
      dragLine_ = -1;
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases. Returning true
      // keeps the list's own drag handling out.
      auto* d = static_cast<QDragMoveEvent*>(e);
      if (d->mimeData()->hasFormat(QLatin1String(kMime)) && TTwoListPicker::AcceptsDrop(list, dragFrom_))
        d->acceptProposedAction();
      else
        d->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* d = static_cast<QDropEvent*>(e);
      if (!d->mimeData()->hasFormat(QLatin1String(kMime))) return true;
      const int fromLine = d->mimeData()->data(QLatin1String(kMime)).toInt();
      if (DropAt(list, dragFrom_, fromLine, d->position().toPoint())) d->acceptProposedAction();
      return true;
    }
    default: break;
  }
  return QObject::eventFilter(watched, e);
}
