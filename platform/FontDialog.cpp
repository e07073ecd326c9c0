#include "platform/FontDialog.h"

#include <QFontDialog>

#include "core/UIServices.h"
#include "platform/ModalSeam.h"

namespace {

IFontDialog*& Installed() {
  static IFontDialog* dialog = nullptr;
  return dialog;
}

}  // namespace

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
