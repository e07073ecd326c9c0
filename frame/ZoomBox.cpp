/*
 * Builds an editable zoom list and turns its text into a command for the active print preview.
 * Choosing an item and pressing Enter both lead through ApplyToActivePreview to ApplyZoomText,
 * which picks a fit or a percentage. A key filter on the box and its line edit limits typing to
 * digits.
 */
#include "frame/ZoomBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/UIServices.h"
#include "frame/PreviewTools.h"
#include "platform/CommonForms.h"

namespace {

constexpr int kMaxZoom = 1000;
// More digits than this are above the largest zoom anyway.
constexpr int kMaxDigits = 9;

void ApplyToActivePreview(const QString& text) {
  // Without an active preview nothing happens, and there is no beep.
  if (IPreviewWindow* preview = ActivePreviewWindow()) ApplyZoomText(*preview, text);
}

bool MovesInTheText(int key) {
  switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return true;
    default: return false;
  }
}

class TZoomKeys : public QObject {
 public:
  // The box is the filter's parent, so the filter lives as long as the box it points to.
  explicit TZoomKeys(QComboBox* box) : QObject(box), box_(box) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      ApplyToActivePreview(box_->currentText());
      // Returning true stops the key here, so the box does not act on Enter a second time.
      return true;
    }
    // This must precede the character test: Backspace and Tab carry a control character as their
    // text and would otherwise beep.
    if (MovesInTheText(key->key())) return false;
    const QString text = key->text();
    // Keys without a character (Shift, function keys) type nothing.
    if (text.isEmpty()) return false;
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')) return false;
    MessageBeep();
    return true;
  }

 private:
  QComboBox* box_;
};

}  // namespace

void ApplyZoomText(IPreviewWindow& preview, const QString& text) {
  // The test is for a capital letter; a text starting with a small p or f is read for its digits
  // instead.
  if (text.startsWith(QLatin1Char('P'))) {
    preview.PageWidth1Click();
    return;
  }
  if (text.startsWith(QLatin1Char('F'))) {
    preview.Fit1Click();
    return;
  }
  // Everything but digits is dropped: "150%" gives 150 and "1.5" gives 15. Leading zeros go too,
  // so that they do not use up the places read below, but one digit stays: "000" becomes "0" and
  // beeps.
  QString digits;
  for (QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
  bool ok = false;
  // Ten digits fit a long long and, without leading zeros, already exceed the maximum. Converting
  // a much longer text whole would overflow and beep instead of giving 1000.
  const long long value = digits.left(kMaxDigits + 1).toLongLong(&ok);
  if (!ok || value < 1) {
    MessageBeep();
    return;
  }
  preview.SetZoomPercent(value > kMaxZoom ? static_cast<double>(kMaxZoom) : static_cast<double>(value));
}

QComboBox* CreateZoomBox(QWidget* page) {
  auto* zoom = new QComboBox(page);
  zoom->setObjectName(QStringLiteral("ComboBox1"));
  zoom->setEditable(true);
  // Typed percentages are applied but not added to the list.
  zoom->setInsertPolicy(QComboBox::NoInsert);
  zoom->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("80%"),
                  QStringLiteral("60%"), QStringLiteral("40%"), QStringLiteral("20%"), QStringLiteral("Page Width"),
                  QStringLiteral("Full Page")});
  zoom->setCurrentText(QStringLiteral("100%"));
  zoom->setFixedWidth(100);
  ApplyHint(zoom, "Zoom Amount|");
  // The editable box takes the focus and hands typed keys to its line edit without passing them
  // through the edit's filters, so the box is watched; the edit too, for keys sent to it.
  auto* keys = new TZoomKeys(zoom);
  zoom->installEventFilter(keys);
  zoom->lineEdit()->installEventFilter(keys);
  // This signal comes only from a user's choice, so setting the text in code does not change the
  // zoom.
  QObject::connect(zoom, &QComboBox::activated, zoom,
                   [zoom](int index) { ApplyToActivePreview(zoom->itemText(index)); });
  return zoom;
}
