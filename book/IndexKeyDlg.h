// TIndexKeyDlg, "Select Index Keys for Entry": the current entry's index keys - the book's
// defaults or its own ordered fields, some of them sort-by keys - with the display and sort
// texts they give shown at once. The keys change in place; Cancel puts back the copy taken
// when the dialog was first shown.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <memory>
#include <string>

#include "core/EntryLists.h"

class TBook;
class TBookData;
class TPickerLists;

class TIndexKeyDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TIndexKeyDlg(TBook& book);
  ~TIndexKeyDlg() override;

  TBookData* Book;

  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QListWidget* ListBox1;
  QListWidget* ListBox2;
  QPushButton* AddBtn;
  QPushButton* DelBtn;
  QPushButton* UpBtn;
  QPushButton* DownBtn;
  QPushButton* SortBtn;
  QLineEdit* Indextext;
  QLineEdit* Sorttext;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button4;
  std::unique_ptr<TPickerLists> Lists;

  void FillLists();
  void UpdateControls();
  void RadioClick();
  void SortBtnClick();
  void Button4Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;

 private:
  class TEntryKeys;
  TBook& window_;
  std::unique_ptr<TEntryKeys> keys_;
  TIndexList backupKeys_;
  bool backupUsesDefault_ = true;
  std::map<int, std::string> texts_;
  bool shown_ = false;
};

// The dialog for the window's current entry: true on OK.
bool RunIndexKeyDialog(TBook& book);
