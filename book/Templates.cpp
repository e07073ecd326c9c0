/*
 * Edits one address template on two tab pages and writes it to the book when OK is accepted. The
 * constructor builds the controls with the toggles hidden; the first show event fills them through
 * LoadSettings, from the template at Index or, for a new one, from the base template. Default
 * reloads the base template's settings into the controls. OK checks the name, asks before an
 * existing template leaves format 0, and then stores everything in one call, so Cancel has nothing
 * to undo.
 */
#include "book/Templates.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "book/DialogParts.h"
#include "core/BookDefinitions.h"
#include "core/NameCheck.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

enum : int {
  kStrTemplateNameMissing = 254,
  kStrTemplateNameUsed = 256,
  kStrUpdateTemplate = 257,
  kStrFirstFormat = 451,
  kStrLastFormat = 458,
  kStrLeavingFreeform = 459,
  kHeadingValidation = 1004,
  kHeadingDataLoss = 1007,
  kHeadingRequired = 1010,
};

// The position in these arrays is the field number passed to the template routines, so the order
// must match the book's: 0 to 2 are position, company and address, 3 to 6 the four phones.
const char* const kCaptionNames[7] = {"F_Position", "F_Company", "F_Address", "F_Phone1",
                                      "F_Phone2",   "F_Phone3",  "F_Phone4"};
const char* const kShowNames[7] = {"S_Position", "S_Company", "S_Address", "S_Phone1",
                                   "S_Phone2",   "S_Phone3",  "S_Phone4"};
const char* const kDialNames[4] = {"B_Phone1", "B_Phone2", "B_Phone3", "B_Phone4"};

}  // namespace

TTemplates::TTemplates(QWidget* parent, TBookData& book, int index) : QDialog(parent), Book(book), Index(index) {
  setObjectName(QStringLiteral("Templates"));
  setWindowTitle(QStringLiteral("Add a New Address Template"));
  auto* layout = new QVBoxLayout(this);
  Pages = new QTabWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  layout->addWidget(Pages);

  auto* page1 = new QWidget;
  auto* p1 = new QVBoxLayout(page1);
  auto* nameGroup = new QGroupBox(QStringLiteral("Template &Name"), page1);
  auto* nameRow = new QVBoxLayout(nameGroup);
  Edit1 = new QLineEdit(nameGroup);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(255);
  nameRow->addWidget(Edit1);
  p1->addWidget(nameGroup);
  auto* options = new QGroupBox(QStringLiteral("Template &Options"), page1);
  auto* optionRows = new QVBoxLayout(options);
  MakeDefault = new QCheckBox(QStringLiteral(" &Include Template for New Entries"), options);
  MakeDefault->setObjectName(QStringLiteral("MakeDefault"));
  MakeBase = new QCheckBox(QStringLiteral(" &Base New Templates on this Template"), options);
  MakeBase->setObjectName(QStringLiteral("MakeBase"));
  optionRows->addWidget(MakeDefault);
  optionRows->addWidget(MakeBase);
  p1->addWidget(options);
  auto* formatGroup = new QGroupBox(QStringLiteral("Address Format:"), page1);
  auto* formatRow = new QVBoxLayout(formatGroup);
  FormatBox = new QComboBox(formatGroup);
  FormatBox->setObjectName(QStringLiteral("FormatBox"));
  formatRow->addWidget(FormatBox);
  p1->addWidget(formatGroup);
  p1->addStretch(1);
  Pages->addTab(page1, QStringLiteral("&Template"));

  auto* page2 = new QWidget;
  auto* p2 = new QVBoxLayout(page2);
  auto* fields = new QGroupBox(QStringLiteral("Template Field Definitions"), page2);
  auto* grid = new QGridLayout(fields);
  for (std::size_t f = 0; f < 7; ++f) {
    Caption[f] = new QLineEdit(fields);
    Caption[f]->setObjectName(QLatin1String(kCaptionNames[f]));
    Caption[f]->setMaxLength(255);
    ShowField[f] = MakeShowToggle(fields, kShowNames[f], QStringLiteral("Toggles the Displaying of this Field"));
    const int r = static_cast<int>(f);
    grid->addWidget(Caption[f], r, 0);
    grid->addWidget(ShowField[f], r, 1);
    // The phone fields alone have a dial button: field 4, F_Phone2, gets ShowDial[1], B_Phone2.
    if (f >= 3) {
      ShowDial[f - 3] =
          MakeShowToggle(fields, kDialNames[f - 3], QStringLiteral("Toggles the Displaying of the Dial Button"));
      grid->addWidget(ShowDial[f - 3], r, 2);
    }
  }
  p2->addWidget(fields);
  p2->addStretch(1);
  Pages->addTab(page2, QStringLiteral("&Field Definitions"));

  auto* row = new QHBoxLayout;
  auto* defaultBtn = MakeButton(this, "Button4", QStringLiteral("&Default"));
  row->addWidget(defaultBtn);
  row->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, row, "Button1", "Button2");
  layout->addLayout(row);
  connect(buttons.OK, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(defaultBtn, &QPushButton::clicked, this, [this] { DefaultClick(); });

  HideAll();
  // The position in the box serves as the format number that LoadSettings selects and OKBtnClick
  // stores. Leaving out a "?" text therefore moves the formats after it down by one, so such texts
  // belong at the end of the range.
  for (int s = kStrFirstFormat; s <= kStrLastFormat; ++s)
    if (LoadStr(s) != "?") FormatBox->addItem(StrQ(s));
}

void TTemplates::HideAll() {
  for (QToolButton* t : ShowField) SetToggleShown(t, false);
  for (QToolButton* t : ShowDial) SetToggleShown(t, false);
}

void TTemplates::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A repeated show event must not load the settings again, or it would overwrite what the user
  // has typed.
  if (shown_) return;
  shown_ = true;
  OriginalName = Index >= 0 ? GetTemplateName(Book, Index) : std::string();
  MakeBase->setChecked(Index >= 0 && GetBaseTemplate(Book) == Index);
  Edit1->setText(FromAnsi(OriginalName));
  IsNew = Index < 0;
  if (!IsNew) setWindowTitle(FromAnsi(FmtLoadStr(kStrUpdateTemplate, {OriginalName})));
  // A new template takes over the base template's settings but not its name, which stays empty,
  // nor the MakeBase check.
  LoadSettings(IsNew ? GetBaseTemplate(Book) : Index);
  Edit1->setFocus();
}

// Toggles are switched on here but not off, so they must be hidden beforehand: the constructor
// does it for the first load, DefaultClick for a reload. The name and MakeBase are left alone.
void TTemplates::LoadSettings(int t) {
  MakeDefault->setChecked(IsTemplateDefault(Book, t));
  for (std::size_t f = 0; f < 7; ++f) {
    if (IsTemplateFieldShown(Book, t, static_cast<int>(f))) SetToggleShown(ShowField[f], true);
    Caption[f]->setText(FromAnsi(GetTemplateFieldCaption(Book, t, static_cast<int>(f))));
  }
  // The dial buttons follow the seven fields in the numbering, as 7 to 10: B_Phone3 has d = 2 and
  // is asked for as 9.
  for (std::size_t d = 0; d < 4; ++d)
    if (IsTemplateFieldShown(Book, t, 7 + static_cast<int>(d))) SetToggleShown(ShowDial[d], true);
  FormatBox->setCurrentIndex(GetTemplateAddressFormat(Book, t));
  OriginalFormat = FormatBox->currentIndex();
}

// Without HideAll, toggles the user switched on would stay on although the base template hides
// them. The book is unchanged until OK.
void TTemplates::DefaultClick() {
  HideAll();
  LoadSettings(GetBaseTemplate(Book));
}

void TTemplates::OKBtnClick() {
  std::string name = ToAnsi(Edit1->text());
  const TNameCheck check =
      CheckItemName(name, OriginalName, [this](std::string_view n) { return IndexOfTemplateName(Book, n) >= 0; });
  Edit1->setText(FromAnsi(name));
  if (check != TNameCheck::Accepted) {
    // The name is on the first page; OK may have been pressed on the second, where the refused
    // edit is not visible.
    Pages->setCurrentIndex(0);
    if (check == TNameCheck::Empty)
      Refuse(Edit1, kHeadingRequired, LoadStr(kStrTemplateNameMissing));
    else
      Refuse(Edit1, kHeadingValidation, FmtLoadStr(kStrTemplateNameUsed, {name}));
    return;
  }
  // The question comes up when an existing template goes from format 0 to another: 0 to 2 asks, 2
  // to 3 does not, and a new template is not asked about. Any answer but Yes returns to the format
  // box with nothing stored.
  if (!IsNew && OriginalFormat == 0 && FormatBox->currentIndex() != 0 &&
      ShowMessageDlg(kHeadingDataLoss, LoadStr(kStrLeavingFreeform), mkConfirmation, bsYesNo) != mrYes) {
    Pages->setCurrentIndex(0);
    FormatBox->setFocus();
    return;
  }
  TCaptions captions{};
  TShowFlags shows{};
  for (std::size_t f = 0; f < 7; ++f) {
    captions[f] = ToAnsi(Caption[f]->text());
    shows[f] = IsToggleShown(ShowField[f]);
  }
  // Same numbering as in LoadSettings: the flags of the fields fill 0 to 6, those of the dial
  // buttons 7 to 10.
  for (std::size_t d = 0; d < 4; ++d) shows[7 + d] = IsToggleShown(ShowDial[d]);
  StoreTemplate(Book, Index, name, captions, shows, MakeDefault->isChecked(), false, FormatBox->currentIndex(),
                MakeBase->isChecked());
  accept();
}

// An empty `name` opens the dialog for a new template, and so does a name whose lookup gives a
// negative index. After OK `name` holds the text that OKBtnClick checked and stored; after Cancel
// it is unchanged.
bool RunTemplateDialog(QWidget* parent, TBookData& book, std::string& name, int maxLength) {
  TTemplates dlg(parent, book, name.empty() ? -1 : IndexOfTemplateName(book, name));
  dlg.Edit1->setMaxLength(maxLength);
  if (ExecModal(dlg) != mrOK) return false;
  name = ToAnsi(dlg.Edit1->text());
  return true;
}
