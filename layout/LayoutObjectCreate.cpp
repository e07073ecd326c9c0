/*
 * Builds a new layout object together with its view and puts it on a section panel. Whatever the
 * user must supply is asked for through a shared set of callbacks, which have to be filled
 * beforehand, since an empty one ends the creation like a cancel. The starting size comes from the
 * picture or from measured text, and SetBounds then fits it to the panel. Until the panel takes
 * over as parent, a unique_ptr holds the view, so each early return frees view and object alike.
 */
#include "layout/LayoutObjectCreate.h"

#include <QFontMetrics>
#include <QImageReader>
#include <memory>

#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "core/LayoutList.h"
#include "core/LayoutObjects.h"
#include "layout/LayoutObjectView.h"
#include "platform/PainterCanvas.h"
#include "platform/TextCodec.h"

namespace {

// Pictures wider or higher than this are placed at a fifth of their size.
constexpr int kLargePicture = 200;

}  // namespace

TLayoutCreationDialogs& LayoutCreationDialogs() {
  static TLayoutCreationDialogs dialogs;
  return dialogs;
}

// Wrapped text breaks at the width of 30 "W". The starting height of 0 is no limit, as the result
// grows with the text. A border width of 2 adds 8 pixels each way.
QRect MeasureObjectText(const QPoint& at, const std::string& text, const TReportFont& font, int borderWidth,
                        bool wrapped) {
  const QFontMetrics metrics(ReportQFont(font));
  const int maxWidth = 30 * metrics.horizontalAdvance(QLatin1Char('W'));
  const int flags = Qt::TextExpandTabs | (wrapped ? Qt::TextWordWrap : Qt::TextSingleLine);
  QRect r = metrics.boundingRect(QRect(at.x(), at.y(), maxWidth, 0), flags, FromAnsi(text));
  r.moveTopLeft(at);
  r.setWidth(r.width() + 4 * borderWidth);
  r.setHeight(r.height() + 4 * borderWidth);
  return r;
}

TLayoutObjectView* CreateLayoutObjectView(QWidget* panel, ILayoutDesigner* designer, int x, int y,
                                          const std::string& fieldName, int fieldCode, int kind, int dataSource,
                                          bool showFrame, int alignment) {
  const TLayoutCreationDialogs& dialogs = LayoutCreationDialogs();
  QRect bounds(x, y, 0, 0);
  std::string picture;
  if (kind == okReturnAddress && GetReturnAddress().empty() &&
      !(dialogs.AskReturnAddress && dialogs.AskReturnAddress()))
    return nullptr;
  if (kind == okGraphic) {
    picture = dialogs.ChoosePicture ? dialogs.ChoosePicture() : std::string();
    const QImageReader reader(QString::fromLocal8Bit(picture.c_str()));
    const QSize size = reader.size();
    // An unreadable picture ends here, before any object exists; the size test also guards the
    // division by w below.
    if (picture.empty() || !reader.canRead() || size.width() <= 0 || size.height() <= 0) return nullptr;
    int w = size.width(), h = size.height();
    // Either side over the limit scales both: 400 × 300 becomes 80 wide and 80 * 300 / 400 = 60
    // high. The product is taken in 64 bits so that large sizes can't overflow.
    if (w > kLargePicture || h > kLargePicture) {
      const int width = w * 20 / 100;
      h = static_cast<int>(static_cast<long long>(width) * h / w);
      w = width;
    }
    bounds = QRect(x, y, w, h);
  }

  auto object = CreateLayoutObject(kind, dataSource, fieldName, fieldCode, showFrame, alignment);
  TLayoutBox& o = *object;
  if (kind == okVertLine || kind == okHorzLine || kind == okRectangle) o.BorderColour = 0;
  if (auto* graphic = dynamic_cast<TGraphicBox*>(&o)) graphic->FileName = graphic->Resolved = picture;
  // Created without a parent, because the static-text editor needs a finished view while a cancel
  // must leave the panel untouched.
  auto owned = std::make_unique<TLayoutObjectView>(nullptr, std::move(object), designer);
  TLayoutObjectView* view = owned.get();

  if (kind == okStaticText) {
    SetFieldValue(0, "", o.Fields);
    o.BackgroundStyle = bsClearBrush;
    if (!(dialogs.EditStaticText && dialogs.EditStaticText(*view))) return nullptr;
    const std::string* text = GetFieldValue(0, o.Fields);
    bounds = MeasureObjectText(QPoint(x, y), text ? *text : std::string(), o.Font, o.BorderWidth, true);
  } else if (kind != okGraphic) {
    const bool wrapped = kind == okReturnAddress;
    // Read again here, so an address just entered in the dialog is the one measured.
    const std::string text = kind == okReturnAddress ? GetReturnAddress() : GetFieldsDisplayText(o.Fields, 255);
    bounds = MeasureObjectText(QPoint(x, y), text, o.Font, o.BorderWidth, wrapped);
    const bool singleLine = GetFieldJoin(0, o.Fields);
    // Leaves room for data longer than the field's display text: 60 × 16 becomes 180 × 48, or 180
    // × 16 when the first field is joined.
    bounds.setWidth(bounds.width() * 3);
    if (!singleLine) bounds.setHeight(bounds.height() * 3);
  }
  // Replaces the tripled width with that of a sample value; the height stays.
  if (auto* date = dynamic_cast<TDateTimeBox*>(&o)) {
    const QFontMetrics metrics(ReportQFont(o.Font));
    const std::string sample = kind == okPageNumber ? "{##W" : "{" + FormatDateTime(date->Format, Now()) + "W";
    bounds.setWidth(metrics.horizontalAdvance(FromAnsi(sample)));
  }
  // The parent must be set before SetBounds, which clips to it. Changing the parent hides a
  // widget, hence show() afterwards.
  owned->setParent(panel);
  owned->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
  owned->show();
  return owned.release();
}
