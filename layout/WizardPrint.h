// "Print Wizard": one print of an address book or a diary, page by page (what to print, which
// entries, sort order, date range, page layout, copies or labels, whether to keep the settings as
// a quick report, preview or not), run through the "Print Status" dialog at the last page.
// RunPrintWizard is the print action around it: the print lists loaded for its lifetime.
#pragma once

#include <QDialog>
#include <string>

#include "frame/PrintCommands.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TDateBox;
class TQReport;

// The modal result that asks for the page designer (no layout exists yet).
inline constexpr int kWizardDesignerResult = 3;

// The pages of Sheets.
enum : int {
  wpError = 0,
  wpWelcome = 1,
  wpType = 2,
  wpScope = 3,
  wpSort = 4,
  wpDates = 5,
  wpLayout = 6,
  wpCopies = 7,
  wpSave = 8,
  wpDetails = 9,
  wpReady = 10
};

class TWizardPrint : public QDialog {
  Q_OBJECT

 public:
  // 1 address book, 2 diary: given before the wizard is shown.
  TWizardPrint(QWidget* owner, const TPrintData& printData);

  void FormShow();
  void NextBtnClick();
  void BackBtnClick();
  void SheetsPageChanged();
  void FillWizardLayouts(const std::string& name);
  bool ValidateWizardDates();
  void StoreWizardReport(TQReport& report) const;
  void PreviewClick();
  // The last page's button: the report stored or made, then run.
  void RunPrint();

  int PrintType = 1;
  TPrintData Data;
  // Taken from the choices on the last page (scope 0 and data source 4 for a diary).
  int Scope = 4;
  int DataSource = 1;

  QStackedWidget* Sheets;
  QRadioButton *Type1, *Type2, *Type3;
  QRadioButton *Scope1, *Scope2, *Scope3, *Scope4;
  QCheckBox *PrintFirst, *PrintAll;
  QRadioButton *DefaultOrder, *SpecifyOrder;
  QComboBox* SortField;
  QRadioButton *RangeAll, *RangeDates;
  TDateBox *DateBox, *EDateBox;
  QCheckBox* IncludeAll;
  QComboBox* TUsed;
  QSpinBox* Copies;
  QLabel* CopiesLabel;
  QRadioButton *LabelsFullSheet, *LabelsRow, *LabelsCopies;
  QCheckBox* EnableSkip;
  QCheckBox* QRSave;
  QComboBox* QRName;
  QLabel* QRLabel;
  QCheckBox *LinkBox1, *LinkBox2;
  QLabel* LinkPicture2;
  QCheckBox* Preview;
  QLabel* PrtLabel;
  QPushButton *BackBtn, *NextBtn, *Button1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowPage(int page);
  bool ValidateLayoutPage();
  bool ValidateReportName();
  void LabelsFullSheetClick();
  void QRSaveClick();

  bool shown_ = false;
};

// The print wizard on a book or a diary; result 3 opens the page designer when there is one.
void RunPrintWizard(const TPrintData& data);
