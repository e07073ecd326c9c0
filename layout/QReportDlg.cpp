/*
 * Edits one stored quick report through a dialog. EditQuickReport checks the report's layout and
 * runs the dialog; the constructor builds the controls, and the first show copies the report into
 * them. OK validates, writes the controls back, saves the shared list and closes, so Cancel or a
 * failed check leaves the report untouched. The layout's data source decides between address and
 * date options, its paper between plain copies and labels, and print type 2 stands for the diary.
 */
#include "layout/QReportDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/DateFormat.h"
#include "core/DateRangeCheck.h"
#include "core/DateTime.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/QuickReports.h"
#include "core/ReportSortFields.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "frame/DateBox.h"
#include "frame/KVHHelp.h"
#include "layout/NamedWidget.h"
#include "layout/ReportDateRange.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrReportExists = 340;
constexpr int kStrNameRequired = 350;
constexpr int kStrReportTypeBase = 359;  // + data source 1..4
constexpr int kStrLayoutInvalid = 372;
constexpr int kStrSelectedEntry = 419;  // .. 422, by scope
constexpr int kStrDiaryEvents = 423;
constexpr int kStrEventSelection = 424;
constexpr int kStrPrintOptions = 425;
constexpr int kStrDefaultSortOrder = 442;
constexpr int kHeadingValidationFailed = 1004;
constexpr int kBookScopes = 4;

// A day the date boxes can show: a stored date that is no day (not a number, before the first
// day) shows today.
TDateTime ShownDay(TDateTime day) { return std::isfinite(day) && day >= 1.0 && day < 3.7e6 ? day : Date(); }

}  // namespace

TQReportDlg::TQReportDlg(QWidget* owner, TQReport& report, int printType, const TBookData* book)
    : QDialog(owner), report_(report), printType_(printType), book_(book) {
  setObjectName(QStringLiteral("QReportDlg"));
  setWindowTitle(QStringLiteral("Quick Report Templates"));
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  outer->addLayout(left, 1);

  auto* details = new QGroupBox(QStringLiteral("Report Details"), this);
  auto* form = new QFormLayout(details);
  QRName = Named<QLineEdit>(details, "QRName");
  QRName->setMaxLength(255);
  ReportType = Named<QLabel>(details, "ReportType");
  // Keeps the label from reading a text that looks like markup as rich text.
  ReportType->setTextFormat(Qt::PlainText);
  TUsed = Named<QComboBox>(details, "TUsed");
  PrtSelection = Named<QComboBox>(details, "PrtSelection");
  SortField = Named<QComboBox>(details, "SortField");
  form->addRow(QStringLiteral("&Quick Report Name:"), QRName);
  form->addRow(QStringLiteral("Type of Report:"), ReportType);
  form->addRow(QStringLiteral("Page &Layout:"), TUsed);
  form->addRow(QStringLiteral("&Print Selection:"), PrtSelection);
  form->addRow(QStringLiteral("Sort &Report by:"), SortField);
  left->addWidget(details);

  auto* copiesBox = new QGroupBox(QStringLiteral("Copies"), this);
  auto* copiesLayout = new QVBoxLayout(copiesBox);
  CopySheets = Named<QStackedWidget>(copiesBox, "CopySheets");
  copiesLayout->addWidget(CopySheets);
  auto* copiesPage = new QWidget(CopySheets);
  auto* copiesForm = new QFormLayout(copiesPage);
  Copies = Named<QSpinBox>(copiesPage, "Copies");
  Copies->setRange(1, 999);
  copiesForm->addRow(QStringLiteral("&Number of Copies:"), Copies);
  // Pages are selected by index later, so the order of adding them must match qpCopies and
  // qpLabels; the same goes for qpAddress and qpDates in Sheets.
  CopySheets->addWidget(copiesPage);
  auto* labelsPage = new QWidget(CopySheets);
  auto* labels = new QVBoxLayout(labelsPage);
  // The page is the parent of these three radio buttons, which makes them exclude one another
  // without touching the choices on other pages.
  LabelsFullSheet =
      Named<QRadioButton>(labelsPage, "LabelsFullSheet", QStringLiteral("Full &Sheet of Labels per Entry"));
  LabelsRow = Named<QRadioButton>(labelsPage, "LabelsRow", QStringLiteral("&Complete Row of Labels per Entry"));
  LabelsCopies =
      Named<QRadioButton>(labelsPage, "LabelsCopies", QStringLiteral("Specified Number &of Labels per Entry"));
  LabelsNo = Named<QSpinBox>(labelsPage, "LabelsNo");
  LabelsNo->setRange(1, 999);
  labels->addWidget(LabelsFullSheet);
  labels->addWidget(LabelsRow);
  auto* labelsCount = new QHBoxLayout;
  labelsCount->addWidget(LabelsCopies);
  labelsCount->addWidget(LabelsNo);
  labels->addLayout(labelsCount);
  CopySheets->addWidget(labelsPage);
  left->addWidget(copiesBox);

  OptionBox = Named<QGroupBox>(this, "OptionBox");
  auto* optionLayout = new QVBoxLayout(OptionBox);
  Sheets = Named<QStackedWidget>(OptionBox, "Sheets");
  optionLayout->addWidget(Sheets);
  auto* addressPage = new QWidget(Sheets);
  auto* address = new QVBoxLayout(addressPage);
  PrintFirst = Named<QRadioButton>(addressPage, "PrintFirst", QStringLiteral("Print &First Address Template Only"));
  PrintAll = Named<QRadioButton>(addressPage, "PrintAll", QStringLiteral("Print &All Address Templates"));
  EnableSkip = Named<QCheckBox>(addressPage, "EnableSkip", QStringLiteral("Enable Prompt for &Starting Label Number"));
  for (QWidget* w :
       {static_cast<QWidget*>(PrintFirst), static_cast<QWidget*>(PrintAll), static_cast<QWidget*>(EnableSkip)})
    address->addWidget(w);
  Sheets->addWidget(addressPage);
  auto* datesPage = new QWidget(Sheets);
  auto* dates = new QVBoxLayout(datesPage);
  RangeAll = Named<QRadioButton>(datesPage, "RangeAll", QStringLiteral("All Date &Entries"));
  RangeDates = Named<QRadioButton>(datesPage, "RangeDates", QStringLiteral("E&vents Between"));
  DateBox = Named<TDateBox>(datesPage, "DateBox");
  EDateBox = Named<TDateBox>(datesPage, "EDateBox");
  auto* andLabel = new QLabel(QStringLiteral("an&d "), datesPage);
  andLabel->setBuddy(EDateBox);
  IncludeAll = Named<QCheckBox>(datesPage, "IncludeAll", QStringLiteral("Incl&ude Completed Events or Reminders"));
  dates->addWidget(RangeAll);
  dates->addWidget(RangeDates);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(DateBox);
  dateRow->addWidget(andLabel);
  dateRow->addWidget(EDateBox);
  dates->addLayout(dateRow);
  dates->addWidget(IncludeAll);
  Sheets->addWidget(datesPage);
  left->addWidget(OptionBox);

  outer->addLayout(OkCancelHelpColumn(this, Button1, Button2, SpeedButton1));
  KVHHelp1 = TKVHHelp::CreateForForm(this);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { KVHHelp1->Execute(); });
  // The signal comes only when the state changes, so FormShow also sets the enabled state of the
  // date boxes and the label count itself.
  connect(RangeDates, &QRadioButton::toggled, this, [this](bool on) {
    DateBox->setEnabled(on);
    EDateBox->setEnabled(on);
  });
  connect(LabelsCopies, &QRadioButton::toggled, LabelsNo, &QWidget::setEnabled);
}

void TQReportDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TQReportDlg::FormShow() {
  // A second run would add the lines of the lists again and overwrite what the user has entered.
  if (shown_) return;
  shown_ = true;
  shownName_ = report_.GetName();
  QRName->setText(FromAnsi(shownName_));
  const TLayout* layout = FindLayout(report_.LayoutId);
  // Without a layout the print type supplies the source: 4 for the diary, 1 for an address book.
  dataSource_ = layout ? layout->DataSource : (printType_ == 2 ? 4 : 1);
  if (dataSource_ >= 1 && dataSource_ <= 4) ReportType->setText(FromAnsi(LoadStr(kStrReportTypeBase + dataSource_)));

  // Only layouts of the same data source are offered, so the options chosen below still fit after
  // another layout is picked.
  for (int i = 0; i < LayoutCount(); ++i)
    if (LayoutSourceAt(i) == dataSource_) TUsed->addItem(FromAnsi(LayoutNameAt(i)));
  // An unknown layout falls back to the first line. With no lines at all the index is -1, which
  // ValidateQuickReport refuses.
  const int used = layout ? TUsed->findText(FromAnsi(layout->GetName())) : -1;
  TUsed->setCurrentIndex(used >= 0 ? used : (TUsed->count() > 0 ? 0 : -1));

  const bool book = printType_ != 2;
  if (book) {
    for (int i = 0; i < kBookScopes; ++i) PrtSelection->addItem(FromAnsi(LoadStr(kStrSelectedEntry + i)));
    PrtSelection->setCurrentIndex(std::clamp(report_.Scope, 1, kBookScopes) - 1);
  } else {
    PrtSelection->addItem(FromAnsi(LoadStr(kStrDiaryEvents)));
    PrtSelection->setCurrentIndex(0);
  }
  // The box limits the value to its range of 1 to 999, so a stored count of 0 appears as 1 and is
  // stored as 1 on OK.
  Copies->setValue(report_.Count);

  SortField->addItem(FromAnsi(LoadStr(kStrDefaultSortOrder)));
  if (book && book_) {
    const std::vector<std::string> captions = ReportSortCaptions(*book_);
    for (const std::string& caption : captions) SortField->addItem(FromAnsi(caption));
    SortField->setCurrentIndex(CaptionLineOfSortField(report_.SortField, static_cast<int>(captions.size())) + 1);
  } else {
    SortField->setCurrentIndex(0);
    SortField->setEnabled(book);
  }

  if (layout && PaperTypeOf(layout->PaperId) == ptLabelSheet) {
    CopySheets->setCurrentIndex(qpLabels);
    (report_.LabelsMode == lmFullSheet ? LabelsFullSheet
     : report_.LabelsMode == lmOneRow  ? LabelsRow
                                       : LabelsCopies)
        ->setChecked(true);
    LabelsNo->setValue(report_.Count);
    LabelsNo->setEnabled(LabelsCopies->isChecked());
    EnableSkip->setChecked(report_.StartingLabelPrompt);
  } else {
    CopySheets->setCurrentIndex(qpCopies);
  }

  if (dataSource_ == 1) {
    Sheets->setCurrentIndex(qpAddress);
    OptionBox->setTitle(FromAnsi(LoadStr(kStrPrintOptions)));
    (report_.FirstAddressOnly ? PrintFirst : PrintAll)->setChecked(true);
  } else {
    Sheets->setCurrentIndex(qpDates);
    OptionBox->setTitle(FromAnsi(LoadStr(kStrEventSelection)));
    (report_.AllDates ? RangeAll : RangeDates)->setChecked(true);
    IncludeAll->setChecked(report_.IncludeCompleted);
    // With all dates chosen both boxes start at today, ready in case the user switches to a range.
    DateBox->SetDate(report_.AllDates ? Date() : ShownDay(report_.FirstDate));
    EDateBox->SetDate(report_.AllDates ? Date() : ShownDay(report_.LastDate));
  }
  DateBox->setEnabled(RangeDates->isChecked());
  EDateBox->setEnabled(RangeDates->isChecked());
}

void TQReportDlg::Button1Click() {
  // A failed check returns with the dialog still open, before anything has been written to the
  // report.
  if (!ValidateQuickReport()) return;
  StoreQuickReport();
  SaveQuickReports();
  accept();
}

bool TQReportDlg::ValidateQuickReport() {
  // The dates are checked only when they will be used, that is, for a source with date options and
  // a chosen range.
  if (dataSource_ != 1 && RangeDates->isChecked()) {
    Sheets->setCurrentIndex(qpDates);
    if (!ValidateDateRange(*DateBox, *EDateBox)) return false;
  }
  const std::string name = Trim(ToAnsi(QRName->text()));
  // The trimmed name goes back into the box because StoreQuickReport reads it from there.
  QRName->setText(FromAnsi(name));
  // Shows the message, moves the focus to the control at fault and answers false, so a check can
  // return its result directly.
  auto refuse = [this](const std::string& text, QWidget* focus) {
    ShowMessageDlg(kHeadingValidationFailed, text, mkError, bsOK);
    focus->setFocus();
    return false;
  };
  if (name.empty()) return refuse(LoadStr(kStrNameRequired), QRName);
  // A name that differs from the original only in case is let through, since the search could find
  // this very report. Changing "Labels" to "LABELS" passes; changing it to the name of another
  // stored report is refused.
  if (UpperCase(name) != UpperCase(shownName_) && FindQuickReport(name))
    return refuse(FmtLoadStr(kStrReportExists, {name}), QRName);
  // The list holds names only, and StoreQuickReport turns the name into an id, so it must lead to
  // an existing layout.
  if (TUsed->currentIndex() < 0 || !FindLayoutByName(ToAnsi(TUsed->currentText())))
    return refuse(LoadStr(kStrLayoutInvalid), TUsed);
  return true;
}

// Relies on ValidateQuickReport having passed, as it takes the name, layout and dates without
// checking them again.
void TQReportDlg::StoreQuickReport() {
  report_.SetName(ToAnsi(QRName->text()));
  report_.LayoutId = LayoutIdByName(ToAnsi(TUsed->currentText()));
  if (printType_ != 2) {
    report_.Scope = PrtSelection->currentIndex() + 1;
    report_.SortField = SortFieldOfCaptionLine(SortField->currentIndex() - 1);
  } else {
    report_.SortField = -1;
  }
  // The page in front tells which count box applies. The count is stored for full sheets and rows
  // too, while plain copies leave the label mode and prompt as they were.
  if (CopySheets->currentIndex() == qpLabels) {
    report_.LabelsMode = LabelsFullSheet->isChecked() ? lmFullSheet : LabelsRow->isChecked() ? lmOneRow : lmCount;
    report_.StartingLabelPrompt = EnableSkip->isChecked();
    report_.Count = LabelsNo->value();
  } else {
    report_.Count = Copies->value();
  }
  if (dataSource_ == 1) {
    report_.FirstAddressOnly = PrintFirst->isChecked();
  } else {
    report_.AllDates = RangeAll->isChecked();
    if (report_.AllDates) {
      report_.FirstDate = report_.LastDate = 0.0;
    } else {
      // The dates are worked out from the texts in the boxes; with all dates chosen they are
      // stored as 0 instead.
      const TDateRangeCheck check = CheckDateRange(DateBox->Text(), EDateBox->Text());
      report_.FirstDate = check.First;
      report_.LastDate = check.Last;
    }
    report_.IncludeCompleted = IncludeAll->isChecked();
  }
}

bool EditQuickReport(TQReport& report, const TPrintData& data) {
  // Refused before the dialog opens, so false here means the report is unchanged, just as after
  // Cancel.
  if (!LayoutExists(report.LayoutId)) {
    ShowMessageDlg(kHeadingValidationFailed, LoadStr(kStrLayoutInvalid), mkError, bsOK);
    return false;
  }
  // The dialog gets the caller's own report, so on true the new values are already in it and
  // saved.
  TQReportDlg dlg(MainFormWidget(), report, data.Kind(), data.Book);
  return ExecModal(dlg) == mrOK;
}
