// "Quick Report Templates": the editor of one stored quick report, opened by Edit of the
// quick-report list. OK changes the report in place and saves the quick-report file at once;
// Cancel changes nothing. EditQuickReport is the list's Edit command around it.
#pragma once

#include <QDialog>
#include <string>

#include "frame/PrintCommands.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QSpinBox;
class QStackedWidget;
class TBookData;
class TDateBox;
class TKVHHelp;
class TQReport;

// The pages of CopySheets and of Sheets.
enum : int { qpCopies = 0, qpLabels = 1 };
enum : int { qpAddress = 0, qpDates = 1 };

class TQReportDlg : public QDialog {
  Q_OBJECT

 public:
  // printType 1 address book (book gives the sort captions), 2 diary.
  TQReportDlg(QWidget* owner, TQReport& report, int printType, const TBookData* book);

  void FormShow();
  // OK: validated, stored and saved; the dialog stays open when a check fails.
  void Button1Click();
  bool ValidateQuickReport();
  void StoreQuickReport();

  QLineEdit* QRName;
  QLabel* ReportType;
  QComboBox* TUsed;
  QComboBox* PrtSelection;
  QComboBox* SortField;
  QStackedWidget* CopySheets;
  QSpinBox* Copies;
  QRadioButton *LabelsFullSheet, *LabelsRow, *LabelsCopies;
  QSpinBox* LabelsNo;
  QGroupBox* OptionBox;
  QStackedWidget* Sheets;
  QRadioButton *PrintFirst, *PrintAll;
  QCheckBox* EnableSkip;
  QRadioButton *RangeAll, *RangeDates;
  TDateBox *DateBox, *EDateBox;
  QCheckBox* IncludeAll;
  QPushButton *Button1, *Button2, *SpeedButton1;
  TKVHHelp* KVHHelp1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TQReport& report_;
  int printType_;
  const TBookData* book_;
  int dataSource_ = 1;
  std::string shownName_;
  bool shown_ = false;
};

// Edit of the quick-report list: a report whose layout no longer exists is refused with string
// 372 and opens no editor. True after OK.
bool EditQuickReport(TQReport& report, const TPrintData& data);
