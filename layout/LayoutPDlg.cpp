/*
 * Edits one layout's name, data source, paper, printer, orientation and page control in a modal
 * dialog that holds the layout by reference. The constructor builds and wires the controls, and
 * the first showing fills them from the layout. A change of data source or paper type runs
 * PaperTypeChange, which picks the option page, refills the paper list and brings paperId_ up to
 * date. Nothing is written to the layout before Button1Click has passed all its checks, so Cancel
 * needs no undo.
 */
#include "layout/LayoutPDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "frame/KVHHelp.h"
#include "layout/NamedWidget.h"
#include "platform/ModalSeam.h"
#include "platform/PrintDevice.h"
#include "platform/PrinterSetup.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrLayoutNameRequired = 358;
constexpr int kStrLayoutExists = 359;
constexpr int kStrDataSourceBase = 360;  // .. 363
constexpr int kStrEnvelope = 373;        // .. 375
constexpr int kStrSelectPrinter = 377;
constexpr int kStrPrinterGone = 378;
constexpr int kStrSelectPaper = 381;
// The modes run from 1 to 3, so the captions are strings 433 to 435.
constexpr int kStrCaptionBase = 432;  // + mode
constexpr int kStrDefaultPrinter = 448;
constexpr int kHeadingValidationFailed = 1004;
constexpr int kHeadingLayoutName = 1010;

// Adds one page of radio buttons to the stack. The buttons come as addresses of the dialog's
// pointers, which are filled here, and are paired with the names by position, so both lists need
// the same length and order. The page gets the next free index of the stack, which makes the order
// of the calls significant.
QWidget* OptionPage(QStackedWidget* sheets, std::initializer_list<QRadioButton**> buttons,
                    std::initializer_list<std::pair<const char*, const char*>> names) {
  auto* page = new QWidget(sheets);
  auto* box = new QVBoxLayout(page);
  auto* group = new QButtonGroup(page);
  auto name = names.begin();
  for (QRadioButton** b : buttons) {
    *b = Named<QRadioButton>(page, name->first, QString::fromLatin1(name->second));
    group->addButton(*b);
    box->addWidget(*b);
    ++name;
  }
  box->addStretch(1);
  sheets->addWidget(page);
  return page;
}

}  // namespace

// The combo boxes stay empty here and are filled by FormShow. paperId_ starts as the layout's
// paper so that FillLayoutPapers can find it in the list.
TLayoutPDlg::TLayoutPDlg(QWidget* owner, TLayout& layout, int mode)
    : QDialog(owner), layout_(layout), mode_(mode), paperId_(layout.PaperId) {
  setObjectName(QStringLiteral("LayoutPDlg"));
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  outer->addLayout(left, 1);
  auto* details = new QGroupBox(QStringLiteral("Page Layout Details"), this);
  auto* form = new QFormLayout(details);
  Edit1 = Named<QLineEdit>(details, "Edit1");
  Edit1->setMaxLength(255);
  Owner = Named<QComboBox>(details, "Owner");
  PaperType = Named<QComboBox>(details, "PaperType");
  TUsed = Named<QComboBox>(details, "TUsed");
  form->addRow(QStringLiteral("&Name"), Edit1);
  form->addRow(QStringLiteral("&Data Source:"), Owner);
  form->addRow(QStringLiteral("Paper T&ype:"), PaperType);
  form->addRow(QStringLiteral("Paper Size"), TUsed);
  left->addWidget(details);

  auto* control = new QGroupBox(QStringLiteral("Page Control"), this);
  auto* controlLayout = new QVBoxLayout(control);
  Sheets = Named<QStackedWidget>(control, "Sheets");
  controlLayout->addWidget(Sheets);
  // The five pages must be added in the order of the lp constants (envelopes 0 to diaries 4),
  // because PaperTypeChange selects them by those numbers.
  OptionPage(Sheets, {&EnvelopeOption1}, {{"EnvelopeOption1", "Automatic Page Control"}});
  OptionPage(Sheets, {&LabelOption1}, {{"LabelOption1", "Automatic Page Control"}});
  OptionPage(Sheets, {&ListingOption1, &ListingOption2, &ListingOption3},
             {{"ListingOption1", "Automatic Page Control"},
              {"ListingOption2", "Page Break after Change of Entry"},
              {"ListingOption3", "Page Break after Change of Index Character"}});
  OptionPage(
      Sheets, {&RemindersOption1, &RemindersOption2},
      {{"RemindersOption1", "Automatic Page Control"}, {"RemindersOption2", "Page Break after Change of Entry"}});
  OptionPage(Sheets, {&DiaryOption1, &DiaryOption2},
             {{"DiaryOption1", "Automatic Page Control"}, {"DiaryOption2", "Page Break after Change of Event Date"}});
  left->addWidget(control);

  auto* printer = new QGroupBox(QStringLiteral("Allocated &Printer"), this);
  auto* printerLayout = new QVBoxLayout(printer);
  PrtList = Named<QComboBox>(printer, "PrtList");
  Button5 = Named<QPushButton>(printer, "Button5", QStringLiteral("Printer &Setup"));
  Portrait = Named<QRadioButton>(printer, "Portrait", QStringLiteral("Portr&ait Orientation"));
  Landscape = Named<QRadioButton>(printer, "Landscape", QStringLiteral("&Landscape Orientation"));
  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(PrtList, 1);
  printerRow->addWidget(Button5);
  printerLayout->addLayout(printerRow);
  printerLayout->addWidget(Portrait);
  printerLayout->addWidget(Landscape);
  left->addWidget(printer);

  outer->addLayout(OkCancelHelpColumn(this, Button1, Button2, SpeedButton1));
  // A push button in a dialog is auto-default, so with the focus on it Enter would open the
  // printer setup instead of pressing OK.
  Button5->setAutoDefault(false);
  KVHHelp1 = TKVHHelp::CreateForForm(this);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { KVHHelp1->Execute(); });
  // The activated signal comes only from the user's choice, not from setCurrentIndex. Code that
  // sets a combo box therefore has to call the matching handler itself, as FormShow does with
  // PaperTypeChange.
  connect(Owner, &QComboBox::activated, this, [this] { OwnerChange(); });
  connect(PaperType, &QComboBox::activated, this, [this] { PaperTypeChange(); });
  connect(TUsed, &QComboBox::activated, this, [this] { TUsedChange(); });
}

void TLayoutPDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Data sources and paper types count from 1 and combo lines from 0; without a selection (-1) the
// result is 0.
int TLayoutPDlg::DataSource() const { return Owner->currentIndex() + 1; }
int TLayoutPDlg::PaperTypeChosen() const { return PaperType->currentIndex() + 1; }

// Fills the controls once. A dialog that is hidden and shown again gets another show event, which
// without the shown_ flag would add the combo lines twice and discard the user's entries.
void TLayoutPDlg::FormShow() {
  if (shown_) return;
  shown_ = true;
  const int mode = std::clamp(mode_, int{ldNew}, int{ldSaveAs});
  setWindowTitle(FromAnsi(LoadStr(kStrCaptionBase + mode)));
  // Button1Click lets the name in shownName_ pass without a duplicate check. Save As leaves it
  // empty, so keeping the name of a layout already in the list is refused; Properties keeps the
  // old name, so a layout doesn't collide with itself.
  shownName_ = mode == ldSaveAs ? std::string() : layout_.GetName();
  Edit1->setText(FromAnsi(layout_.GetName()));
  for (int i = 0; i < 4; ++i) Owner->addItem(FromAnsi(LoadStr(kStrDataSourceBase + i)));
  for (int i = 0; i < 3; ++i) PaperType->addItem(FromAnsi(LoadStr(kStrEnvelope + i)));
  FillPrinterList();
  if (mode == ldNew) {
    Owner->setCurrentIndex(0);
    PaperType->setCurrentIndex(0);
  } else {
    Owner->setCurrentIndex(std::clamp(layout_.DataSource, 1, 4) - 1);
    const int type = PaperTypeOf(layout_.PaperId);
    PaperType->setCurrentIndex(std::clamp(type, int{ptEnvelope}, int{ptListing}) - 1);
  }
  // Has to run after both combo boxes are set, since it reads them to choose the option page and
  // the papers.
  PaperTypeChange();
  // The data source and paper are chosen for a new layout only; for an existing one they are shown
  // but locked.
  if (mode != ldNew)
    for (QWidget* w : {Owner, PaperType, TUsed}) w->setEnabled(false);
  Edit1->setFocus();
}

void TLayoutPDlg::FillPrinterList() {
  PrtList->clear();
  PrtList->addItem(FromAnsi(LoadStr(kStrDefaultPrinter)));
  for (const std::string& name : CreatePrintDevice()->PrinterNames()) PrtList->addItem(FromAnsi(name));
  // A layout with data source -1 goes straight to the default printer, without a search and so
  // without the message about a missing printer.
  if (layout_.DataSource == -1) {
    PrtList->setCurrentIndex(0);
    return;
  }
  const std::string wanted = UpperCase(layout_.GetPrinterName());
  for (int i = 0; i < PrtList->count(); ++i) {
    if (UpperCase(ToAnsi(PrtList->itemText(i))) == wanted) {
      PrtList->setCurrentIndex(i);
      return;
    }
  }
  ShowMessageDlg(kHeadingValidationFailed, LoadStr(kStrPrinterGone), mkError, bsOK);
  PrtList->setCurrentIndex(0);
}

// Printers may have changed in the setup, so the list is read again and the selection again
// follows the name stored in the layout.
void TLayoutPDlg::Button5Click() {
  ShowPrinterSetup(this);
  FillPrinterList();
}

void TLayoutPDlg::OwnerChange() {
  if (DataSource() != 1) PaperType->setCurrentIndex(ptListing - 1);
  PaperTypeChange();
}

// Brings everything that depends on data source and paper type into line. Orientation and page
// control are taken from the layout each time, not from what the radio buttons showed before.
void TLayoutPDlg::PaperTypeChange() {
  // Repeated from OwnerChange because this is also reached from the paper type box, where the user
  // could pick envelopes for data source 2; the choice then jumps back to listings.
  if (DataSource() != 1) PaperType->setCurrentIndex(ptListing - 1);
  const int type = PaperTypeChosen();
  const int control = layout_.PageControl;
  bool listing = false;
  if (type == ptEnvelope) {
    EnvelopeOption1->setChecked(true);
    Portrait->setChecked(true);
    Sheets->setCurrentIndex(lpEnvelopes);
  } else if (type == ptLabelSheet) {
    LabelOption1->setChecked(true);
    Portrait->setChecked(true);
    Sheets->setCurrentIndex(lpLabels);
  } else {
    listing = true;
    (layout_.Portrait ? Portrait : Landscape)->setChecked(true);
    // Sources 2 and 3 share the reminders page. With source 4 and pcEventDateChange, for example,
    // DiaryOption2 is checked on page lpDiarys; a control value that the page doesn't offer shows
    // as automatic.
    const int source = DataSource();
    if (source == 1) {
      (control == pcEntryChange       ? ListingOption2
       : control == pcIndexCharChange ? ListingOption3
                                      : ListingOption1)
          ->setChecked(true);
      Sheets->setCurrentIndex(lpListings);
    } else if (source == 4) {
      (control == pcEventDateChange ? DiaryOption2 : DiaryOption1)->setChecked(true);
      Sheets->setCurrentIndex(lpDiarys);
    } else {
      (control == pcEntryChange ? RemindersOption2 : RemindersOption1)->setChecked(true);
      Sheets->setCurrentIndex(lpReminders);
    }
  }
  // Envelopes and labels are fixed to portrait, so the choice is hidden for them. Portrait stays
  // checked while hidden, and Button1Click reads it for labels.
  Portrait->setVisible(listing);
  Landscape->setVisible(listing);
  // The refill sets the current line in code, which sends no activated signal, so TUsedChange must
  // follow to carry the new line into paperId_.
  FillLayoutPapers();
  TUsedChange();
}

void TLayoutPDlg::FillLayoutPapers() {
  const int type = PaperTypeChosen();
  TUsed->clear();
  for (int i = 0; i < PaperCount(); ++i)
    if (PaperTypeAt(i) == type) TUsed->addItem(FromAnsi(PaperNameAt(i)));
  int line = TUsed->findText(FromAnsi(PaperNameOf(paperId_)));
  if (line < 0 && type == ptListing) line = TUsed->findText(FromAnsi(DefaultPaperName()));
  TUsed->setCurrentIndex(line >= 0 ? line : (TUsed->count() > 0 ? 0 : -1));
}

// The list holds names only, so the id is looked up by name; -1 stands for no selection.
void TLayoutPDlg::TUsedChange() {
  paperId_ = TUsed->currentIndex() < 0 ? -1 : PaperIdByName(ToAnsi(TUsed->currentText()));
}

bool TLayoutPDlg::Refuse(int heading, const std::string& text, QWidget* focus) {
  ShowMessageDlg(heading, text, mkError, bsOK);
  focus->setFocus();
  return false;
}

// Every check comes before the first write to layout_, so a refusal leaves the layout as it was
// and the dialog open.
void TLayoutPDlg::Button1Click() {
  if (PrtList->currentIndex() < 0) {
    Refuse(kHeadingValidationFailed, LoadStr(kStrSelectPrinter), PrtList);
    return;
  }
  const std::string name = Trim(ToAnsi(Edit1->text()));
  // The trimmed name goes back into the field, so the user sees the name that is checked and
  // stored.
  Edit1->setText(FromAnsi(name));
  if (name.empty()) {
    Refuse(kHeadingLayoutName, LoadStr(kStrLayoutNameRequired), Edit1);
    return;
  }
  // Names are compared without regard to case, so in Properties changing "letter" to "Letter"
  // isn't taken for a duplicate of itself.
  if (UpperCase(name) != UpperCase(shownName_) && IndexOfLayoutName(name) >= 0) {
    Refuse(kHeadingLayoutName, FmtLoadStr(kStrLayoutExists, {name}), Edit1);
    return;
  }
  if (mode_ == ldNew) {
    if (TUsed->currentIndex() < 0) {
      Refuse(kHeadingValidationFailed, LoadStr(kStrSelectPaper), TUsed);
      return;
    }
    // Must be set before the page control is worked out below, which depends on the layout's data
    // source.
    layout_.DataSource = DataSource();
    paperId_ = PaperIdByName(ToAnsi(TUsed->currentText()));
  }
  layout_.PaperId = paperId_;
  layout_.SetName(name);
  const int type = PaperTypeOf(layout_.PaperId);
  // Envelopes and label sheets have no header, footer or page break choice, whatever the layout
  // held before.
  if (type == ptEnvelope || type == ptLabelSheet) {
    layout_.PageControl = pcAutomatic;
    layout_.HeaderOn = layout_.FooterOn = false;
    layout_.Portrait = type == ptEnvelope || Portrait->isChecked();
  } else {
    layout_.Portrait = Portrait->isChecked();
    layout_.HeaderOn = layout_.FooterOn = true;
    // A radio button on a page that is no longer shown keeps its check, so each one counts only
    // together with its data source. If ListingOption2 was checked under source 1 and the source
    // then became 4, it is ignored and DiaryOption2 alone decides.
    int control = pcAutomatic;
    if (ListingOption2->isChecked() && layout_.DataSource == 1) control = pcEntryChange;
    if (ListingOption3->isChecked() && layout_.DataSource == 1) control = pcIndexCharChange;
    if (RemindersOption2->isChecked() && (layout_.DataSource == 2 || layout_.DataSource == 3)) control = pcEntryChange;
    if (DiaryOption2->isChecked() && layout_.DataSource == 4) control = pcEventDateChange;
    layout_.PageControl = control;
  }
  // The shown text is passed on as the name, for the default printer's line as well;
  // FillPrinterList later searches the same texts.
  layout_.SetPrinterName(ToAnsi(PrtList->currentText()));
  accept();
}

bool EditPageLayoutDetails(TLayout& layout, int mode) {
  TLayoutPDlg dlg(MainFormWidget(), layout, mode);
  return ExecModal(dlg) == mrOK;
}
