// Drawing and layout helpers of the program's windows: owner-drawn list items for line styles,
// colours and brush styles (with item delegates and a combo box that draw them), text measuring
// with a font, and the layout helpers of the address book window's entry pages.
//
// "Shown" below is a control's own visibility flag (it is shown when its parent is), and a
// control's Tag is its dynamic property "Tag" (an integer).
#pragma once

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QRect>
#include <QStyledItemDelegate>
#include <array>
#include <string_view>

#include "core/CommonText.h"

class QPainter;
class QWidget;

// ---------------------------------------------------------------------------------------------
// Colours and styles

QColor ToQColor(TColor colour);
TColor FromQColor(const QColor& colour);
// Pen styles by index: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 solid
// (inside the frame); other indexes solid.
Qt::PenStyle PenStyleOf(int index);
// Brush styles by index: 0 solid, 1 none, 2 horizontal, 3 vertical, 4 forward diagonal, 5 backward
// diagonal, 6 cross, 7 diagonal cross; other indexes solid.
Qt::BrushStyle BrushStyleOf(int index);

// ---------------------------------------------------------------------------------------------
// Owner-drawn list items; each first fills the item's rectangle with the background.

// The text 2 pixels from the left edge, then a line in pen style `index` from 10 pixels after
// the text to the right edge, 8 pixels below the top.
void DrawLineStyleItem(QPainter& painter, const QRect& rect, int index, const QString& text, const QBrush& background,
                       const QColor& foreground);
// A rectangle over the whole item, silver outline, filled with ColourTable colour `index`.
void DrawColourItem(QPainter& painter, const QRect& rect, int index, const QBrush& background);
// A rectangle over the whole item, black outline, silver fill in brush style `index`.
void DrawBrushStyleItem(QPainter& painter, const QRect& rect, int index, const QBrush& background);

enum class TOwnerDrawKind { LineStyle, Colour, BrushStyle };

// Draws the rows of a list or of a combo box's drop-down list with the routines above (the row
// number is the item index; a selected row has the highlight as its background).
class TOwnerDrawDelegate : public QStyledItemDelegate {
 public:
  TOwnerDrawDelegate(TOwnerDrawKind kind, QObject* parent = nullptr) : QStyledItemDelegate(parent), kind_(kind) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TOwnerDrawKind kind_;
};

// A drop-down list that draws its items and its closed box with the routines above.
class TOwnerDrawComboBox : public QComboBox {
 public:
  explicit TOwnerDrawComboBox(TOwnerDrawKind kind, QWidget* parent = nullptr);
  TOwnerDrawKind Kind() const { return kind_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TOwnerDrawKind kind_;
};

// ---------------------------------------------------------------------------------------------
// Text measuring

class TFontMeasurer : public ITextMeasurer {
 public:
  explicit TFontMeasurer(const QFont& font) : font_(font) {}
  int TextWidth(std::string_view text) const override;

 private:
  QFont font_;
};

// ---------------------------------------------------------------------------------------------
// Layout of the entry pages

bool IsShown(const QWidget* control);

// The moving splitter bar: when the last rectangle is set (bottom not 0) the bar drawn there is
// removed; unless eraseOnly, the last rectangle becomes the 3-pixel strip from x to x+3 over the
// control's full height, in screen coordinates, and the bar is drawn there.
void DrawSplitterBar(int x, QWidget* control, QRect& lastRect, bool eraseOnly);
// The larger of width and the control's width when the control is shown; width otherwise.
int MaxVisibleWidth(const QWidget* control, int width);
// The widest of the shown labels, at least 4.
int MaxCaptionWidth(const std::array<const QWidget*, 7>& labels);
// top + control height div 2 - height div 2.
int CentredTop(int height, int top, const QWidget* control);
// The item is shown exactly when the low byte of its Tag is not 0 and the reference is shown; its
// right edge goes to `right` (one pixel further left when the reference is a panel: a frame that
// is neither a label nor a scrolling view), its top to the reference's top + 1 and its height to
// the reference's height - 2.
void PlaceEntryControl(const QWidget* reference, QWidget* item, int right);
// Places a label and its field in a row of an entry page and moves runningTop below them. A memo
// (multi-line text) keeps its label at its top.
void LayoutFieldRow(QWidget* label, QWidget* field, bool withLabel, bool labelAbove, bool measureOnly, int gap,
                    int right, int labelWidth, int& runningTop);
// As LayoutFieldRow, with the label at `left` instead of 3 and the field at left + label width + 8
// (at left without a label).
void LayoutFieldRowEx(int left, QWidget* label, QWidget* field, bool withLabel, bool labelAbove, bool measureOnly,
                      int gap, int right, int labelWidth, int& runningTop);
