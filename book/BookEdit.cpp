// The edit states of the address book window and their commands: Add, Update, Apply, Cancel,
// Duplicate, typing while viewing, copying the pages into the current entry and back, and the
// enabling of the tool buttons and menus that follows the state.
#include <QApplication>
#include <QClipboard>

#include "book/Book.h"
#include "book/BookHost.h"
#include "book/DocumentsPage.h"
#include "book/RemindersPage.h"
#include "core/BookDefinitions.h"
#include "core/CommonText.h"
#include "core/DataAccess.h"
#include "core/EntryLimits.h"
#include "core/ProgramSettings.h"
#include "core/Record.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "core/WordPro.h"
#include "frame/PickList.h"
#include "frame/ProgramFlags.h"
#include "platform/OwnerDraw.h"
#include "platform/TextCodec.h"
#include "resources/MessageHeadings.h"

namespace {

constexpr int kStrNotDefined = 74;       // "Not Defined" (no word processor chosen)
constexpr int kStrNewEntry = 93;         // "< New Entry >"
constexpr int kStrAllFieldsHidden = 94;  // every field of the page is hidden

}  // namespace

// ---------------------------------------------------------------------------------------------
// The state and the controls that follow it

TEditContext TBook::EditContext() const {
  // Holds what ToolStateFor needs besides the editing flag. Callers build it afresh each time,
  // because the list, the lock and the telephone texts change between calls.
  TEditContext c;
  c.HasLines = indexList_.Count() > 0;
  c.Locked = ReadOnly();
  c.CanUndo = CanUndo(*bookData_);
  // No word processor is recognised by its display text, so this string and the one
  // GetCurrentWordProcessor gives must stay the same.
  c.WordProcessorDefined = GetCurrentWordProcessor() != LoadStr(kStrNotDefined);
  const int tab = ShownAddressTab();
  c.AddressTabShown = tab >= 1;
  c.HasDialableNumber = HasDialableNumber(tab);
  // Trimmed, so a field holding nothing but blanks counts as empty.
  for (int i = 0; i < 4; ++i) c.PhoneHasText[i] = !Trim(LineText(F_Phone[i])).empty();
  c.LockTab = Options().LockTab;
  return c;
}

// The edit commands change state through here, so that drag and drop, the tool buttons, the menus
// and the layout follow in one step.
void TBook::SetEditState(int state, int /*addressTab*/) {
  // Drops start switched off and come back only for a writable book with a selected line, whatever
  // the flag was before.
  setAcceptDrops(false);
  edit_.SetState(state);
  if (!ReadOnly() && HasSelectedLine()) setAcceptDrops(true);
  UpdateToolBar();
  FormResize();
}

// Besides state changes, each text change in a telephone field runs this, since the dial buttons
// depend on those texts.
void TBook::UpdateToolBar() {
  const TToolState t = ToolStateFor(edit_.Editing(), EditContext());
  IBookHost& host = BookHost();
  host.EnableToolButton("InsertBtn", t.InsertBtn);
  host.EnableToolButton("UpdateBtn", t.UpdateBtn);
  host.EnableToolButton("Addbtn", t.Addbtn);
  host.EnableToolButton("PrintLink1", t.PrintLink);
  host.EnableToolButton("PrintLink2", t.PrintLink);
  host.EnableToolButton("DeleteBtn", t.DeleteBtn);
  host.EnableToolButton("OKBtn", t.OKBtn);
  host.EnableToolButton("CancelBtn", t.CancelBtn);
  host.EnableToolButton("UndoBtn", t.UndoBtn);
  host.EnableToolButton("FilterOnBtn", t.FilterOnBtn);
  host.EnableToolButton("FilterOffBtn", t.FilterOffBtn);
  host.EnableToolButton("DialBtn", t.DialBtn);
  host.EnableToolButton("B_IndexKey", t.B_IndexKey);
  host.EnableToolButton("B_Addresses", t.B_Addresses);
  Saveas1->setEnabled(t.SaveAs);
  Duplicate1->setEnabled(t.Duplicate);
  for (int i = 0; i < 4; ++i) B_Phone[i]->setEnabled(t.PhoneBtn[i]);
  ListBox->setEnabled(t.ListBox);
  // Some states need the address page in front; the test on shownPage_ avoids switching to a page
  // already shown.
  if (t.ShowAddressPage && shownPage_ != 0) ShowEntryPage(0);
  // The menus' short cuts follow the state at once, not only when a menu opens (of the Notes
  // menu only Add Timestamp has one; the rest, which asks the clipboard, waits for the menu).
  Edit1Click();
  File1Click();
  TStamp->setEnabled(!ReadOnly());
}

void TBook::Edit1Click() {
  const TToolState t = ToolStateFor(edit_.Editing(), EditContext());
  AddMenu->setEnabled(t.Addbtn);
  UpdateMenu->setEnabled(t.UpdateBtn);
  OKMenu->setEnabled(t.OKBtn);
  CancelMenu->setEnabled(t.CancelBtn);
  Duplicate1->setEnabled(t.Duplicate);
  // The tool state alone is not enough: without a dialog registered in the hook the item stays
  // disabled. The next line does the same for the templates.
  IndexKeys1->setEnabled(t.B_IndexKey && static_cast<bool>(BookWindowHooks().ShowIndexKeys));
  Addresses1->setEnabled(t.B_Addresses && static_cast<bool>(BookWindowHooks().SelectAddressTemplates));
  UpdateEntryCommandItems();
}

void TBook::ListboxPopUpPopup() {
  const TToolState t = ToolStateFor(edit_.Editing(), EditContext());
  const auto& hooks = BookWindowHooks();
  AddEntry1->setEnabled(t.Addbtn);
  UpdateEntry1->setEnabled(t.UpdateBtn);
  SetDisplayFilter1->setEnabled(t.FilterOnBtn && static_cast<bool>(hooks.ShowSearch));
  RemoveDisplayFilter1->setEnabled(t.FilterOffBtn);
  SelectIndexKeys1->setEnabled(t.B_IndexKey && static_cast<bool>(hooks.ShowIndexKeys));
  SelectAddressTemplates1->setEnabled(t.B_Addresses && static_cast<bool>(hooks.SelectAddressTemplates));
  UpdateEntryCommandItems();
  UpdateDialPopupItems();
}

void TBook::Import1Click() {
  const auto& hooks = BookWindowHooks();
  // The import itself is the last condition, so it runs only when the book is writable and no edit
  // is open. A false answer skips the refresh below.
  if (!hooks.ImportIntoBook || edit_.Editing() || ReadOnly() || !hooks.ImportIntoBook(*this)) return;
  // What the import stored shows at once and counts towards the automatic save.
  FillEntryList();
  NoteChange();
  if (hooks.RescanWindowAlarms) hooks.RescanWindowAlarms(this);
  if (CalendarOpen && hooks.RefreshCalendarEvents) hooks.RefreshCalendarEvents(this, true);
}

void TBook::Export1Click() {
  const auto& hooks = BookWindowHooks();
  if (hooks.ExportBook && CanPrint()) hooks.ExportBook(*this);
}

// ---------------------------------------------------------------------------------------------
// Commands

void TBook::BeginAdd() {
  // ShowCurrentEntry has to come last, because it fills the fields from the current entry that
  // NewCurrentEntry has just started.
  SetEditState(esAdding, ShownAddressTab());
  NewCurrentEntry(*bookData_);
  ShowCurrentEntry();
}

// Only the state changes; the fields already show the entry to be updated.
void TBook::BeginUpdate() { SetEditState(esUpdating, ShownAddressTab()); }

void TBook::AddMenuClick() {
  if (!edit_.CanAdd()) return;
  SetStatusInfo(LoadStr(kStrNewEntry));
  BeginAdd();
  FocusFirstField(shownPage_);
}

void TBook::UpdateMenuClick() {
  if (!edit_.CanUpdate(indexList_.Count() > 0)) return;
  BeginUpdate();
  FocusFirstField(shownPage_);
}

// Puts the cursor in the first visible field of the page, trying the fields from top to bottom.
// Templates can hide fields, so on the address, notes and others pages there may be none; then the
// user is told and the edit just begun is cancelled.
void TBook::FocusFirstField(int page) {
  // Answers false for a hidden field, so the caller tries the next one; otherwise brings its page
  // to the front before focusing.
  auto focus = [this](QWidget* w, int onPage) {
    if (!IsShown(w)) return false;
    if (shownPage_ != onPage) ShowEntryPage(onPage);
    w->setFocus();
    return true;
  };
  switch (page) {
    case 0: {
      for (QWidget* w :
           {static_cast<QWidget*>(F_Title), static_cast<QWidget*>(F_Initials), static_cast<QWidget*>(F_Name),
            static_cast<QWidget*>(F_Position), static_cast<QWidget*>(F_Company)})
        if (focus(w, 0)) return;
      // A non-zero address format uses the separate address lines, zero the single multi-line box.
      if (focus(addressFormat_ != 0 ? static_cast<QWidget*>(F_AddressLine[0]) : F_Address, 0)) return;
      for (QLineEdit* e : F_Phone)
        if (focus(e, 0)) return;
      break;
    }
    case 1:
      if (focus(F_Notes, 1)) return;
      break;
    case 3:
      for (QLineEdit* e : F_Others)
        if (focus(e, 3)) return;
      break;
    case 5: CatList->setFocus(); return;
    default:
      // The Reminders and Documents lists take the focus.
      if (PagePanel[page]) PagePanel[page]->setFocus();
      return;
  }
  ShowMessageDlg(kHeadingRequestDenied, LoadStr(kStrAllFieldsHidden), mkError, bsOK);
  CancelMenuClick();
}

// Also called while viewing, by the dialling, call log, index key and template commands, to store
// the entry again after they changed it.
void TBook::OKMenuClick() { ApplyEdit(Updating()); }

// Asks for an addition although no edit is open, so the shown entry is the source of the new one.
void TBook::Duplicate1Click() {
  if (edit_.Editing() || ReadOnly() || indexList_.Count() == 0) return;
  ApplyEdit(esAdding);
}

void TBook::ApplyEdit(int state) {
  if (ReadOnly()) return;
  TBusyCursor busy;
  // Only the visible page has to be fetched here; TabsChange stored the others when they were
  // left.
  StorePage(shownPage_);
  TRecord* stored = nullptr;
  const TApplyAction action = edit_.ApplyActionFor(state, HasSelectedLine());
  // Nothing to store: the window just returns to viewing.
  if (action == TApplyAction::None) {
    SetEditState(esViewing, ShownAddressTab());
    return;
  }
  // A text that no save could store is refused now, with the edit still open.
  if (!CheckEntryTextLimits(*bookData_)) return;
  // The alarm and calendar lists refer to the entry's reminders, which the store replaces.
  DropAlarmReferences();
  if (action == TApplyAction::AddNew) {
    stored = AddListedEntry(*bookData_, nullptr, &indexList_, true, Options().UndoLevel);
    // The status line keeps its text when no record comes back from the addition.
    if (stored) SetStatusInfo(GetEntryDisplayText(*bookData_, stored));
  } else {
    // The record itself is kept, not its line number, so that SelectListedEntry can find it again
    // even if its place in the list has changed.
    stored = SelectedEntry();
    UpdateListedEntry(*bookData_, stored, nullptr, &indexList_, true, Options().UndoLevel);
  }
  ShowSearchState();
  ShowEntryCount();
  // Viewing must be set before the list is focused: the list can be disabled during an edit, and a
  // disabled Qt widget ignores setFocus.
  SetEditState(esViewing, ShownAddressTab());
  SelectListedEntry(stored);
  ListBox->setFocus();
  NoteChange();
  // Pairs with DropAlarmReferences above; no return may be put between the two, or the references
  // would stay dropped.
  RestoreAlarmReferences();
}

void TBook::CancelMenuClick() {
  if (!edit_.Editing()) return;
  TBusyCursor busy;
  SetEditState(esViewing, ShownAddressTab());
  // Runs what a click on the list line runs, which puts the stored entry back in place of the
  // typed text.
  ListBoxChange();
  ListBox->setFocus();
}

// The tool state is tested again here because the Edit menu, the popup menu and other callers
// share this handler.
void TBook::B_IndexKeyClick() {
  const TToolState t = ToolStateFor(edit_.Editing(), EditContext());
  if (!t.B_IndexKey || !BookWindowHooks().ShowIndexKeys) return;
  StoreAddressTab(ShownAddressTab());
  // In an open edit the visible page goes into the entry too, so that the dialog and the new
  // layout work with what was typed.
  if (edit_.Editing()) StorePage(shownPage_);
  if (BookWindowHooks().ShowIndexKeys(*this)) RefreshEntryLayout();
  // Whatever the dialog answered, a viewed entry is stored again.
  if (!edit_.Editing()) OKMenuClick();
}

void TBook::B_AddressesClick() {
  if (!HasSelectedLine() || !BookWindowHooks().SelectAddressTemplates) return;
  StoreAddressTab(ShownAddressTab());
  // Unlike the index key command, a cancelled dialog leaves the entry unstored.
  if (BookWindowHooks().SelectAddressTemplates(*this)) {
    RefreshEntryLayout();
    if (!edit_.Editing()) {
      OKMenuClick();
      ListBoxChange();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Showing and storing the pages

void TBook::ShowCurrentEntry() {
  // Only the visible page is filled; TabsChange fills another one when it is chosen.
  ShowPage(shownPage_);
  BookHost().ShowIndicator("TrayCal", GetEntryReminderCount(*bookData_) > 0);
  BookHost().ShowIndicator("TrayNote", GetEntryNotesLength(*bookData_) > 0);
  RefreshEntryLayout();
}

// Copies a page's fields into the current entry in bookData_. The listed record changes later,
// when ApplyEdit stores that entry.
void TBook::StorePage(int page) {
  switch (page) {
    case 0:
      SetEntryField(*bookData_, efTitle, LineText(F_Title));
      SetEntryField(*bookData_, efFirstName, LineText(F_Initials));
      SetEntryField(*bookData_, efSurname, LineText(F_Name));
      StoreAddressTab(ShownAddressTab());
      break;
    case 1: SetEntryNotes(*bookData_, MemoText(F_Notes)); break;
    case 3:
      // The user fields have consecutive ids: the sixth box, i = 5, goes to efUser1 + 5. ShowPage
      // relies on the same order.
      for (int i = 0; i < 6; ++i) SetEntryField(*bookData_, efUser1 + i, LineText(F_Others[i]));
      break;
    case 5: StoreCategories(); break;
    default: break;  // reminders and documents change through their dialogs
  }
}

void TBook::ShowPage(int page) {
  // While the guard lives, EditFieldChanged and F_NotesChange return at once. Without it, filling
  // a memo would count as typing and begin an edit.
  TEditController::TFillGuard fill(edit_);
  switch (page) {
    case 0:
      SetLineText(F_Title, GetEntryField(*bookData_, efTitle));
      SetLineText(F_Initials, GetEntryField(*bookData_, efFirstName));
      SetLineText(F_Name, GetEntryField(*bookData_, efSurname));
      ShowAddressTab(ShownAddressTab());
      break;
    case 1: SetMemoText(F_Notes, GetEntryNotes(*bookData_)); break;
    case 2: RemindersPage->RefreshReminders(); break;
    case 3:
      for (int i = 0; i < 6; ++i) SetLineText(F_Others[i], GetEntryField(*bookData_, efUser1 + i));
      SetLineText(F_Created, GetEntryCreatedText(*bookData_));
      SetLineText(F_Updated, GetEntryUpdatedText(*bookData_));
      SetLineText(F_Called, GetLastCalledText(*bookData_));
      break;
    case 4: DocumentsPage->RefreshDocuments(); break;
    case 5: ShowCategories(); break;
    default: break;
  }
}

void TBook::TabsChange(int page) {
  // Qt sends -1 when no tab is current.
  if (destroying_ || page < 0 || page == shownPage_) return;
  // The old page must be stored while shownPage_ still names it; after the next line its fields
  // would no longer be the ones fetched.
  StorePage(shownPage_);
  shownPage_ = page;
  ShowPage(page);
  FormResize();
  if (ListBox->isEnabled() && ListBox->isVisible()) ListBox->setFocus();
}

void TBook::ShowEntryPage(int page) {
  // A page number outside the notebook falls back to the address page.
  if (page < 0 || page >= Tabs->count()) page = 0;
  if (Tabs->currentIndex() != page)
    Tabs->setCurrentIndex(page);  // runs TabsChange
  else if (shownPage_ != page)
    TabsChange(page);
}

// ---------------------------------------------------------------------------------------------
// Typing while viewing

void TBook::BeginEditOnTyping() {
  // The reaction depends on the edit state, on whether a line is selected and on the fast edit
  // option. Revert discards the typed character by showing the selected entry again.
  switch (edit_.TypingReaction(HasSelectedLine(), Options().FastEdit)) {
    case TTypingReaction::Ignore: break;
    case TTypingReaction::Revert: ListBoxChange(); break;
    case TTypingReaction::BeginAdd: BeginAdd(); break;
    case TTypingReaction::BeginUpdate: BeginUpdate(); break;
  }
}

void TBook::EditFieldChanged(QLineEdit* edit) {
  if (destroying_ || edit_.Filling() || edit_.Editing()) return;
  // Typing into an empty list starts a new entry that keeps what was typed.
  const bool adding = edit_.TypingReaction(HasSelectedLine(), Options().FastEdit) == TTypingReaction::BeginAdd;
  // Saved first, because BeginAdd refills the fields from the new entry. Typing S into an empty
  // book gives typed = "S"; the box is refilled, then gets "S" back with the cursor at position 1,
  // ready for the next letter.
  const QString typed = edit->text();
  BeginEditOnTyping();
  if (adding && edit_.State() == esAdding) {
    edit->setText(typed);
    edit->setCursorPosition(static_cast<int>(typed.size()));
  }
}

// Serves both the notes and the multi-line address box, hence the memo argument.
void TBook::F_NotesChange(QPlainTextEdit* memo) {
  if (destroying_ || edit_.Filling() || edit_.Editing()) return;
  const bool adding = edit_.TypingReaction(HasSelectedLine(), Options().FastEdit) == TTypingReaction::BeginAdd;
  const QString typed = memo->toPlainText();
  BeginEditOnTyping();
  if (adding && edit_.State() == esAdding) {
    // setPlainText emits textChanged even when called from code, so putting the text back is
    // marked as filling.
    TEditController::TFillGuard fill(edit_);
    memo->setPlainText(typed);
    // textCursor gives a copy; moving it has no effect on the memo until setTextCursor hands it
    // back.
    QTextCursor c = memo->textCursor();
    c.movePosition(QTextCursor::End);
    memo->setTextCursor(c);
  }
}
