/*
 * Edits an object's fixed text together with its border and background: EditStaticText loads the
 * dialog through FormShow and, after an accepted run, reads both back with Text and ReadStyle.
 */
#include "layout/TextPropDlg.h"

#include <QVBoxLayout>

#include "frame/KVHHelp.h"
#include "layout/MemoText.h"

TTextPropDlg::TTextPropDlg(QWidget* owner)
    : TPropertyDlg(owner, "TextPropDlg", QStringLiteral("Static Text Property Editor")) {
  QGroupBox* group = AddGroup(QStringLiteral("&Text:"), "TextGroup");
  auto* layout = new QVBoxLayout(group);
  Memo1 = new QPlainTextEdit(group);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  // Tab leaves the memo for the next control instead of typing a tab character.
  Memo1->setTabChangesFocus(true);
  Memo1->setMinimumSize(300, 120);
  layout->addWidget(Memo1);
  AddBorderGroup(QStringLiteral("Border Settings"), "Border", TBorderLabels{}, 0);
  AddBackgroundGroup(QStringLiteral("Background Settings"), QStringLiteral("&Interior Style :"),
                     QStringLiteral("Internal Colou&r :"));
  Border->FollowWidth();
  KVHHelp1->HelpText().AddHelp("Memo1", "The text the object prints.");
}

void TTextPropDlg::FormShow(const std::string& text, const TBoxStyle& style) {
  SetMemoText(Memo1, text);
  ShowStyle(style);
}

std::string TTextPropDlg::Text(std::size_t size) const { return MemoText(Memo1, size); }

// text and style are both input and output; when false is returned, neither has been changed here.
bool EditStaticText(std::string& text, std::size_t size, TBoxStyle& style) {
  TTextPropDlg dlg(PropertyDlgOwner());
  dlg.FormShow(text, style);
  if (!RunPropertyDlg(dlg)) return false;
  text = dlg.Text(size);
  dlg.ReadStyle(style);
  return true;
}
