/*
 * Paints list items that show a pen style, a colour or a brush style, and places the labels,
 * fields and buttons of a form. The delegate and the combo box both go through DrawItem, so an
 * item looks the same in the open list and in the closed box, and its row number is the style or
 * colour number. The layout helpers share IsShown, which goes by a control's own flag and so works
 * before the window is on screen. Rows are laid out from top to bottom: the caller passes the same
 * runningTop from call to call, and a row with a hidden field takes no space.
 */
#include "platform/OwnerDraw.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRubberBand>
#include <QStylePainter>
#include <QTextEdit>
#include <QVariant>

#include "platform/TextCodec.h"

namespace {

const QColor kSilver(192, 192, 192);

void FillBackground(QPainter& painter, const QRect& rect, const QBrush& background) {
  painter.fillRect(rect, background);
}

// The outline of a rectangle over the whole item (the right and bottom edges inside it).
QRect OutlineOf(const QRect& rect) { return rect.adjusted(0, 0, -1, -1); }

// The index picks the style or colour as well as the row, so a list must keep its rows in the
// order of the index tables. Just the line style item shows its text; the other two drop it.
void DrawItem(TOwnerDrawKind kind, QPainter& painter, const QRect& rect, int index, const QString& text,
              const QBrush& background, const QColor& foreground) {
  switch (kind) {
    case TOwnerDrawKind::LineStyle: DrawLineStyleItem(painter, rect, index, text, background, foreground); break;
    case TOwnerDrawKind::Colour: DrawColourItem(painter, rect, index, background); break;
    case TOwnerDrawKind::BrushStyle: DrawBrushStyleItem(painter, rect, index, background); break;
  }
}

// A widget without the property gives an invalid QVariant, which reads as 0.
int TagOf(const QWidget* w) { return w->property("Tag").toInt(); }

// QLabel and QAbstractScrollArea derive from QFrame, so both have to be ruled out by name.
bool IsPanel(const QWidget* w) {
  return w->inherits("QFrame") && !w->inherits("QLabel") && !w->inherits("QAbstractScrollArea");
}

bool IsMemo(const QWidget* w) { return w->inherits("QTextEdit") || w->inherits("QPlainTextEdit"); }

// Shared by both LayoutFieldRow functions, which differ just in the three x positions. Example
// with runningTop 40, gap 4, a label 13 high and a field 21 high: beside the field, the label goes
// to 44, the field to 40 and runningTop becomes 65. With labelAbove the label goes to 40,
// runningTop becomes 57 and the field keeps its geometry. measureOnly advances runningTop by the
// same amounts but moves nothing.
void LayoutRow(int labelX, int fieldXWithLabel, int fieldXWithout, QWidget* label, QWidget* field, bool withLabel,
               bool labelAbove, bool measureOnly, int gap, int right, int& runningTop) {
  // 1. A hidden field takes its label with it.
  if (!IsShown(field)) {
    if (withLabel && label) label->hide();
    return;
  }
  // 2-3.
  int row = runningTop;
  int left;
  if (withLabel && label && IsShown(label)) {
    // A memo is tall, so its label stays level with its first lines instead of being centred.
    if (!labelAbove && !IsMemo(field)) row = CentredTop(label->height(), runningTop, field);
    if (!measureOnly) label->move(labelX, row);
    left = fieldXWithLabel;
    row = row + gap + label->height();
  } else {
    left = fieldXWithout;
  }
  // 4.
  if (labelAbove) {
    runningTop = row;
  } else {
    if (!measureOnly) field->setGeometry(left, runningTop, right - left, field->height());
    runningTop = runningTop + gap + field->height();
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Colours and styles

QColor ToQColor(TColor colour) { return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour)); }

// The alpha value is lost, as TColor is built from red, green and blue alone.
TColor FromQColor(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return RGBColour(rgb.red(), rgb.green(), rgb.blue());
}

// The index can't be cast to Qt::PenStyle, where 0 is NoPen and 1 is SolidLine.
Qt::PenStyle PenStyleOf(int index) {
  switch (index) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// Here too the numbers differ from Qt's, where 0 is NoBrush and 1 is SolidPattern.
Qt::BrushStyle BrushStyleOf(int index) {
  switch (index) {
    case 1: return Qt::NoBrush;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::FDiagPattern;
    case 5: return Qt::BDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

// ---------------------------------------------------------------------------------------------
// Owner-drawn list items

void DrawLineStyleItem(QPainter& painter, const QRect& rect, int index, const QString& text, const QBrush& background,
                       const QColor& foreground) {
  painter.save();
  FillBackground(painter, rect, background);
  painter.setPen(foreground);
  const QFontMetrics fm(painter.font());
  // drawText takes the baseline, so the ascent is added to bring the top of the text to the top of
  // the item.
  painter.drawText(QPoint(rect.left() + 2, rect.top() + fm.ascent()), text);
  // With left at 0 and a text 40 pixels wide the line starts at 0 + 2 + 40 + 10 = 52.
  const int x = rect.left() + 2 + fm.horizontalAdvance(text) + 10;
  const int y = rect.top() + 8;
  QPen pen(foreground);
  pen.setStyle(PenStyleOf(index));
  painter.setPen(pen);
  // When the text fills the item there is no room left, and a line would run backwards over the
  // text.
  if (x <= rect.right()) painter.drawLine(x, y, rect.right(), y);
  painter.restore();
}

void DrawColourItem(QPainter& painter, const QRect& rect, int index, const QBrush& background) {
  painter.save();
  FillBackground(painter, rect, background);
  // An index outside the table leaves the bare background.
  if (index >= 0 && index < static_cast<int>(ColourTable.size())) {
    painter.setPen(kSilver);
    painter.setBrush(ToQColor(ColourTable[static_cast<std::size_t>(index)]));
    // A one-pixel pen draws the right and bottom edges one pixel outside the given rectangle,
    // hence the smaller outline; otherwise they would fall into the neighbouring item.
    painter.drawRect(OutlineOf(rect));
  }
  painter.restore();
}

void DrawBrushStyleItem(QPainter& painter, const QRect& rect, int index, const QBrush& background) {
  painter.save();
  FillBackground(painter, rect, background);
  painter.setPen(Qt::black);
  // The gaps of a pattern let the background show through, and index 1 (no brush) leaves just the
  // black outline.
  painter.setBrush(QBrush(kSilver, BrushStyleOf(index)));
  painter.drawRect(OutlineOf(rect));
  painter.restore();
}

void TOwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  const QBrush background = selected ? option.palette.highlight() : option.palette.base();
  const QColor foreground = (selected ? option.palette.highlightedText() : option.palette.text()).color();
  painter->save();
  // DrawLineStyleItem measures and draws with the painter's font, so it must be set before
  // DrawItem.
  painter->setFont(option.font);
  DrawItem(kind_, *painter, option.rect, index.row(), index.data(Qt::DisplayRole).toString(), background, foreground);
  painter->restore();
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize s = QStyledItemDelegate::sizeHint(option, index);
  // The sample line lies 8 pixels below the top, so 16 keeps it inside the item when the font is
  // small.
  s.setHeight(std::max(s.height(), 16));
  return s;
}

TOwnerDrawComboBox::TOwnerDrawComboBox(TOwnerDrawKind kind, QWidget* parent) : QComboBox(parent), kind_(kind) {
  // The view doesn't take ownership of a delegate; the combo box frees it as its parent.
  setItemDelegate(new TOwnerDrawDelegate(kind, this));
}

void TOwnerDrawComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  // Text and icon are cleared so that the style draws just the frame and the arrow; DrawItem then
  // fills the edit field.
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, opt);
  // Without a current item the box stays empty.
  if (currentIndex() < 0) return;
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  DrawItem(kind_, painter, field.adjusted(1, 1, -1, -1), currentIndex(), currentText(), palette().base(),
           palette().text().color());
}

// ---------------------------------------------------------------------------------------------
// Text measuring

int TFontMeasurer::TextWidth(std::string_view text) const {
  return QFontMetrics(font_).horizontalAdvance(FromAnsi(text));
}

// ---------------------------------------------------------------------------------------------
// Layout of the entry pages

bool IsShown(const QWidget* control) {
  if (!control) return false;
  const QWidget* parent = control->parentWidget();
  // isVisibleTo ignores whether the parent itself is on screen; isVisible would answer false for
  // all controls of a window not yet shown.
  return parent ? control->isVisibleTo(parent) : !control->isHidden();
}

// The bar is a child of the control, found again by its object name, so one rubber band is reused
// for the whole drag. With eraseOnly, lastRect keeps its old value.
void DrawSplitterBar(int x, QWidget* control, QRect& lastRect, bool eraseOnly) {
  if (!control) return;
  auto* bar = control->findChild<QRubberBand*>(QStringLiteral("qdxSplitterBar"), Qt::FindDirectChildrenOnly);
  if (lastRect.bottom() != 0 && bar) bar->hide();
  if (eraseOnly) return;
  // lastRect is in screen coordinates, while the bar, being a child, is placed in the control's
  // own.
  lastRect = QRect(control->mapToGlobal(QPoint(x, 0)), QSize(3, control->height()));
  if (!bar) {
    bar = new QRubberBand(QRubberBand::Line, control);
    bar->setObjectName(QStringLiteral("qdxSplitterBar"));
  }
  bar->setGeometry(x, 0, 3, control->height());
  bar->raise();
  bar->show();
}

int MaxVisibleWidth(const QWidget* control, int width) {
  return IsShown(control) ? std::max(width, control->width()) : width;
}

// Null entries count as hidden. Shown labels 30 and 52 wide beside a hidden one of 80 give 52.
int MaxCaptionWidth(const std::array<const QWidget*, 7>& labels) {
  int w = 4;
  for (const QWidget* l : labels) w = MaxVisibleWidth(l, w);
  return w;
}

// The halves are truncated separately: heights 20 and 13 give an offset of 10 - 6 = 4, not 7 / 2 =
// 3. The control must not be null.
int CentredTop(int height, int top, const QWidget* control) { return top + control->height() / 2 - height / 2; }

void PlaceEntryControl(const QWidget* reference, QWidget* item, int right) {
  if (!reference || !item) return;
  // A Tag of 256 has a low byte of 0 and hides the item.
  item->setVisible((TagOf(item) & 0xFF) != 0 && IsShown(reference));
  const int r = IsPanel(reference) ? right - 1 : right;
  // For right 200, an item 17 wide and a reference at y 40 with height 21, the item goes to x 183,
  // y 41 with height 19; beside a panel x is 182. A hidden item is placed too.
  item->setGeometry(r - item->width(), reference->y() + 1, item->width(), reference->height() - 2);
}

void LayoutFieldRow(QWidget* label, QWidget* field, bool withLabel, bool labelAbove, bool measureOnly, int gap,
                    int right, int labelWidth, int& runningTop) {
  // The same as LayoutFieldRowEx with left 3, since 3 + 8 = 11: a label width of 60 puts the field
  // at 71.
  LayoutRow(3, labelWidth + 11, 3, label, field, withLabel, labelAbove, measureOnly, gap, right, runningTop);
}

void LayoutFieldRowEx(int left, QWidget* label, QWidget* field, bool withLabel, bool labelAbove, bool measureOnly,
                      int gap, int right, int labelWidth, int& runningTop) {
  LayoutRow(left, left + labelWidth + 8, left, label, field, withLabel, labelAbove, measureOnly, gap, right,
            runningTop);
}
