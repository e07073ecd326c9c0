/*
 * Asks for one name in a modal dialog and hands it back once it has passed the name check.
 * RunSaveAsName sets the mode, the index, the lookup sources and the prefilled name before the
 * dialog is shown, because the first show event takes the original name and the caption from them.
 * OK then runs the check with InUse as the test for duplicates and either refuses, leaving the
 * dialog open, or accepts. Saving the item under the name is left to the caller.
 */
#include "book/SaveFilter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "book/DialogParts.h"
#include "core/NameCheck.h"
#include "core/SavedSearches.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

enum : int {
  kHeadingValidation = 1004,
  kHeadingRequired = 1010,
  kStrSaveTemplateAs = 250,
  kStrRenameExportTemplate = 249,
  kStrRenameImportTemplate = 251,
  kStrRenameSearch = 252,
  kStrSearchNameMissing = 253,
  kStrTemplateNameMissing = 254,
  kStrSearchNameUsed = 255,
  kStrTemplateNameUsed = 256,
  kStrReportNameUsed = 340,
  kStrSaveReportAs = 348,
  kStrRenameReport = 349,
  kStrReportNameMissing = 350,
};

struct TModeTexts {
  const char* mode;
  int newCaption;  // 0: the form's own caption
  int renameCaption;
  int missing;
  int used;
};
constexpr TModeTexts kModes[] = {
    {"Search", 0, kStrRenameSearch, kStrSearchNameMissing, kStrSearchNameUsed},
    {"QReport", kStrSaveReportAs, kStrRenameReport, kStrReportNameMissing, kStrReportNameUsed},
    {"Export", kStrSaveTemplateAs, kStrRenameExportTemplate, kStrTemplateNameMissing, kStrTemplateNameUsed},
    {"Import", kStrSaveTemplateAs, kStrRenameImportTemplate, kStrTemplateNameMissing, kStrTemplateNameUsed},
};

// An unknown mode gets the texts of the first row, so "Search" has to stay first in kModes.
const TModeTexts& TextsOf(const std::string& mode) {
  for (const TModeTexts& t : kModes)
    if (mode == t.mode) return t;
  return kModes[0];
}

}  // namespace

TSaveFilter::TSaveFilter(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SaveFilter"));
  setWindowTitle(QStringLiteral("Save Search As"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("&Name:"), this);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(255);
  Edit1->setMinimumWidth(260);
  label->setBuddy(Edit1);
  layout->addWidget(label);
  layout->addWidget(Edit1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, row);
  layout->addLayout(row);
  connect(buttons.OK, &QPushButton::clicked, this, [this] { OKBtnClick(); });
}

void TSaveFilter::SetName(const std::string& name) { Edit1->setText(FromAnsi(name)); }

std::string TSaveFilter::Name() const { return ToAnsi(Edit1->text()); }

void TSaveFilter::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Qt sends another show event when a hidden dialog reappears; a second pass would take a
  // half-edited name as the original one.
  if (shown_) return;
  shown_ = true;
  originalName_ = Name();
  const TModeTexts& t = TextsOf(SaveAsMode);
  // A new search finds caption 0 and keeps the constructor's title; a new "QReport" gets string
  // 348, and one with Index 2 gets 349.
  const int caption = Index >= 0 ? t.renameCaption : t.newCaption;
  if (caption) setWindowTitle(StrQ(caption));
  Edit1->selectAll();
  Edit1->setFocus();
}

// With no Book or no Names list set, a name counts as unused.
bool TSaveFilter::InUse(std::string_view name) const {
  if (SaveAsMode == "Search") return Book && IndexOfSavedSearch(*Book, name) >= 0;
  return Names && Names->HasName(name);
}

void TSaveFilter::OKBtnClick() {
  std::string name = Name();
  const TNameCheck check = CheckItemName(name, originalName_, [this](std::string_view n) { return InUse(n); });
  // The checked name goes back into the edit before the result is examined, since Name() reads the
  // edit and RunSaveAsName fetches the accepted name there.
  SetName(name);
  const TModeTexts& t = TextsOf(SaveAsMode);
  if (check == TNameCheck::Empty) {
    Refuse(Edit1, kHeadingRequired, LoadStr(t.missing));
    return;
  }
  if (check == TNameCheck::Duplicate) {
    Refuse(Edit1, kHeadingValidation, FmtLoadStr(t.used, {name}));
    return;
  }
  accept();
}

bool RunSaveAsName(QWidget* parent, const std::string& mode, int index, TBookData* book, const ISaveAsNameList* names,
                   std::string& name) {
  TSaveFilter dlg(parent);
  dlg.SaveAsMode = mode;
  dlg.Index = index;
  dlg.Book = book;
  dlg.Names = names;
  dlg.SetName(name);
  // On Cancel the caller's `name` stays as it was.
  if (ExecModal(dlg) != mrOK) return false;
  name = dlg.Name();
  return true;
}
