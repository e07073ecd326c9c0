// TTemplatesDlg, "Select Address Templates for Entry": which address templates the current
// entry uses, in which order (one address per template). The entry's addresses change in
// place; Cancel puts back the copy taken when the dialog was first shown, data included.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "core/Address.h"

class TBook;
class TBookData;
class TPickerLists;

class TTemplatesDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TTemplatesDlg(TBook& book);
  ~TTemplatesDlg() override;

  TBookData* Book;

  QListWidget* ListBox1;
  QListWidget* ListBox2;
  QPushButton* AddBtn;
  QPushButton* DelBtn;
  QPushButton* UpBtn;
  QPushButton* DownBtn;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button4;
  std::unique_ptr<TPickerLists> Lists;

  void FillLists();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;

 private:
  class TEntryAddresses;
  void OKClick();
  TBook& window_;
  std::unique_ptr<TEntryAddresses> addresses_;
  TAddressList backup_;
  bool shown_ = false;
};

bool RunTemplatesDialog(TBook& book);
