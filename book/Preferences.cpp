/*
 * Edits the options of a book on six tab pages. The list pages (index keys, insert fields,
 * categories, templates) write to Book at once, while captions and check boxes are written only by
 * OKBtnClick. For this reason the first showEvent copies the four lists before filling the
 * widgets, and done puts the copies back unless the dialog was accepted. Deleting a category or
 * template only marks it, and OK purges the marked ones. Category and template rows are sorted by
 * name, so their book index is looked up by name and not taken from the row.
 */
#include "book/Preferences.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "book/Book.h"
#include "book/CatAddDlg.h"
#include "book/DialogParts.h"
#include "book/IndexFieldLines.h"
#include "book/PickerLists.h"
#include "book/Templates.h"
#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/CommonText.h"
#include "core/FileNames.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "core/WindowSettings.h"
#include "platform/FileDialogs.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

// The hints of the dialog's buttons show only while the "Tooltips" option is on: the gate
// swallows tool-tip events for the dialog's own widgets otherwise.
class THintGate : public QObject {
 public:
  // As a child of the dialog, the gate is destroyed with it, and Qt then drops it from the
  // application's filters.
  explicit THintGate(QWidget* dialog) : QObject(dialog), dialog_(dialog) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter sits on the application and sees the events of all its objects, so the cheap type
    // test comes first. Returning false lets an event pass.
    if (event->type() != QEvent::ToolTip || Options().Tooltips || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // True swallows the tip. Widgets of other windows give false here and keep their tips even
    // when the option is off.
    return widget == dialog_ || dialog_->isAncestorOf(widget);
  }

 private:
  QWidget* dialog_;
};

enum : int {
  kStrPageSuffix = 105,
  kStrCategoryKind = 230,
  kStrCategoryLoss = 231,
  kStrTemplateKind = 232,
  kStrTemplateLoss = 233,
  kStrFirstTemplate = 234,
  kStrConfirmDeletion = 235,
  kHeadingDenied = 1000,
  kHeadingAccess = 1001,
  kHeadingDeletion = 1006,
};

// Indexed by tab position. The constructor has to create the pages in this same order, because
// addTab appends and ShowBookOptions selects a page by its number.
const char* const kPageNames[6] = {"Fields", "Pages", "Index Keys", "Categories", "Addresses", "Word Processor"};

// Draws the category and template lines: the default mark, the base template's hand, the name,
// and a deleted item struck out in red.
class TNamedDelegate : public QStyledItemDelegate {
 public:
  TNamedDelegate(QObject* parent, TBookData& book, bool templates)
      : QStyledItemDelegate(parent), book_(book), templates_(templates) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString name = index.data(Qt::DisplayRole).toString();
    const std::string ansi = ToAnsi(name);
    // The row number is of no use here, since the rows are sorted by name; the item's state comes
    // from the book at each paint. A change of state therefore needs only a repaint, not a refill.
    const int i = templates_ ? IndexOfTemplateName(book_, ansi) : IndexOfCategoryName(book_, ansi);
    const bool deleted = templates_ ? IsTemplateDeleted(book_, i) : IsCategoryDeleted(book_, i);
    const bool isDefault = templates_ ? IsTemplateDefault(book_, i) : IsCategoryDefault(book_, i);
    const QRect r = option.rect;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // The base class does not paint, so the background, selection colour and text are all drawn
    // here.
    p->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (isDefault) {
      // The default mark takes pixels 4 to 16 from the left and the base mark 22 to 34, so a
      // template can show both. Its name starts at 40; a category has no base mark and its name
      // starts at 22.
      p->setPen(QPen(QColor(0, 128, 0), 2));
      p->drawLine(r.left() + 4, r.center().y(), r.left() + 8, r.center().y() + 4);
      p->drawLine(r.left() + 8, r.center().y() + 4, r.left() + 16, r.center().y() - 4);
    }
    if (templates_ && GetBaseTemplate(book_) == i) {
      p->setPen(QPen(QColor(128, 64, 0), 1.5));
      p->drawEllipse(QRectF(r.left() + 22, r.center().y() - 5, 12, 10));
    }
    p->restore();
    QFont f = option.font;
    // Font and pen are set after restore() and stay on the painter, but each row sets both again
    // before drawing its name.
    f.setStrikeOut(deleted);
    p->setFont(f);
    p->setPen(deleted ? QColor(Qt::red)
                      : (selected ? option.palette.highlightedText().color() : option.palette.text().color()));
    p->drawText(r.adjusted(templates_ ? 40 : 22, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
  }

 private:
  TBookData& book_;
  bool templates_;
};

QListWidget* ListIn(QGroupBox* group, const char* name) {
  auto* list = new QListWidget(group);
  list->setObjectName(QLatin1String(name));
  // The group must already have a layout, or this dereferences null; CreatePickerPage installs one
  // before it calls ListIn.
  group->layout()->addWidget(list);
  return list;
}

}  // namespace

// Lets the picker of the "Index Keys" page edit the book directly. Positions in the chosen list
// are used unchanged as index key numbers, so the two have to stay in step.
class TPreferences::TKeyTarget : public ITwoListTarget {
 public:
  explicit TKeyTarget(TBookData& book) : book_(book) {}
  void InsertItem(int i, int key) override { StoreIndexKey(book_, i, key, true); }
  bool RemoveItem(int i) override {
    DeleteIndexKey(book_, i);
    // Reports each removal as done; no key is refused.
    return true;
  }
  void ExchangeItems(int i, int j) override { ExchangeIndexKeys(book_, i, j); }
  void MoveItem(int from, int to) override { MoveIndexKey(book_, from, to); }

 private:
  TBookData& book_;
};

// The same adapter for the insert fields of the "Word Processor" page. Since only the target
// differs, both pages can share TPickerLists and one builder.
class TPreferences::TInsertTarget : public ITwoListTarget {
 public:
  explicit TInsertTarget(TBookData& book) : book_(book) {}
  void InsertItem(int i, int key) override { StoreInsertField(book_, i, key, true); }
  bool RemoveItem(int i) override {
    DeleteInsertField(book_, i);
    return true;
  }
  void ExchangeItems(int i, int j) override { ExchangeInsertFields(book_, i, j); }
  void MoveItem(int from, int to) override { MoveInsertField(book_, from, to); }

 private:
  TBookData& book_;
};

// The two targets are created in the initializer list because CreatePickerPage, called below,
// hands references to them to the pickers. The book is kept by reference and has to outlive the
// dialog.
TPreferences::TPreferences(QWidget* parent, TBookData& book)
    : QDialog(parent),
      Book(book),
      keyTarget_(std::make_unique<TKeyTarget>(book)),
      insertTarget_(std::make_unique<TInsertTarget>(book)) {
  setObjectName(QStringLiteral("Preferences"));
  setWindowTitle(QStringLiteral("Address Book Options"));
  // Installed on the application and not on the dialog, because tool-tip events go to the single
  // buttons and an event filter on the dialog would not see those.
  QCoreApplication::instance()->installEventFilter(new THintGate(this));
  auto* layout = new QVBoxLayout(this);
  Tabset = new QTabWidget(this);
  Tabset->setObjectName(QStringLiteral("Tabset"));
  // All six page tabs stay readable, whatever the font.
  Tabset->setUsesScrollButtons(false);
  layout->addWidget(Tabset, 1);
  CreateFieldsPage();
  CreatePagesPage();
  CreatePickerPage(false);
  CreateNamedListPage(false);
  CreateNamedListPage(true);
  CreatePickerPage(true);
  auto* row = new QHBoxLayout;
  Default3 = new QCheckBox(QStringLiteral("&Save as Default"), this);
  Default3->setObjectName(QStringLiteral("Default3"));
  row->addWidget(Default3);
  row->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, row);
  OKBtn = buttons.OK;
  CancelBtn = buttons.Cancel;
  layout->addLayout(row);
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
}

// Defined here and not in the class, because deleting the two targets needs their complete types,
// which exist only in this source.
TPreferences::~TPreferences() = default;

void TPreferences::CreateFieldsPage() {
  auto* page = new QWidget;
  auto* rows = new QVBoxLayout(page);
  static const char* const kEdits[10] = {"F_Title",   "F_Initials", "F_Name",    "F_Others1", "F_Others2",
                                         "F_Others3", "F_Others4",  "F_Others5", "F_Others6", "F_Notes"};
  static const char* const kToggles[10] = {"S_Title",   "S_Initials", "S_Name",    "S_Others1", "S_Others2",
                                           "S_Others3", "S_Others4",  "S_Others5", "S_Others6", "S_Notes"};
  // The groups of the Address (0), Notes (1) and Others (3) pages, with their fields.
  const struct {
    int page;
    std::vector<int> fields;
  } groups[] = {{0, {0, 1, 2}}, {1, {9}}, {3, {3, 4, 5, 6, 7, 8}}};
  // The number f selects the caption, the toggle, both object names and the book's field alike.
  // The groups must cover 0 to 9 exactly once (3 + 1 + 6 = 10), since showEvent and OKBtnClick use
  // all ten widgets without a null test.
  for (const auto& g : groups) {
    auto* group = new QGroupBox(page);
    group->setObjectName(QStringLiteral("FieldsGroup%1").arg(g.page));
    auto* grid = new QGridLayout(group);
    int r = 0;
    for (int f : g.fields) {
      const auto i = static_cast<std::size_t>(f);
      FieldCaption[i] = new QLineEdit(group);
      FieldCaption[i]->setObjectName(QLatin1String(kEdits[i]));
      FieldCaption[i]->setMaxLength(255);
      FieldShown[i] = MakeShowToggle(group, kToggles[i], QStringLiteral("Toggles the Displaying of this Field"));
      grid->addWidget(FieldCaption[i], r, 0);
      // The row advances only after the toggle is placed, so caption and toggle share a row.
      grid->addWidget(FieldShown[i], r++, 1);
    }
    rows->addWidget(group);
  }
  rows->addStretch(1);
  Tabset->addTab(page, QLatin1String(kPageNames[0]));
}

void TPreferences::CreatePagesPage() {
  auto* page = new QWidget;
  auto* rows = new QVBoxLayout(page);
  auto* group = new QGroupBox(QStringLiteral("Data Page Labels"), page);
  auto* form = new QFormLayout(group);
  // Names and labels count from 1 but the array and the book from 0: F_Page[0] is "F_Page1",
  // labelled "Page 1:".
  for (std::size_t i = 0; i < 6; ++i) {
    F_Page[i] = new QLineEdit(group);
    F_Page[i]->setObjectName(QStringLiteral("F_Page%1").arg(i + 1));
    F_Page[i]->setMaxLength(255);
    form->addRow(QStringLiteral("Page %1:").arg(i + 1), F_Page[i]);
  }
  rows->addWidget(group);
  rows->addStretch(1);
  Tabset->addTab(page, QLatin1String(kPageNames[1]));
}

// Builds the "Word Processor" page for true and the "Index Keys" page for false. Both have the
// same lists and buttons; the object names, the target and the extra controls differ.
void TPreferences::CreatePickerPage(bool insertFields) {
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(page);
  auto* lists = new QHBoxLayout;
  auto* left =
      new QGroupBox(insertFields ? QStringLiteral("A&vailable Fields") : QStringLiteral("Available &Fields"), page);
  // A layout created with a parent installs itself on it, so the unnamed object is in use: ListIn
  // adds the list to it.
  new QVBoxLayout(left);
  auto* right = new QGroupBox(insertFields ? QStringLiteral("I&nsert Fields") : QStringLiteral("Index &Keys"), page);
  new QVBoxLayout(right);
  QListWidget* available = ListIn(left, insertFields ? "WordP1" : "ListBox1");
  QListWidget* chosen = ListIn(right, insertFields ? "WordP2" : "ListBox2");
  auto* buttons = new QVBoxLayout;
  const auto button = [&](const char* name, const char* text) {
    QPushButton* b = MakeButton(page, name, QLatin1String(text));
    buttons->addWidget(b);
    return b;
  };
  buttons->addStretch(1);
  QPushButton* add = button(insertFields ? "WPAddBtn" : "AddBtn", "Add");
  QPushButton* del = button(insertFields ? "WPDelBtn" : "DelBtn", "Delete");
  QPushButton* up = button(insertFields ? "WPUpBtn" : "UpBtn", "Move");
  QPushButton* down = button(insertFields ? "WPDownBtn" : "DownBtn", "Move");
  up->setToolTip(QStringLiteral("Up"));
  down->setToolTip(QStringLiteral("Down"));
  // The stretches before and after the four buttons keep them centred. SortBtn is added later and
  // so ends up below the second stretch.
  buttons->addStretch(1);
  lists->addWidget(left, 1);
  lists->addLayout(buttons);
  lists->addWidget(right, 1);
  outer->addLayout(lists, 1);
  // The two targets are unrelated types, so both branches of the choice are cast to the common
  // interface to give the expression one type.
  auto picker = std::make_unique<TPickerLists>(
      available, chosen,
      insertFields ? static_cast<ITwoListTarget&>(*insertTarget_) : static_cast<ITwoListTarget&>(*keyTarget_), this);
  picker->SetButtons(add, del, up, down);
  if (insertFields) {
    WordP1 = available;
    WordP2 = chosen;
    WPInsert = new QCheckBox(QStringLiteral("Include &Blank Fields during Insertion"), page);
    WPInsert->setObjectName(QStringLiteral("WPInsert"));
    WPLabels = new QCheckBox(QStringLiteral("&Label Telephone Fields that are Inserted"), page);
    WPLabels->setObjectName(QStringLiteral("WPLabels"));
    outer->addWidget(WPInsert);
    outer->addWidget(WPLabels);
    insertLists_ = std::move(picker);
  } else {
    ListBox1 = available;
    ListBox2 = chosen;
    SortBtn = button("SortBtn", "Sort by");
    // Sorting needs a key line just as deleting does, so this button is enabled and disabled along
    // with Delete.
    picker->FollowDelete = {SortBtn};
    // Asked at each paint of a line, so the mark follows the book without being stored in the
    // widget.
    picker->Marked = [this](int line) { return IsIndexKeySortBy(Book, line); };
    // Shared by the button and a double-click. It reaches the picker through keyLists_ when it
    // runs, because the local pointer has been moved away by then.
    const auto toggle = [this] {
      const int line = keyLists_->Picker.Selected(TTwoListPicker::Chosen);
      if (line < 0) return;
      SetIndexKeySortBy(Book, line, !IsIndexKeySortBy(Book, line));
      // Only the mark changes, not the lines or their order, so a repaint is enough and the
      // selection stays.
      ListBox2->viewport()->update();
    };
    connect(SortBtn, &QPushButton::clicked, this, toggle);
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, toggle);
    keyLists_ = std::move(picker);
  }
  Tabset->addTab(page, QLatin1String(kPageNames[insertFields ? 5 : 2]));
}

// Fills Templates or Cats with the widgets of its page. Inherit and PopInherit are made for
// categories only and PopBase for templates only, so code that serves both lists tests these
// pointers before use.
void TPreferences::CreateNamedListPage(bool templates) {
  TNamedList& n = templates ? Templates : Cats;
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(page);
  auto* group =
      new QGroupBox(templates ? QStringLiteral("Te&mplates Defined") : QStringLiteral("&Categories Defined"), page);
  auto* row = new QHBoxLayout(group);
  n.List = new QListWidget(group);
  n.List->setObjectName(templates ? QStringLiteral("AddList") : QStringLiteral("CatList"));
  n.List->setItemDelegate(new TNamedDelegate(n.List, Book, templates));
  n.List->setContextMenuPolicy(Qt::CustomContextMenu);
  row->addWidget(n.List, 1);
  auto* buttons = new QVBoxLayout;
  const char* prefix = templates ? "Add" : "Cat";
  const auto button = [&](const char* suffix, const char* text) {
    QPushButton* b = MakeButton(group, (std::string(prefix) + suffix).c_str(), QLatin1String(text));
    buttons->addWidget(b);
    return b;
  };
  n.New = button("New", "New");
  n.Edit = button("Edit", "Edit");
  n.Delete = button("Delete", "Delete");
  n.Restore = button("Restore", "Restore");
  if (!templates) n.Inherit = button("Inherit", "Inherit");
  buttons->addStretch(1);
  row->addLayout(buttons);
  outer->addWidget(group);
  n.Popup = new QMenu(this);
  n.Popup->setObjectName(templates ? QStringLiteral("AddPopup") : QStringLiteral("CatPopup"));
  n.PopAdd = n.Popup->addAction(QStringLiteral("Add..."));
  n.PopDelete = n.Popup->addAction(QStringLiteral("Delete..."));
  n.PopRestore = n.Popup->addAction(QStringLiteral("Restore"));
  n.PopEdit = n.Popup->addAction(QStringLiteral("Edit..."));
  if (!templates) n.PopInherit = n.Popup->addAction(QStringLiteral("Inherit..."));
  n.Popup->addSeparator();
  n.PopDefault = n.Popup->addAction(templates ? QStringLiteral("Include Template for New Entries")
                                              : QStringLiteral("Toggle Default State"));
  n.PopDefault->setCheckable(true);
  if (templates) {
    n.PopBase = n.Popup->addAction(QStringLiteral("Base New Templates on this Template"));
    n.PopBase->setCheckable(true);
    connect(n.PopBase, &QAction::triggered, this, [this] { BaseClick(); });
  }
  connect(n.New, &QPushButton::clicked, this, [this, templates] { NewClick(templates); });
  connect(n.PopAdd, &QAction::triggered, this, [this, templates] { NewClick(templates); });
  connect(n.Edit, &QPushButton::clicked, this, [this, templates] { EditClick(templates); });
  connect(n.PopEdit, &QAction::triggered, this, [this, templates] { EditClick(templates); });
  connect(n.List, &QListWidget::itemDoubleClicked, this, [this, templates] { EditClick(templates); });
  connect(n.Delete, &QPushButton::clicked, this, [this, templates] { DeleteClick(templates); });
  connect(n.PopDelete, &QAction::triggered, this, [this, templates] { DeleteClick(templates); });
  connect(n.Restore, &QPushButton::clicked, this, [this, templates] { RestoreClick(templates); });
  connect(n.PopRestore, &QAction::triggered, this, [this, templates] { RestoreClick(templates); });
  // Connected to triggered and not to toggled: UpdateListButtons calls setChecked on this action,
  // which emits toggled but not triggered, so a refresh does not change the book.
  connect(n.PopDefault, &QAction::triggered, this, [this, templates] { ToggleDefaultClick(templates); });
  if (n.Inherit) {
    connect(n.Inherit, &QPushButton::clicked, this, [this] { InheritClick(); });
    connect(n.PopInherit, &QAction::triggered, this, [this] { InheritClick(); });
  }
  connect(n.List, &QListWidget::currentRowChanged, this, [this, templates] { UpdateListButtons(templates); });
  // Here n refers to a member of the dialog and not to a local, so capturing it by reference stays
  // valid after this function returns.
  connect(n.List, &QWidget::customContextMenuRequested, this, [this, templates, &n](const QPoint& p) {
    // Brings the enabled and checked states up to date before the menu opens.
    UpdateListButtons(templates);
    n.Popup->popup(n.List->viewport()->mapToGlobal(p));
  });
  Tabset->addTab(page, QLatin1String(kPageNames[templates ? 4 : 3]));
}

void TPreferences::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Only the first show may take the copies. Taken again later, they would contain changes already
  // made, and Cancel could no longer undo those.
  if (shown_) return;
  shown_ = true;
  // Copied before the user can touch the lists, whose edits go straight to the book. The remaining
  // settings need no copy here, as they stay in the widgets until OK.
  backupTemplates_ = CopyBookTemplates(Book);
  backupKeys_ = CopyBookIndexKeys(Book);
  backupCategories_ = CopyBookCategories(Book);
  backupInsertFields_ = CopyBookInsertFields(Book);
  // These are the pages that have a field group in CreateFieldsPage. Each title is the page's
  // caption without accelerator marks, followed by the suffix string.
  const int groupPages[3] = {0, 1, 3};
  for (int g : groupPages)
    if (auto* group = findChild<QGroupBox*>(QStringLiteral("FieldsGroup%1").arg(g)))
      group->setTitle(FromAnsi(StripAccelerators(GetBookPageCaption(Book, g)) + LoadStr(kStrPageSuffix)));
  WPInsert->setChecked(GetIncludeBlankFields(Book));
  WPLabels->setChecked(GetLabelPhoneFields(Book));
  FillPickers();
  FillNamedLists();
  for (std::size_t i = 0; i < 6; ++i) F_Page[i]->setText(FromAnsi(GetBookPageCaption(Book, static_cast<int>(i))));
  // The field captions and their visibility belong to template 0, which FillNamedLists leaves out
  // of the template list.
  for (std::size_t f = 0; f < 10; ++f) {
    FieldCaption[f]->setText(FromAnsi(GetTemplateFieldCaption(Book, 0, static_cast<int>(f))));
    SetToggleShown(FieldShown[f], IsTemplateFieldShown(Book, 0, static_cast<int>(f)));
  }
}

void TPreferences::FillPickers() {
  std::map<int, std::string> texts;
  // Fills the picker and the texts that the placing loop then uses. The key fields are placed in
  // the book's order, so that chosen line i is index key i; Marked, the sort toggle and TKeyTarget
  // depend on that.
  FillIndexFieldLines(Book, 1, keyLists_->Picker, texts);
  for (int i = 0; i < GetIndexKeyCount(Book); ++i)
    PlaceIndexFieldLine(keyLists_->Picker, texts, GetIndexKeyField(Book, i));
  keyLists_->Show();
  // The same map is filled again for the second picker, after the first one has finished with it.
  FillIndexFieldLines(Book, 1, insertLists_->Picker, texts);
  for (int i = 0; i < GetInsertFieldCount(Book); ++i)
    PlaceIndexFieldLine(insertLists_->Picker, texts, GetInsertField(Book, i));
  insertLists_->Show();
}

void TPreferences::FillNamedLists() {
  for (bool templates : {false, true}) {
    TNamedList& n = templates ? Templates : Cats;
    // Has to be read before clear() deletes the item. The selection is kept by name because a new
    // or renamed item can shift the rows.
    const QString current = n.List->currentItem() ? n.List->currentItem()->text() : QString();
    n.List->clear();
    const int count = templates ? GetTemplateCount(Book) : GetCategoryCount(Book);
    QStringList names;
    // Templates start at 1, since number 0 holds the field captions edited on the "Fields" page;
    // categories start at 0.
    for (int i = templates ? 1 : 0; i < count; ++i)
      names << FromAnsi(templates ? GetTemplateName(Book, i) : GetCategoryName(Book, i));
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return SortTextLess(ToAnsi(a), ToAnsi(b)); });
    n.List->addItems(names);
    const auto found = n.List->findItems(current, Qt::MatchExactly);
    // Selects the earlier name if it is still listed, otherwise the first row, or -1 when the list
    // is empty.
    n.List->setCurrentRow(found.isEmpty() ? (names.isEmpty() ? -1 : 0) : n.List->row(found.first()));
    // Needed although row changes call it too: on an empty list the row stays -1, no signal comes,
    // and the buttons would keep their old state.
    UpdateListButtons(templates);
  }
}

// Returns an index into the book, not a row, or -1 without a selection. If the book holds "Work"
// as 0 and "Family" as 1, the sorted list shows "Family" in row 0, and selecting it returns 1.
int TPreferences::SelectedItem(bool templates) const {
  const TNamedList& n = templates ? Templates : Cats;
  QListWidgetItem* item = n.List->currentItem();
  if (!item) return -1;
  const std::string name = ToAnsi(item->text());
  return templates ? IndexOfTemplateName(Book, name) : IndexOfCategoryName(Book, name);
}

// Tells three cases apart: no selection (Delete visible but disabled), a live item (Delete and
// Edit enabled) and a deleted one (Restore in place of Delete, no editing).
void TPreferences::UpdateListButtons(bool templates) {
  TNamedList& n = templates ? Templates : Cats;
  const int i = SelectedItem(templates);
  const bool deleted = i >= 0 && (templates ? IsTemplateDeleted(Book, i) : IsCategoryDeleted(Book, i));
  n.Delete->setVisible(!deleted);
  n.Delete->setEnabled(i >= 0 && !deleted);
  n.Restore->setVisible(deleted);
  n.Restore->setEnabled(deleted);
  n.Edit->setEnabled(i >= 0 && !deleted);
  // The menu entries copy the state of the buttons, so the rules are kept in one place.
  n.PopDelete->setEnabled(n.Delete->isEnabled());
  n.PopRestore->setEnabled(n.Restore->isEnabled());
  n.PopEdit->setEnabled(n.Edit->isEnabled());
  n.PopDefault->setEnabled(n.Edit->isEnabled());
  n.PopDefault->setChecked(i >= 0 && (templates ? IsTemplateDefault(Book, i) : IsCategoryDefault(Book, i)));
  if (n.PopBase) {
    n.PopBase->setEnabled(n.Edit->isEnabled());
    n.PopBase->setChecked(i >= 0 && GetBaseTemplate(Book) == i);
  }
  // The strike-out and the marks are drawn from the book's state, and the item itself does not
  // change, so the view has to be told to repaint.
  n.List->viewport()->update();
}

void TPreferences::NewClick(bool templates) {
  // Empty for a new item. After OK it contains the name that is looked up below to select the new
  // line.
  std::string name;
  const bool ok = templates ? RunTemplateDialog(this, Book, name) : RunCategoryDialog(this, Book, name);
  if (!ok) return;
  // The refill has to come first, as the new name is not in the list until then.
  FillNamedLists();
  TNamedList& n = templates ? Templates : Cats;
  const auto found = n.List->findItems(FromAnsi(name), Qt::MatchExactly);
  if (!found.isEmpty()) n.List->setCurrentItem(found.first());
}

void TPreferences::EditClick(bool templates) {
  const int i = SelectedItem(templates);
  // A double-click arrives here even when the Edit button is disabled, so the button's state is
  // tested too; this keeps deleted items from being edited.
  if (i < 0 || !(templates ? Templates : Cats).Edit->isEnabled()) return;
  std::string name = templates ? GetTemplateName(Book, i) : GetCategoryName(Book, i);
  const bool ok = templates ? RunTemplateDialog(this, Book, name) : RunCategoryDialog(this, Book, name);
  if (!ok) return;
  (templates ? Templates : Cats).List->currentItem()->setText(FromAnsi(name));
  // The item was given its new name just before, because the refill restores the selection by
  // text. With the old name it would find nothing and jump to the first row.
  FillNamedLists();
}

void TPreferences::DeleteClick(bool templates) {
  const int i = SelectedItem(templates);
  if (i < 0 || (templates ? IsTemplateDeleted(Book, i) : IsCategoryDeleted(Book, i))) return;
  const std::string name = templates ? GetTemplateName(Book, i) : GetCategoryName(Book, i);
  // The template with number 1 cannot be deleted; the user gets a message and no question.
  if (templates && GetTemplateNumber(Book, i) == 1) {
    ShowMessageDlg(kHeadingDenied, FmtLoadStr(kStrFirstTemplate, {name}), mkError, bsOK);
    return;
  }
  const std::string kind = LoadStr(templates ? kStrTemplateKind : kStrCategoryKind);
  // The warning is formatted first because it becomes the third part of the confirmation text,
  // after the kind and the name.
  const std::string warning = FmtLoadStr(templates ? kStrTemplateLoss : kStrCategoryLoss, {kind});
  if (ShowMessageDlg(kHeadingDeletion, FmtLoadStr(kStrConfirmDeletion, {kind, name, warning}), mkConfirmation,
                     bsOKCancel) != mrOK)
    return;
  if (templates) {
    // The base moves to template 1 before the mark is set, so new templates are not based on one
    // that OK will purge.
    if (GetBaseTemplate(Book) == i) SetBaseTemplate(Book, 1);
    // Only a mark: the item stays in the list, struck out, and Restore can take the mark back
    // until OK purges it.
    SetTemplateDeleted(Book, i, true);
  } else {
    SetCategoryDeleted(Book, i, true);
  }
  UpdateListButtons(templates);
}

// Takes back only the deletion mark. A template that was the base before its deletion does not
// become the base again.
void TPreferences::RestoreClick(bool templates) {
  const int i = SelectedItem(templates);
  if (i < 0) return;
  if (templates)
    SetTemplateDeleted(Book, i, false);
  else
    SetCategoryDeleted(Book, i, false);
  UpdateListButtons(templates);
}

void TPreferences::ToggleDefaultClick(bool templates) {
  const int i = SelectedItem(templates);
  if (i < 0) return;
  // The new state is the opposite of the book's, not of the menu entry's check, which Qt has
  // already flipped by now. UpdateListButtons then sets the check from the book.
  if (templates)
    SetTemplateDefault(Book, i, !IsTemplateDefault(Book, i));
  else
    SetCategoryDefault(Book, i, !IsCategoryDefault(Book, i));
  UpdateListButtons(templates);
}

void TPreferences::BaseClick() {
  const int i = SelectedItem(true);
  // Rejects both a missing selection (-1) and template 0, which is not offered in the list.
  if (i < 1) return;
  SetBaseTemplate(Book, i);
  // Choosing the present base again makes Qt clear the check; this call sets it back, so the base
  // cannot be switched off, only moved to another template.
  UpdateListButtons(true);
}

void TPreferences::InheritClick() {
  TIniFile& ini = ProgramIni();
  TFileDialogRequest request;
  request.title = QStringLiteral("Open Address Book");
  request.filter = QStringLiteral("Address Books (*.ADR)|*.ADR|All Files (*.*)|*.*");
  request.defaultExt = QStringLiteral("ADR");
  request.fileMustExist = true;
  request.initialDir = FromNativePath(ReadDirectorySetting(ini, "File Management", "Data Directory"));
  const auto chosen = FileDialogs().OpenFile(request);
  // Cancelling the file dialog leaves both the book and the remembered directory unchanged.
  if (!chosen) return;
  TBusyCursor busy;
  const std::string file = ToNativePath(chosen->path);
  // Written before the import, so the choice is remembered even if the file cannot be read.
  WriteDirectorySetting(ini, "File Management", "Data Directory", file);
  try {
    InheritCategories(Book, file);
  } catch (const std::exception& e) {
    ShowMessageDlg(kHeadingAccess, ExtractFileName(ToAnsi(chosen->path)) + " " + e.what(), mkError, bsOK);
  }
  // Runs after a failed import as well, so the list shows what the book contains at that point.
  FillNamedLists();
}

// Writes the settings that were held only in the widgets; the list pages have changed the book
// already. The closing accept() leads to done with Accepted, which keeps all changes.
void TPreferences::OKBtnClick() {
  SetIncludeBlankFields(Book, WPInsert->isChecked());
  SetLabelPhoneFields(Book, WPLabels->isChecked());
  for (std::size_t i = 0; i < 6; ++i) SetBookPageCaption(Book, static_cast<int>(i), ToAnsi(F_Page[i]->text()));
  for (std::size_t f = 0; f < 10; ++f) {
    SetTemplateFieldCaption(Book, 0, static_cast<int>(f), ToAnsi(FieldCaption[f]->text()));
    // The book stores the opposite sense: a field whose toggle is on is saved as not hidden.
    SetTemplateFieldHidden(Book, 0, static_cast<int>(f), !IsToggleShown(FieldShown[f]));
  }
  // Purging comes before the save as default, so the items marked as deleted do not get into the
  // defaults. After this step Restore has nothing left to bring back.
  PurgeDeletedTemplates(Book);
  PurgeDeletedCategories(Book);
  if (Default3->isChecked()) SaveBookAsDefault(Book);
  accept();
}

// OK, Cancel, Escape and the window's close button all pass through here, so the undo is done once
// for every way out.
void TPreferences::done(int result) {
  // Without a first show the copies were never taken, and putting them back would replace the
  // book's lists with empty ones.
  if (result != QDialog::Accepted && shown_) {
    SetBookTemplates(Book, backupTemplates_, false);
    SetBookIndexKeys(Book, backupKeys_, false);
    SetBookCategories(Book, backupCategories_, false);
    SetBookInsertFields(Book, backupInsertFields_, false);
  }
  QDialog::done(result);
}

bool ShowBookOptions(TBook& book, int page) {
  TPreferences dlg(&book, *book.BookData());
  // A page number out of range opens the first page: with six tabs, both -1 and 6 become 0.
  dlg.Tabset->setCurrentIndex(page >= 0 && page < dlg.Tabset->count() ? page : 0);
  // True only after OK, so the caller can tell changed options from a cancelled dialog.
  return ExecModal(dlg) == mrOK;
}
