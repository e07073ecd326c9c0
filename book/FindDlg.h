// "Find Entry with Text": the find dialog TFindDlg, RunFindDialog (the dialog and the first
// search) and FindEntry (the search of the index list for the program-wide find rule, see
// core/EntryFind.h).
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

class TBook;

class TFindDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TFindDlg(QWidget* parent);

  QLineEdit* Edit1;
  QCheckBox* Whole;
  QCheckBox* Match;
  QRadioButton* D_Up;
  QRadioButton* D_Down;

 private:
  void FindNextClick();
};

// Searches the book window's index list with the find rule from the selected line (the next
// line with `next`) in the remembered direction; a found line is selected and its entry shown.
bool FindEntry(TBook& book, bool next);
// Runs TFindDlg (its edit showing the last found text) and, after "&Find Next", the first
// search; the last found text follows the outcome. False only when a search ran and found
// nothing.
bool RunFindDialog(TBook& book);
