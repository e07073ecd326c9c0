// TWizardImport, "Import Wizard": one import into the open book or diary, page by page (the
// file, the import template, a check that the file holds records), then the import itself
// (core/CsvImport.h). It loads the import templates when it is created and frees them when it
// goes, and shares the INI section Export MRU with the export wizard. ModalResult 1 means that the
// import ran (also after a failure, so that the opener shows what was imported).
#pragma once

#include <QComboBox>
#include <QLabel>
#include <string>

#include "transfer/WizardForm.h"

class TBookData;
class TDiaryData;
class TEPMeter;

class TWizardImport : public TWizardForm {
  Q_OBJECT

 public:
  explicit TWizardImport(QWidget* parent = nullptr);
  ~TWizardImport() override;

  TBookData* Book = nullptr;
  TDiaryData* Diary = nullptr;
  std::string FileTitle;
  bool IsBook = true;

  QComboBox* FUsed;
  QPushButton* Button2;
  QLabel* Warning1;
  QLabel* Warning2;
  QComboBox* TUsed;
  QPushButton* Button3;
  QLabel* Val1;
  QLabel* Val2;
  QLabel* LType;
  QLabel* LRange;
  QLabel* LEntries;
  QLabel* LFields;
  TEPMeter* Progress;

  int ImportType() const;
  int RecordCount() const { return count_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void NextBtnClick() override;
  void BackBtnClick() override;

 private:
  bool ValidateFile();
  void HideFileWarnings();
  void FillTemplates(const std::string& select);
  bool CountRecords();
  void Button2Click();
  void Button3Click();
  void RunImport();

  bool shown_ = false;
  int count_ = 0;
};
