/*
 * Shows one layout object as a widget on a section panel and passes mouse presses on to the
 * designer. The view owns its object, whose position and size are kept in layout units;
 * SyncFromObject turns them into pixels and SyncToObject writes the widget's geometry back.
 * Painting reads the object afresh each time, so a changed property needs only update(). The
 * property editor is a single callback shared by all views and set from outside.
 */
#include "layout/LayoutObjectView.h"

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <typeinfo>
#include <utility>

#include "core/CommonText.h"
#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "core/LayoutList.h"
#include "core/TextWrap.h"
#include "platform/OwnerDraw.h"
#include "platform/PainterCanvas.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kMinimumSize = 10;
const QColor kDesignFrame(0xC0, 0xC0, 0xC0);

// Empty until SetLayoutObjectEditor is called; EditProperties then returns false.
TLayoutObjectEditor& Editor() {
  static TLayoutObjectEditor editor;
  return editor;
}

// Red sits in the high byte of the 24-bit value: 0xFF8000 gives 255, 128, 0.
QColor ScreenColour(TColor colour) {
  const std::uint32_t rgb = ColourToRgb(colour);
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int SectionOf(const QWidget* panel) { return panel ? panel->property("Tag").toInt() : 0; }

}  // namespace

// Hands back the previous editor, so a caller can put it back later.
TLayoutObjectEditor SetLayoutObjectEditor(TLayoutObjectEditor editor) {
  return std::exchange(Editor(), std::move(editor));
}

TLayoutObjectView::TLayoutObjectView(QWidget* sectionPanel, std::unique_ptr<TLayoutBox> object,
                                     ILayoutDesigner* designer)
    : QWidget(sectionPanel), object_(std::move(object)), designer_(designer) {
  SyncFromObject();
}

// Applies the minimum first and the panel's edges last, so the edge wins: at left 280 on a panel
// 300 wide, a width of 50 is cut to 20. Without a parent there is no upper limit.
void TLayoutObjectView::SetBounds(int left, int top, int width, int height) {
  if (width < kMinimumSize) width = kMinimumSize;
  if (height < kMinimumSize) height = kMinimumSize;
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  if (const QWidget* panel = parentWidget()) {
    if (left + width > panel->width()) width = panel->width() - left;
    if (top + height > panel->height()) height = panel->height() - top;
  }
  setGeometry(left, top, width, height);
}

void TLayoutObjectView::SyncFromObject() {
  SetBounds(UnitsToPixelsX(object_->Left, true), UnitsToPixelsY(object_->Top, true),
            UnitsToPixelsX(object_->Width, true), UnitsToPixelsY(object_->Height, true));
}

// Takes the geometry after SetBounds has limited it, so the object receives what is on screen
// rather than what was asked for. Moving or sizing the widget alone doesn't change the object.
void TLayoutObjectView::SyncToObject() {
  object_->Left = PixelsToUnitsX(x(), true);
  object_->Top = PixelsToUnitsY(y(), true);
  object_->Width = PixelsToUnitsX(width(), true);
  object_->Height = PixelsToUnitsY(height(), true);
}

bool TLayoutObjectView::EditProperties() {
  // typeid matches the exact class, so boxes of derived types don't count as data boxes and can be
  // edited without a designer.
  const bool dataBox = typeid(*object_) == typeid(TLayoutBox);
  if ((dataBox && !designer_) || !Editor()) return false;
  if (!Editor()(*this)) return false;
  update();
  return true;
}

// TPageNumber is tested before TDateTimeBox, so an object that is both shows a page number. Braces
// mark values that are filled in later; here they hold page 1 or the present time.
std::string TLayoutObjectView::DesignText() const {
  if (auto* page = dynamic_cast<const TPageNumber*>(object_.get()))
    return "{" + FormatPageNumber(page->Format, 1) + "}";
  if (auto* date = dynamic_cast<const TDateTimeBox*>(object_.get()))
    return "{" + FormatDateTime(date->Format, Now()) + "}";
  if (dynamic_cast<const TReturnAddress*>(object_.get())) return GetReturnAddress();
  return GetFieldsDisplayText(object_->Fields, kObjectTextBuffer);
}

void TLayoutObjectView::DrawBackgroundAndBorder(QPainter& painter) {
  const TLayoutBox& o = *object_;
  painter.setBrush(QBrush(ScreenColour(o.BackgroundColour), BrushStyleOf(o.BackgroundStyle)));
  // From (1, 1) to (width - 1, height - 1), the far edges excluded: the outermost pixels stay
  // for the design frame.
  const QRect inner(1, 1, width() - 2, height() - 2);
  // Filled without a pen, because Qt draws a pen of width 0 as a one-pixel line and a border would
  // appear.
  if (o.BorderWidth == 0) {
    painter.fillRect(inner, painter.brush());
    return;
  }
  painter.setPen(
      QPen(ScreenColour(o.BorderColour), o.BorderWidth, PenStyleOf(o.BorderStyle), Qt::SquareCap, Qt::MiterJoin));
  // A stroked rectangle reaches one pixel beyond its size.
  painter.drawRect(inner.adjusted(0, 0, -1, -1));
}

// Draws the design frame first and the object over it. Lines, rectangles and pictures return from
// the switch; the other kinds go on to background, border and text.
void TLayoutObjectView::Paint(QPainter& painter) {
  const TLayoutBox& o = *object_;
  if (o.ShowDesignFrame) {
    painter.setPen(kDesignFrame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
  }
  const QPen pen(ScreenColour(o.BorderColour), o.BorderWidth > 0 ? o.BorderWidth : 1, PenStyleOf(o.BorderStyle));
  switch (o.Kind) {
    case okVertLine:
      painter.setPen(pen);
      painter.drawLine(0, 0, 0, height());
      // resize skips SetBounds, so a line may be thinner than the minimum size: a border width of
      // 2 gives 6 pixels. Later paints ask for the same size, which changes nothing.
      resize(pen.width() + 4, height());
      return;
    case okHorzLine:
      painter.setPen(pen);
      painter.drawLine(0, 0, width(), 0);
      resize(width(), pen.width() + 4);
      return;
    case okRectangle: DrawBackgroundAndBorder(painter); return;
    case okGraphic: {
      const auto& picture = static_cast<const TGraphicBox&>(o);
      const QImage image(QString::fromLocal8Bit(picture.Resolved.c_str()));
      // A picture that can't be loaded leaves just the design frame, if that is on; otherwise the
      // image is stretched to the whole view.
      if (!image.isNull()) painter.drawImage(rect(), image);
      return;
    }
    default: break;
  }
  DrawBackgroundAndBorder(painter);
  // Keeps the text clear of the border and the outer frame pixel: a border width of 2 insets it by
  // 3 on each side.
  const int inset = o.BorderWidth + 1;
  const QRect text = rect().adjusted(inset, inset, -inset, -inset);
  const QFont font = ReportQFont(o.Font, 1.0);
  painter.setFont(font);
  painter.setPen(ScreenColour(o.Font.Colour));
  const QFontMetrics metrics(font, this);
  // Wrapping measures with the same font metrics as the drawing, so the lines break where they fit
  // on screen.
  const TWidthOf widthOf = [&](std::string_view t) {
    return static_cast<double>(metrics.horizontalAdvance(FromAnsi(t)));
  };
  int y = text.top();
  for (const std::string& line : WrapText(DesignText(), text.width(), widthOf)) {
    // Only whole lines are drawn. QRect::bottom() is the last row inside, hence the + 1: with top
    // 3, height 40 and lines of 16, those at 3 and 19 fit, while the one at 35 would end at 51,
    // past 43.
    if (y + metrics.height() > text.bottom() + 1) break;
    const int flags = (o.Alignment == 1 ? Qt::AlignRight : o.Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    painter.drawText(QRect(text.left(), y, text.width(), metrics.height()), flags | Qt::TextSingleLine, FromAnsi(line));
    y += metrics.height();
  }
}

void TLayoutObjectView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter);
}

void TLayoutObjectView::mousePressEvent(QMouseEvent* event) {
  if (!designer_) return;
  const int section = SectionOf(parentWidget());
  // A pending placement takes the press first, so a new object can be dropped on top of this one
  // without selecting it. The position is global because the event's own is relative to this view,
  // not to the panel.
  if (designer_->PlacePending(section, event->globalPosition().toPoint())) return;
  designer_->ObjectPressed(*this, section, event->modifiers() & Qt::ShiftModifier);
  designer_->RefreshDesignerState();
}
