/*
 * Lets the user pick one data field and hands its name, code and kind to the caller.
 * DataFieldChoices builds the offer, the constructor packs each code and kind into a list item,
 * and Chosen unpacks the selected one. ChooseDataField runs the dialog and writes its outputs only
 * after acceptance with a selection, so on false the caller's values are unchanged.
 */
#include "layout/AddDataDlg.h"

#include <QVBoxLayout>

#include "core/BookData.h"
#include "core/Format.h"
#include "core/LayoutFields.h"
#include "core/WinText.h"
#include "frame/KVHHelp.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kEntriesSource = 1;
constexpr int kFieldCodes = 19;
constexpr int kAddressCode = 5;
constexpr int kNotesCode = 16;
constexpr std::size_t kFieldNameMax = 255;
constexpr int kCodeRole = Qt::UserRole;

}  // namespace

std::vector<TChosenField> DataFieldChoices(int dataSource) {
  std::vector<TChosenField> choices;
  if (dataSource != kEntriesSource) return choices;
  std::vector<std::string> names;
  LoadFieldNameList(names, BookDefaultsFileName());
  // The code is the name's position in the list, so a list shorter than 19 names offers fewer
  // fields.
  for (int code = 0; code < kFieldCodes && code < static_cast<int>(names.size()); ++code) {
    std::string name = names[static_cast<std::size_t>(code)];
    // A name of blanks counts as empty too; code 7 becomes "[07] Unlabled".
    if (Trim(name).empty()) name = Format("[%.2d] Unlabled", {code});
    if (name.size() > kFieldNameMax) name.resize(kFieldNameMax);
    const int kind = code == kAddressCode || code == kNotesCode ? fkMultiLine : fkSingleLine;
    choices.push_back({name, code, kind});
  }
  return choices;
}

TAddDataDlg::TAddDataDlg(QWidget* owner, int dataSource)
    : TPropertyDlg(owner, "AddDataDlg", QStringLiteral("Add Data Field to Object")) {
  QGroupBox* group = AddGroup(QStringLiteral("Select &Field Required"), "FieldGroup");
  auto* layout = new QVBoxLayout(group);
  Fields = new QListWidget(group);
  Fields->setObjectName(QStringLiteral("Fields"));
  Fields->setMinimumSize(220, 240);
  layout->addWidget(Fields);
  for (const TChosenField& field : DataFieldChoices(dataSource)) {
    auto* item = new QListWidgetItem(FromAnsi(field.Name), Fields);
    // Chosen reads the pair by position, so code must stay first and kind second.
    item->setData(kCodeRole, QList<QVariant>{field.Code, field.Kind});
  }
  KVHHelp1->HelpText().AddHelp("Fields", "The data field to add to the object; double-click it to add it at once.");
  connect(Fields, &QListWidget::itemDoubleClicked, this, [this] { OKBtnClick(); });
}

std::optional<TChosenField> TAddDataDlg::Chosen() const {
  const QListWidgetItem* item = Fields->currentItem();
  // A list can have a current item that is not selected, so both are checked.
  if (!item || !item->isSelected()) return std::nullopt;
  const QList<QVariant> values = item->data(kCodeRole).toList();
  // The name is the text shown, so an unnamed field is returned with its "[nn] Unlabled" text.
  return TChosenField{ToAnsi(item->text()), values.value(0).toInt(), values.value(1).toInt()};
}

bool ChooseDataField(int dataSource, std::string& name, int& code, int& kind) {
  TAddDataDlg dlg(PropertyDlgOwner(), dataSource);
  if (!RunPropertyDlg(dlg)) return false;
  const std::optional<TChosenField> chosen = dlg.Chosen();
  if (!chosen) return false;
  name = chosen->Name;
  code = chosen->Code;
  kind = chosen->Kind;
  return true;
}
