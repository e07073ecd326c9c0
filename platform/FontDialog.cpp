/*
 * Runs two modal pickers built on Qt's font dialog, one for a font alone and one for font plus
 * colour, and converts between Qt fonts and stored report fonts. ChooseReportFont makes the stored
 * colour displayable, asks the dialog FontDialog() returns, and converts the answer back with
 * ReportFontOf. The Qt pickers answer nullopt unless ExecModal gives mrOK.
 */
#include "platform/FontDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QVBoxLayout>
#include <cmath>

#include "core/CommonText.h"
#include "core/UIServices.h"
#include "platform/ModalSeam.h"
#include "platform/OwnerDraw.h"
#include "platform/PainterCanvas.h"
#include "platform/TextCodec.h"

namespace {

// Null makes FontDialog() fall back to its own static Qt dialog. The pointer is not owned, so a
// dialog must stay alive while installed.
IFontDialog*& Installed() {
  static IFontDialog* dialog = nullptr;
  return dialog;
}

// The order must match ColourTable, because the combo box index is used directly as the table
// index.
constexpr const char* kColourNames[] = {"Black",  "Maroon", "Green", "Olive",  "Navy", "Purple",  "Teal", "Gray",
                                        "Silver", "Red",    "Lime",  "Yellow", "Blue", "Fuchsia", "Aqua", "White"};

QColor DisplayColour(TColor colour) {
  const std::uint32_t rgb = ColourToRgb(colour);
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

std::optional<TFontChoice> IFontDialog::ChooseFontAndColour(const TFontChoice& initial, const QString& title) {
  const auto font = ChooseFont(initial.Font, title);
  if (!font) return std::nullopt;
  return TFontChoice{*font, initial.Colour};
}

IFontDialog& FontDialog() {
  static TQtFontDialog qt;
  return Installed() ? *Installed() : qt;
}

IFontDialog* SetFontDialog(IFontDialog* dialog) {
  IFontDialog* previous = Installed();
  Installed() = dialog;
  return previous;
}

std::optional<QFont> TQtFontDialog::ChooseFont(const QFont& initial, const QString& title) {
  QFontDialog dlg(initial, MainFormWidget());
  dlg.setOption(QFontDialog::DontUseNativeDialog);
  if (!title.isEmpty()) dlg.setWindowTitle(title);
  if (ExecModal(dlg) != mrOK) return std::nullopt;
  return dlg.selectedFont();
}

std::optional<TFontChoice> TQtFontDialog::ChooseFontAndColour(const TFontChoice& initial, const QString& title) {
  QDialog dlg(MainFormWidget());
  dlg.setObjectName(QStringLiteral("FontDialog"));
  dlg.setWindowTitle(title.isEmpty() ? QStringLiteral("Font") : title);
  auto* fonts = new QFontDialog(initial.Font, &dlg);
  fonts->setObjectName(QStringLiteral("Fonts"));
  fonts->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
  // A QDialog is a window of its own even with a parent; plain widget flags let the layout place
  // it inside dlg.
  fonts->setWindowFlags(Qt::Widget);
  // A family the system lacks shows as another one: a font left as shown stays as stored.
  const QFont shown = fonts->currentFont();
  auto* colours = new TOwnerDrawComboBox(TOwnerDrawKind::Colour, &dlg);
  colours->setObjectName(QStringLiteral("ColourCombo"));
  for (const char* name : kColourNames) colours->addItem(QString::fromLatin1(name));
  // Stays -1 when the initial colour is not in the table, and the combo box then starts with
  // nothing selected.
  int index = -1;
  for (std::size_t i = 0; i < ColourTable.size(); ++i)
    if (DisplayColour(ColourTable[i]) == initial.Colour) index = static_cast<int>(i);
  colours->setCurrentIndex(index);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  // The embedded dialog's own Enter and Escape end the whole dialog.
  QObject::connect(fonts, &QDialog::accepted, &dlg, &QDialog::accept);
  QObject::connect(fonts, &QDialog::rejected, &dlg, &QDialog::reject);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Color:"), colours);
  auto* layout = new QVBoxLayout(&dlg);
  layout->addWidget(fonts);
  layout->addLayout(form);
  layout->addWidget(buttons);
  if (ExecModal(dlg) != mrOK) return std::nullopt;
  const int chosen = colours->currentIndex();
  // An untouched list keeps the initial colour exactly, even one outside the table, where index
  // and chosen are both -1. Picking item 9 gives ColourTable[9].
  const QColor colour =
      chosen == index || chosen < 0 ? initial.Colour : DisplayColour(ColourTable[static_cast<std::size_t>(chosen)]);
  // currentFont, not selectedFont: the latter is set only when the embedded dialog itself is
  // accepted, and the OK button here accepts just the outer one.
  const QFont font = fonts->currentFont();
  return TFontChoice{font == shown ? initial.Font : font, colour};
}

TReportFont ReportFontOf(const QFont& font, TColor colour) {
  TReportFont f;
  f.Name = ToAnsi(font.family());
  const double points = font.pointSizeF();
  // pointSizeF is -1 for a font sized in pixels, which becomes 8 points; otherwise halves round
  // up, so 10.5 is stored as 11.
  f.Size = points > 0 ? static_cast<int>(std::lround(points)) : 8;
  f.Style = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0) |
            (font.strikeOut() ? fsStrikeOut : 0);
  f.Colour = colour;
  return f;
}

std::optional<TReportFont> ChooseReportFont(const TReportFont& initial, const QString& title) {
  const QColor shown = DisplayColour(initial.Colour);
  const auto chosen = FontDialog().ChooseFontAndColour({ReportQFont(initial), shown}, title);
  if (!chosen) return std::nullopt;
  // The test is on the colour as shown, so picking a list entry with the same RGB also keeps the
  // stored value.
  const TColor colour = chosen->Colour == shown
                            ? initial.Colour
                            : RGBColour(chosen->Colour.red(), chosen->Colour.green(), chosen->Colour.blue());
  return ReportFontOf(chosen->Font, colour);
}
