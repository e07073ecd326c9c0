// The book window's information dialog, its link to the book options dialog, and the main
// window's set-up commands in its Tools menu.
#include <QMenu>

#include "book/Book.h"
#include "book/BookHost.h"
#include "book/BookMenuItem.h"
#include "book/InfoForm.h"
#include "core/DataAccess.h"
#include "frame/FileWindowMenu.h"
#include "frame/MainForm.h"
#include "frame/OptionsDlg.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrBookInformation = 118;
constexpr int kStrBookName = 119;
constexpr int kStrBookCreated = 120;
constexpr int kStrBookEntries = 121;

}  // namespace

void TBook::CreateInfoMenus() {
  // "Configure Address Book..." follows the program's own set-up items at the head of the
  // Tools menu.
  // The screen font and the program options are the main window's commands.
  ChangeFont1 = AddBookMenuItem(this, nullptr, "ChangeFont1", QStringLiteral("&Change Screen Font...."));
  Options1->insertAction(ConfigureModem1, ChangeFont1);
  General1 = AddBookMenuItem(this, nullptr, "General1", QStringLiteral("&Options..."));
  TakeMainWindowHint(ChangeFont1, &TMainForm::ChangeFont1);
  TakeMainWindowHint(General1, &TMainForm::General1);
  Preferences1 = AddBookMenuItem(this, nullptr, "Preferences1", QStringLiteral("Configure &Address Book..."));
  const QList<QAction*> toolItems = Options1->actions();
  QAction* afterModem = toolItems.value(toolItems.indexOf(ConfigureModem1) + 1);
  Options1->insertAction(afterModem, General1);
  Options1->insertAction(afterModem, Preferences1);
  connect(ChangeFont1, &QAction::triggered, this, [] {
    if (MainForm) MainForm->ChangeFont1Click();
  });
  connect(General1, &QAction::triggered, this, [] { ShowOptionsDialog(opGeneral); });
  connect(Preferences1, &QAction::triggered, this, [this] { Preferences1Click(); });
  connect(Options1, &QMenu::aboutToShow, this,
          [this] { Preferences1->setEnabled(!ReadOnly() && static_cast<bool>(BookWindowHooks().ShowBookOptions)); });
}

void TBook::AddressBookInfo1Click() {
  TInfoTexts texts;
  texts.Caption = kStrBookInformation;
  texts.NameLabel = kStrBookName;
  texts.CreatedLabel = kStrBookCreated;
  texts.CountLabel = kStrBookEntries;
  texts.Name = FileTitle();
  texts.FileName = FromNativePath(bookData_->FileName());
  texts.Count = GetEntryCount(*bookData_);
  texts.Created = GetBookCreatedText(*bookData_);
  texts.Updated = GetBookUpdatedText(*bookData_);
  texts.Locked = ReadOnly();
  ShowInfoForm(this, texts);
}

void TBook::Preferences1Click() {
  const auto& show = BookWindowHooks().ShowBookOptions;
  if (ReadOnly() || !show) return;
  StoreAddressTab(ShownAddressTab());
  if (!show(*this, 0)) return;
  ShowPageCaptions();
  if (!edit_.Editing()) {
    if (indexList_.Count() == 0) NewCurrentEntry(*bookData_);
    FillEntryList();
    SetCategoryColumns();
  }
  RefreshEntryLayout();
  FormResize();
  NoteChange();
}
