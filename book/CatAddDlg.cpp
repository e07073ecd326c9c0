/*
 * Edits the name and default flag of one category and stores them in the book itself.
 * RunCategoryDialog turns a name into an index, shows the dialog and hands the resulting name
 * back; the index, -1 for a new category, decides what showEvent fills in and is passed to
 * StoreCategory. OKBtnClick closes the dialog only after the name passed its check, so a refused
 * name keeps it open.
 */
#include "book/CatAddDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "book/DialogParts.h"
#include "core/BookDefinitions.h"
#include "core/NameCheck.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

enum : int {
  kStrCategoryNameMissing = 136,
  kStrCategoryNameUsed = 137,
  kStrUpdateCategory = 138,
  kHeadingValidation = 1004,
  kHeadingRequired = 1010,
};

}  // namespace

TCatAddDlg::TCatAddDlg(QWidget* parent, TBookData& book, int index) : QDialog(parent), Book(book), Index(index) {
  setObjectName(QStringLiteral("CatAddDlg"));
  setWindowTitle(QStringLiteral("Add a New Category"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(255);
  Edit1->setMinimumWidth(240);
  form->addRow(QStringLiteral("&Name:"), Edit1);
  layout->addLayout(form);
  Default = new QCheckBox(QStringLiteral(" &Include Category for New Entries"), this);
  Default->setObjectName(QStringLiteral("Default"));
  layout->addWidget(Default);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, row);
  layout->addLayout(row);
  connect(buttons.OK, &QPushButton::clicked, this, [this] { OKBtnClick(); });
}

void TCatAddDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Filling again on a later show would overwrite what the user typed.
  if (shown_) return;
  shown_ = true;
  OriginalName = Index >= 0 ? GetCategoryName(Book, Index) : std::string();
  Default->setChecked(Index >= 0 && IsCategoryDefault(Book, Index));
  Edit1->setText(FromAnsi(OriginalName));
  if (Index >= 0) setWindowTitle(FromAnsi(FmtLoadStr(kStrUpdateCategory, {OriginalName})));
  Edit1->setFocus();
}

void TCatAddDlg::OKBtnClick() {
  std::string name = ToAnsi(Edit1->text());
  const TNameCheck check =
      CheckItemName(name, OriginalName, [this](std::string_view n) { return IndexOfCategoryName(Book, n) >= 0; });
  // Written back from the checked string, so the field, the messages and the stored name agree;
  // RunCategoryDialog reads the field after the dialog has closed.
  Edit1->setText(FromAnsi(name));
  if (check == TNameCheck::Empty) {
    Refuse(Edit1, kHeadingRequired, LoadStr(kStrCategoryNameMissing));
    return;
  }
  if (check == TNameCheck::Duplicate) {
    Refuse(Edit1, kHeadingValidation, FmtLoadStr(kStrCategoryNameUsed, {name}));
    return;
  }
  StoreCategory(Book, Index, name, Default->isChecked(), false);
  accept();
}

bool RunCategoryDialog(QWidget* parent, TBookData& book, std::string& name, int maxLength) {
  // An empty name skips the lookup and means a new category; a name that is not found gives a
  // negative index, which showEvent also treats as new.
  TCatAddDlg dlg(parent, book, name.empty() ? -1 : IndexOfCategoryName(book, name));
  dlg.Edit1->setMaxLength(maxLength);
  // On Cancel the caller's name stays as it was.
  if (ExecModal(dlg) != mrOK) return false;
  name = ToAnsi(dlg.Edit1->text());
  return true;
}
