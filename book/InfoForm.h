// The information dialog of a book or diary window (TInfoForm): the name, access and file name
// in group "Details", the count, created and last-updated texts in group "Statistics". The
// window that shows it hands ShowInfoForm the caption and the three label texts that differ
// between books and diaries, and the values.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <string>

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

// What the form shows: the string numbers of the caption and of the name, created and count
// labels, and the values (Windows-1252 texts but the file name). Locked shows string 122
// "Locked", otherwise string 123 "Update".
struct TInfoTexts {
  int Caption = 0;
  int NameLabel = 0;
  int CreatedLabel = 0;
  int CountLabel = 0;
  std::string Name;
  QString FileName;
  int Count = 0;
  std::string Created;
  std::string Updated;
  bool Locked = false;
};

// Fills a TInfoForm owned by `owner` and shows it modally (centred over the main window).
void ShowInfoForm(QWidget* owner, const TInfoTexts& texts);
