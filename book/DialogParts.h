// Small pieces that the book window's dialogs share: named buttons and the row of OK, Cancel
// and Help, the refusal of a check (message, focus back to the failing control), and texts of
// the string table as Qt texts.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QToolButton>
#include <string>

class QBoxLayout;
class QLayout;
class TKVHHelp;

// A button with its object name.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);

// A label with its object name that shows its text as plain text (texts from a book are never
// taken as rich text).
QLabel* MakePlainLabel(QWidget* parent, const char* name, const QString& text);

// A show toggle of a field's caption (tag 0 shown, 1 hidden; checked while shown).
QToolButton* MakeShowToggle(QWidget* parent, const char* name, const QString& hint);
bool IsToggleShown(const QToolButton* toggle);
void SetToggleShown(QToolButton* toggle, bool shown);

// A radio button with its object name, added to the layout.
QRadioButton* AddRadio(QWidget* parent, QLayout* layout, const char* name, const QString& text);

// A sunken panel that shows a value, with its object name.
class QLabel;
QLabel* MakeValueLabel(QWidget* parent, const char* name, int minWidth);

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
                                const char* cancelName = "CancelBtn");

// A failed check: the message (kind error, button OK) under the heading, then the focus goes to
// the control. Answers false, for `return Refuse(...)`.
bool Refuse(QWidget* control, int heading, const std::string& text);

// String i of the string table as a Qt text.
QString StrQ(int id);
