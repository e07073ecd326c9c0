// The information dialog of a book or diary window (TInfoForm): the name, access and file name
// in group "Details", the count, created and last-updated texts in group "Statistics". The
// window that shows it sets the caption and the three label texts that differ between books and
// diaries, fills the value panels and shows it through ExecModal.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

class TKVHHelp;

class TInfoForm : public QDialog {
  Q_OBJECT

 public:
  explicit TInfoForm(QWidget* owner);

  QLabel* L_Name;
  QLabel* I_Name;
  QLabel* I_Access;
  QLabel* I_FileName;
  QLabel* L_Entries;
  QLabel* I_Entries;
  QLabel* L_Created;
  QLabel* I_Created;
  QLabel* I_Updated;
  QPushButton* OKBtn;
  QPushButton* HelpBtn;
  TKVHHelp* KVHHelp1;
};
