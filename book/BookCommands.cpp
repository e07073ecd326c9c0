// The book window's commands on whole entries and its searches: deleting the selected entry or
// many entries, undo, tags, copying and pasting an entry through the entry clipboard, finding
// an entry with a text, and finding and replacing text in the notes through the main window's
// find and replace dialogs.
#include <QTextCursor>

#include "book/Book.h"
#include "book/BookHost.h"
#include "book/DeleteEntriesDlg.h"
#include "book/FindDlg.h"
#include "book/TagForm.h"
#include "core/DataAccess.h"
#include "core/DeleteEntries.h"
#include "core/EntryFind.h"
#include "core/ProgramSettings.h"
#include "core/Record.h"
#include "core/Strings.h"
#include "core/TextReplace.h"
#include "core/UIServices.h"
#include "frame/FindReplaceDialog.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

// String table numbers for LoadStr and FmtLoadStr; the heading number goes to ShowMessageDlg as it
// is.
enum : int {
  kStrNotesTextNotFound = 124,
  kStrNoEntryFound = 450,
  kStrRemoveTagItem = 108,
  kStrRemoveTagHint = 109,
  kStrTagItem = 110,
  kStrTagHint = 111,
  kStrRemoveTagPopup = 112,
  kStrTagPopup = 113,
  kHeadingSearchFailed = 1009,
};

// The notes memo as the core's search and replace see it: Windows-1252 text, one byte per
// character, and the memo's selection.
class TMemoText : public IEditableText {
 public:
  explicit TMemoText(QPlainTextEdit& memo) : memo_(memo) {}
  // One byte per character keeps the core's byte offsets equal to the cursor positions used below:
  // "Zoë 12" puts the 1 at offset 4 here, where UTF-8 would give 5 and Select would mark the wrong
  // text.
  std::string Text() const override { return ToAnsi(memo_.toPlainText()); }
  std::ptrdiff_t SelStart() const override { return memo_.textCursor().selectionStart(); }
  std::ptrdiff_t SelLength() const override {
    const QTextCursor c = memo_.textCursor();
    return c.selectionEnd() - c.selectionStart();
  }
  // The first setPosition drops the old selection and sets the anchor, the second moves only the
  // caret: start 4 and length 3 select positions 4 to 7 with the caret at 7. Length 0 just places
  // the caret.
  void Select(std::ptrdiff_t start, std::ptrdiff_t length) override {
    QTextCursor c = memo_.textCursor();
    c.setPosition(static_cast<int>(start));
    c.setPosition(static_cast<int>(start + length), QTextCursor::KeepAnchor);
    memo_.setTextCursor(c);
  }
  // insertText replaces the selected text, or inserts at the caret when nothing is selected, and
  // leaves the caret behind the new text. textCursor() hands out a copy, so the moved cursor must
  // be set back.
  void ReplaceSelection(std::string_view text) override {
    QTextCursor c = memo_.textCursor();
    c.insertText(FromAnsi(text));
    memo_.setTextCursor(c);
  }

 private:
  QPlainTextEdit& memo_;
};

TSearchOptions OptionsOf(const TFindReplaceDialog& d) {
  return (d.Down() ? soDown : 0u) | (d.MatchCase() ? soMatchCase : 0u) | (d.WholeWord() ? soWholeWord : 0u);
}

}  // namespace

// Second half of a bracket: deleting and undoing call DropAlarmReferences first and must end here,
// or the references stay dropped. It counts one change however many entries the command touched.
void TBook::UsualRefresh() {
  RestoreAlarmReferences();
  ShowSearchState();
  ShowEntryCount();
  NoteChange();
  ListBox->setFocus();
  ListBoxChange();
}

void TBook::UpdateEntryCommandItems() {
  const bool editing = edit_.Editing();
  const TToolState t = ToolStateFor(editing, EditContext());
  const bool lines = indexList_.Count() > 0;
  Undo1->setEnabled(t.UndoBtn);
  CopyEntry1->setEnabled(lines && !editing);
  // Unlike copying, pasting stays enabled during an edit, because PasteEntry1Click can fill the
  // entry being edited.
  PasteEntry1->setEnabled(!ReadOnly() && HasCopiedEntry());
  DeleteMenu->setEnabled(!ReadOnly() && !editing && lines);
  Find1->setEnabled(lines && !editing);
  FindNext1->setEnabled(lines && !editing);
  const bool tagItems = HasSelectedLine() && !editing && !ReadOnly();
  TagEntry1->setEnabled(tagItems);
  TagSelection->setEnabled(tagItems);
  RemoveTags1->setEnabled(tagItems);
  TagEntry2->setEnabled(tagItems);
  DeleteEntries1->setEnabled(t.DeleteBtn);
  UpdateTagCaptions();
  SearchAddressBook1->setEnabled(t.FilterOnBtn && static_cast<bool>(BookWindowHooks().ShowSearch));
  RemoveActiveSearch1->setEnabled(t.FilterOffBtn);
}

// ---------------------------------------------------------------------------------------------
// Deleting and undoing

void TBook::DeleteBtnClick() {
  if (ReadOnly() || !HasSelectedLine()) return;
  DropAlarmReferences();
  // Passed by reference, as DeleteEntry may set it; a single deletion has no further entries to
  // apply it to, so the value is discarded.
  bool yesToAll = false;
  DeleteEntry(*bookData_, SelectedEntry(), &indexList_, Options().ConfirmDeletes, true, Options().UndoLevel, true,
              yesToAll);
  UsualRefresh();
}

void TBook::DeleteMenuClick() {
  if (ReadOnly()) return;
  TDeleteEntries dlg(this);
  if (ExecModal(dlg) != mrOK) return;
  TBusyCursor busy;
  // DeleteBtnClick drops and restores the alarm references and refreshes by itself, so this branch
  // returns before the same steps below.
  if (dlg.Choice() == TDeleteEntries::SelectedOnly) {
    DeleteBtnClick();
    return;
  }
  DropAlarmReferences();
  // The third argument is true for the tagged entries and false for the dialog's remaining choice.
  DeleteListedEntries(*bookData_, indexList_, dlg.Choice() == TDeleteEntries::AllTagged, Options().ConfirmDeletes, true,
                      Options().UndoLevel);
  UsualRefresh();
}

void TBook::UndoBtnClick() {
  // Checked before the alarm references are dropped, so an undo with nothing to take back neither
  // refreshes nor counts a change.
  if (ReadOnly() || edit_.Editing() || !CanUndo(*bookData_)) return;
  DropAlarmReferences();
  UndoLastChange(*bookData_, &indexList_, Options().UndoLevel);
  UsualRefresh();
}

// ---------------------------------------------------------------------------------------------
// Tags

void TBook::TagEntryClick() {
  if (ReadOnly() || edit_.Editing() || !HasSelectedLine()) return;
  ToggleEntryTag(*SelectedEntry());
  // Only a repaint; the list is not refilled.
  ListBox->viewport()->update();
  ListBoxChange();
}

void TBook::TagSelectionClick() { RunTagDialog(true); }

void TBook::RemoveTags1Click() { RunTagDialog(false); }

void TBook::RunTagDialog(bool setting) {
  if (ReadOnly() || edit_.Editing()) return;
  TTagForm dlg(this, setting, IsCurrentEntryTagged(*bookData_));
  if (ExecModal(dlg) != mrOK) return;
  TBusyCursor busy;
  switch (dlg.Choice()) {
    case TTagForm::SelectedOnly: TagEntryClick(); return;
    case TTagForm::AllListed: TagEntries(*bookData_, setting, &indexList_); break;
    // A null index list extends the tagging from the listed entries to the whole book, including
    // those a filter keeps out of the list.
    case TTagForm::AllInBook: TagEntries(*bookData_, setting, nullptr); break;
  }
  NoteChange();
  ListBox->viewport()->update();
  ListBoxChange();
}

void TBook::UpdateTagCaptions() {
  // HasSelectedLine comes first because SelectedEntry is dereferenced right after it; without a
  // selected line the captions offer tagging.
  const bool tagged = HasSelectedLine() && SelectedEntry()->Tagged();
  TagEntry1->setText(FromAnsi(LoadStr(tagged ? kStrRemoveTagItem : kStrTagItem)));
  TagEntry1->setStatusTip(FromAnsi(LoadStr(tagged ? kStrRemoveTagHint : kStrTagHint)));
  TagEntry2->setText(FromAnsi(LoadStr(tagged ? kStrRemoveTagPopup : kStrTagPopup)));
}

// ---------------------------------------------------------------------------------------------
// The entry clipboard

void TBook::CopyEntry1Click() {
  if (edit_.Editing() || indexList_.Count() == 0) return;
  CopyEntry(*bookData_);
}

void TBook::PasteEntry1Click() {
  if (ReadOnly() || !HasCopiedEntry()) return;
  // While viewing, a paste starts a new entry; during an edit it goes into the entry already open.
  // The state is tested again because AddMenuClick may not have started the edit.
  if (!edit_.Editing()) {
    AddMenuClick();
    if (!edit_.Editing()) return;
  }
  // The paste changes the book's data, not the controls, so the pages must be shown again to
  // display it.
  if (PasteEntry(*bookData_)) ShowCurrentEntry();
}

// ---------------------------------------------------------------------------------------------
// Finding entries

void TBook::Find1Click() {
  if (edit_.Editing() || indexList_.Count() == 0) return;
  if (!RunFindDialog(*this)) ShowMessageDlg(kHeadingSearchFailed, LoadStr(kStrNoEntryFound), mkInformation, bsOK);
}

void TBook::FindNext1Click() {
  if (edit_.Editing() || indexList_.Count() == 0) return;
  TEntryFindState& state = EntryFindState();
  // With no text remembered there is nothing to repeat, so the command acts as Find.
  if (state.LastFindText.empty()) {
    Find1Click();
    return;
  }
  if (!FindEntry(*this, true)) {
    // Forgetting the text after a miss makes the next Find Next open the dialog instead of
    // repeating the failed search.
    state.LastFindText.clear();
    ShowMessageDlg(kHeadingSearchFailed, LoadStr(kStrNoEntryFound), mkInformation, bsOK);
  }
}

// ---------------------------------------------------------------------------------------------
// Finding and replacing in the notes

void TBook::NotesFind1Click() {
  // The memo can be hidden behind another page or disabled, and then the focus stays where it is.
  if (F_Notes->isVisible() && F_Notes->isEnabled()) F_Notes->setFocus();
  FindDialog1().Open(this);
}

void TBook::NotesReplace1Click() {
  if (F_Notes->isVisible() && F_Notes->isEnabled()) F_Notes->setFocus();
  QTextCursor c = F_Notes->textCursor();
  // Moving the cursor to its own position without KeepAnchor collapses the selection: with 3 to 8
  // selected and the caret at 8, only the caret at 8 remains. Text selected earlier is thus not
  // pending when replacing begins.
  c.setPosition(c.position());
  F_Notes->setTextCursor(c);
  ReplaceDialog1().Open(this);
}

void TBook::NotFoundInNotes(const TFindReplaceDialog& dialog) {
  ShowMessageDlg(kHeadingSearchFailed, FmtLoadStr(kStrNotesTextNotFound, {ToAnsi(dialog.FindText())}), mkInformation,
                 bsOK);
}

void TBook::FindEvent(TFindReplaceDialog& dialog) {
  TMemoText memo(*F_Notes);
  if (FindTextInControl(memo, ToAnsi(dialog.FindText()), OptionsOf(dialog))) return;
  NotFoundInNotes(dialog);
  // After a miss the caret goes to the start of the notes, so a following downward search covers
  // them from the top.
  memo.Select(0, 0);
}

void TBook::ReplaceEvent(TFindReplaceDialog& dialog) {
  if (ReadOnly()) return;
  // A replacement is typing into the notes: it starts an update also with Fast Edit off.
  TEditController::TForceFastEdit force(edit_);
  TMemoText memo(*F_Notes);
  const bool found = ReplaceInControl(memo, ToAnsi(dialog.FindText()), ToAnsi(dialog.ReplaceText()), OptionsOf(dialog),
                                      dialog.ReplaceAllPressed());
  // A Replace All that finds nothing ends silently; only a single Replace reports it. The caret is
  // not reset here as it is in FindEvent.
  if (!found && !dialog.ReplaceAllPressed()) NotFoundInNotes(dialog);
}

// Closes only the replace dialog when the notes lose the focus; the find dialog is left alone.
void TBook::F_NotesExit() { CloseReplaceDialog(); }
