// TWizardExport, "Export Wizard": one export of a book's entries, reminders or call logs, or of a
// diary's events, page by page (what, which records, the file, the export template and for
// entries the address template), then the export itself (core/CsvExport.h). The wizard loads the
// export templates when it is created and frees them when it goes, and remembers files and
// templates in the INI section Export MRU (core/ExportMRU.h).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <string>
#include <vector>

#include "transfer/WizardForm.h"

class TBookData;
class TDateBox;
class TDiaryData;
class TEPMeter;
class TIndexListModel;

class TWizardExport : public TWizardForm {
  Q_OBJECT

 public:
  explicit TWizardExport(QWidget* parent = nullptr);
  ~TWizardExport() override;

  // Set by the opening window before showing: the book (with its index list) or the diary.
  TBookData* Book = nullptr;
  const TIndexListModel* ListBox = nullptr;
  TDiaryData* Diary = nullptr;
  std::string FileTitle;
  bool IsBook = true;

  QStackedWidget* TypePages;
  QRadioButton* Type1;
  QRadioButton* Type2;
  QRadioButton* Type3;
  QStackedWidget* RangePages;
  QRadioButton* TagBox1;
  QRadioButton* TagBox2;
  QRadioButton* TagBox3;
  QRadioButton* TagBox4;
  QRadioButton* RangeAll;
  QRadioButton* RangeDates;
  TDateBox* DateBox;
  TDateBox* EDateBox;
  QCheckBox* IncludeAll;
  QComboBox* FUsed;
  QPushButton* Button2;
  QLabel* Warning1;
  QLabel* Warning2;
  QCheckBox* Warning3;
  QComboBox* TUsed;
  QPushButton* Button3;
  QComboBox* TemplateList;
  QLabel* LType;
  QLabel* LRange;
  QLabel* LEntries;
  QLabel* LFields;
  TEPMeter* Progress;

  // The export type (1-4) and selection kind (1-5) the pages show now.
  int ExportType() const;
  int SelectionKind() const;
  int RecordCount() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void NextBtnClick() override;
  void BackBtnClick() override;

 private:
  bool ValidateDates();
  bool ValidateFile();
  void HideFileWarnings();
  void FillTemplates(const std::string& select);
  void FillConfirmation();
  void Button2Click();
  void Button3Click();
  void RunExport();
  int AddressChoice() const;

  bool shown_ = false;
};
