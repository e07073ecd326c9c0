/*
 * Edits the fields, merge mode, border and background of a data object. The working copy only
 * grows: moving and removing touch just the list widget, whose items carry indices into that copy.
 * EditedFields then builds the result by walking the list in its shown order. FormShow must run
 * before the dialog does, as it fills the list and sets the controls. EditDataObjectProperties
 * ties these steps together and changes the caller's fields and style only on acceptance.
 */
#include "layout/DataPropDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/DialogButtons.h"
#include "frame/KVHHelp.h"
#include "platform/TextCodec.h"

namespace {

// Holds the field's index in working_, which differs from its row once items have been moved or
// removed.
constexpr int kFieldRole = Qt::UserRole;

}  // namespace

TDataPropDlg::TDataPropDlg(QWidget* owner, int dataSource, const TFieldsList& fields)
    : TPropertyDlg(owner, "DataPropDlg", QStringLiteral("Data Object Property Editor")),
      dataSource_(dataSource),
      working_(CopyFieldsList(fields)) {
  QGroupBox* group = AddGroup(QStringLiteral("Data &Fields"), "FieldGroup");
  auto* grid = new QGridLayout(group);
  Fields = new QListWidget(group);
  Fields->setObjectName(QStringLiteral("Fields"));
  Fields->setMinimumSize(200, 120);
  grid->addWidget(Fields, 0, 0, 4, 1);
  UpBtn = MakeButton(group, "UpBtn", QString(QChar(0x25B2)));
  UpBtn->setToolTip(QStringLiteral("Move Field Up"));
  DownBtn = MakeButton(group, "DownBtn", QString(QChar(0x25BC)));
  DownBtn->setToolTip(QStringLiteral("Move Field Down"));
  AddBtn = MakeButton(group, "AddBtn", QStringLiteral("&Add"));
  RemoveBtn = MakeButton(group, "RemoveBtn", QStringLiteral("&Remove"));
  grid->addWidget(UpBtn, 0, 1);
  grid->addWidget(DownBtn, 1, 1);
  grid->addWidget(AddBtn, 2, 1);
  grid->addWidget(RemoveBtn, 3, 1);
  auto* merge = new QHBoxLayout;
  SingleLine = new QRadioButton(QStringLiteral("Single &Line Merge"), group);
  SingleLine->setObjectName(QStringLiteral("SingleLine"));
  MultiLine = new QRadioButton(QStringLiteral("&Multi-Line Merge"), group);
  MultiLine->setObjectName(QStringLiteral("MultiLine"));
  merge->addWidget(SingleLine);
  merge->addWidget(MultiLine);
  grid->addLayout(merge, 4, 0, 1, 2);
  AddBorderGroup(
      QStringLiteral("Border Settings"), "Border",
      TBorderLabels{QStringLiteral("Line St&yle :"), QStringLiteral("Line &Colour :"), QStringLiteral("Line &Width:")},
      0);
  AddBackgroundGroup(QStringLiteral("Background Settings"), QStringLiteral("&Interior Style :"),
                     QStringLiteral("Internal C&olour :"));
  Border->FollowWidth();

  TKVHHelpText& help = KVHHelp1->HelpText();
  help.AddHelp("Fields", "The data fields of the object, in the order they print.");
  help.AddHelp("UpBtn", "Moves the selected field up one place.");
  help.AddHelp("DownBtn", "Moves the selected field down one place.");
  help.AddHelp("AddBtn", "Adds a data field to the object.");
  help.AddHelp("RemoveBtn", "Removes the selected field; an object keeps at least one field.");
  help.AddHelp("SingleLine", "The fields print on one line, separated by blanks.");
  help.AddHelp("MultiLine", "Each field prints on lines of its own.");

  // Connected after the buttons are made, since FieldsClick uses them. Selecting a row from code
  // also arrives here.
  connect(Fields, &QListWidget::currentRowChanged, this, [this] { FieldsClick(); });
  connect(UpBtn, &QPushButton::clicked, this, [this] { UpBtnClick(); });
  connect(DownBtn, &QPushButton::clicked, this, [this] { DownBtnClick(); });
  connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
  connect(RemoveBtn, &QPushButton::clicked, this, [this] { RemoveBtnClick(); });
}

TDataPropDlg::~TDataPropDlg() = default;

void TDataPropDlg::AppendItem(int index) {
  auto* item = new QListWidgetItem(FromAnsi(GetFieldName(index, *working_)), Fields);
  item->setData(kFieldRole, index);
}

void TDataPropDlg::FormShow(const TBoxStyle& style) {
  for (int i = 0; i < working_->Count(); ++i) AppendItem(i);
  // The merge buttons are then set from the first field alone; EditedFields gives that one choice
  // to all fields.
  Fields->setCurrentRow(0);
  (GetFieldJoin(0, *working_) ? SingleLine : MultiLine)->setChecked(true);
  ShowStyle(style);
  // With no fields the current row stays -1 and no signal comes, so the buttons are set here.
  FieldsClick();
}

// With three fields and row 2 current, Up and Remove are enabled and Down is not. Row -1, no
// current item, disables both moves.
void TDataPropDlg::FieldsClick() {
  const int row = Fields->currentRow();
  RemoveBtn->setEnabled(Fields->count() >= 2);
  DownBtn->setEnabled(row >= 0 && row < Fields->count() - 1);
  UpBtn->setEnabled(row > 0);
}

// Moves the current item by step and keeps it current; a move past either end does nothing.
// working_ is not reordered.
void TDataPropDlg::Exchange(int step) {
  const int row = Fields->currentRow();
  const int other = row + step;
  if (row < 0 || other < 0 || other >= Fields->count()) return;
  // takeItem hands the item over and insertItem gives it back to the list. In between the list is
  // one shorter and its current row may change, so the row is set and the buttons are worked out
  // again afterwards.
  QListWidgetItem* item = Fields->takeItem(row);
  Fields->insertItem(other, item);
  Fields->setCurrentRow(other);
  FieldsClick();
}

void TDataPropDlg::UpBtnClick() { Exchange(-1); }

void TDataPropDlg::DownBtnClick() { Exchange(1); }

void TDataPropDlg::AddBtnClick() {
  std::string name;
  int code = 0, kind = 0;
  if (!ChooseDataField(dataSource_, name, code, kind)) return;
  AddField(name, code, kind, SingleLine->isChecked(), *working_);
  // AddField has put the new field last, so its index is Count() - 1, even when the list has fewer
  // rows after removals.
  AppendItem(working_->Count() - 1);
  // The current row stays, but a longer list can enable Down and Remove.
  FieldsClick();
}

// Only the list item goes. Were the field erased from working_ as well, the indices in later items
// would be off: after removing index 1 of 0, 1, 2, the items still hold 0 and 2, and the next
// field added gets 3.
void TDataPropDlg::RemoveBtnClick() {
  if (Fields->count() < 2) return;
  const int row = Fields->currentRow();
  // takeItem gives up ownership, so the pointer is there to delete the item.
  std::unique_ptr<QListWidgetItem> removed(Fields->takeItem(row));
  Fields->setCurrentRow(row > 0 ? row - 1 : 0);
  FieldsClick();
}

// Each field gets the merge mode chosen now, whatever it was loaded or added with.
std::unique_ptr<TFieldsList> TDataPropDlg::EditedFields() const {
  auto edited = std::make_unique<TFieldsList>();
  const bool join = SingleLine->isChecked();
  for (int i = 0; i < Fields->count(); ++i) {
    const TFields* field = working_->At(Fields->item(i)->data(kFieldRole).toInt());
    if (field) AddField(field->Text, field->Code, field->Kind, join, *edited);
  }
  return edited;
}

bool EditDataObjectProperties(int dataSource, TFieldsList& fields, TBoxStyle& style) {
  TDataPropDlg dlg(PropertyDlgOwner(), dataSource, fields);
  dlg.FormShow(style);
  if (!RunPropertyDlg(dlg)) return false;
  // style goes in with its old values, which ReadStyle can keep where nothing is selected.
  dlg.ReadStyle(style);
  fields = std::move(*dlg.EditedFields());
  return true;
}
