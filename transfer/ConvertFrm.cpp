/*
 * Runs the wizard that converts an old address book: it asks about the back-up and the name split,
 * shows a summary, then converts while the last page shows progress. The caller sets the file name
 * and old version first, because the first show derives the back-up name and the labels from them.
 * The page about an existing back-up is passed over when it does not apply. The controls hold the
 * answers until the convert step gathers them into one TConversionChoice, and the result of the
 * conversion closes the dialog.
 */
#include "transfer/ConvertFrm.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include "core/BookData.h"
#include "core/FileNames.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "frame/EPMeter.h"
#include "platform/ModalSeam.h"
#include "transfer/LegacyLibrary.h"

namespace {

constexpr int kStrReplace = 142;   // " (Replace)"
constexpr int kStrNoBackup = 143;  // "Address Book will not be Backed Up"

// Sheets->widget() is indexed with these numbers, so they must follow the order of the AddPage
// calls in the constructor. The Next and Back handlers also step by adding or subtracting 1.
enum : int { pgIntro = 0, pgBackup = 1, pgExisting = 2, pgSplit = 3, pgConfirm = 4, pgProgress = 5 };

// "/data/home.adr" gives "HOME.ADR"; a name without a slash is used whole.
std::string UpperFileTitle(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  return UpperCase(slash == std::string::npos ? fileName : fileName.substr(slash + 1));
}

// "1.2", "2.0", "2.5": a point after the first digit.
std::string VersionText(int version) {
  // 12 becomes "1.2" and 25 becomes "2.5"; a single digit is returned as it is, without a point.
  const std::string digits = IntToStr(version);
  return digits.size() > 1 ? digits.substr(0, 1) + "." + digits.substr(1) : digits;
}

}  // namespace

TConvertFrm::TConvertFrm(QWidget* parent)
    : TWizardForm(parent, "ConvertFrm", QStringLiteral("Address Book Conversion Wizard")) {
  // This is the default; it can be replaced up to the moment NextBtnClick hands it to
  // RunBookConversion.
  OpenReader = &OpenLegacyLibrary;

  QVBoxLayout* p = AddPage();
  AddText(p, "The Address Book being opened is a pre-version 3.x Address Book.", true);
  AddText(p, "This Wizard will guide you through the process of converting the Address Book to a version 3.x Book.");
  BookName = AddValue(p, "Address Book", "BookName");
  BookVer = AddValue(p, "Version", "BookVer");
  p->addStretch(1);
  AddText(p, "To convert this Address Book, click Next");

  p = AddPage();
  AddText(p,
          "As part of the conversion, a back-up copy of the Address Book, prior to the conversion, will be taken. The "
          "back-up file will be named:");
  BackupFile = AddValue(p, "", "BackupFile");
  AddText(p,
          "If you do not require a back-up, then deselect the option below. However, it is strongly recommended that a "
          "back-up is taken.");
  BackUp = new QCheckBox(QStringLiteral("Back-&up Address Book"), Sheets->widget(pgBackup));
  BackUp->setObjectName(QStringLiteral("BackUp"));
  BackUp->setChecked(true);
  p->addWidget(BackUp);
  p->addStretch(1);

  p = AddPage();
  AddText(p, "Warning:", true);
  AddText(p,
          "A Back-up file already exists for this Address Book. This file can be replaced or the conversion continued "
          "without having a back-up copy created.");
  AddText(p, "Please select the action you require to be taken:");
  Replace = new QRadioButton(QStringLiteral("&Replace the existing File (Recommended)"), Sheets->widget(pgExisting));
  Replace->setObjectName(QStringLiteral("Replace"));
  Replace->setChecked(true);
  NoBackup = new QRadioButton(QStringLiteral("&Continue without a Back-up Copy"), Sheets->widget(pgExisting));
  NoBackup->setObjectName(QStringLiteral("NoBackup"));
  p->addWidget(Replace);
  p->addWidget(NoBackup);
  p->addStretch(1);

  p = AddPage();
  AddText(p,
          "New to Version 3, is a seperate field for First Names. Velmo Address can, if required, split the existing "
          "Name field into a First Name and Surname field.");
  AddText(p, "Please indicate how Velmo Address should split the Name field:");
  Name1 = new QRadioButton(QStringLiteral("Do not Split the Name Field"), Sheets->widget(pgSplit));
  Name1->setObjectName(QStringLiteral("Name1"));
  Name1->setChecked(true);
  Name2 = new QRadioButton(QStringLiteral("Create First Name from the first word only."), Sheets->widget(pgSplit));
  Name2->setObjectName(QStringLiteral("Name2"));
  Name3 = new QRadioButton(QStringLiteral("Create Surname from the last word only."), Sheets->widget(pgSplit));
  Name3->setObjectName(QStringLiteral("Name3"));
  p->addWidget(Name1);
  p->addWidget(Name2);
  p->addWidget(Name3);
  p->addStretch(1);

  p = AddPage();
  AddText(p,
          "The Address Book is now ready for conversion. Please check the options you have chosen before continuing");
  BookName1 = AddValue(p, "Address Book", "BookName1");
  BookVer1 = AddValue(p, "Version", "BookVer1");
  BackupFile1 = AddValue(p, "Back-up Copy", "BackupFile1");
  p->addStretch(1);
  AddText(p, "To convert this Address Book, click Convert");

  p = AddPage();
  AddText(p, "Converting Address Book", true);
  AddText(p, "Please Wait...");
  Progress = new TEPMeter(Sheets->widget(pgProgress));
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->SetMax(0);
  p->addWidget(Progress);
  CName = AddValue(p, "Address Book", "CName");
  CVer = AddValue(p, "Version", "CVer");
  p->addStretch(1);
}

void TConvertFrm::showEvent(QShowEvent* e) {
  TWizardForm::showEvent(e);
  // A later show event must not send the user back to the first page.
  if (shown_) return;
  shown_ = true;
  // Has to come before SetConfirmation, which looks for a file of this name.
  backupName_ = LegacyBackupFileName(FileName, OldVersion);
  const QString title = Q(UpperFileTitle(FileName));
  const QString version = Q(VersionText(OldVersion));
  for (QLabel* l : {BookName, BookName1, CName}) l->setText(title);
  for (QLabel* l : {BookVer, BookVer1, CVer}) l->setText(version);
  BackupFile->setText(Q(UpperFileTitle(backupName_)));
  SetConfirmation();
  ShowPage(pgIntro);
  MessageBeep();
}

bool TConvertFrm::BackupExists() const { return FileExists(backupName_); }

// Builds the back-up line of the summary from three cases: wanted and no such file gives the name,
// wanted with Replace chosen gives the name plus " (Replace)", and the rest gives the no back-up
// text.
void TConvertFrm::SetConfirmation() {
  const bool exists = BackupExists();
  std::string text;
  if (BackUp->isChecked() && !exists)
    text = UpperFileTitle(backupName_);
  else if (BackUp->isChecked() && Replace->isChecked())
    text = UpperFileTitle(backupName_) + LoadStr(kStrReplace);
  else
    text = LoadStr(kStrNoBackup);
  BackupFile1->setText(Q(text));
}

TConversionChoice TConvertFrm::Choice() const {
  TConversionChoice c;
  c.FileName = FileName;
  c.OldVersion = OldVersion;
  c.BackUp = BackUp->isChecked();
  // With no file in the way Replace is reported as true, whatever the radio buttons say. Choosing
  // to continue without a copy leaves BackUp true and Replace false.
  c.Replace = Replace->isChecked() || !BackupExists();
  c.SplitOption = Name2->isChecked() ? kSplitFirstWord : Name3->isChecked() ? kSplitLastWord : kSplitNone;
  return c;
}

void TConvertFrm::NextBtnClick() {
  // Refreshed on every press, so that the summary is right when the confirmation page appears,
  // whichever path led there.
  SetConfirmation();
  switch (PageIndex()) {
    case pgBackup:
      if (BackUp->isChecked() && BackupExists()) {
        MessageBeep();
        ShowPage(pgExisting);
      } else {
        ShowPage(pgSplit);
      }
      break;
    case pgConfirm: {
      ShowProgressPage(pgProgress);
      TMeterProgress meter(Progress);
      // The conversion runs inside this call and its result becomes the dialog's result. The
      // return skips the caption change below, as the dialog is finished.
      done(RunBookConversion(Choice(), &meter, OpenReader));
      return;
    }
    default: ShowPage(PageIndex() + 1); break;
  }
  NextBtn->setText(PageIndex() == pgConfirm ? QStringLiteral("Convert") : QStringLiteral("Next >"));
}

void TConvertFrm::BackBtnClick() {
  // Repeats the test of NextBtnClick, so that going back from the split page stops at the
  // existing-file page just when that page applies.
  if (PageIndex() == pgSplit)
    ShowPage(BackUp->isChecked() && BackupExists() ? pgExisting : pgBackup);
  else if (PageIndex() > pgIntro)
    ShowPage(PageIndex() - 1);
  NextBtn->setText(QStringLiteral("Next >"));
}

bool TWizardBookConverter::ConvertBook(const std::string& fileName, int oldVersion) {
  // Both fields must be set before ExecModal, because showEvent reads them. A result other than
  // mrOK counts as not converted.
  TConvertFrm form(MainFormWidget());
  form.FileName = fileName;
  form.OldVersion = oldVersion;
  return ExecModal(form) == mrOK;
}
