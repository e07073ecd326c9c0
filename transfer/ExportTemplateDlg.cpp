#include "transfer/ExportTemplateDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "book/DialogParts.h"
#include "core/BookDefinitions.h"
#include "core/CommonText.h"
#include "core/Format.h"
#include "core/Record.h"
#include "core/Strings.h"
#include "core/WinText.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"
#include "transfer/TemplateDialogs.h"

namespace {

constexpr int kCodeRole = Qt::UserRole;
constexpr int kStrFirstHeading = 198;  // 198..201 "Templates for Address Book Exports" ..

std::vector<std::string> Headings() {
  std::vector<std::string> h;
  for (int t = 0; t < 4; ++t) h.push_back(IntToStr(t) + "0 " + LoadStr(kStrFirstHeading + t));
  return h;
}

int CodeOf(const QListWidgetItem* item) { return item ? item->data(kCodeRole).toInt() : -1; }

// The field names of an export type, by code.
std::vector<std::string> FieldNames(const TBookData* book, int type) {
  std::vector<std::string> names;
  switch (type) {
    case etEntries:
      for (int code = 0; code <= dfNotes; ++code) {
        if (!book)
          names.push_back(Format("Field %.2d", {code + 1}));
        else if (code <= dfSurname)
          names.push_back(GetTemplateFieldCaption(*book, 0, code));
        else if (code >= dfUser1)
          names.push_back(GetTemplateFieldCaption(*book, 0, code - 7));
        else
          names.push_back(GetTemplateFieldCaption(*book, 1, code - 3));
      }
      break;
    case etReminders:
      for (int code = 0; code <= 10; ++code) names.push_back(GetReminderFieldName(code));
      break;
    case etCallLogs:
      for (int code = 0; code <= 7; ++code) names.push_back(GetCallLogFieldName(code));
      break;
    default:
      for (int code = 0; code <= 9; ++code) names.push_back(GetDiaryFieldName(code));
      break;
  }
  return names;
}

}  // namespace

TExportTemplateDlg::TExportTemplateDlg(QWidget* parent)
    : TTemplateDlgBase(parent, "ExportTemplateDlg", QStringLiteral("Export Templates"), "Export", kind_, Headings(),
                       QStringLiteral("Sin&gle Quotes")) {
  auto* ml = new QGridLayout(MappingPage);
  auto* fieldsLabel = new QLabel(QStringLiteral("Available &Fields"), MappingPage);
  auto* mappingLabel = new QLabel(QStringLiteral("E&xport Fields"), MappingPage);
  ml->addWidget(fieldsLabel, 0, 0);
  ml->addWidget(mappingLabel, 0, 2);
  Fields = new TDragListBox(MappingPage);
  Fields->setObjectName(QStringLiteral("Fields"));
  Mapping = new TDragListBox(MappingPage);
  Mapping->setObjectName(QStringLiteral("Mapping"));
  fieldsLabel->setBuddy(Fields);
  mappingLabel->setBuddy(Mapping);
  auto* buttons = new QVBoxLayout;
  AddBtn = MakeButton(MappingPage, "AddBtn", QStringLiteral("&Add"));
  AddAll = MakeButton(MappingPage, "AddAll", QStringLiteral("Add A&ll"));
  DelBtn = MakeButton(MappingPage, "DelBtn", QStringLiteral("&Delete"));
  DelAll = MakeButton(MappingPage, "DelAll", QStringLiteral("Dele&te All"));
  UpBtn = MakeButton(MappingPage, "UpBtn", QStringLiteral("Mov&e"));
  DownBtn = MakeButton(MappingPage, "DownBtn", QStringLiteral("Mo&ve"));
  for (QPushButton* b : {AddBtn, AddAll, DelBtn, DelAll, UpBtn, DownBtn}) buttons->addWidget(b);
  buttons->addStretch(1);
  ml->addWidget(Fields, 1, 0);
  ml->addLayout(buttons, 1, 1);
  ml->addWidget(Mapping, 1, 2);
  connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
  connect(AddAll, &QPushButton::clicked, this, [this] { AddAllClick(); });
  connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
  connect(DelAll, &QPushButton::clicked, this, [this] { DelAllClick(); });
  connect(UpBtn, &QPushButton::clicked, this, [this] { MoveClick(-1); });
  connect(DownBtn, &QPushButton::clicked, this, [this] { MoveClick(1); });
  connect(Fields, &QListWidget::itemDoubleClicked, this, [this] { AddBtnClick(); });
  Fields->AcceptsFrom = [this](const QListWidget* source) { return source == Mapping; };
  Fields->Dropped = [this](QListWidget*, int sourceRow, int) {
    Mapping->setCurrentRow(sourceRow);
    DelBtnClick();
  };
  Mapping->AcceptsFrom = [this](const QListWidget* source) { return source == Fields || source == Mapping; };
  Mapping->Dropped = [this](QListWidget* source, int sourceRow, int targetRow) {
    DropOnMapping(source, sourceRow, targetRow);
  };
  connect(Mapping, &QListWidget::itemDoubleClicked, this, [this] { DelBtnClick(); });

  QWidget* g = GeneralGroup->parentWidget();
  General1 = new QCheckBox(QStringLiteral("E&xport Field Headers as First Line of File"), g);
  General1->setObjectName(QStringLiteral("General1"));
  General4 = new QCheckBox(QStringLiteral("Export File formatted for use in Word Processor Mail Merge"), g);
  General4->setObjectName(QStringLiteral("General4"));
  Split1 = new QCheckBox(QStringLiteral("Split Address into Seperate Export Fields"), g);
  Split1->setObjectName(QStringLiteral("Split1"));
  Split2 = new QLabel(QStringLiteral("Maximum Number of  Address Export Fields"), g);
  Split2->setObjectName(QStringLiteral("Split2"));
  Split3 = new QSpinBox(g);
  Split3->setObjectName(QStringLiteral("Split3"));
  Split3->setRange(1, kMaxAddressSplit);
  for (QWidget* w : std::initializer_list<QWidget*>{General1, General4, Split1, Split2, Split3})
    GeneralGroup->addWidget(w);
  GeneralGroup->addStretch(1);
  auto splitEnabling = [this] {
    Split2->setEnabled(Split1->isChecked());
    Split3->setEnabled(Split1->isChecked());
  };
  connect(Split1, &QCheckBox::toggled, this, splitEnabling);
  splitEnabling();
}

void TExportTemplateDlg::FirstShow() {
  FillFields();
  UpdateButtons();
}

void TExportTemplateDlg::FillFields() {
  Fields->clear();
  Mapping->clear();
  const std::vector<std::string> names = FieldNames(Book, Type);
  for (int code = 0; code < static_cast<int>(names.size()); ++code) {
    auto* item = new QListWidgetItem(FromAnsi(Format("[%.2d] ", {code + 1}) + names[static_cast<std::size_t>(code)]));
    item->setData(kCodeRole, code);
    Fields->addItem(item);
  }
}

void TExportTemplateDlg::MoveItem(QListWidget* from, int row, QListWidget* to, int at) {
  QListWidgetItem* item = from->takeItem(row);
  if (!item) return;
  if (to == Fields) {
    at = 0;
    while (at < Fields->count() && CodeOf(Fields->item(at)) < CodeOf(item)) ++at;
  }
  to->insertItem(at < 0 ? to->count() : at, item);
  to->setCurrentItem(item);
  if (from->count() > 0) from->setCurrentRow(std::min(row, from->count() - 1));
}

void TExportTemplateDlg::AddBtnClick() {
  if (Fields->currentRow() >= 0) MoveItem(Fields, Fields->currentRow(), Mapping, -1);
  UpdateButtons();
}

void TExportTemplateDlg::DelBtnClick() {
  if (Mapping->currentRow() >= 0) MoveItem(Mapping, Mapping->currentRow(), Fields, 0);
  UpdateButtons();
}

void TExportTemplateDlg::AddAllClick() {
  while (Fields->count() > 0) MoveItem(Fields, 0, Mapping, -1);
  Fields->setCurrentRow(0);
  Mapping->setCurrentRow(0);
  UpdateButtons();
}

void TExportTemplateDlg::DelAllClick() {
  while (Mapping->count() > 0) MoveItem(Mapping, 0, Fields, 0);
  Fields->setCurrentRow(0);
  Mapping->setCurrentRow(0);
  UpdateButtons();
}

void TExportTemplateDlg::MoveClick(int step) {
  const int row = Mapping->currentRow();
  const int to = row + step;
  if (Mapping->count() < 2 || row < 0 || to < 0 || to >= Mapping->count()) return;
  QListWidgetItem* item = Mapping->takeItem(row);
  Mapping->insertItem(to, item);
  Mapping->setCurrentRow(to);
}

void TExportTemplateDlg::DropOnMapping(QListWidget* source, int sourceRow, int targetRow) {
  const int last = Mapping->count() - 1;
  if (source == Fields) {
    MoveItem(Fields, sourceRow, Mapping, targetRow < 0 || targetRow >= last ? -1 : targetRow);
  } else if (source == Mapping && sourceRow >= 0 && sourceRow <= last) {
    const int to = targetRow < 0 ? last : targetRow;
    QListWidgetItem* item = Mapping->takeItem(sourceRow);
    Mapping->insertItem(to, item);
    Mapping->setCurrentRow(to);
  }
  UpdateButtons();
}

void TExportTemplateDlg::UpdateButtons() {
  AddBtn->setEnabled(Fields->count() > 0);
  AddAll->setEnabled(Fields->count() > 0);
  for (QPushButton* b : {DelBtn, DelAll, UpBtn, DownBtn}) b->setEnabled(Mapping->count() > 0);
}

void TExportTemplateDlg::LoadTemplate(int i) {
  const TExport* t = GetExportTemplate(i);
  if (!t) return;
  while (Mapping->count() > 0) MoveItem(Mapping, 0, Fields, 0);
  for (int slot = 0; slot < kExportWrittenSlots && t->GetColumn(slot) >= 0; ++slot)
    for (int r = 0; r < Fields->count(); ++r)
      if (CodeOf(Fields->item(r)) == t->GetColumn(slot)) {
        MoveItem(Fields, r, Mapping, -1);
        break;
      }
  ShowCharacters(t->Separator(), t->Quote());
  General1->setChecked(t->HeadingLine());
  General4->setChecked(t->MailMerge());
  Split3->setValue(t->GetAddressSplit());
  Split1->setChecked(t->GetAddressSplit() > 1);
  Fields->setCurrentRow(0);
  Mapping->setCurrentRow(0);
  UpdateButtons();
}

void TExportTemplateDlg::StoreTemplate(int i) {
  TExport* t = GetExportTemplate(i);
  if (!t) return;
  t->ClearColumns();
  for (int r = 0; r < Mapping->count(); ++r) t->SetColumn(r, CodeOf(Mapping->item(r)));
  t->SetExportType(Type);
  t->SetSeparator(ChosenSeparator(t->Separator()));
  t->SetQuote(ChosenQuote(t->Quote()));
  t->SetHeadingLine(General1->isChecked());
  t->SetMailMerge(General4->isChecked());
  t->SetAddressSplit(Split1->isChecked() ? Split3->value() : 1);
}

bool RunExportTemplates(QWidget* parent, TBookData* book, TDiaryData* /*diary*/, int exportType,
                        const std::string& name, std::string& selected) {
  TExportTemplateDlg dlg(parent);
  dlg.Book = book;
  dlg.Type = exportType;
  dlg.FirstName = name;
  if (ExecModal(dlg) != 1) return false;
  selected = dlg.SelectedName();
  return true;
}
