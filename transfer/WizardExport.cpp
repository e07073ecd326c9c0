/*
 * Takes the user through one export and then runs it. The constructor builds the pages, showEvent
 * fills in what depends on the book or diary, and NextBtnClick checks a page before moving on. The
 * widgets themselves hold the choices: ExportType, SelectionKind, RecordCount and AddressChoice
 * read them afresh at each call, so the confirmation page and RunExport work from the same state.
 * The opener has to set IsBook with Book or Diary before showing the wizard.
 */
#include "transfer/WizardExport.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <tuple>

#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/CsvExport.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/DiaryData.h"
#include "core/ExportMRU.h"
#include "core/ExportTemplates.h"
#include "core/FileNames.h"
#include "core/IndexListModel.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/Record.h"
#include "core/RecordSelection.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "frame/DateBox.h"
#include "frame/EPMeter.h"
#include "platform/FileDialogs.h"
#include "platform/TextCodec.h"
#include "transfer/TemplateDialogs.h"
#include "transfer/TransferFiles.h"

namespace {

constexpr int kHeadingValidation = 1004;
constexpr int kHeadingAccessError = 1001;
constexpr int kStrDateOutOfRange = 210;
constexpr int kStrDateInvalid = 212;
constexpr int kStrSecondDateBefore = 260;
constexpr int kStrTypeNames = 265;    // 265..268 "Address Book Entries" .. "Diary Events"
constexpr int kStrRangeNames = 268;   // 268 + kind: "Selected Entry Only" .. "Diary Events"
constexpr int kStrExportTitle = 274;  // "Export Address Book %s"
constexpr int kStrTemplateMissing = 313;

constexpr char kAllTemplates[] = "<All Templates>";
constexpr char kFirstTemplate[] = "<First Template Only>";

// These are page indexes in Sheets, so their order has to match the order of the AddPage calls in
// the constructor. Back and Next also rely on it when they step by one.
enum : int { pgIntro, pgRange, pgFile, pgTemplate, pgAddress, pgConfirm, pgProgress };

// Adding the button to the layout moves it from `parent` to the sub-page that owns the layout. Qt
// makes radio buttons exclusive among siblings, so each sub-page forms its own group: checking
// RangeAll leaves TagBox4 checked.
QRadioButton* Radio(QWidget* parent, QVBoxLayout* page, const char* name, const char* text) {
  auto* r = new QRadioButton(QString::fromLatin1(text), parent);
  r->setObjectName(QString::fromLatin1(name));
  page->addWidget(r);
  return r;
}

// The page's layout in a sub-notebook.
QVBoxLayout* SubPage(QStackedWidget* stack) {
  auto* w = new QWidget(stack);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(w);
  return l;
}

}  // namespace

// Builds the pages without looking at Book, Diary or IsBook, because the opener sets those only
// after construction. Anything that depends on them waits for showEvent.
TWizardExport::TWizardExport(QWidget* parent) : TWizardForm(parent, "WizardExport", QStringLiteral("Export Wizard")) {
  LoadExportTemplates();

  QVBoxLayout* p = AddPage();
  QWidget* w = Sheets->widget(pgIntro);
  // The book and the diary have their own version of this page, and of the range page, as
  // sub-pages 0 and 1. Both are built here and showEvent picks one by IsBook.
  TypePages = new QStackedWidget(w);
  TypePages->setObjectName(QStringLiteral("TypePages"));
  QVBoxLayout* t = SubPage(TypePages);
  AddText(t, "This Wizard will guide you through the process of exporting Velmo Address data to a text file.");
  Type1 = Radio(w, t, "Type1", "&Address Book Entries");
  Type2 = Radio(w, t, "Type2", "Address Book &Reminders");
  Type3 = Radio(w, t, "Type3", "Address Book &Telephone Logs");
  Type1->setChecked(true);
  t->addStretch(1);
  t = SubPage(TypePages);
  AddText(t, "This Wizard will guide you through the process of exporting a Velmo Address Diary to a text file.");
  t->addStretch(1);
  p->addWidget(TypePages, 1);
  AddText(p, "To begin the Export Process, click Next");

  p = AddPage();
  w = Sheets->widget(pgRange);
  RangePages = new QStackedWidget(w);
  RangePages->setObjectName(QStringLiteral("RangePages"));
  QVBoxLayout* r = SubPage(RangePages);
  TagBox1 = Radio(w, r, "TagBox1", "&Selected Entry Only");
  TagBox2 = Radio(w, r, "TagBox2", "All Entries &Displayed in the Index List");
  TagBox3 = Radio(w, r, "TagBox3", "All &Tagged Entries in the Address Book");
  TagBox4 = Radio(w, r, "TagBox4", "&All Entries in the Address Book");
  TagBox4->setChecked(true);
  r->addStretch(1);
  r = SubPage(RangePages);
  RangeAll = Radio(w, r, "RangeAll", "All Events");
  RangeDates = Radio(w, r, "RangeDates", "Events Between");
  RangeAll->setChecked(true);
  auto* dates = new QHBoxLayout;
  DateBox = new TDateBox(w);
  DateBox->setObjectName(QStringLiteral("DateBox"));
  EDateBox = new TDateBox(w);
  EDateBox->setObjectName(QStringLiteral("EDateBox"));
  dates->addWidget(DateBox);
  dates->addWidget(new QLabel(QStringLiteral("and"), w));
  dates->addWidget(EDateBox);
  r->addLayout(dates);
  IncludeAll = new QCheckBox(QStringLiteral("Include Completed Events"), w);
  IncludeAll->setObjectName(QStringLiteral("IncludeAll"));
  r->addWidget(IncludeAll);
  r->addStretch(1);
  p->addWidget(RangePages, 1);
  auto enableDates = [this] {
    DateBox->setEnabled(RangeDates->isChecked());
    EDateBox->setEnabled(RangeDates->isChecked());
  };
  connect(RangeDates, &QRadioButton::toggled, this, enableDates);
  // The buttons got their state before the signal was connected, so this first call is needed to
  // disable the date boxes while RangeAll is checked.
  enableDates();

  p = AddPage();
  w = Sheets->widget(pgFile);
  std::tie(FUsed, Button2) = AddListRow(p, "FUsed", true, "&Browse", "Button2");
  Warning1 = AddNamedText(p, "", "Warning1", true);
  Warning2 = AddNamedText(p, "", "Warning2");
  Warning3 = new QCheckBox(QStringLiteral("Overwrite File"), w);
  Warning3->setObjectName(QStringLiteral("Warning3"));
  p->addWidget(Warning3);
  p->addStretch(1);
  // Any edit of the name also clears the overwrite tick, so consent given for one file does not
  // carry over to another.
  connect(FUsed, &QComboBox::editTextChanged, this, [this] { HideFileWarnings(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

  p = AddPage();
  std::tie(TUsed, Button3) = AddListRow(p, "TUsed", false, "&Templates", "Button3");
  p->addStretch(1);
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

  p = AddPage();
  w = Sheets->widget(pgAddress);
  AddText(
      p,
      "Velmo Address will create a separate Export Record for each Address Template . If an entry uses 3 templates, "
      "then 3 Export Records for that entry will be created.");
  // \x92 is the Windows-1252 apostrophe, which AddText converts through Q. The escape ends before
  // the t, since t is not a hexadecimal digit.
  AddText(p,
          "The template to be exported should be specified below. If a template is specified which an entry "
          "doesn\x92t use, then the entry it will not be exported.");
  TemplateList = new QComboBox(w);
  TemplateList->setObjectName(QStringLiteral("TemplateList"));
  p->addWidget(TemplateList);
  p->addStretch(1);

  p = AddPage();
  LType = AddValue(p, "Type:", "LType");
  LRange = AddValue(p, "Range:", "LRange");
  LEntries = AddValue(p, "Entries being Exported:", "LEntries");
  LFields = AddValue(p, "Fields being Exported:", "LFields");
  p->addStretch(1);
  AddText(p, "To perform this Export, click the Export Button");

  Progress = AddProgressPage("Exporting Records");
  HideFileWarnings();
}

TWizardExport::~TWizardExport() { FreeExportTemplates(); }

// Qt sends a show event each time the window is shown. The flag lets the filling run once;
// otherwise the address templates would be added to TemplateList again and the user would be put
// back on the first page.
void TWizardExport::showEvent(QShowEvent* e) {
  TWizardForm::showEvent(e);
  if (shown_) return;
  shown_ = true;
  FillFileList(*FUsed);
  // Both boxes start with today, so choosing "Events Between" without further input asks for a
  // range that begins and ends on the same day.
  const std::string today = FormatDateTime("ddddd", Date());
  DateBox->SetText(today);
  EDateBox->SetText(today);
  TypePages->setCurrentIndex(IsBook ? 0 : 1);
  RangePages->setCurrentIndex(IsBook ? 0 : 1);
  if (IsBook && Book) {
    TemplateList->addItem(QString::fromLatin1(kAllTemplates));
    TemplateList->addItem(QString::fromLatin1(kFirstTemplate));
    // Template 0 and deleted templates are left out, so a row number is not a template index. If
    // template 1 is deleted, template 2 stands in row 2, right after the two fixed rows.
    // AddressChoice therefore goes by the name.
    for (int i = 1; i < GetTemplateCount(*Book); ++i)
      if (!IsTemplateDeleted(*Book, i)) TemplateList->addItem(Q(GetTemplateName(*Book, i)));
    TemplateList->setCurrentIndex(1);
  }
  HideFileWarnings();
  ShowPage(pgIntro);
}

// For a diary the type buttons do not count, although Type1 stays checked on its hidden sub-page.
// For a book, entries are what remains when neither Type2 nor Type3 is checked.
int TWizardExport::ExportType() const {
  if (!IsBook) return etDiaryEvents;
  return Type2->isChecked() ? etReminders : Type3->isChecked() ? etCallLogs : etEntries;
}

int TWizardExport::SelectionKind() const {
  // The diary's kind has no case of its own in RecordCount and so reaches the default branch
  // there.
  if (!IsBook) return 5;
  if (TagBox1->isChecked()) return psSelectedEntry;
  if (TagBox2->isChecked()) return psIndexList;
  if (TagBox3->isChecked()) return psTagged;
  return psAllEntries;
}

// Gives the number on the confirmation page and the maximum of the progress meter. For a book it
// depends on the selection alone, not on ExportType, so reminders and call logs are measured in
// entries too. A book, list or diary that is not set counts as 0.
int TWizardExport::RecordCount() const {
  switch (SelectionKind()) {
    case psSelectedEntry: return 1;
    case psIndexList: return ListBox ? ListBox->Count() : 0;
    case psTagged: return Book ? GetTaggedCount(*Book) : 0;
    case psAllEntries: return Book ? GetEntryCount(*Book) : 0;
    default: {
      if (!Diary) return 0;
      TDateTime from = 0.0, to = 0.0;
      TryStrToDate(DateBox->Text(), from);
      TryStrToDate(EDateBox->Text(), to);
      return CountDiaryEventsInRange(*Diary, RangeAll->isChecked(), IncludeAll->isChecked(), from, to);
    }
  }
}

// Checks the first box fully before the second and stops at the first failure, with a message and
// the focus on the box concerned. The order of the two dates is compared only once both have
// passed on their own.
bool TWizardExport::ValidateDates() {
  TDateTime dates[2] = {0.0, 0.0};
  TDateBox* boxes[2] = {DateBox, EDateBox};
  for (int i = 0; i < 2; ++i) {
    if (!TryStrToDate(Trim(boxes[i]->Text()), dates[i])) {
      ShowMessageDlg(kHeadingValidation, FmtLoadStr(kStrDateInvalid, {FormatSettings().ShortDateFormat}), mkError,
                     bsOK);
      boxes[i]->setFocus();
      return false;
    }
    // The upper limit is exclusive: 31 December 2100 passes and 1 January 2101 does not.
    if (dates[i] < EncodeDate(1900, 1, 1) || dates[i] >= EncodeDate(2101, 1, 1)) {
      ShowMessageDlg(kHeadingValidation, LoadStr(kStrDateOutOfRange), mkError, bsOK);
      boxes[i]->setFocus();
      return false;
    }
  }
  // Equal dates pass, so a range of one day is allowed; an end one day before the start is
  // refused.
  if (dates[1] < dates[0]) {
    ShowMessageDlg(kHeadingValidation, LoadStr(kStrSecondDateBefore), mkError, bsOK);
    EDateBox->setFocus();
    return false;
  }
  return true;
}

void TWizardExport::HideFileWarnings() {
  Warning1->hide();
  Warning2->hide();
  Warning3->hide();
  // ValidateFile reads the tick even while the box is hidden. A tick left standing would let the
  // next existing file be overwritten without a question.
  Warning3->setChecked(false);
}

// An existing file takes two clicks on Next. The first shows the warning with an unticked
// Overwrite File and stays on the page; once the user has ticked it, the second passes, because
// nothing hides the warnings in between.
bool TWizardExport::ValidateFile() {
  const std::string name = ChosenFileName(*FUsed);
  if (!IsValidFileName(name)) {
    ShowFileWarning(*Warning1, *Warning2, kStrFileWarningError, kStrFileInvalid);
    FUsed->setFocus();
    return false;
  }
  if (FileExists(name) && !Warning3->isChecked()) {
    Warning1->setText(Q(LoadStr(kStrFileWarningWarning)));
    Warning2->setText(Q(LoadStr(kStrFileExists)));
    Warning1->show();
    Warning2->show();
    Warning3->show();
    Warning3->setFocus();
    return false;
  }
  return true;
}

// The list depends on the export type, so NextBtnClick refills it whenever the file page is left.
// A type changed on the first page thus reaches the template page.
void TWizardExport::FillTemplates(const std::string& select) {
  std::vector<std::string> names;
  for (int i = 0; i < ExportTemplateCount(); ++i)
    if (GetExportTemplateType(i) == ExportType()) names.push_back(GetExportTemplateName(i));
  FillTemplateList(*TUsed, names, select);
}

void TWizardExport::FillConfirmation() {
  const int type = ExportType();
  // Types count from 1, so type 1 takes string 265 and type 4 string 268. The range names add the
  // kind to 268 without subtracting, so the diary's kind 5 takes string 273 and the two groups do
  // not overlap.
  LType->setText(Q(LoadStr(kStrTypeNames + type - 1)));
  LRange->setText(Q(LoadStr(kStrRangeNames + SelectionKind())));
  LEntries->setText(QString::number(RecordCount()));
  LFields->setText(Q(ExportTemplateColumnCount(ToAnsi(TUsed->currentText()))));
}

// Turns the chosen row into the value ExportEntries takes: one of two constants for the fixed
// rows, otherwise the template's number. That number is looked up in two steps, name to index and
// index to number, because index and number are separate values. Without a book the first address
// is the answer.
int TWizardExport::AddressChoice() const {
  const std::string name = ToAnsi(TemplateList->currentText());
  if (name == kAllTemplates) return kExportEveryAddress;
  if (name == kFirstTemplate || !Book) return kExportFirstAddress;
  return GetTemplateNumber(*Book, IndexOfTemplateName(*Book, name));
}

// Each case deals with the page being left. A failed check returns early and leaves both the page
// and the button caption as they are. The first page and the address page have nothing to check
// and take the default step of one.
void TWizardExport::NextBtnClick() {
  switch (PageIndex()) {
    case pgRange:
      if (!IsBook && RangeDates->isChecked() && !ValidateDates()) return;
      HideFileWarnings();
      ShowPage(pgFile);
      break;
    case pgFile:
      if (!ValidateFile()) return;
      // Reads the template last remembered for this export type, to be selected in the new list.
      FillTemplates(ReadExportMRUTemplate(ProgramIni(), ExportType()));
      ShowPage(pgTemplate);
      break;
    case pgTemplate:
      if (!RememberChosenTemplate(*TUsed, ExportType())) return;
      FillConfirmation();
      // Address templates matter only for entries, so the other types jump over that page. The
      // confirmation can be filled before the address page is shown, as none of its four values
      // depends on the address template.
      ShowPage(ExportType() == etEntries ? pgAddress : pgConfirm);
      break;
    case pgConfirm: RunExport(); return;
    default: ShowPage(PageIndex() + 1); break;
  }
  // Set after the move, so PageIndex is already the new page.
  NextBtn->setText(PageIndex() == pgConfirm ? QStringLiteral("Export") : QStringLiteral("Next >"));
}

// Mirrors the jump in NextBtnClick: reminders, call logs and diary events go from confirmation
// straight back to the template page, while entries pass through the address page.
void TWizardExport::BackBtnClick() {
  if (PageIndex() == pgConfirm && ExportType() != etEntries)
    ShowPage(pgTemplate);
  else if (PageIndex() > pgIntro)
    ShowPage(PageIndex() - 1);
  // Tests the page just reached. Returning to the file page drops an earlier overwrite tick, so an
  // existing file has to be confirmed again.
  if (PageIndex() == pgFile) HideFileWarnings();
  NextBtn->setText(QStringLiteral("Next >"));
}

void TWizardExport::Button2Click() {
  TFileDialogRequest request = TransferFileRequest(Q(FmtLoadStr(kStrExportTitle, {FileTitle})));
  // An export may create its file, so a new name is accepted here; ValidateFile asks about an
  // existing one later.
  request.fileMustExist = false;
  request.refuseReadOnly = true;
  if (const auto chosen = FileDialogs().SaveFile(request)) {
    FUsed->setEditText(*chosen);
    // Choosing the name already in the box changes no text and so sends no signal; this call
    // clears the warnings in that case too.
    HideFileWarnings();
  }
}

void TWizardExport::Button3Click() {
  std::string selected;
  // A false result leaves the list and its current choice untouched. Otherwise the list is rebuilt
  // from the loaded templates, with the name that came back in `selected`.
  if (!RunExportTemplates(this, Book, Diary, ExportType(), ToAnsi(TUsed->currentText()), selected)) return;
  TBusyCursor busy;
  FillTemplates(selected);
}

// Shows the progress page first, so that the buttons are disabled before the long work starts.
// Success, a missing template and a caught exception all end in done(1), so the dialog result does
// not tell whether the file was written.
void TWizardExport::RunExport() {
  ShowProgressPage(pgProgress);
  TBusyCursor busy;
  const std::string file = ChosenFileName(*FUsed);
  const std::string name = ToAnsi(TUsed->currentText());
  // Done before the export runs, so the choice is remembered even if the export fails.
  RememberChosenFile(*FUsed, ExportType(), name);
  const TExport* columns = FindExportTemplate(name);
  if (!columns) {
    ShowMessageDlg(kHeadingAccessError, FmtLoadStr(kStrTemplateMissing, {file}), mkError, bsOK);
    done(1);
    return;
  }
  TMeterProgress meter(Progress);
  meter.SetMax(RecordCount());
  // Frees the record selection when the function ends. It stands outside the try block, so this
  // happens after an exception has been caught and reported as well as after a normal run.
  struct TSelectionRelease {
    ~TSelectionRelease() { FreeRecordSelection(); }
  } release;
  try {
    if (IsBook && Book) {
      // The selection is built first, with the same kind and list that the export call below
      // receives.
      BuildRecordSelection(*Book, SelectionKind(), ExportType(), -1, ListBox);
      if (ExportType() == etEntries)
        ExportEntries(*Book, SelectionKind(), file, ListBox, *columns, &meter, AddressChoice());
      else if (ExportType() == etReminders)
        ExportReminders(*Book, SelectionKind(), file, ListBox, *columns, &meter);
      else
        ExportCallLogs(*Book, SelectionKind(), file, ListBox, *columns, &meter);
    } else if (Diary) {
      BuildRecordSelection(*Diary, pdDiaryEvents);
      TDateTime from = 0.0, to = 0.0;
      TryStrToDate(DateBox->Text(), from);
      TryStrToDate(EDateBox->Text(), to);
      // Takes the same range choices as CountDiaryEventsInRange in RecordCount, which gave the
      // meter its maximum. A new filter has to be added in both places.
      ExportDiaryEvents(*Diary, RangeAll->isChecked(), IncludeAll->isChecked(), from, to, file, *columns, &meter);
    }
  } catch (const std::exception& e) {
    ShowMessageDlg(kHeadingAccessError, e.what(), mkError, bsOK);
  }
  done(1);
}
