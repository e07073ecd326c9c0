// "Print Status": the modal dialog inside which one print run happens (RunReport), with the page
// status, the progress bar and Cancel; and "Label Print", which asks for the starting label of a
// label sheet.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>
#include <string>

#include "frame/PrintCommands.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TKVHHelp;
class TQReport;
class TReportRun;

// Runs the report on the data: to the printer, or with preview into a temporary file (user-only)
// that the print preview then shows (printing allowed when printable); a run that does not
// complete leaves no file behind. Answers whether the run completed.
bool RunReport(const TQReport& report, const TPrintData& data, bool preview, bool printable);

class TRunPrtDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TRunPrtDlg(QWidget* owner);
  ~TRunPrtDlg() override;

  // Set by RunReport before the dialog is shown.
  const TQReport* Report = nullptr;
  TPrintData Data;
  bool Preview = false;
  std::string FileName;  // the preview file

  // Starts the run (at the first activation; the test script calls it); the dialog then closes
  // itself, accepted when the run completed.
  void FormActivate();
  void Button1Click();
  bool Completed() const { return completed_; }

  QLabel* StatusLabel;
  QGroupBox* GroupBox1;
  QLabel* Label20;
  QLabel* Label21;
  QProgressBar* Progress;
  QPushButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  bool activated_ = false;
  bool running_ = false;
  bool cancelled_ = false;
  bool completed_ = false;
  TReportRun* run_ = nullptr;
};

// "Label Print": the starting label of a sheet of count labels; 0 when closed without OK.
int AskStartLabel(int count);

class TSkipDlg : public QDialog {
  Q_OBJECT

 public:
  TSkipDlg(QWidget* owner, int count);
  // OK: a value above the maximum or below 1 beeps, is set to that bound and keeps the dialog.
  bool Button1Click();

  QLabel* Label1;
  QSpinBox* SpinEdit1;
  QPushButton* Button1;
  QPushButton* SpeedButton1;
  TKVHHelp* KVHHelp1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int count_;
};
