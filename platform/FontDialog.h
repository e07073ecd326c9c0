// The font dialog of the program. Callers go through FontDialog(); tests install their own
// IFontDialog to answer without a display.
#pragma once

#include <QFont>
#include <QString>
#include <optional>

class IFontDialog {
 public:
  virtual ~IFontDialog() = default;
  // The chosen font, or nullopt when the user cancels. The dialog starts with `initial`.
  virtual std::optional<QFont> ChooseFont(const QFont& initial, const QString& title) = 0;
};

// The installed dialog (the Qt one unless a test installed its own).
IFontDialog& FontDialog();
// Installs a dialog (nullptr restores the Qt one) and answers the previous one. The caller
// keeps ownership.
IFontDialog* SetFontDialog(IFontDialog* dialog);

// The Qt dialog: a non-native QFontDialog, shown through ExecModal.
class TQtFontDialog : public IFontDialog {
 public:
  std::optional<QFont> ChooseFont(const QFont& initial, const QString& title) override;
};
