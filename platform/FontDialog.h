// The font dialog of the program. Callers go through FontDialog(); tests install their own
// IFontDialog to answer without a display.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include "core/ReportCanvas.h"

// A font with the colour its text is drawn in.
struct TFontChoice {
  QFont Font;
  QColor Colour;
};

class IFontDialog {
 public:
  virtual ~IFontDialog() = default;
  // The chosen font, or nullopt when the user cancels. The dialog starts with `initial`.
  virtual std::optional<QFont> ChooseFont(const QFont& initial, const QString& title) = 0;
  // The font and its colour (the dialog then offers the sixteen colours of the colour lists).
  // A dialog that offers no colours asks ChooseFont and keeps the initial colour.
  virtual std::optional<TFontChoice> ChooseFontAndColour(const TFontChoice& initial, const QString& title);
};

// The installed dialog (the Qt one unless a test installed its own).
IFontDialog& FontDialog();
// Installs a dialog (nullptr restores the Qt one) and answers the previous one. The caller
// keeps ownership.
IFontDialog* SetFontDialog(IFontDialog* dialog);

// The Qt dialog: a non-native QFontDialog, shown through ExecModal; with a colour, inside a
// dialog that adds the colour list below it.
class TQtFontDialog : public IFontDialog {
 public:
  std::optional<QFont> ChooseFont(const QFont& initial, const QString& title) override;
  std::optional<TFontChoice> ChooseFontAndColour(const TFontChoice& initial, const QString& title) override;
};

// A report font (name, size in points, style, colour) through the installed dialog. A colour
// the user left as it was stays exactly as stored, a system colour included.
std::optional<TReportFont> ChooseReportFont(const TReportFont& initial, const QString& title = {});
// The report font of a Qt font and a colour.
TReportFont ReportFontOf(const QFont& font, TColor colour);
