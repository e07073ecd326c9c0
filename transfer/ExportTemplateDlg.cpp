/*
 * Lets the user choose which fields a template exports and in what order. One list holds the
 * fields still free and the other the export columns; TPickerLists moves lines between them
 * through columns_, where the position of a code is its column number. LoadTemplate fills the
 * lists and controls from a template, and StoreTemplate writes them back. The picker and the codes
 * have to be cleared and filled together, or the template would get columns that differ from those
 * on screen.
 */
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

constexpr int kStrFirstHeading = 198;  // 198..201 "Templates for Address Book Exports" ..

// Numbers the headings in tens: t = 0 gives "00 " with string 198, t = 3 gives "30 " with string
// 201.
std::vector<std::string> Headings() {
  std::vector<std::string> h;
  for (int t = 0; t < 4; ++t) h.push_back(IntToStr(t) + "0 " + LoadStr(kStrFirstHeading + t));
  return h;
}

// The field names of an export type, by code.
std::vector<std::string> FieldNames(const TBookData* book, int type) {
  std::vector<std::string> names;
  switch (type) {
    case etEntries:
      // The position in names must equal the field code, because FillFields uses the index as the
      // key. Captions come in two groups, 0 and 1, so the code is shifted by 7 or 3 to reach the
      // index within its group. Without a book the names are numbers, code 0 being "Field 01".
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
  Fields = new QListWidget(MappingPage);
  Fields->setObjectName(QStringLiteral("Fields"));
  Mapping = new QListWidget(MappingPage);
  Mapping->setObjectName(QStringLiteral("Mapping"));
  AddBtn = MakeButton(MappingPage, "AddBtn", QStringLiteral("&Add"));
  AddAll = MakeButton(MappingPage, "AddAll", QStringLiteral("Add A&ll"));
  DelBtn = MakeButton(MappingPage, "DelBtn", QStringLiteral("&Delete"));
  DelAll = MakeButton(MappingPage, "DelAll", QStringLiteral("Dele&te All"));
  UpBtn = MakeButton(MappingPage, "UpBtn", QStringLiteral("Mov&e"));
  DownBtn = MakeButton(MappingPage, "DownBtn", QStringLiteral("Mo&ve"));
  LayoutMappingPage(QStringLiteral("Available &Fields"), Fields, QStringLiteral("E&xport Fields"), Mapping,
                    {AddBtn, AddAll, DelBtn, DelAll, UpBtn, DownBtn});
  Lists = std::make_unique<TPickerLists>(Fields, Mapping, columns_, this);
  Lists->SetButtons(AddBtn, DelBtn, UpBtn, DownBtn);
  // SetButtons was not given AddAll and DelAll, so a change in the lists has to come back here to
  // enable them.
  Lists->OnChanged = [this] { UpdateButtons(); };
  connect(AddAll, &QPushButton::clicked, this, [this] { AddAllClick(); });
  connect(DelAll, &QPushButton::clicked, this, [this] { DelAllClick(); });
  connect(Fields, &QListWidget::itemDoubleClicked, this, [this] { Lists->AddClick(); });
  connect(Mapping, &QListWidget::itemDoubleClicked, this, [this] { Lists->DelClick(); });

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
  // toggled has not fired yet, so the first state is set by hand.
  splitEnabling();
}

void TExportTemplateDlg::FirstShow() {
  FillFields();
  Lists->Show();
  UpdateButtons();
}

// Makes the type's fields available again and forgets the chosen columns. Code 4 is listed as "04
// [05] " followed by its name.
void TExportTemplateDlg::FillFields() {
  Lists->Picker.Clear();
  columns_.codes.clear();
  const std::vector<std::string> names = FieldNames(Book, Type);
  for (int code = 0; code < static_cast<int>(names.size()); ++code)
    Lists->Picker.AddAvailable(
        {Format("%.2d [%.2d] ", {code, code + 1}) + names[static_cast<std::size_t>(code)], code});
}

void TExportTemplateDlg::AddAllClick() {
  // Takes row 0 until the list is empty, so each Add has to remove a line from the available side.
  // The lists are shown once at the end, not after each field.
  while (Lists->Picker.Count(TTwoListPicker::Available) > 0) {
    Lists->Picker.Select(TTwoListPicker::Available, 0);
    Lists->Picker.Add(columns_);
  }
  Lists->Picker.Select(TTwoListPicker::Chosen, 0);
  Lists->Show();
  UpdateButtons();
}

void TExportTemplateDlg::DelAllClick() {
  // The same loop in the other direction; TColumns::RemoveItem always returns true, so it refuses
  // no column.
  while (Lists->Picker.Count(TTwoListPicker::Chosen) > 0) {
    Lists->Picker.Select(TTwoListPicker::Chosen, 0);
    Lists->Picker.Remove(columns_);
  }
  Lists->Picker.Select(TTwoListPicker::Available, 0);
  Lists->Show();
  UpdateButtons();
}

void TExportTemplateDlg::UpdateButtons() {
  Lists->UpdateButtons();
  AddAll->setEnabled(Lists->Picker.Count(TTwoListPicker::Available) > 0);
  DelAll->setEnabled(Lists->Picker.Count(TTwoListPicker::Chosen) > 0);
}

void TExportTemplateDlg::LoadTemplate(int i) {
  const TExport* t = GetExportTemplate(i);
  if (!t) return;
  // Starts from all fields available, or the columns of the template shown before would remain
  // chosen.
  FillFields();
  // The first slot with a negative code ends the template's columns. codes is filled in slot
  // order, so that StoreTemplate writes the same order back.
  for (int slot = 0; slot < kExportWrittenSlots && t->GetColumn(slot) >= 0; ++slot) {
    Lists->Picker.PlaceChosen(t->GetColumn(slot), Format("%.2d ", {t->GetColumn(slot)}));
    columns_.codes.push_back(t->GetColumn(slot));
  }
  ShowCharacters(t->Separator(), t->Quote());
  General1->setChecked(t->HeadingLine());
  General4->setChecked(t->MailMerge());
  Split3->setValue(t->GetAddressSplit());
  // A split of 1 means that the address stays in one field: it leaves the box unticked here, and
  // StoreTemplate writes 1 for an unticked box whatever the spin box shows.
  Split1->setChecked(t->GetAddressSplit() > 1);
  Lists->Picker.Select(TTwoListPicker::Available, 0);
  Lists->Picker.Select(TTwoListPicker::Chosen, 0);
  Lists->Show();
  UpdateButtons();
}

void TExportTemplateDlg::StoreTemplate(int i) {
  TExport* t = GetExportTemplate(i);
  if (!t) return;
  // Without this a template that had more columns before would keep the surplus ones.
  t->ClearColumns();
  for (std::size_t r = 0; r < columns_.codes.size(); ++r) t->SetColumn(static_cast<int>(r), columns_.codes[r]);
  t->SetExportType(Type);
  t->SetSeparator(ChosenSeparator(t->Separator()));
  t->SetQuote(ChosenQuote(t->Quote()));
  t->SetHeadingLine(General1->isChecked());
  t->SetMailMerge(General4->isChecked());
  t->SetAddressSplit(Split1->isChecked() ? Split3->value() : 1);
}

// The dialog's fields must be set before ExecModal, since filling the lists reads the book and the
// type. selected is written only when the dialog ends with 1; otherwise the caller's name stays as
// it was.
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
