/*
 * Edits a book's search: the basic conditions, a list of field rules and the saved searches.
 * LoadPages copies the active search from the book into the controls and into the working list
 * rules_, and StorePages checks the controls and writes them back. Changing the page or the active
 * search stores first and reloads afterwards, and a refused store puts the old choice back.
 * Because these steps write to the book before OK is pressed, the first show takes a copy of the
 * saved searches, which done() puts back unless the dialog was accepted.
 */
#include "book/FilterForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "book/Book.h"
#include "book/DialogParts.h"
#include "book/SaveFilter.h"
#include "core/BookDefinitions.h"
#include "core/CommonText.h"
#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "core/Format.h"
#include "core/IndexListModel.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "frame/EPCalendarPopup.h"
#include "frame/PickList.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

// Numbers of the texts loaded with LoadStr, StrQ and FmtLoadStr, and of the message headings.
// kStrFirstSpecialField is the first of seven consecutive texts: entry fields 10 to 16 use 214 to
// 220.
enum : int {
  kStrSearchCaption = 107,
  kStrNoSortCharacters = 206,
  kStrBothTagExclusions = 207,
  kStrDeleteSearch = 208,
  kStrTextRequired = 209,
  kStrDateOutOfRange = 210,
  kStrFirstAfterLast = 211,
  kStrDateInvalid = 212,
  kStrAllFields = 213,
  kStrFirstSpecialField = 214,
  kStrBasicFilterNote = 285,
  kHeadingValidation = 1004,
  kHeadingDeletion = 1006,
  kHeadingRequired = 1010,
};

// Index of the Saved Searches tab, which follows from the order of the addTab calls in the
// constructor; inserting a tab before it means changing this number.
constexpr int kSavedSearchesPage = 2;

// The rule list's columns (from a rule, or the note line drawn in red italics).
void SetRuleRow(QTreeWidgetItem* item, const TBookData& book, const TRule* rule) {
  // A line without a rule object gets the note, spread over all three columns. It still takes up a
  // row, so that rows and rules_ lines keep the same numbers.
  if (!rule) {
    item->setText(0, StrQ(kStrBasicFilterNote));
    item->setForeground(0, QColor(Qt::red));
    QFont f = item->font(0);
    f.setItalic(true);
    item->setFont(0, f);
    item->setFirstColumnSpanned(true);
    return;
  }
  std::string field, kind, value;
  DescribeRule(book, *rule, field, 255, kind, 255, value, 255);
  item->setText(0, FromAnsi(field));
  item->setText(1, FromAnsi(kind));
  item->setText(2, FromAnsi(value));
}

// Takes the "template field caption" text of a Fields item and compares its first five characters,
// which hold the whole number of a two-digit entry field. "-1 10 ..." matches, while "-1 1 Name"
// gives "-1 1 " and does not.
bool IsDateField(const std::string& item) {
  const std::string start = item.substr(0, 5);
  return start == "-1 10" || start == "-1 13" || start == "-1 14" || start == "-1 15";
}

// The number is one-based and only for display: field 2 with a blank caption is passed as 3 and
// shown as "Field: 03 - Unlabled", while its rule keeps field 2.
std::string FieldCaptionOr(const std::string& caption, int number) {
  const std::string trimmed = Trim(caption);
  return trimmed.empty() ? Format("Field: %.2d - Unlabled", {number}) : trimmed;
}

}  // namespace

// Only builds and connects the controls; nothing is read from the book until the first showEvent.
// The signals of the lists and pages are connected last, so that filling the tabs here does not
// run their handlers.
TFilterForm::TFilterForm(QWidget* parent, TBookData& book, bool readOnly)
    : QDialog(parent), Book(book), ReadOnly(readOnly) {
  setObjectName(QStringLiteral("FilterForm"));
  auto* layout = new QVBoxLayout(this);
  auto* active = new QGroupBox(QStringLiteral("Active Search"), this);
  auto* activeRow = new QHBoxLayout(active);
  FilterList = new QComboBox(active);
  FilterList->setObjectName(QStringLiteral("FilterList"));
  activeRow->addWidget(FilterList);
  layout->addWidget(active);
  Pages = new QTabWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  layout->addWidget(Pages, 1);

  // ---- Basic
  auto* basic = new QWidget;
  auto* b = new QVBoxLayout(basic);
  Index1 = new QCheckBox(QStringLiteral("Entr&ies Starting with Sort Character(s) :-"), basic);
  Index1->setObjectName(QStringLiteral("Index1"));
  Index2 = new QLineEdit(basic);
  Index2->setObjectName(QStringLiteral("Index2"));
  Index2->setMaxLength(255);
  auto* indexRow = new QHBoxLayout;
  indexRow->addWidget(Index1);
  indexRow->addWidget(Index2, 1);
  b->addLayout(indexRow);
  Cat1 = new QCheckBox(QStringLiteral("Entries Associated with &Categories:"), basic);
  Cat1->setObjectName(QStringLiteral("Cat1"));
  b->addWidget(Cat1);
  auto* catRow = new QHBoxLayout;
  Cat2 = new TPickList(basic);
  Cat2->setObjectName(QStringLiteral("Cat2"));
  Cat2->SetMultiSelect(true);
  Cat2->SetColumns(2);
  Cat2->SetItemHeight(std::max(16, Cat2->fontMetrics().height() + 2));
  catRow->addWidget(Cat2, 1);
  auto* andOr = new QVBoxLayout;
  ANDBtn = AddRadio(basic, andOr, "ANDBtn", QStringLiteral("&AND"));
  ORBtn = AddRadio(basic, andOr, "ORBtn", QStringLiteral("&OR"));
  andOr->addStretch(1);
  catRow->addLayout(andOr);
  b->addLayout(catRow, 1);
  auto* exclude = new QGroupBox(QStringLiteral("Exclude Entries"), basic);
  auto* excludeRows = new QGridLayout(exclude);
  const char* const excludeTexts[4] = {"That are &Tagged", "That are &Not Tagged", "Without &Due Reminders",
                                       "&Without Attached Documents"};
  // Fills the grid column by column: i = 2 goes to row 0, column 1. LoadPages and StorePages
  // address these boxes by index, so the order of the texts must stay tagged, not tagged,
  // reminders, documents.
  for (std::size_t i = 0; i < 4; ++i) {
    Exclude[i] = new QCheckBox(QLatin1String(excludeTexts[i]), exclude);
    Exclude[i]->setObjectName(QStringLiteral("Exclude%1").arg(i + 1));
    excludeRows->addWidget(Exclude[i], static_cast<int>(i % 2), static_cast<int>(i / 2));
  }
  b->addWidget(exclude);
  Pages->addTab(basic, QStringLiteral("&Basic"));

  // ---- Advanced
  auto* advanced = new QWidget;
  auto* a = new QVBoxLayout(advanced);
  Fields = new QComboBox(advanced);
  Fields->setObjectName(QStringLiteral("Fields"));
  a->addWidget(Fields);
  // Page 0 holds the text rule and page 1 the date rule. FieldsChange and RuleSelection choose the
  // page by these numbers, and CheckRuleValue reads the kind of rule from them.
  Rules = new QStackedWidget(advanced);
  Rules->setObjectName(QStringLiteral("Rules"));
  auto* textPage = new QWidget;
  auto* t = new QFormLayout(textPage);
  Edit1 = new QLineEdit(textPage);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(255);
  t->addRow(QStringLiteral("Containing &Text:"), Edit1);
  Matchcase = new QCheckBox(QStringLiteral("&Match Case"), textPage);
  Matchcase->setObjectName(QStringLiteral("Matchcase"));
  WholeWords = new QCheckBox(QStringLiteral("&Whole Words Only"), textPage);
  WholeWords->setObjectName(QStringLiteral("WholeWords"));
  t->addRow(Matchcase);
  t->addRow(WholeWords);
  Rules->addWidget(textPage);
  auto* datePage = new QWidget;
  auto* d = new QFormLayout(datePage);
  // Builds one date row, hands the drop button out through the reference and returns the edit. The
  // click handler copies the edit's pointer, because it runs long after this local variable is
  // gone.
  const auto dateRow = [&](const char* name, const char* dropName, const char* caption, QToolButton*& drop) {
    auto* box = new QLineEdit(datePage);
    box->setObjectName(QLatin1String(name));
    drop = new QToolButton(datePage);
    drop->setObjectName(QLatin1String(dropName));
    drop->setArrowType(Qt::DownArrow);
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addWidget(drop);
    d->addRow(QLatin1String(caption), row);
    connect(drop, &QToolButton::clicked, this, [this, box] { DropDate(box); });
    return box;
  };
  DateBox = dateRow("DateBox", "Cal", "&Between the Date of:", DateDrop);
  EDateBox = dateRow("EDateBox", "ECal", "a&nd the Date of:", EDateDrop);
  Rules->addWidget(datePage);
  a->addWidget(Rules);
  auto* ruleButtons = new QHBoxLayout;
  Button5 = MakeButton(advanced, "Button5", QStringLiteral("A&dd"));
  Button7 = MakeButton(advanced, "Button7", QStringLiteral("&Update"));
  Button6 = MakeButton(advanced, "Button6", QStringLiteral("D&elete"));
  ruleButtons->addStretch(1);
  for (QPushButton* rb : {Button5, Button7, Button6}) ruleButtons->addWidget(rb);
  a->addLayout(ruleButtons);
  auto* current = new QGroupBox(QStringLiteral("Current Search Parameters"), advanced);
  auto* currentBox = new QVBoxLayout(current);
  RuleList = new QTreeWidget(current);
  RuleList->setObjectName(QStringLiteral("RuleList"));
  RuleList->setRootIsDecorated(false);
  RuleList->setColumnCount(3);
  RuleList->setHeaderLabels({QStringLiteral("Search Field"), QStringLiteral("Rule"), QStringLiteral("Value")});
  currentBox->addWidget(RuleList);
  a->addWidget(current, 1);
  Pages->addTab(advanced, QStringLiteral("&Advanced"));

  // ---- Saved Searches
  auto* saved = new QWidget;
  auto* s = new QHBoxLayout(saved);
  Filter1 = new QListWidget(saved);
  Filter1->setObjectName(QStringLiteral("Filter1"));
  s->addWidget(Filter1, 1);
  auto* savedButtons = new QVBoxLayout;
  Delbtn = MakeButton(saved, "Delbtn", QStringLiteral("&Delete"));
  RenBtn = MakeButton(saved, "RenBtn", QStringLiteral("&Rename"));
  savedButtons->addWidget(Delbtn);
  savedButtons->addWidget(RenBtn);
  savedButtons->addStretch(1);
  s->addLayout(savedButtons);
  Pages->addTab(saved, QStringLiteral("&Saved Searches"));

  auto* row = new QHBoxLayout;
  Button4 = MakeButton(this, "Button4", QStringLiteral("Sa&ve As"));
  Button4->setEnabled(!readOnly);
  row->addWidget(Button4);
  row->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, row, "Button1", "Button2");
  buttons.Help->setObjectName(QStringLiteral("SpeedButton1"));
  Button1 = buttons.OK;
  Button2 = buttons.Cancel;
  layout->addLayout(row);

  calendar_ = new TEPCalendarPopup(this);
  // EnableBasic has to run first, since a disabled edit can't take the focus. LoadPages also
  // toggles this box while another page is shown, hence the test for page 0 before the focus
  // moves.
  connect(Index1, &QCheckBox::toggled, this, [this] {
    EnableBasic();
    if (Index1->isChecked() && Pages->currentIndex() == 0) Index2->setFocus();
  });
  connect(Cat1, &QCheckBox::toggled, this, [this] {
    EnableBasic();
    if (Cat1->isChecked() && Pages->currentIndex() == 0) Cat2->setFocus();
  });
  // textEdited reports only the user's edits, so the setText below does not call this handler
  // again. setText moves the caret to the end, so its position is saved and restored to let typing
  // in the middle continue.
  connect(Index2, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int caret = Index2->cursorPosition();
    Index2->setText(text.toUpper());
    Index2->setCursorPosition(caret);
  });
  connect(FilterList, &QComboBox::activated, this, [this](int i) { FilterListChange(i); });
  connect(Pages, &QTabWidget::currentChanged, this, [this](int p) { PagesChange(p); });
  connect(Fields, &QComboBox::currentIndexChanged, this, [this] { FieldsChange(); });
  connect(RuleList, &QTreeWidget::itemClicked, this, [this] { RuleSelection(); });
  // Widths are stored only after the first show has restored them, so the header's initial layout
  // can't overwrite the stored values. The third column is left out because the last section
  // stretches over the remaining width.
  connect(RuleList->header(), &QHeaderView::sectionResized, this, [this](int section, int, int width) {
    if (shown_ && section < 2) SetSearchColumnWidth(Book, section, width);
  });
  connect(Button5, &QPushButton::clicked, this, [this] { AddRuleClick(); });
  connect(Button7, &QPushButton::clicked, this, [this] { UpdateRuleClick(); });
  connect(Button6, &QPushButton::clicked, this, [this] { DeleteRuleClick(); });
  connect(Filter1, &QListWidget::currentRowChanged, this, [this] { Filter1Click(); });
  connect(Delbtn, &QPushButton::clicked, this, [this] { DelbtnClick(); });
  connect(RenBtn, &QPushButton::clicked, this, [this] { RenBtnClick(); });
  connect(Button4, &QPushButton::clicked, this, [this] { SaveAsClick(); });
  // A refused StorePages leaves the dialog open with the user's input unchanged.
  connect(Button1, &QPushButton::clicked, this, [this] {
    if (StorePages()) accept();
  });
}

TFilterForm::~TFilterForm() = default;

// The set-up runs once; a later show event, as after minimising, must not take a new copy of the
// saved searches or reload the pages over the user's input.
void TFilterForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (shown_) return;
  RuleList->header()->resizeSection(0, GetSearchColumnWidth(Book, 0));
  RuleList->header()->resizeSection(1, GetSearchColumnWidth(Book, 1));
  shown_ = true;
  // Has to be taken before the user can delete, rename or store anything, as it is the state that
  // Cancel returns to.
  savedCopy_ = CopySavedSearches(Book);
  FillSearchLists();
  if (Filter1->count() > 0) Filter1->setCurrentRow(0);
  UpdateSavedButtons();
  LoadPages();
  // The search fields (rule field numbers of the entry, then of every address template).
  {
    // Keeps FieldsChange from running on a half-filled list; it is called by hand once the list is
    // complete.
    const QSignalBlocker block(Fields);
    Fields->clear();
    // Each item shows only what follows the second space and keeps the whole text as its data. "-1
    // 3 Phone" has its second space at position 4, so it shows "Phone", and the rule methods read
    // the numbers -1 and 3 back from the data.
    const auto add = [this](const std::string& text) {
      const std::size_t second = text.find(' ', text.find(' ') + 1);
      Fields->addItem(FromAnsi(StripAccelerators(text.substr(second + 1))), FromAnsi(text));
    };
    add("-1 -1 " + LoadStr(kStrAllFields));
    for (int r = 0; r <= 9; ++r)
      add("-1 " + std::to_string(r) + " " + FieldCaptionOr(GetTemplateFieldCaption(Book, 0, r), r + 1));
    for (int r = 10; r <= 16; ++r) add("-1 " + std::to_string(r) + " " + LoadStr(kStrFirstSpecialField + r - 10));
    // Starts at 1 because template 0 was added above under the number -1. The text holds the
    // template's own number, not its position t: number 4, name Work and a blank caption for field
    // 2 give "4 2 [Work]  Field: 03 - Unlabled".
    for (int t = 1; t < GetTemplateCount(Book); ++t)
      for (int o = 0; o <= 6; ++o)
        add(Format("%d %d [%s]  %s", {GetTemplateNumber(Book, t), o, GetTemplateName(Book, t),
                                      FieldCaptionOr(GetTemplateFieldCaption(Book, t, o), o + 1)}));
    Fields->setCurrentIndex(0);
  }
  FieldsChange();
  // LoadPages has already selected a rule, but at that time Fields was empty. This second call
  // finds the rule's field in the filled list, and it follows FieldsChange so that the rule's kind
  // decides which page is shown.
  RuleSelection();
  const QString today = FromAnsi(DateToStr(Date()));
  DateBox->setText(today);
  EDateBox->setText(today);
}

// ---------------------------------------------------------------------------------------------
// Lists and pages

void TFilterForm::FillSearchLists() {
  // Both lists are sorted by SortTextLess and differ in the start number they pass on: 0 for the
  // choice of the active search, 1 for the page where searches are deleted and renamed. A row is
  // therefore no index into the book's searches.
  const auto sorted = [this](int from) {
    std::vector<std::string> names;
    FillSavedSearchNames(Book, names, from);
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& x, const std::string& y) { return SortTextLess(x, y); });
    QStringList out;
    for (const std::string& n : names) out << FromAnsi(n);
    return out;
  };
  // With the signals blocked, refilling does not report a changed row. Callers therefore select a
  // row and call UpdateSavedButtons themselves.
  const QSignalBlocker blockSaved(Filter1);
  Filter1->clear();
  Filter1->addItems(sorted(1));
  const QSignalBlocker blockActive(FilterList);
  FilterList->clear();
  FilterList->addItems(sorted(0));
  // Letter case is ignored. If the name is not in the list, findText gives -1 and the box shows no
  // selection.
  FilterList->setCurrentIndex(FilterList->findText(FromAnsi(GetSearchName(Book)), Qt::MatchFixedString));
}

// LoadPages calls this as well, because setChecked sends no toggled signal when the box already
// has the wanted value.
void TFilterForm::EnableBasic() {
  Index2->setEnabled(Index1->isChecked());
  Cat2->setEnabled(Cat1->isChecked());
  ANDBtn->setEnabled(Cat1->isChecked());
  ORBtn->setEnabled(Cat1->isChecked());
}

// Replaces whatever the controls and rules_ hold, so input that should survive has to go through
// StorePages first. changing_ makes PagesChange ignore page changes during the refill.
void TFilterForm::LoadPages() {
  changing_ = true;
  Cat2->clear();
  QStringList names;
  for (int i = 0; i < GetCategoryCount(Book); ++i) names << FromAnsi(GetCategoryName(Book, i));
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& x, const QString& y) { return SortTextLess(ToAnsi(x), ToAnsi(y)); });
  Cat2->addItems(names);
  Index1->setChecked(IsFilterStartsWith(Book));
  // With the condition off the edit is emptied, so the next StorePages also writes an empty start
  // text.
  Index2->setText(Index1->isChecked() ? FromAnsi(GetFilterStartText(Book)) : QString());
  Cat1->setChecked(IsFilterByCategories(Book));
  (IsFilterAnyCategory(Book) ? ORBtn : ANDBtn)->setChecked(true);
  Exclude[0]->setChecked(GetFilterExcludeTagged(Book));
  Exclude[1]->setChecked(GetFilterExcludeUntagged(Book));
  Exclude[2]->setChecked(GetFilterExcludeNoReminders(Book));
  Exclude[3]->setChecked(GetFilterExcludeNoDocuments(Book));
  // The categories are looked up by name because the list is sorted and its rows don't follow the
  // book's order. One whose name is not found stays unselected and drops out of the search at the
  // next StorePages.
  for (int i = 0; i < GetFilterCategoryCount(Book); ++i) {
    const auto found =
        Cat2->findItems(FromAnsi(GetCategoryNameByNumber(Book, GetFilterCategory(Book, i))), Qt::MatchFixedString);
    if (!found.isEmpty()) Cat2->SetSelected(Cat2->row(found.first()), true);
  }
  rules_.Clear();
  FillSearchRules(Book, rules_);
  changing_ = false;
  EnableBasic();
  ShowRules(0);
}

// Rebuilds the rows one for one from rules_, since the rule buttons use the row as the index into
// rules_. The row to select is limited to the existing ones, and RuleSelection is called by hand
// because setCurrentItem does not send itemClicked.
void TFilterForm::ShowRules(int select) {
  RuleList->clear();
  for (const auto& line : rules_) SetRuleRow(new QTreeWidgetItem(RuleList), Book, line.object.get());
  if (RuleList->topLevelItemCount() > 0)
    RuleList->setCurrentItem(RuleList->topLevelItem(std::min(std::max(select, 0), RuleList->topLevelItemCount() - 1)));
  RuleSelection();
}

// Both checks come before the first write, so a refusal leaves the book's search untouched. Each
// answers false through Refuse, which the callers take as the sign to stay where they are.
bool TFilterForm::StorePages() {
  if (Index1->isChecked() && Trim(ToAnsi(Index2->text())).empty())
    return Refuse(Index2, kHeadingValidation, LoadStr(kStrNoSortCharacters));
  // An entry is either tagged or not, so excluding both kinds would leave nothing to find.
  if (Exclude[0]->isChecked() && Exclude[1]->isChecked())
    return Refuse(Exclude[1], kHeadingValidation, LoadStr(kStrBothTagExclusions));
  SetFilterStartsWith(Book, Index1->isChecked());
  SetFilterStartText(Book, Trim(ToAnsi(Index2->text())));
  SetFilterExcludeTagged(Book, Exclude[0]->isChecked());
  SetFilterExcludeUntagged(Book, Exclude[1]->isChecked());
  SetFilterExcludeNoReminders(Book, Exclude[2]->isChecked());
  SetFilterExcludeNoDocuments(Book, Exclude[3]->isChecked());
  SetFilterByCategories(Book, Cat1->isChecked());
  SetFilterAnyCategory(Book, ORBtn->isChecked());
  // The old categories go first; otherwise those deselected in the list would remain in the
  // search.
  ClearFilterCategories(Book);
  for (int i = 0; i < Cat2->count(); ++i)
    if (Cat2->Selected(i)) AddFilterCategory(Book, GetCategoryNumberByName(Book, ToAnsi(Cat2->item(i)->text())));
  SetSearchRules(Book, rules_);
  return true;
}

// The pages are stored while the previous search is still the active one, and only then is the
// chosen one applied and loaded. In the other order the old input would end up in the newly chosen
// search.
void TFilterForm::FilterListChange(int index) {
  if (StorePages()) {
    ApplySavedSearch(Book, ToAnsi(FilterList->itemText(index)));
    LoadPages();
    UpdateSavedButtons();
  } else {
    const QSignalBlocker block(FilterList);
    FilterList->setCurrentIndex(FilterList->findText(FromAnsi(GetSearchName(Book)), Qt::MatchFixedString));
  }
}

// page_ is the last page whose change was accepted. It moves on only after a successful store, so
// a refusal can return to it; the tab has already changed when this runs.
void TFilterForm::PagesChange(int page) {
  if (changing_ || page == page_) return;
  if (!StorePages()) {
    const QSignalBlocker block(Pages);
    Pages->setCurrentIndex(page_);
    return;
  }
  page_ = page;
  LoadPages();
  Button4->setEnabled(page != kSavedSearchesPage && !ReadOnly);
  UpdateSavedButtons();
}

// ---------------------------------------------------------------------------------------------
// Rules

std::string TFilterForm::FieldItemText() const { return ToAnsi(Fields->currentData().toString()); }

void TFilterForm::FieldsChange() { Rules->setCurrentIndex(IsDateField(FieldItemText()) ? 1 : 0); }

// The kind of rule comes from the visible page of Rules. For a text rule both dates stay 0; for a
// date rule they are filled in turn, and a false result means that the values must not be used.
bool TFilterForm::CheckRuleValue(bool& isText, TDateTime& first, TDateTime& last) {
  isText = Rules->currentIndex() == 0;
  first = last = 0.0;
  if (isText) {
    if (Trim(ToAnsi(Edit1->text())).empty()) return Refuse(Edit1, kHeadingRequired, LoadStr(kStrTextRequired));
    return true;
  }
  TDateTime* dates[2] = {&first, &last};
  QLineEdit* boxes[2] = {DateBox, EDateBox};
  for (int i = 0; i < 2; ++i) {
    boxes[i]->setFocus();
    if (!TryStrToDate(ToAnsi(boxes[i]->text()), *dates[i]))
      return Refuse(boxes[i], kHeadingValidation,
                    FmtLoadStr(kStrDateInvalid, {UpperCase(FormatSettings().ShortDateFormat)}));
    // The upper limit is exclusive: 31 December 2100 passes and 1 January 2101 is refused. 1
    // January 1900 is the first day accepted.
    if (*dates[i] < EncodeDate(1900, 1, 1) || *dates[i] >= EncodeDate(2101, 1, 1))
      return Refuse(boxes[i], kHeadingValidation, LoadStr(kStrDateOutOfRange));
  }
  // Equal dates are allowed and make a rule for a single day.
  if (first > last) return Refuse(EDateBox, kHeadingValidation, LoadStr(kStrFirstAfterLast));
  return true;
}

// Adds the rule to rules_ only; the book receives it at the next StorePages. Without a selected
// field there are no numbers to read, so nothing happens.
void TFilterForm::AddRuleClick() {
  bool isText = true;
  TDateTime first = 0.0, last = 0.0;
  if (Fields->currentIndex() < 0 || !CheckRuleValue(isText, first, last)) return;
  int templateNumber = -1, field = -1;
  // Reads the two leading numbers and ignores the caption: "4 2 [Work]  Phone" gives template 4
  // and field 2. CreateRule takes them in the opposite order, field first.
  std::sscanf(FieldItemText().c_str(), "%d %d", &templateNumber, &field);
  rules_.Add(FieldItemText(), CreateRule(field, templateNumber, isText, ToAnsi(Edit1->text()), Matchcase->isChecked(),
                                         WholeWords->isChecked(), first, last));
  ShowRules(rules_.Count() - 1);
}

// Changes the selected rule object in place, so it keeps its position in the list. The note line
// has no rule object and can't be updated.
void TFilterForm::UpdateRuleClick() {
  const int line = RuleList->indexOfTopLevelItem(RuleList->currentItem());
  TRule* rule = rules_.ObjectAt(line);
  bool isText = true;
  TDateTime first = 0.0, last = 0.0;
  if (!rule || !CheckRuleValue(isText, first, last)) return;
  int templateNumber = -1, field = -1;
  std::sscanf(FieldItemText().c_str(), "%d %d", &templateNumber, &field);
  UpdateRule(*rule, field, templateNumber, isText, ToAnsi(Edit1->text()), Matchcase->isChecked(),
             WholeWords->isChecked(), first, last);
  ShowRules(line);
}

void TFilterForm::DeleteRuleClick() {
  const int line = RuleList->indexOfTopLevelItem(RuleList->currentItem());
  if (!rules_.ObjectAt(line)) return;
  rules_.Delete(line);
  ShowRules(line);
}

// Brings the editors in line with the current row, taking the first row if none is current.
// Without a rule the Update and Delete buttons go off and the editors keep their contents, ready
// for Add.
void TFilterForm::RuleSelection() {
  if (!RuleList->currentItem() && RuleList->topLevelItemCount() > 0)
    RuleList->setCurrentItem(RuleList->topLevelItem(0));
  const TRule* rule = rules_.ObjectAt(RuleList->indexOfTopLevelItem(RuleList->currentItem()));
  Button7->setEnabled(rule != nullptr);
  Button6->setEnabled(rule != nullptr);
  if (!rule) return;
  if (IsTextRule(*rule)) {
    Rules->setCurrentIndex(0);
    Edit1->setText(FromAnsi(GetRuleText(*rule)));
    Matchcase->setChecked(GetRuleMatchCase(*rule));
    WholeWords->setChecked(GetRuleWholeWord(*rule));
  } else {
    Rules->setCurrentIndex(1);
    DateBox->setText(FromAnsi(DateToStr(GetRuleFirstDate(*rule))));
    EDateBox->setText(FromAnsi(DateToStr(GetRuleLastDate(*rule))));
  }
  // The closing space makes the field number match as a whole: "-1 1 " does not fit "-1 10 ...",
  // which "-1 1" would.
  const QString prefix =
      FromAnsi(std::to_string(GetRuleTemplate(*rule)) + " " + std::to_string(GetRuleField(*rule)) + " ");
  // If no item fits the rule's numbers, the first one, all fields, is selected.
  int found = 0;
  for (int i = 0; i < Fields->count(); ++i)
    if (Fields->itemData(i).toString().startsWith(prefix)) {
      found = i;
      break;
    }
  // The page was already chosen from the rule itself; the signal would make FieldsChange choose it
  // again from the field.
  const QSignalBlocker block(Fields);
  Fields->setCurrentIndex(found);
}

// Text that is no valid date is not refused: it beeps and the calendar opens on today, while the
// edit keeps its text until a day is chosen.
void TFilterForm::DropDate(QLineEdit* box) {
  TDateTime day = 0.0;
  if (!TryStrToDate(ToAnsi(box->text()), day)) {
    MessageBeep();
    day = Date();
  }
  // Both date rows share one calendar, so its target has to be set before each Execute, or the day
  // would go to the edit used last.
  calendar_->OnClick = [box](TDateTime chosen) { box->setText(FromAnsi(DateToStr(chosen))); };
  calendar_->Execute(box->mapToGlobal(QPoint(0, box->height())), day);
}

// ---------------------------------------------------------------------------------------------
// Saved searches

void TFilterForm::UpdateSavedButtons() {
  QListWidgetItem* item = Filter1->currentItem();
  // The active search can't be deleted, but it can be renamed. Without a current row both buttons
  // are off.
  Delbtn->setEnabled(item && !SameText(ToAnsi(item->text()), GetSearchName(Book)));
  RenBtn->setEnabled(item != nullptr);
}

void TFilterForm::Filter1Click() { UpdateSavedButtons(); }

// Row and name are copied before the deletion, because FillSearchLists clears the list and
// destroys the item. Afterwards the row that moved up is selected, or the last one if the bottom
// row was deleted.
void TFilterForm::DelbtnClick() {
  QListWidgetItem* item = Filter1->currentItem();
  if (!item || !Delbtn->isEnabled()) return;
  const int row = Filter1->row(item);
  const std::string name = ToAnsi(item->text());
  if (ShowMessageDlg(kHeadingDeletion, FmtLoadStr(kStrDeleteSearch, {name}), mkConfirmation, bsYesNo) != mrYes) return;
  DeleteSavedSearch(Book, name);
  FillSearchLists();
  if (Filter1->count() > 0) Filter1->setCurrentRow(std::min(row, Filter1->count() - 1));
  UpdateSavedButtons();
}

void TFilterForm::RenBtnClick() {
  QListWidgetItem* item = Filter1->currentItem();
  if (!item) return;
  std::string name = ToAnsi(item->text());
  // Looked up under the old name, before the name dialog replaces it, because the rename needs the
  // search's index in the book.
  const int index = IndexOfSavedSearch(Book, name);
  if (!RunSaveAsName(this, "Search", index, &Book, nullptr, name)) return;
  RenameSavedSearch(Book, index, name);
  FillSearchLists();
  // A new name can sort to another row, so the search is found again by its name.
  const auto found = Filter1->findItems(FromAnsi(name), Qt::MatchFixedString);
  if (!found.isEmpty()) Filter1->setCurrentItem(found.first());
  UpdateSavedButtons();
}

// Here the new name is applied before StorePages, the reverse of FilterListChange, so that the
// input on the pages goes to the new search. LoadPages must not run in between, as it would
// replace that input.
void TFilterForm::SaveAsClick() {
  if (ReadOnly) return;
  std::string name = GetSearchName(Book);
  if (!RunSaveAsName(this, "Search", -1, &Book, nullptr, name)) return;
  ApplySavedSearch(Book, name);
  StorePages();
  FillSearchLists();
  if (Filter1->count() > 0) Filter1->setCurrentRow(0);
  UpdateSavedButtons();
}

// Reached on OK, Cancel and Escape alike. shown_ guards against closing a dialog that was never
// shown, when no copy exists and an empty one would replace the searches.
void TFilterForm::done(int result) {
  if (result != QDialog::Accepted && shown_) ReplaceSavedSearches(Book, savedCopy_, false);
  QDialog::done(result);
}

// The book must have its data loaded, as BookData() is dereferenced without a test. Answers true
// only when the dialog was closed with OK.
bool RunFilterForm(TBook& book) {
  TFilterForm dlg(&book, *book.BookData(), book.ReadOnly());
  dlg.setWindowTitle(FromAnsi(FmtLoadStr(kStrSearchCaption, {book.FileTitle()})));
  return ExecModal(dlg) == mrOK;
}
