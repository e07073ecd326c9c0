/*
 * Lets the user choose and order the address templates of the current entry. The picker works on
 * the entry itself: its changes go through TEntryAddresses straight into the address routines, so
 * the entry is already altered while the dialog is open. The first show event therefore copies the
 * addresses before it fills the lists, and done() puts the copy back unless the dialog was
 * accepted.
 */
#include "book/TemplatesDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "book/Book.h"
#include "book/BookHost.h"
#include "book/DialogParts.h"
#include "book/PickerLists.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "platform/ModalSeam.h"

namespace {

enum : int {
  kStrDeselectTemplate = 258,
  kStrNoTemplate = 259,
  kHeadingValidation = 1004,
  kHeadingDataLoss = 1007,
};

}  // namespace

// The current entry's addresses, as the picker's chosen list edits them. Removing an address
// loses its data, so the user confirms it first.
class TTemplatesDlg::TEntryAddresses : public ITwoListTarget {
 public:
  explicit TEntryAddresses(TBookData& book) : book_(book) {}
  // `key` is the template's number, as FillLists hands it to the picker, not its index in the
  // book.
  void InsertItem(int i, int key) override { StoreEntryAddress(book_, i, key); }
  // Answers false when the user does not confirm, and the address then stays in the entry.
  bool RemoveItem(int i) override {
    const std::string name = GetTemplateNameByNumber(book_, GetEntryAddressTemplate(book_, i));
    if (ShowMessageDlg(kHeadingDataLoss, FmtLoadStr(kStrDeselectTemplate, {name}), mkConfirmation, bsYesNo) != mrYes)
      return false;
    DeleteEntryAddress(book_, i);
    return true;
  }
  void ExchangeItems(int i, int j) override { ExchangeEntryAddresses(book_, i, j); }
  void MoveItem(int from, int to) override { MoveEntryAddress(book_, from, to); }

 private:
  TBookData& book_;
};

TTemplatesDlg::TTemplatesDlg(TBook& book)
    : QDialog(&book),
      Book(book.BookData()),
      window_(book),
      addresses_(std::make_unique<TEntryAddresses>(*book.BookData())) {
  setObjectName(QStringLiteral("TemplatesDlg"));
  setWindowTitle(QStringLiteral("Select Address Templates for Entry"));
  auto* layout = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  ListBox1 = AddListGroup(this, lists, QStringLiteral("Ava&ilable Templates"), "ListBox1");
  AddBtn = MakeButton(this, "AddBtn", QStringLiteral("&Add"));
  DelBtn = MakeButton(this, "DelBtn", QStringLiteral("&Delete"));
  UpBtn = MakeButton(this, "UpBtn", QStringLiteral("&Move"));
  DownBtn = MakeButton(this, "DownBtn", QStringLiteral("Mo&ve"));
  lists->addLayout(MakeButtonColumn({AddBtn, DelBtn, UpBtn, DownBtn}));
  ListBox2 = AddListGroup(this, lists, QStringLiteral("&Selected Templates"), "ListBox2");
  layout->addLayout(lists, 1);
  auto* row = new QHBoxLayout;
  Button4 = MakeButton(this, "Button4", QStringLiteral("&Addresses"));
  row->addWidget(Button4);
  row->addStretch(1);
  const TDialogButtons b = AddDialogButtons(*this, row, "Button1", "Button2");
  Button1 = b.OK;
  Button2 = b.Cancel;
  layout->addLayout(row);

  // The picker is given *addresses_ as its target, so that object has to exist first; the
  // initializer list creates it.
  Lists = std::make_unique<TPickerLists>(ListBox1, ListBox2, *addresses_, this);
  Lists->SetButtons(AddBtn, DelBtn, UpBtn, DownBtn);
  connect(Button1, &QPushButton::clicked, this, [this] { OKClick(); });
  connect(Button4, &QPushButton::clicked, this, [this] {
    // Without a hook the button does nothing. When the hook answers true the lists are filled
    // anew, as the templates may have changed.
    const auto& show = BookWindowHooks().ShowBookOptions;
    if (show && show(window_, 4)) FillLists();
  });
}

// Defined here because the header only declares the two classes held by unique_ptr, and deleting
// them needs their full definitions.
TTemplatesDlg::~TTemplatesDlg() = default;

void TTemplatesDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  backup_ = CopyEntryAddresses(*Book);
  FillLists();
}

void TTemplatesDlg::FillLists() {
  TTwoListPicker& picker = Lists->Picker;
  picker.Clear();
  // Starts at 1, so template 0 is not offered.
  for (int t = 1; t < GetTemplateCount(*Book); ++t) {
    if (IsTemplateDeleted(*Book, t)) continue;
    picker.AddAvailable(
        {std::to_string(GetTemplateNumber(*Book, t)) + " " + GetTemplateName(*Book, t), GetTemplateNumber(*Book, t)});
  }
  for (int a = 0; a < GetEntryAddressCount(*Book); ++a) {
    const int number = GetEntryAddressTemplate(*Book, a);
    // The loop above skips deleted templates, but an address may still use one, so its line is
    // built again from the number: 3 and "Home" give "3 Home".
    picker.PlaceChosen(number, std::to_string(number) + " " + GetTemplateNameByNumber(*Book, number));
  }
  Lists->Show();
}

void TTemplatesDlg::OKClick() {
  if (Lists->Picker.Count(TTwoListPicker::Chosen) == 0) {
    Refuse(ListBox1, kHeadingValidation, LoadStr(kStrNoTemplate));
    return;
  }
  PackEntryAddresses(*Book);
  accept();
}

// Cancel, Escape and closing the window all arrive here through reject(). Before the first show
// backup_ is still empty, and restoring it would replace the entry's addresses with none, hence
// the test of shown_.
void TTemplatesDlg::done(int result) {
  if (result != QDialog::Accepted && shown_) SetEntryAddresses(*Book, backup_, false);
  QDialog::done(result);
}

bool RunTemplatesDialog(TBook& book) {
  TTemplatesDlg dlg(book);
  return ExecModal(dlg) == mrOK;
}
