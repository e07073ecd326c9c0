/*
 * Leads the user through numbered pages that choose what to print, in which order, for which
 * dates, with which layout and how many copies, then runs the report. NextBtnClick checks the page
 * being left and picks the next one, BackBtnClick retraces the same skips, and both go through
 * ShowPage, which ends in SheetsPageChanged. That handler sets up the page's texts and, on the
 * last page, fixes DataSource and Scope. RunPrint depends on those two when it copies the controls
 * into a report. A PrintType of 1 follows the address book path, 2 the shorter diary path.
 */
#include "layout/WizardPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/DateFormat.h"
#include "core/DateRangeCheck.h"
#include "core/DateTime.h"
#include "core/IniFile.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PrintLists.h"
#include "core/ProgramSettings.h"
#include "core/QuickReports.h"
#include "core/ReportSortFields.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "frame/DateBox.h"
#include "layout/NamedWidget.h"
#include "layout/PrintQRDlg.h"
#include "layout/ReportDateRange.h"
#include "layout/RunPrtDlg.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrAllLogEntries = 334;
constexpr int kStrAllDates = 335;
constexpr int kStrEntriesBetween = 336;
constexpr int kStrEventsBetween = 337;
constexpr int kStrReportExists = 340;
constexpr int kStrWizardReportName = 408;
constexpr int kStrClickPrint = 438;
constexpr int kStrClickPreview = 439;
constexpr int kHeadingValidationFailed = 1004;
constexpr const char kPrintingSection[] = "Printing";
constexpr const char kLastTemplateKey[] = "Last Template";
// The line of SortField selected at first (the third caption).
constexpr int kFirstSortLine = 2;

const QString kNextText = QStringLiteral("Next >");
// Also serves as a state: NextBtnClick compares the button's text with this one to tell the error
// page's button from Next.
const QString kLayoutsText = QStringLiteral("Layouts");

// Page numbers come from the order of these calls, and ShowPage hands the wp constants to Sheets
// as indexes, so a page added or moved in the constructor must be matched there. box returns the
// layout that receives the page's controls.
QWidget* NewPage(QStackedWidget* sheets, QVBoxLayout*& box) {
  auto* page = new QWidget(sheets);
  box = new QVBoxLayout(page);
  sheets->addWidget(page);
  return page;
}

std::string LastTemplate() {
  return ProgramIniOpen() ? ProgramIni().ReadString(kPrintingSection, kLastTemplateKey, "") : std::string();
}

}  // namespace

TWizardPrint::TWizardPrint(QWidget* owner, const TPrintData& printData) : QDialog(owner), Data(printData) {
  setObjectName(QStringLiteral("WizardPrint"));
  setWindowTitle(QStringLiteral("Print Wizard"));
  PrintType = printData.Kind();
  auto* outer = new QVBoxLayout(this);
  Sheets = Named<QStackedWidget>(this, "Sheets");
  outer->addWidget(Sheets, 1);
  QVBoxLayout* box = nullptr;

  // 0: error
  QWidget* page = NewPage(Sheets, box);
  QLabel* heading = PlainLabel(page, QStringLiteral("Error Extracting Page Layout Definitions"));
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  box->addWidget(heading);
  box->addWidget(PlainLabel(page, QStringLiteral("No Page Layouts have been defined, so nothing can be printed yet.")));
  box->addWidget(PlainLabel(page, QStringLiteral("A Page Layout describes what is printed and where on the paper.")));
  box->addWidget(
      PlainLabel(page, QStringLiteral("To design a Page Layout with the Page Designer, click the Layouts button.")));
  box->addStretch(1);

  // 1: welcome
  page = NewPage(Sheets, box);
  box->addWidget(PlainLabel(
      page, QStringLiteral("This Wizard will guide you through the process of printing Entries from Velmo Address.")));
  box->addWidget(PlainLabel(page, QStringLiteral("To begin the Print Process, click Next")));
  box->addStretch(1);

  // 2: type
  page = NewPage(Sheets, box);
  box->addWidget(PlainLabel(page, QStringLiteral("Please select the type of Address Book print you Require:")));
  Type1 = Named<QRadioButton>(page, "Type1", QStringLiteral("&Address Book Entries"));
  Type2 = Named<QRadioButton>(page, "Type2", QStringLiteral("Address Book &Reminders"));
  Type3 = Named<QRadioButton>(page, "Type3", QStringLiteral("Address Book &Telephone Logs"));
  Type1->setChecked(true);
  for (QWidget* w : {Type1, Type2, Type3}) box->addWidget(w);
  box->addStretch(1);

  // 3: scope
  page = NewPage(Sheets, box);
  box->addWidget(PlainLabel(
      page, QStringLiteral("Please select the range of entries that you wish to be included within the Print:")));
  Scope1 = Named<QRadioButton>(page, "Scope1", QStringLiteral("&Selected Entry Only"));
  Scope2 = Named<QRadioButton>(page, "Scope2", QStringLiteral("All Entries &Displayed in the Index List"));
  Scope3 = Named<QRadioButton>(page, "Scope3", QStringLiteral("All Tagged Entries in the Address &Book"));
  Scope4 = Named<QRadioButton>(page, "Scope4", QStringLiteral("All &Entries in the Address Book"));
  Scope4->setChecked(true);
  for (QWidget* w : {Scope1, Scope2, Scope3, Scope4}) box->addWidget(w);
  PrintFirst = Named<QCheckBox>(page, "PrintFirst", QStringLiteral("Print the First Address Template Only"));
  PrintAll = Named<QCheckBox>(page, "PrintAll", QStringLiteral("Print All Address Templates"));
  PrintFirst->setChecked(true);
  box->addSpacing(8);
  box->addWidget(PrintFirst);
  box->addWidget(PrintAll);
  box->addStretch(1);

  // 4: sort
  page = NewPage(Sheets, box);
  DefaultOrder = Named<QRadioButton>(page, "DefaultOrder", QStringLiteral("Use Default Print Order"));
  SpecifyOrder = Named<QRadioButton>(page, "SpecifyOrder", QStringLiteral("Use Specified Field to Sort Print"));
  DefaultOrder->setChecked(true);
  SortField = Named<QComboBox>(page, "SortField");
  SortField->setEnabled(false);
  box->addWidget(DefaultOrder);
  box->addWidget(SpecifyOrder);
  box->addWidget(SortField);
  box->addStretch(1);

  // 5: dates
  page = NewPage(Sheets, box);
  box->addWidget(PlainLabel(page, QStringLiteral("Please select the range of dates to be printed:")));
  // Both captions stay blank until SheetsPageChanged loads the wording for the chosen type of
  // print.
  RangeAll = Named<QRadioButton>(page, "RangeAll");
  RangeDates = Named<QRadioButton>(page, "RangeDates");
  RangeAll->setChecked(true);
  DateBox = Named<TDateBox>(page, "DateBox");
  EDateBox = Named<TDateBox>(page, "EDateBox");
  auto* andLabel = new QLabel(QStringLiteral("and t&he"), page);
  andLabel->setBuddy(EDateBox);
  auto* dates = new QHBoxLayout;
  dates->addWidget(DateBox);
  dates->addWidget(andLabel);
  dates->addWidget(EDateBox);
  IncludeAll = Named<QCheckBox>(page, "IncludeAll", QStringLiteral("&Include Completed Events or Reminders"));
  IncludeAll->setChecked(true);
  box->addWidget(RangeAll);
  box->addWidget(RangeDates);
  box->addLayout(dates);
  box->addWidget(IncludeAll);
  box->addStretch(1);

  // 6: layout
  page = NewPage(Sheets, box);
  TUsed = Named<QComboBox>(page, "TUsed");
  auto* usedLabel = new QLabel(QStringLiteral("Please select the Page Layout to be &used:"), page);
  usedLabel->setBuddy(TUsed);
  box->addWidget(usedLabel);
  box->addWidget(TUsed);
  box->addStretch(1);

  // 7: copies
  page = NewPage(Sheets, box);
  box->addWidget(PlainLabel(page, QStringLiteral("Please specify the Number of Copies you require to be printed")));
  LabelsFullSheet = Named<QRadioButton>(page, "LabelsFullSheet", QStringLiteral("Full Sheet of Labels per Entry"));
  LabelsRow = Named<QRadioButton>(page, "LabelsRow", QStringLiteral("Complete Row of Labels per Entry"));
  LabelsCopies = Named<QRadioButton>(page, "LabelsCopies", QStringLiteral("Specified Number of Labels per Entry"));
  LabelsCopies->setChecked(true);
  for (QWidget* w : {LabelsFullSheet, LabelsRow, LabelsCopies}) box->addWidget(w);
  Copies = Named<QSpinBox>(page, "Copies");
  Copies->setRange(1, 999);
  CopiesLabel = Named<QLabel>(page, "CopiesLabel", QStringLiteral("Number of &Copies"));
  CopiesLabel->setBuddy(Copies);
  auto* copies = new QHBoxLayout;
  copies->addWidget(CopiesLabel);
  copies->addWidget(Copies);
  copies->addStretch(1);
  box->addLayout(copies);
  EnableSkip = Named<QCheckBox>(page, "EnableSkip", QStringLiteral("Enable Prompt for Starting Label Number"));
  box->addWidget(EnableSkip);
  box->addStretch(1);

  // 8: save
  page = NewPage(Sheets, box);
  QRSave = Named<QCheckBox>(page, "QRSave", QStringLiteral("Save Settings as a \"&Quick Report\" ?"));
  box->addWidget(QRSave);
  box->addStretch(1);

  // 9: report details
  page = NewPage(Sheets, box);
  QRName = Named<QComboBox>(page, "QRName");
  QRName->setEditable(true);
  QRName->setInsertPolicy(QComboBox::NoInsert);
  QRName->lineEdit()->setMaxLength(255);
  QRLabel = Named<QLabel>(page, "QRLabel", QStringLiteral("Rep&ort Name:"));
  QRLabel->setBuddy(QRName);
  box->addWidget(QRLabel);
  box->addWidget(QRName);
  LinkBox1 = Named<QCheckBox>(page, "LinkBox1", QStringLiteral("&Link Report to Toolbar Button"));
  LinkBox1->setIcon(ReportLinkMark(1));
  LinkBox2 = Named<QCheckBox>(page, "LinkBox2", QStringLiteral("Lin&k Report to Second Toolbar Button"));
  LinkPicture2 = Named<QLabel>(page, "LinkPicture2");
  LinkPicture2->setPixmap(ReportLinkMark(2));
  box->addWidget(LinkBox1);
  auto* second = new QHBoxLayout;
  second->addWidget(LinkBox2);
  second->addWidget(LinkPicture2);
  second->addStretch(1);
  box->addLayout(second);
  box->addStretch(1);

  // 10: ready
  page = NewPage(Sheets, box);
  box->addWidget(PlainLabel(page, QStringLiteral("The Print Process is now ready.")));
  Preview = Named<QCheckBox>(page, "Preview", QStringLiteral("Preview before Printing ?"));
  PrtLabel = Named<QLabel>(page, "PrtLabel");
  PrtLabel->setTextFormat(Qt::PlainText);
  box->addWidget(Preview);
  box->addWidget(PrtLabel);
  box->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  BackBtn = Named<QPushButton>(this, "BackBtn", QStringLiteral("< Back"));
  NextBtn = Named<QPushButton>(this, "NextBtn", kNextText);
  Button1 = Named<QPushButton>(this, "Button1", QStringLiteral("Cancel"));
  NextBtn->setDefault(true);
  BackBtn->setAutoDefault(false);
  Button1->setAutoDefault(false);
  for (QWidget* w : {static_cast<QWidget*>(BackBtn), static_cast<QWidget*>(NextBtn), static_cast<QWidget*>(Button1)})
    buttons->addWidget(w);
  outer->addLayout(buttons);
  setMinimumSize(460, 300);

  connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
  connect(BackBtn, &QPushButton::clicked, this, [this] { BackBtnClick(); });
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  // Connected after the pages exist: adding the first page already makes it current, and the
  // handler is first wanted when FormShow shows a page.
  connect(Sheets, &QStackedWidget::currentChanged, this, [this] { SheetsPageChanged(); });
  connect(QRSave, &QCheckBox::toggled, this, [this] { QRSaveClick(); });
  // At most one of the two link boxes is ticked, and both may be clear. Clearing the other box
  // calls its handler with on false, which does nothing, so the two don't chase each other.
  connect(LinkBox1, &QCheckBox::toggled, this, [this](bool on) {
    if (on && LinkBox2->isChecked()) LinkBox2->setChecked(false);
  });
  connect(LinkBox2, &QCheckBox::toggled, this, [this](bool on) {
    if (on && LinkBox1->isChecked()) LinkBox1->setChecked(false);
  });
  // Exactly one of the two address choices is ticked.
  connect(PrintFirst, &QCheckBox::clicked, this, [this](bool on) { PrintAll->setChecked(!on); });
  // clicked comes from the user and not from setChecked, so the two handlers don't trigger each
  // other. Clicking a ticked box clears it and ticks the other.
  connect(PrintAll, &QCheckBox::clicked, this, [this](bool on) { PrintFirst->setChecked(!on); });
  for (QRadioButton* b : {LabelsFullSheet, LabelsRow, LabelsCopies})
    connect(b, &QRadioButton::toggled, this, [this] { LabelsFullSheetClick(); });
  connect(SpecifyOrder, &QRadioButton::toggled, SortField, &QWidget::setEnabled);
  connect(RangeDates, &QRadioButton::toggled, this, [this](bool on) {
    DateBox->setEnabled(on);
    EDateBox->setEnabled(on);
  });
  connect(Preview, &QCheckBox::toggled, this, [this] { PreviewClick(); });
  // The connections react to changes alone, so the controls that depend on RangeDates and QRSave
  // are brought into their starting state by hand.
  DateBox->setEnabled(false);
  EDateBox->setEnabled(false);
  QRSaveClick();
}

void TWizardPrint::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Runs once: a second show event would add the report names and sort captions again and reset the
// dates and the page.
void TWizardPrint::FormShow() {
  if (shown_) return;
  shown_ = true;
  for (int i = 0; i < QuickReportCount(); ++i) QRName->addItem(FromAnsi(QuickReportNameAt(i)));
  // A combo box selects the first item added to it. The name must start blank, or an existing
  // report would be proposed, which ValidateReportName refuses.
  QRName->setCurrentIndex(-1);
  QRName->setEditText(QString());
  if (PrintType == 1 && Data.Book) {
    for (const std::string& caption : ReportSortCaptions(*Data.Book)) SortField->addItem(FromAnsi(caption));
    SortField->setCurrentIndex(kFirstSortLine);
  }
  DateBox->SetDate(Date());
  EDateBox->SetDate(Date());
  if (LayoutCount() > 0) {
    ShowPage(wpWelcome);
  } else {
    ShowPage(wpError);
    NextBtn->setText(kLayoutsText);
  }
}

// Setting the current index to its present value emits no currentChanged, so the handler is called
// directly. This happens with the error page, which is number 0 and current from the start;
// without the call Back would stay enabled there.
void TWizardPrint::ShowPage(int page) {
  if (Sheets->currentIndex() == page)
    SheetsPageChanged();
  else
    Sheets->setCurrentIndex(page);
}

// Checks the page being left, skips pages that don't apply by moving p to the page before the
// target, then adds one. A diary leaves welcome (1) with p = 4 and lands on dates (5); an address
// entries print leaves sort (4) with p = 5 and lands on layout (6).
void TWizardPrint::NextBtnClick() {
  if (NextBtn->text() == kLayoutsText) {
    done(kWizardDesignerResult);
    return;
  }
  int p = Sheets->currentIndex();
  if (p == wpReady) {
    RunPrint();
    return;
  }
  const bool diary = PrintType == 2;
  if (diary && p == wpWelcome) p = wpSort;
  // The choice of address templates is offered for address entries alone, so it is settled before
  // the scope page appears.
  PrintFirst->setVisible(Type1->isChecked());
  PrintAll->setVisible(Type1->isChecked());
  if (!diary && p == wpSort && !Type2->isChecked() && !Type3->isChecked()) {
    p = wpDates;
  } else if (p == wpDates && RangeDates->isChecked()) {
    if (!ValidateWizardDates()) return;
  } else if (p == wpLayout) {
    if (!ValidateLayoutPage()) return;
  } else if (p == wpSave && !QRSave->isChecked()) {
    // Without saving, the name page is passed over: 8 becomes 9 here and 10 after the increment,
    // so ValidateReportName isn't called.
    p = wpDetails;
  } else if (p == wpDetails) {
    if (!ValidateReportName()) return;
  }
  if (p >= wpReady) return;
  ++p;
  // Filled on entry because the list depends on the type chosen earlier. A forward step onto the
  // page selects the last printed layout again; coming back to it keeps the selection.
  if (p == wpLayout) FillWizardLayouts(LastTemplate());
  if (p == wpReady)
    PreviewClick();
  else
    NextBtn->setText(kNextText);
  ShowPage(p);
}

bool TWizardPrint::ValidateLayoutPage() {
  if (TUsed->currentIndex() < 0) {
    MessageBeep();
    TUsed->setFocus();
    return false;
  }
  const int paper = LayoutPaperIdAt(IndexOfLayoutName(ToAnsi(TUsed->currentText())));
  const bool labels = PaperTypeOf(paper) == ptLabelSheet;
  for (QWidget* w : {static_cast<QWidget*>(LabelsFullSheet), static_cast<QWidget*>(LabelsRow),
                     static_cast<QWidget*>(LabelsCopies), static_cast<QWidget*>(EnableSkip)})
    w->setVisible(labels);
  // On other paper the label choices are hidden, so they must not keep Copies disabled: with Full
  // Sheet ticked for a label layout, going back and taking a plain one enables the number again.
  Copies->setEnabled(!labels || LabelsCopies->isChecked());
  CopiesLabel->setEnabled(Copies->isEnabled());
  return true;
}

// Accepts a name that is neither blank nor taken. The trimmed text goes back into the field, so
// the user sees what was checked, and RunPrint trims it the same way before adding the report.
bool TWizardPrint::ValidateReportName() {
  const std::string name = Trim(ToAnsi(QRName->currentText()));
  QRName->setEditText(FromAnsi(name));
  if (name.empty()) {
    MessageBeep();
    QRName->setFocus();
    return false;
  }
  if (IndexOfQuickReport(name) >= 0) {
    ShowMessageDlg(kHeadingValidationFailed, FmtLoadStr(kStrReportExists, {name}), mkError, bsOK);
    QRName->setFocus();
    return false;
  }
  return true;
}

// Retraces the skips of NextBtnClick, so a page passed over on the way forward isn't shown on the
// way back. From layout (6) an address entries print goes to sort (4), from dates (5) a diary
// returns to welcome (1), and from ready (10) an unsaved print goes to save (8).
void TWizardPrint::BackBtnClick() {
  NextBtn->setText(kNextText);
  const int current = Sheets->currentIndex();
  int p = current - 1;
  if (PrintType == 1 && Type1->isChecked() && current == wpLayout) p = wpSort;
  if (PrintType == 2 && current == wpDates) p = wpWelcome;
  if (current == wpReady && !QRSave->isChecked()) p = wpSave;
  if (p >= 0) ShowPage(p);
}

void TWizardPrint::SheetsPageChanged() {
  const int p = Sheets->currentIndex();
  BackBtn->setEnabled(p > wpWelcome);
  const bool book = PrintType == 1;
  if (p == wpDates && book) {
    const bool logs = Type3->isChecked();
    IncludeAll->setVisible(!logs);
    RangeAll->setText(FromAnsi(LoadStr(logs ? kStrAllLogEntries : kStrAllDates)));
    RangeDates->setText(FromAnsi(LoadStr(logs ? kStrEntriesBetween : kStrEventsBetween)));
  } else if (p == wpDates) {
    RangeAll->setText(FromAnsi(LoadStr(kStrAllDates)));
    RangeDates->setText(FromAnsi(LoadStr(kStrEventsBetween)));
  }
  if (p == wpDetails) {
    // A diary print has a single toolbar link, number 3 in RunPrint, so the second box is hidden.
    LinkBox2->setVisible(book);
    LinkPicture2->setVisible(book);
  }
  if (p == wpReady) {
    if (book) {
      // The numbers are 1 for entries, 2 for reminders, 3 for telephone logs and 4 for a diary.
      // They are worked out again whenever this page is shown, so a choice changed after going
      // back is picked up before RunPrint uses them.
      DataSource = Type2->isChecked() ? 2 : Type3->isChecked() ? 3 : 1;
      Scope = Scope1->isChecked() ? 1 : Scope2->isChecked() ? 2 : Scope3->isChecked() ? 3 : 4;
    } else {
      DataSource = 4;
      Scope = 0;
    }
  }
}

// Lists the layouts made for the chosen data, sorted by name, and selects the given one.
// DataSource isn't set until the ready page, so the same number is worked out here: telephone logs
// give 3, for instance, and only layouts whose source is 3 are listed.
void TWizardPrint::FillWizardLayouts(const std::string& name) {
  const int source = PrintType == 2 ? 4 : Type2->isChecked() ? 2 : Type3->isChecked() ? 3 : 1;
  TUsed->clear();
  QStringList names;
  for (int i = 0; i < LayoutCount(); ++i)
    if (LayoutSourceAt(i) == source) names.push_back(FromAnsi(LayoutNameAt(i)));
  names.sort(Qt::CaseInsensitive);
  TUsed->addItems(names);
  const int line = name.empty() ? -1 : TUsed->findText(FromAnsi(name));
  // An empty or unknown name falls back to the first line; with no layouts the index is -1, which
  // ValidateLayoutPage refuses.
  TUsed->setCurrentIndex(line >= 0 ? line : (TUsed->count() > 0 ? 0 : -1));
}

bool TWizardPrint::ValidateWizardDates() { return ValidateDateRange(*DateBox, *EDateBox); }

void TWizardPrint::StoreWizardReport(TQReport& report) const {
  report.Scope = Scope;
  report.LayoutId = LayoutIdByName(ToAnsi(TUsed->currentText()));
  report.LabelsMode = LabelsFullSheet->isChecked() ? lmFullSheet : LabelsRow->isChecked() ? lmOneRow : lmCount;
  report.StartingLabelPrompt = EnableSkip->isChecked();
  report.AllDates = RangeAll->isChecked();
  if (DataSource == 1) report.FirstAddressOnly = PrintFirst->isChecked();
  if (RangeDates->isChecked()) {
    const TDateRangeCheck check = CheckDateRange(DateBox->Text(), EDateBox->Text());
    report.FirstDate = check.First;
    report.LastDate = check.Last;
  }
  report.IncludeCompleted = IncludeAll->isChecked();
  report.Count = Copies->value();
  // SortFieldOfCaptionLine turns the selected line into a sort field. A diary skips the sort page,
  // so DefaultOrder stays ticked and gives -1.
  report.SortField = DefaultOrder->isChecked() ? -1 : SortFieldOfCaptionLine(SortField->currentIndex());
}

// Keeps the label and the button in step with the box. NextBtnClick calls it as well when the
// ready page comes up, because the button still reads Next then.
void TWizardPrint::PreviewClick() {
  const bool preview = Preview->isChecked();
  PrtLabel->setText(FromAnsi(LoadStr(preview ? kStrClickPreview : kStrClickPrint)));
  NextBtn->setText(preview ? QStringLiteral("Preview") : QStringLiteral("Print"));
}

// Runs twice for one change, for the button turned off and the one turned on. Both calls read
// LabelsCopies, so Copies ends up enabled just for a specified number of labels.
void TWizardPrint::LabelsFullSheetClick() {
  Copies->setEnabled(LabelsCopies->isChecked());
  CopiesLabel->setEnabled(Copies->isEnabled());
}

void TWizardPrint::QRSaveClick() {
  QRLabel->setEnabled(QRSave->isChecked());
  QRName->setEnabled(QRSave->isChecked());
}

void TWizardPrint::RunPrint() {
  for (QPushButton* b : {BackBtn, NextBtn, Button1}) b->setEnabled(false);
  const std::string layout = ToAnsi(TUsed->currentText());
  // LastTemplate reads this back, so a later wizard starts with this layout if it is on the list
  // then.
  if (ProgramIniOpen()) ProgramIni().WriteString(kPrintingSection, kLastTemplateKey, layout);
  const bool save = QRSave->isChecked();
  TQReport temporary(LoadStr(kStrWizardReportName));
  // A null from AddQuickReport doesn't stop the print: it goes on with the temporary report, and
  // saving and linking are skipped.
  TQReport* report = save ? AddQuickReport(Trim(ToAnsi(QRName->currentText()))) : &temporary;
  if (!report) report = &temporary;
  StoreWizardReport(*report);
  if (save && report != &temporary) {
    // StoreWizardReport has to come before this, or the list would be saved without the new
    // report's settings.
    SaveQuickReports();
    // Links 1 and 2 belong to address book reports, 3 to diary reports. The two boxes exclude each
    // other, so one link at most is set.
    if (DataSource <= 3) {
      if (LinkBox1->isChecked()) SetReportLinkValue(1, report->GetName());
      if (LinkBox2->isChecked()) SetReportLinkValue(2, report->GetName());
    } else if (LinkBox1->isChecked()) {
      SetReportLinkValue(3, report->GetName());
    }
    UpdateReportLinkHints();
  }
  const TQReport copy = *report;  // the stored list may change while the run's windows are open
  // Hidden, not closed: Data and Preview are still needed for the call below.
  hide();
  RunReport(copy, Data, Preview->isChecked(), true);
  done(mrOK);
}

void RunPrintWizard(const TPrintData& data) {
  bool designer = false;
  {
    // Declared first so that it outlives the dialog; both are gone by the time the page designer
    // opens.
    TPrintListsScope lists;
    TWizardPrint dlg(MainFormWidget(), data);
    designer = ExecModal(dlg) == kWizardDesignerResult;
  }
  if (!designer) return;
  // A book's data goes with it; a diary's layouts are designed without data.
  if (PrintCommands().OpenPageDesigner)
    PrintCommands().OpenPageDesigner(data.Diary ? nullptr : data.Book);
  else
    MessageBeep();
}
