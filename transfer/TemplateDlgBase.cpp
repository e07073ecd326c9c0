/*
 * Runs the life of a template dialog around one template list, reached through kind_. The
 * constructor only builds and connects the controls; the first showing fills the lists and loads
 * the starting template. From then on current_ names the template whose values the controls hold,
 * and choosing another one stores the controls into current_ before loading the new one. Delete,
 * Rename and Save As change the list in memory at once and then rebuild both lists. OK writes the
 * list out, while Cancel restores the backup.
 */
#include "transfer/TemplateDlgBase.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "book/DialogParts.h"
#include "core/CommonText.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "frame/KVHHelp.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kHeadingRequired = 1010;
constexpr int kHeadingDeletion = 1006;
constexpr int kStrSeparatorMissing = 202;
constexpr int kStrDelimiterMissing = 203;
constexpr int kStrConfirmDelete = 205;  // "Template: %s \n\nAre you sure you wish to delete this Template ?"

// These values are page positions and must follow the order of the addTab calls in the
// constructor.
enum : int { tabMapping = 0, tabOptions = 1, tabSaved = 2 };

QRadioButton* Radio(QWidget* parent, QVBoxLayout* box, const char* name, const QString& text) {
  auto* r = new QRadioButton(text, parent);
  r->setObjectName(QString::fromLatin1(name));
  box->addWidget(r);
  return r;
}

QLineEdit* CharEdit(QWidget* parent, QVBoxLayout* box, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(1);
  e->setMaximumWidth(40);
  box->addWidget(e);
  return e;
}

constexpr int kSavedObjectRole = Qt::UserRole;  // the template's index, -1 for a heading

}  // namespace

TTemplateDlgBase::TTemplateDlgBase(QWidget* parent, const char* objectName, const QString& caption, const char* mode,
                                   ITemplateKind& kind, std::vector<std::string> headings, const QString& d2Text)
    : QDialog(parent), kind_(kind), mode_(mode), headings_(std::move(headings)) {
  setObjectName(QString::fromLatin1(objectName));
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  Tabs = new QTabWidget(this);
  Tabs->setObjectName(QStringLiteral("Tabs"));
  layout->addWidget(Tabs, 1);

  MappingPage = new QWidget(Tabs);
  Tabs->addTab(MappingPage, QStringLiteral("&Mapping"));

  auto* options = new QWidget(Tabs);
  auto* ol = new QHBoxLayout(options);
  auto* sep = new QGroupBox(QStringLiteral("Field Separation"), options);
  auto* sl = new QVBoxLayout(sep);
  F1 = Radio(sep, sl, "F1", QStringLiteral("&Commas"));
  F2 = Radio(sep, sl, "F2", QStringLiteral("&Tabs"));
  F3 = Radio(sep, sl, "F3", QStringLiteral("Ot&her"));
  F4 = CharEdit(sep, sl, "F4");
  F1->setChecked(true);
  auto* del = new QGroupBox(QStringLiteral("Field Delimiter"), options);
  auto* dl = new QVBoxLayout(del);
  D1 = Radio(del, dl, "D1", QStringLiteral("Double &Quotes"));
  D2 = Radio(del, dl, "D2", d2Text);
  D3 = Radio(del, dl, "D3", QStringLiteral("Oth&er"));
  D4 = CharEdit(del, dl, "D4");
  D1->setChecked(true);
  auto* general = new QGroupBox(QStringLiteral("General"), options);
  GeneralGroup = new QVBoxLayout(general);
  ol->addWidget(sep);
  ol->addWidget(del);
  ol->addWidget(general, 1);
  Tabs->addTab(options, QStringLiteral("&Options"));
  // Connected after the default buttons are checked, so building the page does not trigger it. A
  // change of choice toggles two buttons, and the handler reads the resulting state, not the
  // sender.
  for (QRadioButton* r : {F1, F2, F3, D1, D2, D3})
    connect(r, &QRadioButton::toggled, this, [this] { UpdateOptionEdits(); });

  auto* saved = new QWidget(Tabs);
  auto* svl = new QHBoxLayout(saved);
  SavedList = new QListWidget(saved);
  SavedList->setObjectName(QStringLiteral("SavedList"));
  auto* sbl = new QVBoxLayout;
  DeleteBtn = MakeButton(saved, "DeleteBtn", QStringLiteral("Delete"));
  RenameBtn = MakeButton(saved, "RenameBtn", QStringLiteral("Rename"));
  sbl->addWidget(DeleteBtn);
  sbl->addWidget(RenameBtn);
  sbl->addStretch(1);
  svl->addWidget(SavedList, 1);
  svl->addLayout(sbl);
  Tabs->addTab(saved, QStringLiteral("&Saved Templates"));
  connect(SavedList, &QListWidget::currentRowChanged, this, [this] { SavedListClick(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
  connect(RenameBtn, &QPushButton::clicked, this, [this] { RenameBtnClick(); });

  auto* bottom = new QHBoxLayout;
  auto* filterLabel = new QLabel(QStringLiteral("Se&lected Template"), this);
  bottom->addWidget(filterLabel);
  FilterList = new QComboBox(this);
  filterLabel->setBuddy(FilterList);
  FilterList->setObjectName(QStringLiteral("FilterList"));
  bottom->addWidget(FilterList, 1);
  Button1 = MakeButton(this, "Button1", QStringLiteral("OK"));
  Button1->setDefault(true);
  Button2 = MakeButton(this, "Button2", QStringLiteral("Cancel"));
  Button4 = MakeButton(this, "Button4", QStringLiteral("Save As"));
  SpeedButton1 = MakeButton(this, "SpeedButton1", QStringLiteral("Help"));
  for (QPushButton* b : {Button1, Button2, Button4, SpeedButton1}) bottom->addWidget(b);
  layout->addLayout(bottom);
  TKVHHelp* help = TKVHHelp::CreateForForm(this);
  connect(SpeedButton1, &QPushButton::clicked, this, [help] { help->Execute(); });
  // FillLists clears and refills the box, which moves its current index; filling_ keeps those
  // moves from being taken for a user's choice, which would store and load templates.
  connect(FilterList, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) TemplateChange();
  });
  connect(Button1, &QPushButton::clicked, this, [this] { OKClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { CancelClick(); });
  connect(Button4, &QPushButton::clicked, this, [this] { SaveAsClick(); });
  resize(560, 400);
}

// The filling waits for the first showing because the opener sets Type, FirstName and
// SelectFirstWhenMissing after construction, and because LoadTemplate and FirstShow are virtual
// and would not reach the derived dialog from this constructor. Later showings keep the state as
// it is.
void TTemplateDlgBase::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  Tabs->setCurrentIndex(tabMapping);
  FillLists();
  FirstShow();
  {
    // The selection is made silently and TemplateChange is called once below, so the starting
    // template is loaded once even if the index does not change.
    const QSignalBlocker block(FilterList);
    const int first = FilterList->findText(FromAnsi(FirstName), Qt::MatchFixedString);
    // If FirstName is not found, first is -1: the box goes to row 0 when SelectFirstWhenMissing is
    // set and it has items, otherwise to -1, and TemplateChange then loads nothing.
    FilterList->setCurrentIndex(first < 0 && SelectFirstWhenMissing && FilterList->count() > 0 ? 0 : first);
  }
  TemplateChange();
  UpdateOptionEdits();
}

std::string TTemplateDlgBase::SelectedName() const { return ToAnsi(FilterList->currentText()); }

// A row of the box is not an index of kind_, since the box is sorted and holds one type only. With
// "b" of another type at 0 and "a" of this type at 1, "a" is row 0 but index 1, hence the search
// by name.
int TTemplateDlgBase::SelectedIndex() const {
  return FilterList->currentIndex() < 0 ? -1 : kind_.IndexOf(SelectedName());
}

// Moves the box without running TemplateChange, so the controls are neither stored nor reloaded. A
// name that is not in the box leaves nothing selected.
void TTemplateDlgBase::SelectTemplate(const std::string& name) {
  const QSignalBlocker block(FilterList);
  FilterList->setCurrentIndex(FilterList->findText(FromAnsi(name), Qt::MatchFixedString));
}

// Must run after each change of the list, because the saved items carry indexes into kind_ that a
// deletion or addition can make stale.
void TTemplateDlgBase::FillLists() {
  filling_ = true;
  const std::string selected = SelectedName();
  FilterList->clear();
  std::vector<std::pair<std::string, int>> names;
  for (int i = 0; i < kind_.Count(); ++i)
    if (kind_.TypeAt(i) == Type) names.emplace_back(kind_.NameAt(i), i);
  std::stable_sort(names.begin(), names.end(),
                   [](const auto& a, const auto& b) { return CompareText(a.first, b.first) < 0; });
  for (const auto& n : names) FilterList->addItem(FromAnsi(n.first));
  // Set even when the result is -1, since adding the first item to an empty box makes that item
  // current by itself.
  FilterList->setCurrentIndex(FilterList->findText(FromAnsi(selected), Qt::MatchFixedString));

  std::vector<std::pair<std::string, int>> lines;
  for (const auto& h : headings_) lines.emplace_back(h, -1);
  // The type number leads the sort key, so one sort puts headings and templates in sequence. A
  // template "Mine" of type 1 gets the key "1 Mine" and lands behind a heading that begins with
  // "00".
  for (int i = 0; i < kind_.Count(); ++i) lines.emplace_back(IntToStr(kind_.TypeAt(i)) + " " + kind_.NameAt(i), i);
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return CompareText(a.first, b.first) < 0; });
  SavedList->clear();
  for (const auto& [text, index] : lines) {
    // The sort number is not shown: headings lose the text up to the first blank, and templates
    // appear indented by their plain name.
    auto* item = new QListWidgetItem(FromAnsi(index < 0 ? TextAfterFirstBlank(text) : "      " + kind_.NameAt(index)));
    item->setData(kSavedObjectRole, index);
    if (index < 0) {
      QFont f = item->font();
      f.setBold(true);
      item->setFont(f);
    }
    SavedList->addItem(item);
  }
  filling_ = false;
  SavedList->setCurrentRow(0);
  SavedListClick();
}

// Stores the template being left, then loads the chosen one. On the first call current_ is empty,
// so there is nothing to store.
void TTemplateDlgBase::TemplateChange() {
  if (FilterList->currentIndex() < 0) return;
  const int currentIndex = kind_.IndexOf(current_);
  if (!current_.empty() && currentIndex >= 0) {
    if (!Validate()) {
      // Invalid options stop the change: the box returns silently to the template whose values are
      // still in the controls, and nothing is stored.
      SelectTemplate(current_);
      return;
    }
    // The index comes from current_ and not from the box, which already shows the new choice.
    // Going from "A" to "B", the controls still hold the values of "A".
    StoreTemplate(currentIndex);
  }
  const int i = SelectedIndex();
  if (i < 0) return;
  LoadTemplate(i);
  current_ = kind_.NameAt(i);
  UpdateOptionEdits();
  SavedListClick();
}

// Checks for missing characters first, so the comparison at the end works with characters really
// entered. A blank counts as missing because the text is trimmed.
bool TTemplateDlgBase::Validate() {
  auto refuse = [this](QLineEdit* edit, int text) {
    Tabs->setCurrentIndex(tabOptions);
    return Refuse(edit, kHeadingRequired, LoadStr(text));
  };
  if (F3->isChecked() && F4->text().trimmed().isEmpty()) return refuse(F4, kStrSeparatorMissing);
  if (D3->isChecked() && D4->text().trimmed().isEmpty()) return refuse(D4, kStrDelimiterMissing);
  // Separator and quote must differ. With Other and a comma as delimiter beside Commas, both are
  // ',' and D4 is pointed out; with Other chosen for the separator it is F4.
  if (ChosenSeparator(',') == ChosenQuote('"')) return refuse(F3->isChecked() ? F4 : D4, kStrSeparatorMissing);
  return true;
}

char TTemplateDlgBase::ChosenSeparator(char previous) const {
  if (F1->isChecked()) return ',';
  if (F2->isChecked()) return '\t';
  const std::string text = ToAnsi(F4->text());
  return text.empty() ? previous : text[0];
}

char TTemplateDlgBase::ChosenQuote(char previous) const {
  if (D1->isChecked()) return '"';
  if (D2->isChecked()) return '\'';
  const std::string text = ToAnsi(D4->text());
  return text.empty() ? previous : text[0];
}

// Both edits are cleared first so that no character of the previous template stays behind. A ';'
// selects Other and appears in F4, while ',' selects Commas and leaves F4 empty.
void TTemplateDlgBase::ShowCharacters(char separator, char quote) {
  F4->clear();
  D4->clear();
  if (separator == ',')
    F1->setChecked(true);
  else if (separator == '\t')
    F2->setChecked(true);
  else {
    F3->setChecked(true);
    F4->setText(FromAnsi(std::string(1, separator)));
  }
  if (quote == '"')
    D1->setChecked(true);
  else if (quote == '\'')
    D2->setChecked(true);
  else {
    D3->setChecked(true);
    D4->setText(FromAnsi(std::string(1, quote)));
  }
  UpdateOptionEdits();
}

void TTemplateDlgBase::UpdateOptionEdits() {
  F4->setEnabled(F3->isChecked());
  D4->setEnabled(D3->isChecked());
}

// A heading or no item gives -1 and disables both buttons. The selected template can be renamed
// but not deleted, as its values are in the controls.
void TTemplateDlgBase::SavedListClick() {
  const QListWidgetItem* item = SavedList->currentItem();
  const int index = item ? item->data(kSavedObjectRole).toInt() : -1;
  RenameBtn->setEnabled(index >= 0);
  DeleteBtn->setEnabled(index >= 0 && index != SelectedIndex());
}

void TTemplateDlgBase::DeleteBtnClick() {
  const QListWidgetItem* item = SavedList->currentItem();
  const int index = item ? item->data(kSavedObjectRole).toInt() : -1;
  if (index < 0 || index == SelectedIndex()) return;
  if (ShowMessageDlg(kHeadingDeletion, FmtLoadStr(kStrConfirmDelete, {kind_.NameAt(index)}), mkConfirmation, bsYesNo) !=
      mrYes)
    return;
  kind_.Delete(index);
  FillLists();
  SelectTemplate(current_);
}

void TTemplateDlgBase::RenameBtnClick() {
  const QListWidgetItem* item = SavedList->currentItem();
  const int index = item ? item->data(kSavedObjectRole).toInt() : -1;
  if (index < 0) return;
  std::string name = kind_.NameAt(index);
  // Must be determined before the name dialog, which can replace name with the new one.
  const bool wasCurrent = SameText(name, current_);
  if (!RunSaveAsName(this, mode_, 1, Book, &kind_, name)) return;
  kind_.Rename(index, name);
  // If current_ kept the old name, the next TemplateChange would not find it and would drop the
  // edits in the controls.
  if (wasCurrent) current_ = kind_.NameAt(index);
  FillLists();
  SelectTemplate(current_);
}

// Stores the controls under the name entered: an existing template of that name is overwritten, a
// new name is added with the dialog's Type. The template selected before keeps what was last
// stored in it.
bool TTemplateDlgBase::SaveAsClick() {
  if (!Validate()) return false;
  std::string name = FilterList->currentIndex() >= 0 ? SelectedName() : std::string();
  if (!RunSaveAsName(this, mode_, -1, Book, &kind_, name)) return false;
  int i = kind_.IndexOf(name);
  if (i < 0) i = kind_.Add(name, Type);
  StoreTemplate(i);
  // The controls already show template i, so it only becomes the current one, and the box follows
  // without a reload.
  current_ = kind_.NameAt(i);
  FillLists();
  SelectTemplate(current_);
  return true;
}

// With no template selected, a name has to be given through Save As first. A refused check, a
// cancelled name or a failed Save leaves the dialog open with its values.
void TTemplateDlgBase::OKClick() {
  if (FilterList->currentIndex() < 0 && !SaveAsClick()) return;
  if (!Validate()) return;
  const int i = SelectedIndex();
  if (i >= 0) StoreTemplate(i);
  if (!kind_.Save()) return;
  done(1);
}

void TTemplateDlgBase::CancelClick() {
  // Needed because template changes, Delete, Rename and Save As have already altered the list in
  // memory.
  kind_.Restore();
  done(2);
}

// To be called once per dialog, as MappingPage takes a single layout. The layout also makes the
// lists and buttons children of that page.
void TTemplateDlgBase::LayoutMappingPage(const QString& fieldsCaption, QListWidget* fields,
                                         const QString& mappingCaption, QListWidget* mapping,
                                         std::initializer_list<QPushButton*> buttons) {
  auto* grid = new QGridLayout(MappingPage);
  auto* fieldsLabel = new QLabel(fieldsCaption, MappingPage);
  auto* mappingLabel = new QLabel(mappingCaption, MappingPage);
  fieldsLabel->setBuddy(fields);
  mappingLabel->setBuddy(mapping);
  auto* column = new QVBoxLayout;
  for (QPushButton* b : buttons) column->addWidget(b);
  column->addStretch(1);
  grid->addWidget(fieldsLabel, 0, 0);
  grid->addWidget(mappingLabel, 0, 2);
  grid->addWidget(fields, 1, 0);
  grid->addLayout(column, 1, 1);
  grid->addWidget(mapping, 1, 2);
}
