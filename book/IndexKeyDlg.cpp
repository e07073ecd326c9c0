/*
 * Edits the index keys of the current entry directly in the book data, with a backup taken at
 * first show for undoing it all. The picker passes changes to its chosen list on to TEntryKeys,
 * which stores them in the entry, and UpdateControls then shows the resulting texts. FillLists
 * runs the other way, rebuilding both lists from the entry, and is needed whenever the keys were
 * replaced without the picker. Line numbers in the chosen list serve as key positions in the
 * entry.
 */
#include "book/IndexKeyDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "book/Book.h"
#include "book/BookHost.h"
#include "book/DialogParts.h"
#include "book/IndexFieldLines.h"
#include "book/PickerLists.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/UIServices.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

// The current entry's own keys, as the picker's chosen list edits them.
class TIndexKeyDlg::TEntryKeys : public ITwoListTarget {
 public:
  explicit TEntryKeys(TBookData& book) : book_(book) {}
  void InsertItem(int i, int key) override { StoreEntryIndexKey(book_, i, key, true); }
  // Returning true reports the removal as done; no key is refused here, not even the last one.
  bool RemoveItem(int i) override {
    DeleteEntryIndexKey(book_, i);
    return true;
  }
  void ExchangeItems(int i, int j) override { ExchangeEntryIndexKeys(book_, i, j); }
  void MoveItem(int from, int to) override { MoveEntryIndexKey(book_, from, to); }

 private:
  TBookData& book_;
};

TIndexKeyDlg::TIndexKeyDlg(TBook& book)
    : QDialog(&book), Book(book.BookData()), window_(book), keys_(std::make_unique<TEntryKeys>(*book.BookData())) {
  setObjectName(QStringLiteral("IndexKeyDlg"));
  setWindowTitle(QStringLiteral("Select Index Keys for Entry"));
  auto* layout = new QVBoxLayout(this);
  auto* use = new QGroupBox(QStringLiteral("Index Keys to be &Used"), this);
  auto* useRows = new QVBoxLayout(use);
  RadioButton1 = AddRadio(use, useRows, "RadioButton1",
                          QStringLiteral("Use the Address &Book's Default Index Keys for this Entry"));
  RadioButton2 =
      AddRadio(use, useRows, "RadioButton2", QStringLiteral("Ove&rride the Default Index Keys for this Entry"));
  layout->addWidget(use);

  auto* lists = new QHBoxLayout;
  ListBox1 = AddListGroup(this, lists, QStringLiteral("Available Fi&elds"), "ListBox1");
  AddBtn = MakeButton(this, "AddBtn", QStringLiteral("&Add"));
  DelBtn = MakeButton(this, "DelBtn", QStringLiteral("&Delete"));
  UpBtn = MakeButton(this, "UpBtn", QStringLiteral("M&ove"));
  DownBtn = MakeButton(this, "DownBtn", QStringLiteral("Mo&ve"));
  SortBtn = MakeButton(this, "SortBtn", QStringLiteral("&Sort By"));
  UpBtn->setToolTip(QStringLiteral("Up"));
  DownBtn->setToolTip(QStringLiteral("Down"));
  lists->addLayout(MakeButtonColumn({AddBtn, DelBtn, UpBtn, DownBtn, SortBtn}));
  ListBox2 = AddListGroup(this, lists, QStringLiteral("Index &Keys"), "ListBox2");
  layout->addLayout(lists, 1);

  const auto readOnlyBox = [this, layout](const char* name, const QString& caption) {
    auto* group = new QGroupBox(caption, this);
    auto* row = new QVBoxLayout(group);
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    row->addWidget(edit);
    layout->addWidget(group);
    return edit;
  };
  Indextext = readOnlyBox("Indextext", QStringLiteral("Text to Display in Index List"));
  Sorttext = readOnlyBox("Sorttext", QStringLiteral("Sorted on:"));

  auto* row = new QHBoxLayout;
  Button4 = MakeButton(this, "Button4", QStringLiteral("&Index Keys"));
  row->addWidget(Button4);
  row->addStretch(1);
  const TDialogButtons b = AddDialogButtons(*this, row, "Button1", "Button2");
  Button1 = b.OK;
  Button2 = b.Cancel;
  layout->addLayout(row);

  // The picker works on the list boxes and the key target, so all of these must exist by now.
  Lists = std::make_unique<TPickerLists>(ListBox1, ListBox2, *keys_, this);
  Lists->SetButtons(AddBtn, DelBtn, UpBtn, DownBtn);
  Lists->FollowDelete = {SortBtn};
  // The sort-by mark is asked from the entry by line number and not kept in the list, so it can't
  // drift from the data.
  Lists->Marked = [this](int line) { return IsEntryIndexKeySortBy(*Book, line); };
  Lists->OnChanged = [this] { UpdateControls(); };
  connect(SortBtn, &QPushButton::clicked, this, [this] { SortBtnClick(); });
  connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] { SortBtnClick(); });
  // The clicked signal comes from the user only; setChecked in showEvent doesn't raise it, which
  // is why RadioClick is called there by hand.
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioClick(); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioClick(); });
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

// Defined here because the header only declares TPickerLists and TEntryKeys, and unique_ptr needs
// the complete types to delete them.
TIndexKeyDlg::~TIndexKeyDlg() = default;

void TIndexKeyDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog can be shown more than once. Taking the backup again would save keys already edited,
  // and Cancel could no longer bring back the first ones.
  if (shown_) return;
  shown_ = true;
  // The backup must come before RadioClick below, which may overwrite the entry's keys with the
  // defaults.
  backupKeys_ = CopyEntryIndexKeys(*Book);
  backupUsesDefault_ = GetEntryUsesDefaultKeys(*Book);
  FillLists();
  (backupUsesDefault_ ? RadioButton1 : RadioButton2)->setChecked(true);
  RadioClick();
}

// The available lines are filled first, since that also fills texts_, where PlaceIndexFieldLine
// looks up each key. Keys are placed in entry order: keys 2, 0 give the lines of field 2 and then
// field 0.
void TIndexKeyDlg::FillLists() {
  const int firstAddress = IndexOfTemplateNumber(*Book, GetEntryAddressTemplate(*Book, 0));
  FillIndexFieldLines(*Book, firstAddress, Lists->Picker, texts_);
  for (int i = 0; i < GetEntryIndexKeyCount(*Book); ++i)
    PlaceIndexFieldLine(Lists->Picker, texts_, GetEntryIndexKeyField(*Book, i));
  Lists->Show();
}

void TIndexKeyDlg::UpdateControls() {
  Lists->UpdateButtons();
  Indextext->setText(QLatin1Char(' ') + FromAnsi(GetCurrentEntryDisplayText(*Book)));
  Sorttext->setText(QLatin1Char(' ') + FromAnsi(GetCurrentEntrySortText(*Book)));
  // A changed sort-by flag alters no item text, so the list is told to repaint.
  ListBox2->viewport()->update();
}

// Choosing the defaults replaces the entry's keys at once and locks both lists. Choosing to
// override copies nothing: the keys now in the entry, such as the defaults just applied, become
// the starting point for editing.
void TIndexKeyDlg::RadioClick() {
  const bool defaults = RadioButton1->isChecked();
  SetEntryUsesDefaultKeys(*Book, defaults);
  if (defaults) {
    ApplyDefaultIndexKeys(*Book);
    FillLists();
  }
  ListBox1->setEnabled(!defaults);
  ListBox2->setEnabled(!defaults);
  UpdateControls();
}

void TIndexKeyDlg::SortBtnClick() {
  const int line = Lists->Picker.Selected(TTwoListPicker::Chosen);
  // A double click arrives here without passing through the button, so both the selection and the
  // enabled state are tested.
  if (line < 0 || !ListBox2->isEnabled()) return;
  SetEntryIndexKeySortBy(*Book, line, !IsEntryIndexKeySortBy(*Book, line));
  UpdateControls();
}

// Does nothing when no hook is set or the hook returns false. Otherwise an entry on the defaults
// takes them over again, as they may have changed meanwhile, while an entry with its own keys
// keeps them.
void TIndexKeyDlg::Button4Click() {
  const auto& show = BookWindowHooks().ShowBookOptions;
  if (!show || !show(window_, 2)) return;
  if (GetEntryUsesDefaultKeys(*Book)) {
    ApplyDefaultIndexKeys(*Book);
    FillLists();
  }
  UpdateControls();
}

// Accept, reject and closing the window all end here. After OK there is nothing to store, the
// entry being up to date already. Before the first show there is no backup, and restoring would
// write an empty key list, hence the test of shown_.
void TIndexKeyDlg::done(int result) {
  if (result != QDialog::Accepted && shown_) {
    SetEntryIndexKeys(*Book, backupKeys_, false);
    SetEntryUsesDefaultKeys(*Book, backupUsesDefault_);
  }
  QDialog::done(result);
}

bool RunIndexKeyDialog(TBook& book) {
  TIndexKeyDlg dlg(book);
  return ExecModal(dlg) == mrOK;
}
