// TCatAddDlg, "Add a New Category" / "Update Category: %s": the name and default flag of one
// category of a book, which the dialog stores itself on OK (RunCategoryDialog).
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <string>

class TBookData;

class TCatAddDlg : public QDialog {
  Q_OBJECT

 public:
  TCatAddDlg(QWidget* parent, TBookData& book, int index);

  TBookData& Book;
  int Index;  // -1 for a new category
  std::string OriginalName;

  QLineEdit* Edit1;
  QCheckBox* Default;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void OKBtnClick();
  bool shown_ = false;
};

// Creates the dialog for the category of that name (none: a new one), shows it and frees it;
// on OK `name` becomes the stored name and the answer is true.
bool RunCategoryDialog(QWidget* parent, TBookData& book, std::string& name, int maxLength = 255);
