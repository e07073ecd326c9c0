/*
 * Implements a list box whose rows are painted by its own code, plus the parsing and arithmetic of
 * its tab stops. Outside the standard style, the delegate turns Qt's item state into flags and
 * hands painting to DrawItem, which expands tabs through Positions and NextTabX. Setters store a
 * value and then ask for a repaint, or for a new layout when row sizes may change. The mouse and
 * key handlers let Qt act first and then call Click, the one place that raises OnClick and
 * OnChange.
 */
#include "frame/PickList.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <climits>

// ---------------------------------------------------------------------------------------------
// Tab stops

bool TryStrToInt(std::string_view text, int& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Rejects an empty text as well as a sign or prefix with no digit after it; `value` is written
  // only on success.
  if (i >= text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    v = v * base + digit;
    // One more than INT_MAX passes here so that "-2147483648" can be negated below; the same
    // digits without the minus fail the final range check. Stopping this early also keeps `v` from
    // overflowing on long digit strings.
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  value = static_cast<int>(v);
  return true;
}

std::string TTabStopList::Text() const {
  std::string out;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) out += ';';
    out += items_[i];
  }
  return out;
}

void TTabStopList::SetText(std::string_view text) {
  items_.clear();
  if (text.empty()) return;
  auto append = [this](std::string_view value) {
    int number = 0;
    if (!TryStrToInt(value, number)) throw ETabStopError(std::string(value) + " is an invalid tab stop");
    // Stores the text rather than the number, so Text() gives back "$10" and not "16".
    items_.emplace_back(value);
  };
  std::string_view rest = text;
  for (;;) {
    const std::size_t sep = rest.find(';');
    // A separator at the front ends the splitting, and the whole remainder goes to the last
    // append. With "8;;16" the 8 is stored, then ";16" is refused and named in the error.
    if (sep == std::string_view::npos || sep == 0) break;
    append(rest.substr(0, sep));
    rest.remove_prefix(sep + 1);
  }
  append(rest);
}

std::vector<int> TTabStopList::Positions(int averageCharWidth) const {
  std::vector<int> out;
  out.reserve(items_.size());
  for (const auto& item : items_) {
    int value = 0;
    TryStrToInt(item, value);  // every stored value converts
    out.push_back(value * averageCharWidth);
  }
  return out;
}

int NextTabX(int x, const std::vector<int>& positions, int averageCharWidth) {
  int defaultWidth = 8 * averageCharWidth;
  std::size_t stops = positions.size();
  // A single stop is a repeating interval, not one position: with {70}, a tab at x = 75 goes to
  // (75 / 70 + 1) * 70 = 140.
  if (stops == 1) {
    defaultWidth = positions[0];
    stops = 0;
  }
  // Takes the first larger stop in the order given, without sorting. A pen exactly on a stop moves
  // on to a later one.
  for (std::size_t i = 0; i < stops; ++i)
    if (positions[i] > x) return positions[i];
  // A lone stop of zero or less would divide by zero or move the pen backwards, so the tab then
  // has no width.
  if (defaultWidth <= 0) return x;
  return (x / defaultWidth + 1) * defaultWidth;
}

// ---------------------------------------------------------------------------------------------
// Delegate

TPickListDelegate::TPickListDelegate(TPickList* list) : QStyledItemDelegate(list), list_(list) {}

void TPickListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (list_->SelectedStyle() == psStandard) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  TOwnerDrawState state = 0;
  if (option.state & QStyle::State_Selected) state |= odSelected;
  if (option.state & QStyle::State_HasFocus) state |= odFocused;
  if (!(option.state & QStyle::State_Enabled)) state |= odDisabled;
  list_->DrawItem(*painter, index.row(), option.rect, state);
}

// With columns, each row is as wide as its share of the viewport: 400 pixels and 3 columns give
// 133. The minimum of 1 keeps the width positive in a very narrow list.
QSize TPickListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = list_->SelectedStyle() == psStandard ? QStyledItemDelegate::sizeHint(option, index)
                                                    : QSize(1, list_->ItemHeight());
  if (list_->Columns() > 0) size.setWidth(qMax(1, list_->viewport()->width() / list_->Columns()));
  return size;
}

// ---------------------------------------------------------------------------------------------
// List

TPickList::TPickList(QWidget* parent) : QListWidget(parent), delegate_(new TPickListDelegate(this)) {
  // The view does not own its delegate; the delegate is deleted with the list because the list is
  // its QObject parent.
  setItemDelegate(delegate_);
  ApplySelectionMode();
  ApplyColumns();
}

void TPickList::SetUseTabStops(bool on) {
  if (on == useTabStops_) return;
  useTabStops_ = on;
  viewport()->update();
}

void TPickList::SetSelectedStyle(TSelectedStyle style) {
  if (style == selectedStyle_) return;
  selectedStyle_ = style;
  scheduleDelayedItemsLayout();
  viewport()->update();
}

void TPickList::SetTabStops(std::string_view text) {
  try {
    tabStopList_.SetText(text);
  } catch (...) {
    // A failed SetText has already replaced the old stops with the values before the bad one, so
    // the rows need repainting before the error goes on to the caller.
    viewport()->update();
    throw;
  }
  viewport()->update();
}

void TPickList::SelectAll() {
  if (multiSelect_) selectAll();
}

void TPickList::UnselectAll() {
  if (multiSelect_) clearSelection();
}

int TPickList::ItemIndex() const { return currentRow(); }

// An index out of range means no current item; the selection is cleared with it only in
// single-select mode. lastIndex_ is not touched, so after a move made here the user's next click
// can raise OnChange even on the row that is already current.
void TPickList::SetItemIndex(int index) {
  if (index < 0 || index >= count()) {
    setCurrentRow(-1);
    if (!multiSelect_) clearSelection();
    return;
  }
  setCurrentRow(index);
}

bool TPickList::Selected(int index) const {
  const QListWidgetItem* it = item(index);
  return it && it->isSelected();
}

void TPickList::SetSelected(int index, bool on) {
  if (QListWidgetItem* it = item(index)) it->setSelected(on);
}

void TPickList::SetItemHeight(int height) {
  if (height <= 0 || height == itemHeight_) return;
  itemHeight_ = height;
  scheduleDelayedItemsLayout();
}

void TPickList::SetMultiSelect(bool on) {
  multiSelect_ = on;
  ApplySelectionMode();
}

void TPickList::SetExtendedSelect(bool on) {
  extendedSelect_ = on;
  ApplySelectionMode();
}

// extendedSelect_ counts only while multiSelect_ is on, but it is kept, so the two setters may be
// called in either order.
void TPickList::ApplySelectionMode() {
  if (!multiSelect_)
    setSelectionMode(QAbstractItemView::SingleSelection);
  else
    setSelectionMode(extendedSelect_ ? QAbstractItemView::ExtendedSelection : QAbstractItemView::MultiSelection);
}

void TPickList::SetColumns(int columns) {
  if (columns < 0) columns = 0;
  if (columns == columns_) return;
  columns_ = columns;
  ApplyColumns();
}

void TPickList::ApplyColumns() {
  setFlow(QListView::TopToBottom);
  setWrapping(columns_ > 0);
  setResizeMode(columns_ > 0 ? QListView::Adjust : QListView::Fixed);
  scheduleDelayedItemsLayout();
}

void TPickList::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  // Row widths come from the viewport width in sizeHint, so a resize makes the laid-out columns
  // stale.
  if (columns_ > 0) scheduleDelayedItemsLayout();
}

QList<int> TPickList::SelectedRows() const {
  QList<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.append(index.row());
  // The selection model promises no row order; sorting lets the handlers compare two snapshots
  // with a plain inequality.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TPickList::Click() {
  if (OnClick) OnClick(this);
  // Read after OnClick, so an index changed by that handler is the one compared and reported.
  const int index = ItemIndex();
  if (index != lastIndex_) {
    // Stored before OnChange runs, so a handler that looks at LastIndex() sees the new index.
    lastIndex_ = static_cast<short>(index);
    if (OnChange) OnChange(this);
  }
}

void TPickList::mousePressEvent(QMouseEvent* e) {
  // Only the left button picks, as in the system's list boxes.
  if (e->button() != Qt::LeftButton) {
    e->accept();
    return;
  }
  // Tested before Qt handles the press, since slots run by that handling may change or scroll the
  // items. Pressing the current item again still counts as a click, unlike a drag or key that
  // changes nothing.
  const bool onItem = indexAt(e->position().toPoint()).isValid();
  QListWidget::mousePressEvent(e);
  if (onItem) Click();
}

void TPickList::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton)) {
    QListWidget::mouseMoveEvent(e);
    return;
  }
  const int before = ItemIndex();
  const QList<int> selected = SelectedRows();
  QListWidget::mouseMoveEvent(e);
  // Both are compared because either can change alone, for example when a drag extends or shrinks
  // the selection.
  if (ItemIndex() != before || SelectedRows() != selected) Click();
}

void TPickList::keyPressEvent(QKeyEvent* e) {
  const int before = ItemIndex();
  const QList<int> selected = SelectedRows();
  QListWidget::keyPressEvent(e);
  // Keys that change neither the current row nor the selection raise nothing; toggling an item
  // from the keyboard changes only the selection and still counts.
  if (ItemIndex() != before || SelectedRows() != selected) Click();
}

void TPickList::DrawItem(QPainter& canvas, int index, const QRect& rect, TOwnerDrawState state) {
  const QListWidgetItem* it = item(index);
  if (!it) return;
  const QString text = it->text();
  const QPalette& pal = palette();
  const bool selected = state & odSelected;
  canvas.save();
  canvas.setFont(font());
  switch (selectedStyle_) {
    // The delegate leaves psStandard to Qt, so this case serves direct calls to DrawItem.
    case psStandard:
    case psOwnerDraw: {
      const QColor back = pal.color(selected ? QPalette::Highlight : QPalette::Base);
      const QColor fore = pal.color(selected ? QPalette::HighlightedText : QPalette::Text);
      // Set before the handler is called, which can then draw in the row's colours at once;
      // whatever it changes on the painter is undone by the restore below.
      canvas.setBrush(back);
      canvas.setPen(fore);
      if (OnDrawItem) {
        OnDrawItem(this, index, canvas, rect, state);
      } else {
        canvas.fillRect(rect, back);
        canvas.drawText(QPoint(rect.left() + 2, rect.top() + QFontMetrics(font()).ascent()), text);
      }
      break;
    }
    case psCheckbox:
    case psBoldText: {
      const std::vector<int> positions = tabStopList_.Positions(QFontMetrics(font()).averageCharWidth());
      const QColor back = pal.color(QPalette::Base);
      const QColor fore = pal.color(QPalette::Text);
      canvas.fillRect(rect, back);
      canvas.setBrush(back);
      canvas.setPen(QPen(fore, 1));
      int x;
      if (selectedStyle_ == psCheckbox) {
        const int h = itemHeight_;
        const int l = rect.left();
        const int t = rect.top();
        // A one-pixel outline covers one pixel more than the given size. With a height of 16 the
        // box spans l + 2 to l + 15 and t + 1 to t + 14, which are the corners the cross lines
        // join; the text starts at l + 20.
        canvas.drawRect(QRect(l + 2, t + 1, h - 3, h - 3));
        if (selected) {
          canvas.drawLine(l + 2, t + 1, l + h - 1, t + h - 2);
          canvas.drawLine(l + h - 1, t + 1, l + 2, t + h - 2);
        }
        x = l + h + 4;
      } else {
        QFont f = font();
        f.setBold(selected);
        canvas.setFont(f);
        x = rect.left() + 2;
      }
      // Taken from the painter's font, so selected bold text advances by its real, bold width.
      const QFontMetrics fm(canvas.font());
      const int baseline = rect.top() + fm.ascent();
      if (useTabStops_) {
        const QStringList parts = text.split(QLatin1Char('\t'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
          // Uses the list's regular font, as the positions do, so the stops stay put when a row
          // turns bold. With a lone stop of 10, characters 7 wide and the pen at 27, the next part
          // starts at 70.
          if (i > 0) x = NextTabX(x, positions, QFontMetrics(font()).averageCharWidth());
          canvas.drawText(QPoint(x, baseline), parts[i]);
          x += fm.horizontalAdvance(parts[i]);
        }
      } else {
        canvas.drawText(QPoint(x, baseline), text);
      }
      break;
    }
  }
  // Restored before the focus frame, so the bold font, pen and brush of the item do not reach the
  // style's drawing.
  canvas.restore();
  if (state & odFocused) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect;
    // Some styles draw the frame only when the focus is marked as coming from the keyboard, so
    // that flag is set whatever moved the focus.
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    focus.backgroundColor = pal.color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &canvas, this);
  }
}
