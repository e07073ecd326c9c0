// TCallDetailsDlg, "Call Log Details": one call of the current entry's log, read-only; opened
// for deleting it shows "&Delete", which ends the dialog with OK.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

class TBookData;

class TCallDetailsDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TCallDetailsDlg(QWidget* parent = nullptr);

  // Set by the caller before the dialog is shown.
  TBookData* Book = nullptr;
  int Index = -1;
  // Deleting: the caption and "&Delete"; otherwise the cancel button reads "OK".
  void SetDeleting(bool deleting);

  QLabel* Callto;
  QLabel* Number;
  QPlainTextEdit* Comment;
  QLabel* CallStart;
  QLabel* CallEnd;
  QLabel* Duration;
  QPushButton* Button2;  // "&Delete"
  QPushButton* Button3;  // Cancel

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool shown_ = false;
};
