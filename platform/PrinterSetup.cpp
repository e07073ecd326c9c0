/*
 * Runs a modal print dialog on a local printer, which has to outlive it.
 */
#include "platform/PrinterSetup.h"

#include <QPrintDialog>
#include <QPrinter>

#include "platform/ModalSeam.h"

void ShowPrinterSetup(QWidget* owner) {
  QPrinter printer;
  QPrintDialog dlg(&printer, owner);
  dlg.setObjectName(QStringLiteral("PrinterSetupDialog"));
  ExecModal(dlg);
}
