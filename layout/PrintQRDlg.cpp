/*
 * Shows the stored quick reports in a modal dialog and runs the chosen one after the dialog has
 * closed. ShowQuickReports sets the print type and data first, because the first show fills the
 * filter and the list from them. The lines hold bare pointers into the shared report list, so
 * filtering, linking, deleting and editing rebuild them through FillQuickReportList. Print and
 * Preview merely close the dialog with results of their own. Edits go straight into the shared
 * list, and a copy made beforehand undoes them on Cancel.
 */
#include "layout/PrintQRDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/LayoutList.h"
#include "core/PrintLists.h"
#include "core/QuickReports.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "frame/KVHHelp.h"
#include "layout/RunPrtDlg.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrAllBookReports = 351;
constexpr int kStrEntryReports = 342;
constexpr int kStrReminderReports = 343;
constexpr int kStrCallLogReports = 344;
constexpr int kStrDiaryReports = 345;
constexpr int kStrConfirmDelete = 347;
constexpr int kStrNoReportLinked = 353;
constexpr int kStrBookCaption = 417;
constexpr int kStrDiaryCaption = 418;
constexpr int kHeadingDeletionRequested = 1006;
constexpr int kLineHeight = 18;
// The report a line stands for.
constexpr int kReportRole = Qt::UserRole;
// Which mark a line carries: 0 none, 1 the first link (or the diary's), 2 the second.
constexpr int kLinkRole = Qt::UserRole + 1;

}  // namespace

// Draws two rings like links of a chain. They span 1.5 to 8.5 and 7.5 to 14.5 across, overlapping
// by one pixel, and the pen of width 2 widens that to 0.5 to 15.5, still inside the 16 pixels.
QPixmap ReportLinkMark(int which) {
  QPixmap mark(16, 16);
  mark.fill(Qt::transparent);
  QPainter p(&mark);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(which == 1 ? QColor(0, 0, 160) : QColor(0, 128, 0), 2));
  p.drawEllipse(QRectF(1.5, 4.5, 7, 7));
  p.drawEllipse(QRectF(7.5, 4.5, 7, 7));
  return mark;
}

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

}  // namespace

// Paints the line without the base class, so background, selection colours and text are handled
// here. The name is indented even on a line without a mark, which keeps the names in one column, 4
// pixels clear of the marks.
void TQuickReportDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
  const int link = index.data(kLinkRole).toInt();
  if (link > 0) painter->drawPixmap(option.rect.left(), option.rect.top() + 1, ReportLinkMark(link));
  painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
  const QRect text = option.rect.adjusted(20, 2, 0, 0);
  painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
}

QSize TQuickReportDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The base width knows nothing of the indent in paint, so its 20 pixels are added; the two
  // numbers must change together.
  return QSize(QStyledItemDelegate::sizeHint(option, index).width() + 20, kLineHeight);
}

TPrintQRDlg::TPrintQRDlg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("PrintQRDlg"));
  auto* row = new QHBoxLayout(this);
  GroupBox1 = new QGroupBox(QStringLiteral("Available Quick Repor&ts"), this);
  auto* group = new QVBoxLayout(GroupBox1);
  SavedFilter = new QComboBox(GroupBox1);
  SavedFilter->setObjectName(QStringLiteral("SavedFilter"));
  SavedList = new QListWidget(GroupBox1);
  SavedList->setObjectName(QStringLiteral("SavedList"));
  SavedList->setItemDelegate(new TQuickReportDelegate(SavedList));
  SavedList->setUniformItemSizes(true);
  SavedList->setMinimumSize(260, 200);
  group->addWidget(SavedFilter);
  group->addWidget(SavedList);
  auto* links = new QHBoxLayout;
  Button4 = MakeButton(GroupBox1, "Button4", QStringLiteral("&Edit"));
  Link1 = MakeButton(GroupBox1, "Link1", QStringLiteral("&Link to"));
  Link1->setIcon(ReportLinkMark(1));
  Link2 = MakeButton(GroupBox1, "Link2", QStringLiteral("Lin&k to"));
  Link2->setIcon(ReportLinkMark(2));
  Button5 = MakeButton(GroupBox1, "Button5", QStringLiteral("&Delete"));
  for (QPushButton* b : {Button4, Link1, Link2, Button5}) links->addWidget(b);
  group->addLayout(links);
  row->addWidget(GroupBox1, 1);

  auto* buttons = new QVBoxLayout;
  Button1 = MakeButton(this, "Button1", QStringLiteral("&Print"));
  Button3 = MakeButton(this, "Button3", QStringLiteral("Pre&view"));
  Button2 = MakeButton(this, "Button2", QStringLiteral("OK"));
  Button2->setDefault(true);
  Button6 = MakeButton(this, "Button6", QStringLiteral("Cancel"));
  SpeedButton1 = MakeButton(this, "SpeedButton1", QStringLiteral("Help"));
  for (QPushButton* b : {Button1, Button3, Button2, Button6, SpeedButton1}) buttons->addWidget(b);
  buttons->addStretch(1);
  row->addLayout(buttons);
  KVHHelp1 = TKVHHelp::CreateForForm(this);

  connect(SavedList, &QListWidget::itemSelectionChanged, this, [this] { SavedListClick(); });
  connect(SavedList, &QListWidget::itemDoubleClicked, this, [this] { Button4Click(); });
  // This signal comes from the user's choice and not from setCurrentIndex, so FormShow can preset
  // the filter without filling the list twice.
  connect(SavedFilter, &QComboBox::activated, this, [this] { SavedFilterChange(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Link1, &QPushButton::clicked, this, [this] { Link1Click(1); });
  connect(Link2, &QPushButton::clicked, this, [this] { Link1Click(2); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kQRPrintResult); });
  connect(Button3, &QPushButton::clicked, this, [this] { done(kQRPreviewResult); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button6, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { KVHHelp1->Execute(); });
}

void TPrintQRDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TPrintQRDlg::FormShow() {
  // A dialog hidden and shown again gets another show event, and a second run would add the filter
  // lines twice.
  if (shown_) return;
  shown_ = true;
  if (PrintType == 2) {
    SavedFilter->addItem(FromAnsi(LoadStr(kStrDiaryReports)));
  } else {
    for (int id : {kStrAllBookReports, kStrEntryReports, kStrReminderReports, kStrCallLogReports})
      SavedFilter->addItem(FromAnsi(LoadStr(id)));
  }
  SavedFilter->setCurrentIndex(0);
  FillQuickReportList(0);
}

void TPrintQRDlg::FillQuickReportList(int index) {
  setWindowTitle(FromAnsi(LoadStr(PrintType == 2 ? kStrDiaryCaption : kStrBookCaption)));
  SavedList->clear();
  const int filter = SavedFilter->currentIndex();
  for (int i = 0; i < QuickReportCount(); ++i) {
    TQReport* report = QuickReportAt(i);
    const int source = LayoutSourceOf(report->LayoutId);
    // Source 4 belongs to the diary and anything else counts as the address book's. With filter 2
    // a book report passes only if its source is 2; the diary skips the filter.
    const bool ofType = PrintType == 2 ? source == 4 : source != 4;
    if (!ofType || (PrintType != 2 && filter > 0 && filter != source)) continue;
    auto* item = new QListWidgetItem(FromAnsi(report->GetName()));
    // Sorting reorders the lines, so a line carries the report's address and not its index. The
    // address is good only as long as that report stays in the list.
    item->setData(kReportRole, QVariant::fromValue<void*>(report));
    int link = 0;
    // A report held by links 1 and 2 at once shows the first mark.
    if (report->GetName() == ReportLink(1) || report->GetName() == ReportLink(3))
      link = 1;
    else if (report->GetName() == ReportLink(2))
      link = 2;
    item->setData(kLinkRole, link);
    SavedList->addItem(item);
  }
  SavedList->sortItems();
  if (SavedList->count() > 0) {
    const int line = index >= 0 && index < SavedList->count() ? index : SavedList->count() - 1;
    SavedList->setCurrentRow(line);
  }
  // Called directly because a list left empty need not signal a selection change, yet the buttons
  // must be disabled.
  SavedListClick();
}

TQReport* TPrintQRDlg::SelectedReport() const {
  QListWidgetItem* item = SavedList->currentItem();
  // The current item can be unselected, and then it does not count as chosen.
  if (!item || !item->isSelected()) return nullptr;
  return static_cast<TQReport*>(item->data(kReportRole).value<void*>());
}

std::string TPrintQRDlg::SelectedName() const {
  const TQReport* report = SelectedReport();
  return report ? report->GetName() : std::string();
}

void TPrintQRDlg::SavedListClick() {
  const bool selected = SelectedReport() != nullptr;
  for (QPushButton* b : {Button1, Button4, Button3, Button5, Link1, Link2}) b->setEnabled(selected);
}

void TPrintQRDlg::SavedFilterChange() { FillQuickReportList(0); }

void TPrintQRDlg::Link1Click(int button) {
  const TQReport* report = SelectedReport();
  if (!report) return;
  // The diary has one link, number 3, whichever button was pressed. Linking leaves the names and
  // their order alone, so the same row finds the same report after the refill.
  SetReportLink(PrintType == 2 ? 3 : button, report->GetName());
  UpdateReportLinkHints();
  FillQuickReportList(SavedList->currentRow());
  SavedList->setFocus();
}

void TPrintQRDlg::Button5Click() {
  const TQReport* report = SelectedReport();
  if (!report) return;
  const int line = SavedList->currentRow();
  if (ShowMessageDlg(kHeadingDeletionRequested, FmtLoadStr(kStrConfirmDelete, {report->GetName()}), mkConfirmation,
                     bsYesNo) != mrYes)
    return;
  // The links go first, while the report can still be asked for its name.
  ResetReportLinksTo(report->GetName());
  UpdateReportLinkHints();
  DeleteQuickReport(report);
  Changed = true;
  FillQuickReportList(line);
}

void TPrintQRDlg::Button4Click() {
  TQReport* report = SelectedReport();
  if (!report) return;
  if (!PrintCommands().EditQuickReport) {
    MessageBeep();
    return;
  }
  if (!PrintCommands().EditQuickReport(*report, Data)) return;
  Changed = true;
  // Editing may change the name and with it the place in the sorted list, so the line is searched
  // for by name after the refill. If no line matches, the first one stays selected.
  FillQuickReportList(0);
  for (int i = 0; i < SavedList->count(); ++i)
    if (ToAnsi(SavedList->item(i)->text()) == report->GetName()) SavedList->setCurrentRow(i);
}

void RunQuickReport(const std::string& name, const TPrintData& data, bool preview) {
  const TQReport* report = FindQuickReport(name);
  if (!report) return;
  const TQReport copy = *report;  // the list may change while the run's windows are open
  RunReport(copy, data, preview, true);
}

void ShowQuickReports(const TPrintData& data) {
  // Declared before the dialog, so it is destroyed after it and also covers the run of the report.
  TPrintListsScope lists;
  TPrintQRDlg dlg(MainFormWidget());
  dlg.PrintType = data.Kind();
  dlg.Data = data;
  auto copy = CopyQuickReports();
  const int result = ExecModal(dlg);
  // Taken while the pointers in the lines still hold, before Cancel replaces the reports they
  // point to.
  const std::string name = dlg.SelectedName();
  if (result == mrCancel) ReplaceQuickReports(std::move(copy), false);
  if (result == kQRPrintResult || result == kQRPreviewResult) RunQuickReport(name, data, result == kQRPreviewResult);
  // A file that failed to load is written only after the user changed the list.
  if (!QuickReportFileDamaged() || (result != mrCancel && dlg.Changed)) SaveQuickReports();
}
