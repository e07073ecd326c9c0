/*
 * Runs a modal chooser over the program's shared layout list, either to pick a layout to open or
 * to edit and delete entries. FillLayoutChooser rebuilds the visible rows and hangs a raw TLayout
 * pointer on each; the handlers read it back through SelectedLayout, and ListBox2Click sets the
 * buttons to match. Edits and deletions act on the shared list at once, so the constructor first
 * takes a copy that reject() puts back. Deleted ids are gathered in removed_ and their files go
 * only after a successful save. OpenPageLayoutDialog wraps the whole run and turns the modal
 * result into a layout, a request for a new one, or nothing.
 */
#include "layout/LayoutODlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "core/LayoutList.h"
#include "core/PrintFiles.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "frame/KVHHelp.h"
#include "layout/LayoutPDlg.h"
#include "layout/NamedWidget.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrConfirmDelete = 379;
// The offset doubles as the filter value: combo row 0 shows string 426 and lists everything, row 2
// shows string 428 and lists layouts whose DataSource is 2. Reordering these strings would change
// what each row filters.
constexpr int kStrAllLayouts = 426;  // .. 430: all, then by data source
constexpr int kStrOpenCaption = 431;
constexpr int kStrMaintenanceCaption = 432;
constexpr int kHeadingDeletionRequested = 1006;
constexpr int kLayoutRole = Qt::UserRole;

}  // namespace

TLayoutODlg::TLayoutODlg(QWidget* owner, const TLayout* current, bool openMode)
    : QDialog(owner), current_(current), openMode_(openMode) {
  setObjectName(QStringLiteral("LayoutODlg"));
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  outer->addLayout(left, 1);
  ListBox2 = Named<QListWidget>(this, "ListBox2");
  ListBox2->setMinimumSize(260, 200);
  auto* listLabel = new QLabel(QStringLiteral("&Available Page Layouts:"), this);
  listLabel->setBuddy(ListBox2);
  FilterBox = Named<QComboBox>(this, "FilterBox");
  auto* filterLabel = new QLabel(QStringLiteral("&Filter Page Layouts:"), this);
  filterLabel->setBuddy(FilterBox);
  left->addWidget(listLabel);
  left->addWidget(ListBox2, 1);
  left->addWidget(filterLabel);
  left->addWidget(FilterBox);

  auto* buttons = new QVBoxLayout;
  OpenBtn = Named<QPushButton>(this, "OpenBtn", QStringLiteral("&Open"));
  NewBtn = Named<QPushButton>(this, "NewBtn", QStringLiteral("&New"));
  EditBtn = Named<QPushButton>(this, "EditBtn", QStringLiteral("&Edit"));
  DeleteBtn = Named<QPushButton>(this, "DeleteBtn", QStringLiteral("&Delete"));
  Button1 = Named<QPushButton>(this, "Button1", QStringLiteral("OK"));
  Button2 = Named<QPushButton>(this, "Button2", QStringLiteral("Cancel"));
  SpeedButton1 = Named<QPushButton>(this, "SpeedButton1", QStringLiteral("Help"));
  (openMode_ ? OpenBtn : Button1)->setDefault(true);
  for (QPushButton* b : {OpenBtn, NewBtn, EditBtn, DeleteBtn, Button1, Button2, SpeedButton1}) buttons->addWidget(b);
  buttons->addStretch(1);
  outer->addLayout(buttons);
  KVHHelp1 = TKVHHelp::CreateForForm(this);
  // Taken before any handler can run, so it holds the list as it stood when the dialog was built.
  copy_ = CopyLayoutList();

  connect(ListBox2, &QListWidget::itemSelectionChanged, this, [this] { ListBox2Click(); });
  connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] { ListBox2DblClick(); });
  // activated fires only on a choice by the user, not on setCurrentIndex, so FormActivate has to
  // fill the list itself.
  connect(FilterBox, &QComboBox::activated, this, [this] { FillLayoutChooser(0); });
  connect(OpenBtn, &QPushButton::clicked, this, [this] { OpenBtnClick(); });
  connect(NewBtn, &QPushButton::clicked, this, [this] { done(kLayoutNewResult); });
  connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtnClick(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // reject is virtual, so this reaches the override below, as do Escape and the window's close
  // button; all of them restore the list.
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { KVHHelp1->Execute(); });
}

TLayoutODlg::~TLayoutODlg() = default;

void TLayoutODlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Runs its body on the first show only. A second run would append the five filter entries again
// and throw away the user's filter and selection.
void TLayoutODlg::FormActivate() {
  if (shown_) return;
  shown_ = true;
  for (int i = 0; i < 5; ++i) FilterBox->addItem(FromAnsi(LoadStr(kStrAllLayouts + i)));
  FilterBox->setCurrentIndex(0);
  FillLayoutChooser(0);
  setWindowTitle(FromAnsi(LoadStr(openMode_ ? kStrOpenCaption : kStrMaintenanceCaption)));
  OpenBtn->setVisible(openMode_);
  NewBtn->setVisible(openMode_);
  for (QWidget* w : {EditBtn, DeleteBtn, Button1}) w->setVisible(!openMode_);
  ListBox2Click();
}

// Rebuilds the rows for the current filter and selects row index; an index out of range selects
// the last row. After deleting row 4 of five rows, index 4 no longer fits a count of 4, so row 3
// is selected; after deleting row 1, the entry that followed it is.
void TLayoutODlg::FillLayoutChooser(int index) {
  ListBox2->clear();
  const int filter = FilterBox->currentIndex();
  for (int i = 0; i < LayoutCount(); ++i) {
    TLayout* layout = LayoutAt(i);
    if (filter > 0 && layout->DataSource != filter) continue;
    auto* item = new QListWidgetItem(FromAnsi(layout->GetName()));
    item->setData(kLayoutRole, QVariant::fromValue<void*>(layout));
    ListBox2->addItem(item);
  }
  // Sorting comes before the selection because index counts rows in sorted order.
  ListBox2->sortItems();
  if (ListBox2->count() > 0)
    ListBox2->setCurrentRow(index >= 0 && index < ListBox2->count() ? index : ListBox2->count() - 1);
  // Called directly so that the buttons are also right when the filter leaves no rows and nothing
  // gets selected.
  ListBox2Click();
}

// A current item may exist without being selected, hence both tests. The pointer belongs to the
// layout list, not to the row, and is good only while that entry stays in the list.
TLayout* TLayoutODlg::SelectedLayout() const {
  QListWidgetItem* item = ListBox2->currentItem();
  if (!item || !item->isSelected()) return nullptr;
  return static_cast<TLayout*>(item->data(kLayoutRole).value<void*>());
}

void TLayoutODlg::ListBox2Click() {
  const TLayout* layout = SelectedLayout();
  const bool open = layout && layout != current_;
  OpenBtn->setEnabled(open);
  NewBtn->setEnabled(true);
  EditBtn->setEnabled(open);
  DeleteBtn->setEnabled(open);
}

// Repeats the test behind the button's enabled state, so a direct call can't choose the current
// layout either.
void TLayoutODlg::OpenBtnClick() {
  TLayout* layout = SelectedLayout();
  if (!layout || layout == current_) return;
  if (openMode_) chosen_ = layout;
  accept();
}

void TLayoutODlg::EditBtnClick() {
  TLayout* layout = SelectedLayout();
  if (!layout || layout == current_) return;
  if (!EditPageLayoutDetails(*layout, ldProperties)) return;
  // The name or data source may have changed, so the rows are rebuilt and the layout is searched
  // for by pointer rather than by its old row. If the filter now hides it, the first row stays
  // selected.
  FillLayoutChooser(0);
  for (int i = 0; i < ListBox2->count(); ++i)
    if (ListBox2->item(i)->data(kLayoutRole).value<void*>() == layout) ListBox2->setCurrentRow(i);
}

void TLayoutODlg::DeleteBtnClick() {
  const TLayout* layout = SelectedLayout();
  if (!layout || layout == current_) return;
  // Row and id are both read before RemoveLayoutEntry, after which the layout pointer is no longer
  // used.
  const int line = ListBox2->currentRow();
  if (ShowMessageDlg(kHeadingDeletionRequested, FmtLoadStr(kStrConfirmDelete, {layout->GetName()}), mkWarning,
                     bsYesNo) != mrYes)
    return;
  removed_.push_back(layout->Id);
  RemoveLayoutEntry(layout);
  FillLayoutChooser(line);
}

void TLayoutODlg::ListBox2DblClick() {
  if (openMode_) {
    if (OpenBtn->isEnabled()) OpenBtnClick();
  } else if (EditBtn->isEnabled()) {
    EditBtnClick();
  }
}

void TLayoutODlg::Button1Click() {
  // Files go only once the saved list has stopped naming them; when saving fails, none is removed.
  // The error_code overload keeps a file that is missing or locked from throwing and stopping the
  // loop.
  if (SaveLayoutList()) {
    std::error_code ec;
    for (int id : removed_) std::filesystem::remove(LayoutObjectFileName(id), ec);
    removed_.clear();
  }
  accept();
}

void TLayoutODlg::reject() {
  // Moving copy_ out leaves it null, so a repeated call doesn't replace the list again. removed_
  // is simply dropped, which leaves the files in place.
  if (copy_) ReplaceLayoutList(std::move(copy_), false);
  chosen_ = nullptr;
  QDialog::reject();
}

TLayout* OpenPageLayoutDialog(const TLayout* current, bool openMode, bool& newRequested) {
  TLayoutODlg dlg(MainFormWidget(), current, openMode);
  const int result = ExecModal(dlg);
  // New closes the dialog through done() with its own result, so it counts neither as OK nor as a
  // choice, and the function then returns null.
  newRequested = result == kLayoutNewResult;
  return result == mrOK && openMode ? dlg.Chosen() : nullptr;
}
