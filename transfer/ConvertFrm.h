// TConvertFrm, "Address Book Conversion Wizard": shown by LoadBook for a book of version 1.2, 2.0
// or 2.5. It asks about the back-up copy and the split of the old name field, then converts the
// book in place (core/BookConversion.h) and ends with 1 after a successful conversion, 2
// otherwise.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <string>

#include "core/BookConversion.h"
#include "core/BookData.h"
#include "transfer/WizardForm.h"

class TEPMeter;

class TConvertFrm : public TWizardForm {
  Q_OBJECT

 public:
  explicit TConvertFrm(QWidget* parent = nullptr);

  // Set by LoadBook before showing.
  std::string FileName;
  int OldVersion = 0;
  // How the library is opened (the real library unless a test gives another).
  TLegacyReaderOpener OpenReader;

  // Pages 0..5.
  QLabel* BookName;
  QLabel* BookVer;
  QLabel* BackupFile;
  QCheckBox* BackUp;
  QRadioButton* Replace;
  QRadioButton* NoBackup;
  QRadioButton* Name1;
  QRadioButton* Name2;
  QRadioButton* Name3;
  QLabel* BookName1;
  QLabel* BookVer1;
  QLabel* BackupFile1;
  TEPMeter* Progress;
  QLabel* CName;
  QLabel* CVer;

  const std::string& BackupName() const { return backupName_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void NextBtnClick() override;
  void BackBtnClick() override;

 private:
  bool BackupExists() const;
  void SetConfirmation();
  TConversionChoice Choice() const;

  std::string backupName_;
  bool shown_ = false;
};

// The converter that LoadBook calls: the wizard, centred and shown modally.
class TWizardBookConverter : public IBookConverter {
 public:
  bool ConvertBook(const std::string& fileName, int oldVersion) override;
};
