// TCallLogDlg, "Telephone Call Log": the calls of the current entry, oldest first, with Details,
// Add, Edit and Delete (the last three not on a locked book). The log is changed in place from
// the first change on; Cancel puts back the copy taken when the dialog was first shown. The
// widths of the first three columns live in section "Dial" ("Log Header", "Log Header1",
// "Log Header2") and are written whenever a column is resized.
#pragma once

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "core/EntryLists.h"

class TBookData;

class TCallLogDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TCallLogDlg(QWidget* parent = nullptr);

  // Set by the caller before the dialog is shown.
  TBookData* Book = nullptr;
  bool ReadOnly = false;

  // Lists the calls again and selects the line of `call` (the last line when none).
  void FillLog(const TLog* call = nullptr);
  // The call index of the selected line; -1 when none.
  int SelectedCall() const;

  void DetailsClick();
  void AddClick();
  void EditClick();
  void DeleteClick();
  void OKClick();

  QLabel* Label1;
  QTreeWidget* Log;
  QPushButton* Button7;  // Details
  QPushButton* Button6;  // Add
  QPushButton* Button4;  // Edit
  QPushButton* Button5;  // Delete
  QPushButton* Button3;  // OK
  QPushButton* Button2;  // Cancel
  QMenu* PopupMenu1;
  QAction* Details1;
  QAction* AddLogRecord1;
  QAction* EditLogRecord1;
  QAction* DeleteLogRecord1;

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ShowCall(int index, bool deleting);
  void EditCall(int index);

  TLogList backup_;
  bool shown_ = false;
};
