/*
 * Takes the user through one import: the file, the template, a trial count of the records, and
 * then the import itself. CountRecords is the gate before the confirmation page: it reads the
 * chosen file with the chosen template and keeps the number in count_, which later sets the
 * meter's maximum. If the count fails, the user returns to the file page with a warning. The
 * opener has to set IsBook with Book or Diary before showing the wizard, as they decide the
 * template type, the texts and the target.
 */
#include "transfer/WizardImport.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <tuple>

#include "core/CsvImport.h"
#include "core/ExportMRU.h"
#include "core/FileNames.h"
#include "core/ImportTemplates.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "frame/EPMeter.h"
#include "platform/FileDialogs.h"
#include "platform/TextCodec.h"
#include "transfer/TemplateDialogs.h"
#include "transfer/TransferFiles.h"

namespace {

constexpr int kStrBookEntries = 265;  // "Address Book Entries"
constexpr int kStrDiaryEvents = 268;  // "Diary Events"
constexpr int kStrCannotValidate = 276;
constexpr int kStrCsvType = 277;     // "Comma Separated Values (CSV)"
constexpr int kStrBookTitle = 278;   // "Import to Address Book %s"
constexpr int kStrDiaryTitle = 279;  // "Import to Diary "

// Page indexes in Sheets, in the order in which the constructor adds the pages; BackBtnClick
// relies on it by subtracting one.
enum : int { pgIntro, pgFile, pgTemplate, pgConfirm, pgProgress };

}  // namespace

TWizardImport::TWizardImport(QWidget* parent) : TWizardForm(parent, "WizardImport", QStringLiteral("Import Wizard")) {
  LoadImportTemplates();

  QVBoxLayout* p = AddPage();
  AddText(p, "This Wizard will guide you through the process of importing a text file to Velmo Address.");
  p->addStretch(1);
  AddText(p, "To begin the Import Process, click Next");

  p = AddPage();
  AddText(p, "Please specify the text file containing the data to be imported:");
  std::tie(FUsed, Button2) = AddListRow(p, "FUsed", true, "&Browse", "Button2");
  Warning1 = AddNamedText(p, "Error", "Warning1", true);
  Warning2 = AddNamedText(p, "", "Warning2");
  p->addStretch(1);
  connect(FUsed, &QComboBox::editTextChanged, this, [this] { HideFileWarnings(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

  p = AddPage();
  std::tie(TUsed, Button3) = AddListRow(p, "TUsed", false, "&Templates", "Button3");
  Val1 = AddNamedText(p, "Validating File", "Val1", true);
  Val2 = AddNamedText(p, "Please Wait...", "Val2");
  // Both stay hidden until NextBtnClick shows them for the time of the count.
  Val1->hide();
  Val2->hide();
  p->addStretch(1);
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

  p = AddPage();
  AddText(p, "The Import Process is now ready.", true);
  LType = AddValue(p, "Type:", "LType");
  LRange = AddValue(p, "Import:", "LRange");
  LEntries = AddValue(p, "Entries being Imported:", "LEntries");
  LFields = AddValue(p, "Fields being Imported:", "LFields");
  p->addStretch(1);
  AddText(p, "To perform this Import, click the Import Button");

  Progress = AddProgressPage("Importing Records");
  HideFileWarnings();
}

TWizardImport::~TWizardImport() { FreeImportTemplates(); }

void TWizardImport::showEvent(QShowEvent* e) {
  TWizardForm::showEvent(e);
  if (shown_) return;
  shown_ = true;
  FillFileList(*FUsed);
  HideFileWarnings();
  ShowPage(pgIntro);
}

int TWizardImport::ImportType() const { return IsBook ? itBook : itDiary; }

void TWizardImport::HideFileWarnings() {
  Warning1->hide();
  Warning2->hide();
}

// The file has to exist here, unlike in an export. A well-formed name without a file gets the "not
// found" text, and a malformed one gets the "invalid" text without a look at the disk.
bool TWizardImport::ValidateFile() {
  const std::string name = ChosenFileName(*FUsed);
  const bool valid = IsValidFileName(name);
  if (valid && FileExists(name)) return true;
  ShowFileWarning(*Warning1, *Warning2, kStrFileWarningError, valid ? kStrFileNotFound : kStrFileInvalid);
  FUsed->setFocus();
  return false;
}

void TWizardImport::FillTemplates(const std::string& select) {
  std::vector<std::string> names;
  for (int i = 0; i < ImportTemplateCount(); ++i)
    if (GetImportTemplateType(i) == ImportType()) names.push_back(GetImportTemplateName(i));
  FillTemplateList(*TUsed, names, select);
}

// Needs the file and the template to be chosen already. A template that is not found gives false
// before the file is read, since && stops there. The labels are filled in either case, but
// NextBtnClick shows the confirmation page only on true.
bool TWizardImport::CountRecords() {
  const std::string name = ToAnsi(TUsed->currentText());
  const TImport* columns = FindImportTemplate(name);
  const bool ok = columns && CountCsvRecords(ChosenFileName(*FUsed), *columns, count_);
  // Hidden again after success and failure alike, so the message is gone when the user comes back
  // to this page.
  Val1->hide();
  Val2->hide();
  LType->setText(FromAnsi(LoadStr(kStrCsvType)));
  LRange->setText(FromAnsi(LoadStr(IsBook ? kStrBookEntries : kStrDiaryEvents)));
  LEntries->setText(QString::number(count_));
  LFields->setText(FromAnsi(ImportTemplateLinkCount(name)));
  return ok;
}

void TWizardImport::NextBtnClick() {
  switch (PageIndex()) {
    case pgIntro:
      HideFileWarnings();
      ShowPage(pgFile);
      break;
    case pgFile:
      if (!ValidateFile()) return;
      FillTemplates(ReadExportMRUTemplate(ProgramIni(), ImportType()));
      ShowPage(pgTemplate);
      break;
    case pgTemplate:
      if (!RememberChosenTemplate(*TUsed, ImportType())) return;
      Val1->show();
      Val2->show();
      // The count runs inside this click, before the event loop can paint, so the "Validating
      // File" text has to be drawn at once.
      repaint();
      if (CountRecords()) {
        ShowPage(pgConfirm);
      } else {
        // The warning labels belong to the file page, and ShowPage leaves them alone, so the
        // message is visible when that page appears.
        ShowFileWarning(*Warning1, *Warning2, kStrFileWarningError, kStrCannotValidate);
        ShowPage(pgFile);
      }
      break;
    case pgConfirm: RunImport(); return;
    default: break;
  }
  NextBtn->setText(PageIndex() == pgConfirm ? QStringLiteral("Import") : QStringLiteral("Next >"));
}

void TWizardImport::BackBtnClick() {
  // Tests the page before the move: from the template page the step leads to the file page, where
  // an old warning should not show.
  if (PageIndex() == pgTemplate) HideFileWarnings();
  if (PageIndex() > pgIntro) ShowPage(PageIndex() - 1);
  NextBtn->setText(QStringLiteral("Next >"));
}

void TWizardImport::Button2Click() {
  TFileDialogRequest request =
      TransferFileRequest(FromAnsi(IsBook ? FmtLoadStr(kStrBookTitle, {FileTitle}) : LoadStr(kStrDiaryTitle)));
  // This covers only names picked in the dialog. A name can also be typed into FUsed, so
  // ValidateFile checks again on Next.
  request.fileMustExist = true;
  if (const auto chosen = FileDialogs().OpenFile(request)) {
    FUsed->setEditText(chosen->path);
    HideFileWarnings();
  }
}

void TWizardImport::Button3Click() {
  std::string selected;
  // The template dialog gets the chosen file as well as the current template. When it returns
  // false, the list stays as it is.
  if (!RunImportTemplates(this, Book, Diary, ImportType(), ChosenFileName(*FUsed), ToAnsi(TUsed->currentText()),
                          selected))
    return;
  TBusyCursor busy;
  FillTemplates(selected);
}

void TWizardImport::RunImport() {
  ShowProgressPage(pgProgress);
  TBusyCursor busy;
  const std::string file = ChosenFileName(*FUsed);
  const std::string name = ToAnsi(TUsed->currentText());
  RememberChosenFile(*FUsed, ImportType(), name);
  if (const TImport* columns = FindImportTemplate(name)) {
    TMeterProgress meter(Progress);
    // count_ still fits the file and template: Back from the confirmation page leads to the
    // template page, and Next from there counts again.
    meter.SetMax(count_);
    // Flag and pointer must both fit, so at most one of the two imports runs.
    if (IsBook && Book) ImportIntoBook(*Book, file, *columns, &meter);
    if (!IsBook && Diary) ImportIntoDiary(*Diary, file, *columns, &meter);
  }
  // The hooks pass result 1 on to the window as true. It says that the last step was reached, not
  // how many records came in.
  done(1);
}
