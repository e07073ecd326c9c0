// TLogUpdateDlg, "Add New Call Log Record" / "Update Call Log Record": one call of the current
// entry's log, added (Index -1) or changed in place. OK checks, in order, that the four date and
// time boxes convert (string 225), that the call does not finish before it starts (226) and that
// a number is given (227), then stores the call; a refused check keeps the dialog open with the
// focus on the failing box.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/DateTime.h"

class TBookData;
class TDateBox;
class TLog;
class TTimeEdit;

class TLogUpdateDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TLogUpdateDlg(QWidget* parent = nullptr);

  // Set by the caller before the dialog is shown.
  TBookData* Book = nullptr;
  int Index = -1;

  TDateTime StartDate = 0.0;
  TDateTime EndDate = 0.0;
  // The call added or updated (after OK).
  TLog* Result = nullptr;

  void OKBtnClick();

  QLabel* Callto;
  QLineEdit* Edit1;
  QPlainTextEdit* Edit2;
  TDateBox* SDate;
  TTimeEdit* STime;
  TDateBox* EDate;
  TTimeEdit* ETime;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool shown_ = false;
};
