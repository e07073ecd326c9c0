// The system's printer set-up dialog (the print dialog of Qt on a printer of its own), shown
// through ExecModal so that tests answer it with the modal script.
#pragma once

class QWidget;

void ShowPrinterSetup(QWidget* owner);
