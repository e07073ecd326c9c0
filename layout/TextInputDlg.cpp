/*
 * Edits the stored return address: EditReturnAddress fills the memo from GetReturnAddress, runs
 * the dialog and hands the text to SetReturnAddress only when the run succeeded.
 */
#include "layout/TextInputDlg.h"

#include <QLabel>

#include "core/LayoutList.h"
#include "frame/KVHHelp.h"
#include "layout/DesignerDialogs.h"
#include "layout/MemoText.h"

TTextInputDlg::TTextInputDlg(QWidget* owner)
    : TPropertyDlg(owner, "TextInputDlg", QStringLiteral("Return Mail Address")) {
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  // Tab types a tab character here, unlike in the static text editor.
  Memo1->setTabChangesFocus(false);
  Memo1->setMinimumSize(300, 140);
  auto* label = new QLabel(QStringLiteral("&Return Address to be Used:"), this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setBuddy(Memo1);
  Body->addWidget(label);
  Body->addWidget(Memo1, 1);
  KVHHelp1->HelpText().AddHelp("Memo1", "The address that return-address objects print.");
}

bool EditReturnAddress() {
  TTextInputDlg dlg(PropertyDlgOwner());
  SetMemoText(dlg.Memo1, GetReturnAddress());
  if (!RunPropertyDlg(dlg)) return false;
  // MemoText cuts the text at kReturnAddressMax bytes, so the end of a longer entry is dropped.
  SetReturnAddress(MemoText(dlg.Memo1, kReturnAddressMax));
  return true;
}
