/*
 * Shows the lines of a TIndexListModel in a Qt list view, with reminder marks, tag colours and
 * type-ahead. The source model holds the selected line, and Qt's current index is a copy that
 * SyncFromModel renews. Choices by mouse, keys or typing end in SelectByUser, which sets the
 * source, syncs the view and then calls OnClick. The counter syncing_ marks the times when Qt's
 * current index moves for other reasons, so that such moves are not taken for the user's.
 */
#include "book/VelmoListBox.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <limits>

#include "core/DateTime.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "platform/TextCodec.h"

namespace {

// The width of the tag mark of a selected tagged line.
constexpr int kTagMarkWidth = 5;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Type-ahead

std::int64_t& LastTypedTime() {
  // Half the minimum keeps `now - last` from overflowing: for a `now` of 1000 the difference is
  // about 4.6e18, within the 64-bit range. It also makes the first key count as typed after a
  // pause. The one value is shared by all callers.
  static std::int64_t last = std::numeric_limits<std::int64_t>::min() / 2;
  return last;
}

int FindLineStartingWith(const TIndexListModel& model, std::string_view prefix) {
  const int n = model.Count();
  for (int i = 0; i < n; ++i) {
    const std::string& text = model.TextAt(i);
    if (text.size() >= prefix.size() && CompareText(std::string_view(text).substr(0, prefix.size()), prefix) == 0)
      return i;
  }
  return -1;
}

TTypeAheadResult TypeAheadChar(const TIndexListModel& model, std::string& typedText, char ch, std::int64_t now) {
  // This also applies to Backspace, which after a pause finds the text empty and beeps.
  if (now - LastTypedTime() > kTypeAheadPauseMs) typedText.clear();
  LastTypedTime() = now;

  std::string candidate;
  if (ch == '\b') {
    // Removing the last character leaves no prefix to search for, so the first line is chosen
    // instead, or -1 in an empty list.
    if (typedText.size() == 1) {
      typedText.clear();
      return {TTypeAheadKind::SelectFirst, model.Count() > 0 ? 0 : -1};
    }
    if (typedText.empty()) return {TTypeAheadKind::Beep, -1};
    candidate = typedText.substr(0, typedText.size() - 1);
  } else {
    if (typedText.size() >= kTypeAheadMaxText) {
      typedText.clear();
      return {TTypeAheadKind::Beep, -1};
    }
    candidate = typedText + ch;
  }
  const int line = FindLineStartingWith(model, candidate);
  if (line < 0) {
    typedText.clear();
    return {TTypeAheadKind::Beep, -1};
  }
  typedText = candidate;
  return {TTypeAheadKind::Select, line};
}

// ---------------------------------------------------------------------------------------------
// Reminder marks

QPixmap AlertBitmap(int alarmState) {
  QColor colour;
  switch (alarmState) {
    case -1: colour = QColor(220, 0, 0); break;   // "Alert1": overdue
    case 0: colour = QColor(240, 160, 0); break;  // "Alert2": due today
    case 1: colour = QColor(0, 120, 215); break;  // "Alert3": within the advance warning
    // Other states give a null pixmap, which paint() takes as no mark.
    default: return QPixmap();
  }
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // A small bell.
  QPainterPath bell;
  bell.moveTo(3, 12);
  bell.cubicTo(4.5, 10.5, 4, 4, 8, 3);
  bell.cubicTo(12, 4, 11.5, 10.5, 13, 12);
  bell.closeSubpath();
  p.setPen(QPen(colour.darker(150), 1));
  p.setBrush(colour);
  p.drawPath(bell);
  p.drawEllipse(QPointF(8, 13.5), 1.6, 1.6);
  p.drawEllipse(QPointF(8, 2.5), 1.0, 1.0);
  return pm;
}

// ---------------------------------------------------------------------------------------------
// The Qt model

TIndexListItemModel::TIndexListItemModel(TVelmoListBox& box, QObject* parent) : QAbstractListModel(parent), box_(box) {}

void TIndexListItemModel::SetSource(TIndexListModel* model) {
  beginResetModel();
  // The old source is detached first, or it would go on reporting its changes to this model. A
  // null `model` leaves the list empty.
  if (source_) source_->SetObserver(nullptr);
  source_ = model;
  if (source_) source_->SetObserver(this);
  endResetModel();
  // Has to follow endResetModel, because SyncFromModel needs the new row count and valid indexes.
  box_.SyncFromModel();
}

int TIndexListItemModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !source_) return 0;
  return source_->Count();
}

QVariant TIndexListItemModel::data(const QModelIndex& index, int role) const {
  if (!source_ || !index.isValid() || !source_->InRange(index.row())) return {};
  if (role == Qt::DisplayRole) {
    if (box_.LineLook) return FromAnsi(box_.LineLook(index.row()).displayText);
    return FromAnsi(source_->TextAt(index.row()));
  }
  // UserRole gives the source's own text, the one type-ahead compares, even when LineLook displays
  // another.
  if (role == Qt::UserRole) return FromAnsi(source_->TextAt(index.row()));
  return {};
}

void TIndexListItemModel::BeginInsertLine(int i) {
  // Qt may move the current index itself while rows come and go. The raised counter keeps
  // CurrentRowChanged from treating that as a user's choice; every Begin call needs its End call
  // to lower it again.
  ++box_.syncing_;
  beginInsertRows(QModelIndex(), i, i);
}
void TIndexListItemModel::EndInsertLine() {
  endInsertRows();
  // Lowered before the sync, since SyncFromModel returns at once while the counter is above 0.
  --box_.syncing_;
  box_.SyncFromModel();
}
void TIndexListItemModel::BeginRemoveLine(int i) {
  ++box_.syncing_;
  beginRemoveRows(QModelIndex(), i, i);
}
void TIndexListItemModel::EndRemoveLine() {
  endRemoveRows();
  --box_.syncing_;
  box_.SyncFromModel();
}
void TIndexListItemModel::BeginResetLines() {
  ++box_.syncing_;
  beginResetModel();
}
void TIndexListItemModel::EndResetLines() {
  endResetModel();
  --box_.syncing_;
  box_.SyncFromModel();
}
void TIndexListItemModel::SelectionChanged(int) { box_.SyncFromModel(); }
void TIndexListItemModel::TopIndexChanged(int i) { box_.ScrollLineToTop(i); }

// ---------------------------------------------------------------------------------------------
// Drawing a line

void TIndexLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (box_.Closing) return;
  const QRect rect = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  const bool enabled = box_.isEnabled();
  const QPalette& pal = box_.palette();

  painter->save();
  // The colours come from the Active group even in an inactive window, so the selection looks the
  // same when the focus is elsewhere.
  QColor background =
      enabled ? pal.color(QPalette::Active, QPalette::Base) : pal.color(QPalette::Active, QPalette::Button);
  QColor text = enabled ? pal.color(QPalette::Active, QPalette::Text) : QColor(128, 128, 128);
  if (selected) {
    background = pal.color(QPalette::Active, QPalette::Highlight);
    text = pal.color(QPalette::Active, QPalette::HighlightedText);
  }
  painter->fillRect(rect, background);

  TIndexLineLook look;
  if (box_.LineLook)
    look = box_.LineLook(index.row());
  else
    look.displayText = box_.Source() ? box_.Source()->TextAt(index.row()) : std::string();

  int textLeft = 4;
  if (box_.IndicateReminders) {
    const QPixmap pm = AlertBitmap(look.alarmState);
    if (!pm.isNull()) painter->drawPixmap(rect.left() + 2, rect.top() + (rect.height() - pm.height()) / 2, pm);
    // Applies to lines without a mark too, so that the texts line up: 2 pixels of margin, 16 of
    // picture and 4 of gap.
    textLeft = 22;
  }
  QFont font = option.font;
  if (!look.passesSearch) font.setItalic(true);
  if (look.tagged && selected) {
    // The tag colour would be hard to read on the selection: the text keeps the selection's
    // colour and a bar of the tag colour at the line's end marks the tag.
    painter->fillRect(QRect(rect.right() - kTagMarkWidth, rect.top() + 1, kTagMarkWidth - 1, rect.height() - 2),
                      box_.TagColour);
  } else if (look.tagged) {
    text = box_.TagColour;
  }
  painter->setFont(font);
  painter->setPen(text);
  const QRect textRect(rect.left() + textLeft, rect.top() + 2, rect.width() - textLeft, rect.height() - 2);
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FromAnsi(look.displayText));
  painter->restore();
}

QSize TIndexLineDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return QSize(box_.viewport()->width(), box_.ItemHeight());
}

// ---------------------------------------------------------------------------------------------
// The list box

TVelmoListBox::TVelmoListBox(QWidget* parent) : QListView(parent) {
  items_ = new TIndexListItemModel(*this, this);
  delegate_ = new TIndexLineDelegate(*this);
  // setItemDelegate does not take ownership; the parent makes sure the delegate is deleted with
  // the box.
  delegate_->setParent(this);
  setModel(items_);
  setItemDelegate(delegate_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setTabKeyNavigation(false);
  SetLabelFont(font());
  // Must come after setModel, which gives the view a new selection model.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) { CurrentRowChanged(current); });
}

// The source may outlive the box and must not keep an observer that is being destroyed.
TVelmoListBox::~TVelmoListBox() {
  if (Source()) Source()->SetObserver(nullptr);
}

void TVelmoListBox::SetSource(TIndexListModel* model) { items_->SetSource(model); }

int TVelmoListBox::Count() const { return Source() ? Source()->Count() : 0; }
int TVelmoListBox::ItemIndex() const { return Source() ? Source()->ItemIndex() : -1; }
void TVelmoListBox::SetItemIndex(int i) {
  if (Source()) Source()->SetItemIndex(i);
  SyncFromModel();
}
int TVelmoListBox::TopIndex() const {
  const QModelIndex top = indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}
void TVelmoListBox::SetTopIndex(int i) {
  if (Source())
    Source()->SetTopIndex(i);
  else
    ScrollLineToTop(i);
}

int TVelmoListBox::ItemAtPos(const QPoint& pos) const {
  const QModelIndex ix = indexAt(pos);
  return ix.isValid() ? ix.row() : -1;
}

void TVelmoListBox::SetLabelFont(const QFont& font) {
  // At least 16 so that the reminder picture fits: a font height of 13 gives 16, one of 20 gives
  // 22.
  itemHeight_ = std::max(16, QFontMetrics(font).height() + 2);
  // The uniform size is measured again from the delegate.
  doItemsLayout();
}

// One line less than fits, so a page step keeps a line in view: 200 pixels at 16 per line give 12
// - 1 = 11. A very low box gives 0 or -1, which PageDown raises to 1.
int TVelmoListBox::PageLines() const { return viewport()->height() / std::max(1, itemHeight_) - 1; }

void TVelmoListBox::SyncFromModel() {
  if (syncing_ > 0) return;
  // setCurrentIndex below emits currentChanged, which would otherwise come back through
  // CurrentRowChanged and call OnClick for a change made by the program.
  ++syncing_;
  const int i = ItemIndex();
  if (i >= 0 && i < items_->rowCount()) {
    const QModelIndex ix = items_->index(i);
    selectionModel()->setCurrentIndex(ix, QItemSelectionModel::ClearAndSelect);
    scrollTo(ix);
  } else {
    selectionModel()->clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  --syncing_;
}

void TVelmoListBox::ScrollLineToTop(int i) {
  if (syncing_ > 0 || i < 0 || i >= items_->rowCount()) return;
  scrollTo(items_->index(i), QAbstractItemView::PositionAtTop);
}

void TVelmoListBox::CurrentRowChanged(const QModelIndex& current) {
  if (syncing_ > 0 || !current.isValid()) return;
  SelectByUser(current.row());
}

// OnClick comes last so that it finds the source and the view already on the new line. It also
// runs when the line was selected before.
void TVelmoListBox::SelectByUser(int i) {
  if (!Source() || !Source()->InRange(i)) return;
  Source()->SetItemIndex(i);
  SyncFromModel();
  if (OnClick) OnClick();
}

void TVelmoListBox::TypeChar(char ch) {
  if (!Source()) return;
  const TTypeAheadResult r = TypeAheadChar(*Source(), TypedText, ch, MonotonicMs());
  switch (r.kind) {
    case TTypeAheadKind::Select:
    case TTypeAheadKind::SelectFirst:
      // Emptying the typed text goes back to the first line and shows it, so that the pages
      // always show the entry of the selected line.
      if (r.line >= 0) SelectByUser(r.line);
      break;
    case TTypeAheadKind::Beep: MessageBeep(); break;
  }
}

void TVelmoListBox::PageDown() {
  const int count = Count();
  if (count == 0) return;
  const int current = ItemIndex();
  if (current == count - 1) return;
  const int n = std::max(1, PageLines());
  SelectByUser(std::min(std::max(current, 0) + n, count - 1));
  viewport()->update();
}

void TVelmoListBox::keyPressEvent(QKeyEvent* e) {
  // Shift is left out of the mask, so capital letters still reach the type-ahead.
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End:
      // Moving by key ends the typed word. QListView then moves its current index, and
      // CurrentRowChanged passes the new row to SelectByUser.
      TypedText.clear();
      QListView::keyPressEvent(e);
      return;
    case Qt::Key_PageDown:
      TypedText.clear();
      if (e->modifiers() & Qt::ShiftModifier) {
        e->ignore();  // the window's own key
        return;
      }
      PageDown();
      e->accept();
      return;
    case Qt::Key_Backspace:
      if (mods == 0) {
        TypeChar('\b');
        e->accept();
        return;
      }
      break;
    default: break;
  }
  const QString text = e->text();
  if (mods == 0 && !text.isEmpty() && text.at(0).isPrint()) {
    // The type-ahead works on single ANSI characters, so a key event that carries several is fed
    // in one by one.
    for (const char ch : ToAnsi(text)) TypeChar(ch);
    e->accept();
    return;
  }
  // Enter, Escape, Delete, Tab and short cuts belong to the window.
  e->ignore();
}

void TVelmoListBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    const int i = ItemAtPos(e->position().toPoint());
    // Selects the line under the pointer on the press, so the popup's commands apply to it. The
    // press is not passed on to QListView.
    if (i >= 0) SelectByUser(i);
    e->accept();
    return;
  }
  QListView::mousePressEvent(e);
}

void TVelmoListBox::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && ItemAtPos(e->position().toPoint()) >= 0 && OnDblClick) {
    e->accept();
    OnDblClick();
    return;
  }
  QListView::mouseDoubleClickEvent(e);
}

void TVelmoListBox::contextMenuEvent(QContextMenuEvent* e) {
  if (OnPopup) {
    OnPopup(e->globalPos());
    e->accept();
    return;
  }
  QListView::contextMenuEvent(e);
}

void TVelmoListBox::changeEvent(QEvent* e) {
  QListView::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) {
    QPalette pal = palette();
    // paint() covers just the lines; this gives the empty area below them the same background in a
    // disabled box. Setting the palette raises no further EnabledChange, so the handler does not
    // repeat itself.
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Active, QPalette::Button));
    setPalette(pal);
    viewport()->update();
  }
}
