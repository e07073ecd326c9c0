// Small pieces that the program's dialogs share: named buttons, the row of OK, Cancel and Help,
// a sunken value panel and the refusal of a check (message, focus back to the failing control).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <string>

class QBoxLayout;
class TKVHHelp;

// A button with its object name.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);

// The buttons OK (default), Cancel and Help at the end of `row`; Help starts the dialog's popup
// help (created here when the dialog has none). Cancel rejects; OK is the dialog's to connect
// (its checks, then accept).
struct TDialogButtons {
  QPushButton* OK = nullptr;
  QPushButton* Cancel = nullptr;
  QPushButton* Help = nullptr;
  TKVHHelp* KVHHelp1 = nullptr;
};
TDialogButtons AddDialogButtons(QDialog& dlg, QBoxLayout* row, const char* okName = "OKBtn",
                                const char* cancelName = "CancelBtn", const char* helpName = "HelpBtn");

// A sunken panel that shows a value, with its object name.
QLabel* MakeValueLabel(QWidget* parent, const char* name, int minWidth);

// A failed check: the message (kind error, button OK) under the heading, then the focus goes to
// the control. Answers false, for `return Refuse(...)`.
bool Refuse(QWidget* control, int heading, const std::string& text);
