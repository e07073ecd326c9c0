/*
 * Lists the current entry's calls and lets the user view, add, edit or delete them directly in the
 * book's data. The first showEvent copies the log into backup_ before any change; OKClick drops
 * that copy and reject puts it back, so Cancel undoes all the changes at once. Each list line
 * carries the address of its call, which SelectedCall turns into an index when a command needs
 * one. After a change FillLog must run again, since the lines' addresses may no longer be valid.
 */
#include "book/CallLogDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "book/CallDetailsDlg.h"
#include "book/DialogParts.h"
#include "book/LogUpdateDlg.h"
#include "core/CallLogLines.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/UIServices.h"
#include "frame/KVHHelp.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

constexpr const char* kSection = "Dial";
constexpr int kStrUpdateCallRecord = 130;
// Runs parallel to kWidthDefaults, one element for each of the first three columns; both arrays
// and the loops over them must keep the same length.
constexpr const char* kWidthKeys[3] = {"Log Header", "Log Header1", "Log Header2"};
constexpr int kWidthDefaults[3] = {144, 166, 59};

}  // namespace

TCallLogDlg::TCallLogDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CallLogDlg"));
  setWindowTitle(QStringLiteral("Telephone Call Log"));
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  layout->addWidget(Label1);
  auto* middle = new QHBoxLayout;
  Log = new QTreeWidget(this);
  Log->setObjectName(QStringLiteral("Log"));
  Log->header()->setObjectName(QStringLiteral("Header"));
  Log->setRootIsDecorated(false);
  Log->setHeaderLabels(
      {QStringLiteral("Number"), QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Duration")});
  Log->setMinimumSize(480, 200);
  const TIniFile& ini = ProgramIni();
  for (int i = 0; i < 3; ++i)
    Log->header()->resizeSection(i, static_cast<int>(ini.ReadInteger(kSection, kWidthKeys[i], kWidthDefaults[i])));
  middle->addWidget(Log, 1);
  auto* side = new QVBoxLayout;
  Button7 = MakeButton(this, "Button7", QStringLiteral("Details"));
  Button6 = MakeButton(this, "Button6", QStringLiteral("Add"));
  Button4 = MakeButton(this, "Button4", QStringLiteral("Edit"));
  Button5 = MakeButton(this, "Button5", QStringLiteral("Delete"));
  // Read once, so a change of the option shows only in a dialog created later.
  const bool tips = Options().Tooltips;
  const std::pair<QPushButton*, const char*> hints[] = {{Button7, "Display the Selected Log in Detail"},
                                                        {Button6, "Add a Manual Log Entry"},
                                                        {Button4, "Edit the Selected Log Entry"},
                                                        {Button5, "Delete the Selected Log Entry"}};
  for (const auto& [button, hint] : hints) {
    if (tips) button->setToolTip(QLatin1String(hint));
    side->addWidget(button);
  }
  side->addStretch(1);
  middle->addLayout(side);
  layout->addLayout(middle);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, row, "Button3", "Button2");
  Button3 = buttons.OK;
  Button2 = buttons.Cancel;
  layout->addLayout(row);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Details1 = PopupMenu1->addAction(QStringLiteral("Details..."));
  AddLogRecord1 = PopupMenu1->addAction(QStringLiteral("Add Log Record..."));
  EditLogRecord1 = PopupMenu1->addAction(QStringLiteral("Edit Log Record..."));
  DeleteLogRecord1 = PopupMenu1->addAction(QStringLiteral("Delete Log Record..."));
  Log->setContextMenuPolicy(Qt::CustomContextMenu);
  // The list reports the point in its viewport's coordinates, not the widget's; mapping from the
  // widget would shift the menu by the header's height.
  connect(Log, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(Log->viewport()->mapToGlobal(p)); });

  connect(Button7, &QPushButton::clicked, this, &TCallLogDlg::DetailsClick);
  connect(Details1, &QAction::triggered, this, &TCallLogDlg::DetailsClick);
  connect(Log, &QTreeWidget::itemDoubleClicked, this, &TCallLogDlg::DetailsClick);
  connect(Button6, &QPushButton::clicked, this, &TCallLogDlg::AddClick);
  connect(AddLogRecord1, &QAction::triggered, this, &TCallLogDlg::AddClick);
  connect(Button4, &QPushButton::clicked, this, &TCallLogDlg::EditClick);
  connect(EditLogRecord1, &QAction::triggered, this, &TCallLogDlg::EditClick);
  connect(Button5, &QPushButton::clicked, this, &TCallLogDlg::DeleteClick);
  connect(DeleteLogRecord1, &QAction::triggered, this, &TCallLogDlg::DeleteClick);
  connect(Button3, &QPushButton::clicked, this, &TCallLogDlg::OKClick);
  // Connected after the stored widths were applied, so restoring them does not write them back.
  // The fourth column is skipped because it has no stored width; a change of one of the others
  // writes all three.
  connect(Log->header(), &QHeaderView::sectionResized, this, [this](int section, int, int) {
    if (section > 2) return;
    TIniFile& settings = ProgramIni();
    for (int i = 0; i < 3; ++i) settings.WriteInteger(kSection, kWidthKeys[i], Log->header()->sectionSize(i));
    Log->viewport()->update();
  });
}

void TCallLogDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Runs for the first show that has a Book. A second run would replace backup_ with a log already
  // changed, and Cancel could no longer restore the original.
  if (shown_ || !Book) return;
  shown_ = true;
  for (QWidget* w : {static_cast<QWidget*>(Button6), static_cast<QWidget*>(Button4), static_cast<QWidget*>(Button5)})
    w->setEnabled(!ReadOnly);
  for (QAction* a : {AddLogRecord1, EditLogRecord1, DeleteLogRecord1}) a->setEnabled(!ReadOnly);
  Label1->setText(FromAnsi(GetCurrentEntryDisplayText(*Book)));
  // Must come before the user can change anything, because the commands work on the book's own
  // log.
  backup_ = CopyEntryCallLog(*Book);
  FillLog();
}

// Rebuilds the whole list and then picks a line: the one whose call has the given address, else
// the last. An empty log leaves no current line, so SelectedCall answers -1.
void TCallLogDlg::FillLog(const TLog* select) {
  Log->clear();
  if (!Book) return;
  QTreeWidgetItem* chosen = nullptr;
  for (const TCallLogLine& line : CallLogLines(*Book, Options().EventFormat)) {
    auto* item = new QTreeWidgetItem(Log);
    item->setText(0, FromAnsi(line.number));
    item->setText(1, FromAnsi(line.date));
    item->setText(2, FromAnsi(line.time));
    item->setText(3, FromAnsi(line.duration));
    // The address is only an identity to look up with IndexOfCall; the line does not own the call.
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(line.call)));
    if (line.call == select) chosen = item;
  }
  if (!chosen && Log->topLevelItemCount() > 0) chosen = Log->topLevelItem(Log->topLevelItemCount() - 1);
  if (chosen) Log->setCurrentItem(chosen);
}

int TCallLogDlg::SelectedCall() const {
  const QTreeWidgetItem* item = Log->currentItem();
  if (!item || !Book) return -1;
  const auto* call = reinterpret_cast<const TLog*>(item->data(0, Qt::UserRole).value<quintptr>());
  // Looked up at each use rather than stored, since adding or deleting a call can shift the
  // indexes.
  return IndexOfCall(*Book, call);
}

// Serves both Details and Delete; the deletion happens only when the dialog was opened for it and
// ended with mrOK.
void TCallLogDlg::ShowCall(int index, bool deleting) {
  TCallDetailsDlg dlg(this);
  dlg.Book = Book;
  dlg.Index = index;
  dlg.Callto->setText(Label1->text());
  dlg.SetDeleting(deleting);
  if (ExecModal(dlg) != mrOK || !deleting) return;
  // The row is noted before FillLog clears the list. Deleting row 2 of five selects the new row 2,
  // the call that followed; deleting row 4 leaves four rows, the test below fails and FillLog's
  // choice of the last row stands.
  const int line = Log->indexOfTopLevelItem(Log->currentItem());
  DeleteCall(*Book, index);
  FillLog();
  if (line >= 0 && line < Log->topLevelItemCount()) Log->setCurrentItem(Log->topLevelItem(line));
}

void TCallLogDlg::DetailsClick() {
  const int i = SelectedCall();
  if (i >= 0) ShowCall(i, false);
}

void TCallLogDlg::DeleteClick() {
  const int i = SelectedCall();
  // ReadOnly is tested here as well as on the controls, since this method is public and can be
  // called without them.
  if (i >= 0 && !ReadOnly) ShowCall(i, true);
}

// An index of -1 adds a call. After mrOK the list is rebuilt around dlg.Result, so the line of
// that call is found wherever it now stands; a cancelled dialog leaves the list alone.
void TCallLogDlg::EditCall(int index) {
  TLogUpdateDlg dlg(this);
  dlg.Book = Book;
  dlg.Index = index;
  dlg.Callto->setText(Label1->text());
  if (index >= 0) dlg.setWindowTitle(StrQ(kStrUpdateCallRecord));
  if (ExecModal(dlg) == mrOK) FillLog(dlg.Result);
}

void TCallLogDlg::AddClick() {
  if (!ReadOnly && Book) EditCall(-1);
}

void TCallLogDlg::EditClick() {
  const int i = SelectedCall();
  if (i >= 0 && !ReadOnly) EditCall(i);
}

void TCallLogDlg::OKClick() {
  // Releases the copy before closing; from here the changed log in the book is the final one.
  backup_ = TLogList();
  accept();
}

void TCallLogDlg::reject() {
  // Escape and the window's close button also end here, so they undo the changes like Cancel.
  // Before the first show backup_ is still empty, and without the shown_ test it would wipe the
  // entry's log.
  if (Book && shown_) SetEntryCallLog(*Book, backup_, false);
  QDialog::reject();
}
