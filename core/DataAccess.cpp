/*
 * Gives the rest of the program one set of routines for reading and changing a book, its current
 * entry and its listed entries, plus a few for diaries. Editing happens on the current entry,
 * which is a separate object: it is loaded as a copy or started blank, changed field by field, and
 * reaches the book when it is stored. Stamps identify an entry across copies, and storing, undo
 * and lookup rely on a stamp being unique within its book. The entry clipboard and the stamp of
 * the newest blank entry are shared by all books. Routines that delete an entry or free a book
 * first release the record selection's hold on it.
 */
#include "core/DataAccess.h"

#include <algorithm>
#include <utility>

#include "core/Address.h"
#include "core/BookData.h"
#include "core/CommonText.h"
#include "core/DateFormat.h"
#include "core/DiaryData.h"
#include "core/EntryLists.h"
#include "core/IndexListModel.h"
#include "core/Record.h"
#include "core/RecordSelection.h"
#include "core/ReminderDialogs.h"
#include "core/Reminders.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/Undo.h"
#include "core/WinText.h"

namespace {

enum : int {
  kStrCreatedUnavailable = 286,
  kStrUpdatedUnavailable = 287,
  kStrEntryNotUpdated = 288,
  kStrNoCallDetails = 289,
  kStrDeleteEntry = 294,
  kHeadingDeletion = 1006,
};

const char kNotAvailable[] = "N/A";
const char kDateAtTime[] = "dddddd \"at\" t";

// The entry clipboard.
std::unique_ptr<TRecord>& Clipboard() {
  // There is one clipboard for the whole process, independent of the books, so an entry copied in
  // one book can be pasted into another.
  static std::unique_ptr<TRecord> copied;
  return copied;
}

// The stamp of the blank entry NewCurrentEntry last started, while no copy of it has been
// stored in any book (0.0: none): such a stamp is new to every book (stamps made by this
// process never repeat), so storing an entry that carries it needs no search of the book for
// its stamp. This keeps imports and conversions, which store one new entry after another,
// linear. It belongs to no book, so a freed book leaves nothing behind that a later book could
// mistake for its own.
TDateTime& FreshStamp() {
  static TDateTime stamp = 0.0;
  return stamp;
}

// A blank entry for reading when a book has no current entry yet.
const TRecord& BlankEntry() {
  static const TRecord blank;
  return blank;
}

// Readers with a const book cannot create an entry, so they read the shared blank one and callers
// need no test for a missing current entry.
const TRecord& Cur(const TBookData& book) {
  const TRecord* entry = book.CurrentEntry();
  return entry ? *entry : BlankEntry();
}

// Writers need an entry that belongs to the book, so one is created on demand. The overload is
// picked by the constness of the book: a routine that merely reads through a non-const book also
// creates the entry.
TRecord& Cur(TBookData& book) {
  if (!book.CurrentEntry()) book.CreateCurrentEntry();
  return *book.CurrentEntry();
}

std::string DateText(TDateTime dt, int unavailable) {
  // A date below 1.0 counts as not set, so 0.0, but also a bare time of day such as 0.5, shows the
  // replacement text.
  if (dt < 1.0) return LoadStr(unavailable);
  return FormatDateTime(kDateAtTime, dt);
}

// Appends a copy of the source to the book's entries and answers its index. A copy whose stamp
// the book already holds takes a new one. Without keepDates its created date becomes now.
int AppendOwnedEntry(TBookData& book, std::unique_ptr<TRecord> entry, bool keepDates) {
  // Ordinary storing dates the entry as new, while undo passes keepDates to bring an entry back
  // with its old created date.
  if (!keepDates) entry->SetCreated(Now());
  TDateTime& fresh = FreshStamp();
  const bool knownNew = fresh != 0.0 && entry->Stamp() == fresh;
  // The order of the two tests matters: for a stamp known to be new, the search of the book is
  // skipped. A stamp already in the book is replaced, because two entries with one stamp could not
  // be told apart by undo.
  if (!knownNew && book.Entries().FindByStamp(entry->Stamp())) entry->SetStamp(TRecord::NewStamp());
  // From here on the stamp is no longer new. Storing the same current entry twice shows why: the
  // first copy keeps the stamp, the second one is searched for, found, and gets a stamp of its
  // own.
  if (entry->Stamp() == fresh) fresh = 0.0;  // a book holds it from now on
  return book.Entries().Add(std::move(entry));
}

// The book must own its entries, so the source is copied and stays with its owner.
int AppendEntry(TBookData& book, const TRecord& source, bool keepDates) {
  return AppendOwnedEntry(book, std::make_unique<TRecord>(source), keepDates);
}

// The common core of adding and updating. Without a target a copy of source is appended; with one,
// the target is overwritten in place, so pointers to it stay valid. The answer is the entry's
// index, or -1 when the target is not in this book.
int StoreEntryCore(TBookData& book, TRecord* target, const TRecord& source, bool withUndo, int undoLimit,
                   bool keepDates) {
  TRecordList& entries = book.Entries();
  if (target) {
    const int i = entries.IndexOf(target);
    if (i < 0) return -1;
    // The undo step must be taken before the assignment, while the target still holds its old
    // content.
    if (withUndo) book.Undo().PushChanged(*target, undoLimit);
    // The stamp is saved and put back because the source may carry another one. The entry has to
    // keep its identity, or undo steps that name it by stamp would no longer find it.
    const TDateTime stamp = target->Stamp();
    target->AssignFrom(source, true);
    target->SetStamp(stamp);
    return i;
  }
  const int i = AppendEntry(book, source, keepDates);
  // The step is pushed after appending, and from the stored entry, because the copy may have
  // received a new stamp that the source does not have.
  if (withUndo) book.Undo().PushAdded(*entries.Get(i), undoLimit);
  return i;
}

TRecord* AddListedCore(TBookData& book, const TRecord& source, TIndexListModel* listBox, bool withUndo, int undoLimit,
                       bool keepDates) {
  const int i = StoreEntryCore(book, nullptr, source, withUndo, undoLimit, keepDates);
  TRecord* entry = i >= 0 ? book.Entries().Get(i) : nullptr;
  // The new line is selected at the place where the list put it. The entry itself is attached to
  // the line, so the line can later be found by object instead of by text.
  if (listBox) {
    if (entry)
      listBox->SetItemIndex(listBox->Add(entry->SortText(book.DefaultKeys(), scSortByKeys), entry));
    else
      listBox->SetItemIndex(0);
  }
  return entry;
}

// Updates an entry and renews its line in the list. When a list is given, target must be an entry
// and not null, since the new line is made from it after storing.
void UpdateListedCore(TBookData& book, TRecord* target, const TRecord& source, TIndexListModel* listBox, bool withUndo,
                      int undoLimit) {
  const int stored = StoreEntryCore(book, target, source, withUndo, undoLimit, false);
  if (!listBox) return;
  // The target is not in the book, so nothing was stored and its line is left alone; just the
  // selection goes to the first line.
  if (stored < 0) {
    listBox->SetItemIndex(0);
    return;
  }
  // The selection goes to the position the target's line had (none when it had no line); the
  // callers then select the entry's line by its object.
  const int line = listBox->IndexOfEntry(target);
  // The text that decides the sort position may have changed, so the old line is removed and a new
  // one added instead of rewriting it in place.
  if (line >= 0) listBox->Delete(line);
  listBox->Add(target->SortText(book.DefaultKeys(), scSortByKeys), target);
  listBox->SetItemIndex(line);
}

}  // namespace

// Brings the state that is shared between books, the copied entry and the record selection, back
// to empty.
void InitDataAccess() {
  FreeCopiedEntry();
  FreeRecordSelection();
}

// ---------------------------------------------------------------------------------------------
// The current entry

void NewCurrentEntry(TBookData& book) {
  // The entry is built completely before it replaces the current one. It starts with the book's
  // default categories, default index keys and default addresses.
  auto entry = std::make_unique<TRecord>();
  for (const auto& category : book.Categories())
    if (category && category->IsDefault()) entry->Categories().Add(category->Number());
  entry->IndexKeys().AssignFrom(book.DefaultKeys());
  const TTemplateList& templates = book.Templates();
  // The loop starts at 1 because template 0 holds the captions of the entry's own fields and is no
  // address.
  for (int t = 1; t < templates.Count(); ++t)
    if (templates.DefaultOf(t)) entry->Addresses().Add(templates.NumberOf(t));
  // The stamp has to be noted before the entry is moved into the book, as the local pointer is
  // empty afterwards.
  FreshStamp() = entry->Stamp();
  book.SetCurrentEntry(std::move(entry));
}

void LoadCurrentEntry(TBookData& book, const TRecord& entry) {
  // Loading the current entry onto itself would replace it by its own copy and leave the caller's
  // reference dangling, so it is left as it is.
  if (&entry == book.CurrentEntry()) return;
  // The current entry is a copy, so edits do not show in the listed entry until they are stored.
  book.SetCurrentEntry(std::make_unique<TRecord>(entry));
}

std::string GetEntryField(const TBookData& book, int i) { return CutText(Cur(book).GetField(i)); }

void SetEntryField(TBookData& book, int i, std::string_view text) { Cur(book).SetField(i, CutView(text)); }

// The reference points into the current entry or the shared blank one. It must not be kept once
// another current entry is set or the notes are changed.
const std::string& GetEntryNotes(const TBookData& book) { return Cur(book).GetNotes(); }

int GetEntryNotesLength(const TBookData& book) { return static_cast<int>(Cur(book).GetNotes().size()); }

// Notes are passed on whole, whereas the single-line fields go through CutView first.
void SetEntryNotes(TBookData& book, std::string_view text) { Cur(book).SetNotes(text); }

// The book is not const here, so asking for the text creates a current entry when there is none.
std::string GetCurrentEntryDisplayText(TBookData& book) { return Cur(book).DisplayText(book.DefaultKeys()); }

std::string GetCurrentEntrySortText(TBookData& book) { return Cur(book).SortText(book.DefaultKeys(), scSortByKeys); }

TDateTime GetCurrentEntryStamp(const TBookData& book) { return Cur(book).Stamp(); }

bool IsCurrentEntryTagged(const TBookData& book) { return Cur(book).Tagged(); }

void SetLastCalledNow(TBookData& book) { Cur(book).SetLastCalled(Now()); }

// ---------------------------------------------------------------------------------------------
// Listed entries

int GetEntryCount(const TBookData& book) { return book.Entries().Count(); }

TRecord* GetEntry(TBookData& book, int i) { return book.Entries().Get(i); }

// Besides giving the index, this is the membership test that other routines make before they use
// an entry pointer; null and unknown entries both give -1.
int GetEntryIndex(const TBookData& book, const TRecord* entry) { return entry ? book.Entries().IndexOf(entry) : -1; }

int IndexOfEntry(const TBookData& book, const TRecord* entry) { return GetEntryIndex(book, entry); }

std::string GetEntryDisplayText(TBookData& book, TRecord* entry) {
  // The pointer is looked up before it is used, so an entry that the book does not hold gives an
  // empty text.
  if (GetEntryIndex(book, entry) < 0) return std::string();
  return entry->DisplayText(book.DefaultKeys());
}

std::string GetEntryFieldText(TBookData& book, TRecord* entry, int code) {
  if (GetEntryIndex(book, entry) < 0) return std::string();
  return ListedEntryFieldText(book, *entry, code);
}

// Skips the membership test of GetEntryFieldText, so the caller must already know that the entry
// is in this book.
std::string ListedEntryFieldText(TBookData& book, TRecord& entry, int code) {
  return entry.SortText(book.DefaultKeys(), code);
}

bool IsEntryTaggedAt(const TBookData& book, int i) { return book.Entries().TaggedOf(i); }

int GetTaggedCount(const TBookData& book) { return book.Entries().TaggedCount(); }

void ToggleEntryTag(TRecord& entry) { entry.SetTagged(!entry.Tagged()); }

void TagEntries(TBookData& book, bool tagged, const TIndexListModel* only) {
  // Without a list the whole book is tagged or untagged. With one, just the entries of its lines
  // are touched, for example the result of a search.
  if (!only) {
    book.Entries().TagAll(tagged);
    return;
  }
  const std::vector<TRecord*> entries = only->Entries();
  book.Entries().TagAll(tagged, entries);
}

int GetEntryAlarmState(const TBookData& book, int i) { return book.Entries().AlarmStateOf(i); }

int StoreEntry(TBookData& book, TRecord* target, const TRecord& source, bool withUndo, int undoLimit) {
  return StoreEntryCore(book, target, source, withUndo, undoLimit, false);
}

void UpdateListedEntry(TBookData& book, TRecord* target, const TRecord* source, TIndexListModel* listBox, bool withUndo,
                       int undoLimit) {
  // A null source stands for the current entry, the usual case after editing.
  UpdateListedCore(book, target, source ? *source : Cur(book), listBox, withUndo, undoLimit);
}

TRecord* AddListedEntry(TBookData& book, const TRecord* source, TIndexListModel* listBox, bool withUndo,
                        int undoLimit) {
  return AddListedCore(book, source ? *source : Cur(book), listBox, withUndo, undoLimit, false);
}

// Stores a copy, so the current entry stays in place and can be edited further, in contrast to
// MoveCurrentEntryToBook. No undo step is made.
void AddCurrentEntry(TBookData& book) { StoreEntryCore(book, nullptr, Cur(book), false, 0, false); }

void MoveCurrentEntryToBook(TBookData& book) {
  if (!book.CurrentEntry()) return;
  // Ownership passes to the book, so no copy is made, and the book is left without a current
  // entry. Readers then see the blank entry until a new one is set.
  AppendOwnedEntry(book, book.TakeCurrentEntry(), false);
}

void RemoveEntryAt(TBookData& book, int i, bool withUndo, int undoLimit) {
  TRecord* entry = book.Entries().Get(i);
  if (!entry) return;
  // The undo step and the selection both need the entry while it still exists, so they come before
  // the deletion. Without the second call the selection would keep a pointer to a deleted entry.
  if (withUndo) book.Undo().PushDeleted(*entry, undoLimit);
  RecordSelectionForget(book, entry);
  book.Entries().Delete(i);
}

int ConfirmEntryDeletion(const TBookData& book, const TRecord* entry, bool single, bool& yesToAll) {
  // An earlier "yes to all" answers for the remaining entries of a run. A single deletion ignores
  // it and always asks.
  if (!single && yesToAll) return mrYes;
  const std::string shown = entry ? entry->DisplayText(book.DefaultKeys()) : std::string();
  const std::string text = FmtLoadStr(kStrDeleteEntry, {shown});
  if (single) return ShowMessageDlg(kHeadingDeletion, text, mkConfirmation, bsYesNo);
  const int result = ShowMessageDlg(kHeadingDeletion, text, mkConfirmation, bsYesAllYesNoCancel);
  // The flag belongs to the caller, who passes the same variable for each entry of the run.
  if (result == mrYesToAll) yesToAll = true;
  return result;
}

int DeleteEntry(TBookData& book, TRecord* entry, TIndexListModel* listBox, bool confirm, bool withUndo, int undoLimit,
                bool single, bool& yesToAll) {
  int result = mrYes;
  if (confirm) {
    result = ConfirmEntryDeletion(book, entry, single, yesToAll);
    // Any other answer is handed back unchanged, so a caller deleting several entries can tell
    // "no", which skips one, from "cancel", which ends the run.
    if (result != mrYes && result != mrYesToAll) return result;
  }
  const int i = GetEntryIndex(book, entry);
  // An entry that is not in the book leaves nothing to do, yet the answer stays "yes".
  if (i < 0) return result;
  // The line is looked up before the deletion because it is found through the entry, which is gone
  // afterwards.
  const int line = listBox ? listBox->IndexOfEntry(entry) : -1;
  RemoveEntryAt(book, i, withUndo, undoLimit);
  if (listBox) {
    if (line >= 0) {
      listBox->Delete(line);
      listBox->SetItemIndex(line < listBox->Count() ? line : listBox->Count() - 1);
    } else {
      listBox->SetItemIndex(-1);
    }
  }
  return result;
}

bool CanUndo(const TBookData& book) { return book.Undo().Count() > 0; }

// Reverses the newest undo step. Entries are found again by stamp and not by pointer, because they
// may have been deleted and restored since the step was made.
void UndoLastChange(TBookData& book, TIndexListModel* listBox, int undoLimit) {
  TUndoList& undo = book.Undo();
  TUndo* step = undo.Last();
  if (!step) return;
  switch (step->Kind()) {
    case ukAdded:
      if (TRecord* added = FindEntryByStamp(book, step->EntryStamp())) {
        bool yesToAll = false;
        // Undo is switched off for the deletion. Otherwise it would push a step of its own, and
        // DropLast below would remove that one instead of the step being undone.
        DeleteEntry(book, added, listBox, false, false, undoLimit, true, yesToAll);
      }
      break;
    case ukChanged:
      if (const TRecord* copy = step->Copy()) {
        // If the changed entry is no longer in the book, its old content is added back as an
        // entry, with its old created date.
        if (TRecord* changed = FindEntryByStamp(book, copy->Stamp()))
          UpdateListedCore(book, changed, *copy, listBox, false, undoLimit);
        else
          AddListedCore(book, *copy, listBox, false, undoLimit, true);
      }
      break;
    case ukDeleted:
      // The copy returns with its stamp, unless the book holds that stamp already, so older undo
      // steps for the same entry can still find it.
      if (const TRecord* copy = step->Copy()) AddListedCore(book, *copy, listBox, false, undoLimit, true);
      break;
    default: break;
  }
  // The step leaves the list last, because step and its copy are used up to this point. It is
  // dropped even when its entry was not found, so the next undo goes on to an older step.
  undo.DropLast();
}

// Finds the listed entry from which a copy was made, for example the one behind the current entry,
// since both carry the same stamp.
TRecord* FindEntryLike(TBookData& book, const TRecord& entry) { return book.Entries().FindByStamp(entry.Stamp()); }

TRecord* FindEntryByStamp(TBookData& book, TDateTime stamp) { return book.Entries().FindByStamp(stamp); }

// ---------------------------------------------------------------------------------------------
// The entry clipboard

bool HasCopiedEntry() { return Clipboard() != nullptr; }

// The clipboard gets its own copy, so later edits do not reach it. Without a current entry a blank
// one is copied.
void CopyEntry(const TBookData& book) { Clipboard() = std::make_unique<TRecord>(Cur(book)); }

bool PasteEntry(TBookData& book) {
  if (!Clipboard()) return false;
  // The pasted entry becomes the current one and is not yet in the book. The clipboard keeps its
  // copy for further pastes, and a stamp that the book already holds is replaced when the entry is
  // added.
  LoadCurrentEntry(book, *Clipboard());
  return true;
}

void FreeCopiedEntry() { Clipboard().reset(); }

// ---------------------------------------------------------------------------------------------
// Update marks and dates

int MarkBookUpdated(TBookData& book) {
  book.SetUpdated(Now());
  // The counter stops at 32767 instead of running on: 32766 becomes 32767 and then stays there.
  // The modified mark is set regardless.
  const int count = book.ChangesSinceSave() < 32767 ? book.ChangesSinceSave() + 1 : 32767;
  book.SetChangesSinceSave(count);
  book.SetModified(true);
  return count;
}

int MarkDiaryUpdated(TDiaryData& diary) {
  diary.SetUpdated(Now());
  // The diary keeps its own count, so the new value is read back from it instead of being
  // calculated here.
  diary.NoteChange();
  return diary.ChangesSinceSave();
}

bool IsBookModified(const TBookData& book) { return book.Modified(); }

bool IsDiaryModified(const TDiaryData& diary) { return diary.Modified(); }

void FreeBookData(std::unique_ptr<TBookData>& book) {
  if (!book) return;
  // The selection must go before the book it refers to, while a selection made over other data is
  // kept. After the reset the caller's pointer is null, so a second call does nothing.
  if (RecordSelectionUses(*book)) FreeRecordSelection();
  book.reset();
}

void FreeDiaryData(std::unique_ptr<TDiaryData>& diary) {
  if (!diary) return;
  // As with a book, a selection over this diary is released while the diary still exists.
  if (RecordSelectionUses(*diary)) FreeRecordSelection();
  diary.reset();
}

std::string GetBookCreatedText(const TBookData& book) { return DateText(book.Created(), kStrCreatedUnavailable); }

std::string GetBookUpdatedText(const TBookData& book) { return DateText(book.Updated(), kStrUpdatedUnavailable); }

std::string GetDiaryCreatedText(const TDiaryData& diary) { return DateText(diary.Created(), kStrCreatedUnavailable); }

std::string GetDiaryUpdatedText(const TDiaryData& diary) { return DateText(diary.Updated(), kStrUpdatedUnavailable); }

std::string GetEntryCreatedText(const TBookData& book) { return DateText(Cur(book).Created(), kStrCreatedUnavailable); }

// An entry that has not been updated since it was created is a normal case, so it has its own text
// instead of the "unavailable" one used for books.
std::string GetEntryUpdatedText(const TBookData& book) { return DateText(Cur(book).Updated(), kStrEntryNotUpdated); }

std::string GetLastCalledText(const TBookData& book) { return DateText(Cur(book).LastCalled(), kStrNoCallDetails); }

void SetBookCreated(TBookData& book, TDateTime dt) { book.SetCreated(dt); }

void SetBookUpdated(TBookData& book, TDateTime dt) { book.SetUpdated(dt); }

// =============================================================================================
// Lists of the current entry

// ---- addresses

int GetEntryAddressCount(const TBookData& book) { return Cur(book).Addresses().Count(); }

int GetEntryAddressTemplate(const TBookData& book, int a) { return Cur(book).Addresses().TemplateOf(a); }

int IndexOfEntryAddress(const TBookData& book, int templateNumber) {
  return Cur(book).Addresses().IndexOfTemplate(templateNumber);
}

void ListEntryAddressTemplates(const TBookData& book, std::vector<std::string>& names) {
  book.ListAddressTemplateNames(names);
}

int StoreEntryAddress(TBookData& book, int i, int templateNumber) {
  TAddressList& addresses = Cur(book).Addresses();
  // A negative position means "at the end"; other positions insert before the address that is
  // there now.
  return i < 0 ? addresses.Add(templateNumber) : addresses.Insert(i, templateNumber);
}

void DeleteEntryAddress(TBookData& book, int a) { Cur(book).Addresses().Delete(a); }

void PackEntryAddresses(TBookData& book) { Cur(book).Addresses().Pack(); }

void MoveEntryAddress(TBookData& book, int i, int j) { Cur(book).Addresses().Move(i, j); }

void ExchangeEntryAddresses(TBookData& book, int i, int j) { Cur(book).Addresses().Exchange(i, j); }

TAddressList CopyEntryAddresses(const TBookData& book) { return Cur(book).CopyAddresses(); }

void SetEntryAddresses(TBookData& book, const TAddressList& copy, bool discard) {
  Cur(book).SetAddresses(copy, discard);
}

std::string GetEntryAddressField(const TBookData& book, int a, int f) {
  return CutText(Cur(book).Addresses().FieldOf(a, f));
}

void SetEntryAddressField(TBookData& book, int a, int f, std::string_view text) {
  Cur(book).Addresses().SetField(a, f, CutView(text));
}

std::string GetEntryAddressText(const TBookData& book, int a) {
  const std::string* text = Cur(book).Addresses().AddressTextOf(a);
  // A missing address reads the same as an empty one, so callers that need the difference must
  // compare with the address count.
  return text ? *text : std::string();
}

void SetEntryAddressText(TBookData& book, int a, std::string_view text) {
  Cur(book).Addresses().SetAddressText(a, text);
}

std::string GetEntryAddressLine(const TBookData& book, int a, int n) {
  const std::string* text = Cur(book).Addresses().AddressTextOf(a);
  // Returns just one line of the address text, for places that show the lines separately; a
  // missing address gives an empty line.
  return text ? GetTextLine(*text, n) : std::string();
}

// ---- dialling options

bool GetPhoneUseDefaults(const TBookData& book, int a, int f) { return Cur(book).Addresses().UseDefaultsOf(a, f); }

void SetPhoneUseDefaults(TBookData& book, int a, int f, bool value) {
  Cur(book).Addresses().SetUseDefaults(a, f, value);
}

bool GetPhoneUsePrefix(const TBookData& book, int a, int f) { return Cur(book).Addresses().UsePrefixOf(a, f); }

void SetPhoneUsePrefix(TBookData& book, int a, int f, bool value) { Cur(book).Addresses().SetUsePrefix(a, f, value); }

std::string GetPhonePrefix(const TBookData& book, int a, int f) { return Cur(book).Addresses().PrefixOf(a, f); }

void SetPhonePrefix(TBookData& book, int a, int f, std::string_view text) {
  Cur(book).Addresses().SetPrefix(a, f, text);
}

bool GetPhoneChargeDialling(const TBookData& book, int a, int f) {
  return Cur(book).Addresses().ChargeDiallingOf(a, f);
}

void SetPhoneChargeDialling(TBookData& book, int a, int f, bool value) {
  Cur(book).Addresses().SetChargeDialling(a, f, value);
}

bool GetPhoneLogCall(const TBookData& book, int a, int f) { return Cur(book).Addresses().LogCallOf(a, f); }

void SetPhoneLogCall(TBookData& book, int a, int f, bool value) { Cur(book).Addresses().SetLogCall(a, f, value); }

// ---- categories

int GetEntryCategoryCount(const TBookData& book) { return Cur(book).Categories().Count(); }

int GetEntryCategory(const TBookData& book, int i) { return Cur(book).Categories().CategoryOf(i); }

void ClearEntryCategories(TBookData& book) { Cur(book).Categories().Clear(); }

void AddEntryCategory(TBookData& book, int number) { Cur(book).Categories().Add(number); }

bool EntryHasCategory(const TBookData& book, std::string_view name) {
  const TCategoryList& categories = book.Categories();
  // Entries store category numbers, not names, so the name is first turned into a number through
  // the book's list. A name that the book does not know gives false.
  const int i = categories.IndexOfName(name);
  if (i < 0) return false;
  return Cur(book).Categories().IndexOf(categories.NumberOf(i)) >= 0;
}

// ---- own index keys

int GetEntryIndexKeyCount(const TBookData& book) { return Cur(book).IndexKeys().Count(); }

int GetEntryIndexKeyField(const TBookData& book, int i) { return Cur(book).IndexKeys().FieldOf(i); }

// Looks at the entry's own key list, whether or not the entry follows the defaults. A new entry
// answers for the default keys too, because NewCurrentEntry copies them into that list.
bool IsEntryIndexKeyField(const TBookData& book, int field) { return Cur(book).IndexKeys().ContainsField(field); }

bool IsEntryIndexKeySortBy(const TBookData& book, int i) { return Cur(book).IndexKeys().SortByOf(i); }

void SetEntryIndexKeySortBy(TBookData& book, int i, bool value) { Cur(book).IndexKeys().SetSortBy(i, value); }

int StoreEntryIndexKey(TBookData& book, int i, int field, bool sortBy) {
  TIndexList& keys = Cur(book).IndexKeys();
  // Follows the same rule as StoreEntryAddress: a negative position appends, another one inserts
  // there.
  return i < 0 ? keys.Add(field, sortBy) : keys.Insert(i, field, sortBy);
}

void DeleteEntryIndexKey(TBookData& book, int i) { Cur(book).IndexKeys().Delete(i); }

void ClearEntryIndexKeys(TBookData& book) { Cur(book).IndexKeys().Clear(); }

void MoveEntryIndexKey(TBookData& book, int i, int j) { Cur(book).IndexKeys().Move(i, j); }

void ExchangeEntryIndexKeys(TBookData& book, int i, int j) { Cur(book).IndexKeys().Exchange(i, j); }

bool GetEntryUsesDefaultKeys(const TBookData& book) { return Cur(book).UsesDefaultKeys(); }

void SetEntryUsesDefaultKeys(TBookData& book, bool value) { Cur(book).SetUsesDefaultKeys(value); }

// Copies the book's keys into the entry's own list. The flag that makes the entry follow the
// defaults is a separate setting and is not set here.
void ApplyDefaultIndexKeys(TBookData& book) { Cur(book).IndexKeys().AssignFrom(book.DefaultKeys()); }

TIndexList CopyEntryIndexKeys(const TBookData& book) { return Cur(book).CopyIndexKeys(); }

void SetEntryIndexKeys(TBookData& book, const TIndexList& copy, bool discard) { Cur(book).SetIndexKeys(copy, discard); }

// ---- reminders

int GetEntryReminderCount(const TBookData& book) { return Cur(book).Reminders().Count(); }

// The reminder belongs to the current entry, so the pointer must not be used after that entry is
// replaced or the reminder is removed.
TReminders* GetEntryReminder(TBookData& book, int i) { return Cur(book).Reminders().Get(i); }

TReminders* GetEntryReminderItem(TBookData& book, int i) { return Cur(book).Reminders().Get(i); }

int IndexOfCurrentEntryReminder(const TBookData& book, const TReminders* reminder) {
  return reminder ? Cur(book).Reminders().IndexOf(reminder) : -1;
}

int IndexOfEntryReminder(const TBookData& book, int entryIndex, const TReminders* reminder) {
  // Unlike its neighbours, this one searches a listed entry, chosen by its index in the book, and
  // not the current entry. No list or no reminder gives -1.
  const TRemindersList* reminders = book.EntryReminders(entryIndex);
  return reminders && reminder ? reminders->IndexOf(reminder) : -1;
}

TDateTime GetEntryReminderDate(const TBookData& book, int i) { return Cur(book).Reminders().DateOf(i); }

std::string GetEntryReminderDescription(const TBookData& book, int i) { return Cur(book).Reminders().DescriptionOf(i); }

std::string GetEntryReminderNotes(const TBookData& book, int i) { return Cur(book).Reminders().NotesOf(i); }

bool GetEntryReminderHasTime(const TBookData& book, int i) { return Cur(book).Reminders().HasTimeOf(i); }

bool GetEntryReminderCompleted(const TBookData& book, int i) { return Cur(book).Reminders().CompletedOf(i); }

bool IsEntryReminderCompleted(const TBookData& book, int i) { return GetEntryReminderCompleted(book, i); }

int GetEntryReminderFrequency(const TBookData& book, int i) { return Cur(book).Reminders().FrequencyOf(i); }

int GetEntryReminderStatus(const TBookData& book, int i) { return Cur(book).Reminders().StatusOf(i); }

std::string GetEntryReminderPriorityText(const TBookData& book, int i) {
  const TReminders* reminder = Cur(book).Reminders().Get(i);
  return reminder ? reminder->PriorityText() : std::string();
}

std::string GetEntryReminderSortKey(const TBookData& book, int i) {
  // The key depends on the book's sort order, so keys made before a change of that order must not
  // be compared with keys made after it.
  return Cur(book).Reminders().SortKeyOf(i, book.ReminderSortOrder());
}

TReminders* AddEntryReminder(TBookData& book, std::string_view dateText, std::string_view untilText,
                             std::string_view timeText, std::string_view description, std::string_view notes,
                             bool hasTime, int frequency, int interval, int advanceDays, int priority) {
  // This overload hands dates and times on as typed text and leaves their conversion to the list;
  // the next one takes finished values.
  return Cur(book).Reminders().Add(dateText, untilText, timeText, description, notes, hasTime, frequency, interval,
                                   advanceDays, priority);
}

TReminders* AddEntryReminder(TBookData& book, TDateTime event, TDateTime until, std::string_view description,
                             std::string_view notes, bool hasTime, int frequency, int interval, int advanceDays,
                             int priority) {
  TRemindersList& reminders = Cur(book).Reminders();
  // Ownership passes to the list with the move, so the pointer to return is fetched again through
  // the position that Add answers.
  const int i = reminders.Add(std::make_unique<TReminders>(event, until, description, notes, hasTime, frequency,
                                                           interval, advanceDays, priority));
  return reminders.Get(i);
}

void RemoveEntryReminder(TBookData& book, const TReminders* reminder) {
  TRemindersList& reminders = Cur(book).Reminders();
  // The reminder is matched within the current entry; one that belongs to another entry gives -1
  // and is left alone. After the deletion the caller's pointer is no longer valid.
  const int i = reminder ? reminders.IndexOf(reminder) : -1;
  if (i >= 0) reminders.Delete(i);
}

bool EditReminder(TReminders& reminder, IAlarmOwner* owner, const std::string& title, bool isNew,
                  int defaultAdvanceDays) {
  // A completed reminder cannot be edited, except while it is being created. The beep tells the
  // user why no dialog appears.
  if (!isNew && reminder.Completed()) {
    MessageBeep();
    return false;
  }
  IReminderDialogs* dialogs = ReminderDialogs();
  // Without registered dialogs the answer is false, the same as for an edit that was not accepted,
  // so the caller needs no separate case.
  return dialogs && dialogs->EditReminderDialog(owner, title, isNew, defaultAdvanceDays, reminder);
}

void ViewReminder(TReminders& reminder, IAlarmOwner* owner, const std::string& title) {
  if (IReminderDialogs* dialogs = ReminderDialogs()) dialogs->ViewReminderDialog(owner, title, reminder);
}

bool AcknowledgeReminder(TReminders& reminder, IAlarmOwner* owner, const std::string& title, bool& deleteIt, bool ask) {
  IReminderDialogs* dialogs = ReminderDialogs();
  // Whether to delete the reminder comes back through deleteIt. When no dialogs are registered it
  // keeps the value that the caller gave it, so it should be set before the call.
  return dialogs && dialogs->AcknowledgeReminderDialog(owner, title, deleteIt, ask, reminder);
}

bool DeleteReminder(TReminders& reminder, IAlarmOwner* owner, const std::string& title, bool forEntry, bool ask) {
  IReminderDialogs* dialogs = ReminderDialogs();
  // The question goes to the dialogs, and the caller's lists are not touched in this routine.
  return dialogs && dialogs->DeleteReminderDialog(owner, title, forEntry, ask, reminder);
}

// No reminder gives the present moment, a usable starting value for a new one, where the frequency
// below gives -1.
TDateTime GetReminderDateOf(const TReminders* reminder) { return reminder ? reminder->Event() : Now(); }

std::string GetReminderDescriptionOf(const TReminders* reminder) {
  return reminder ? reminder->GetDescription() : std::string();
}

bool GetReminderCompletedOf(const TReminders* reminder) { return reminder && reminder->Completed(); }

int GetReminderFrequencyOf(const TReminders* reminder) { return reminder ? reminder->Frequency() : -1; }

IAlarmOwner* GetAlarmOwner(const TAlarm& alarm) { return alarm.Owner(); }

TRecord* GetAlarmEntry(const TAlarm& alarm) { return alarm.Entry(); }

TReminders* GetAlarmReminder(const TAlarm& alarm) { return alarm.Reminder(); }

namespace {

void AddDescriptions(const TRemindersList& reminders, std::vector<std::string>& items) {
  // Reminders without a description are left out, as they would put an empty line into the list of
  // suggestions.
  for (const auto& reminder : reminders)
    if (reminder && !reminder->GetDescription().empty()) items.push_back(reminder->GetDescription());
}

// Sorted with letter case ignored; of texts that differ only in letter case the first stays.
void SortWithoutRepeats(std::vector<std::string>& items) {
  // Removing repeats works on neighbours, so equal texts must be brought together first, and the
  // sort must be stable for the first one to stay. "Call", "Birthday", "call" becomes "Birthday",
  // "Call", "call" and then "Birthday", "Call".
  std::stable_sort(items.begin(), items.end(),
                   [](const std::string& a, const std::string& b) { return SortTextLess(a, b); });
  items.erase(std::unique(items.begin(), items.end(),
                          [](const std::string& a, const std::string& b) { return CompareText(a, b) == 0; }),
              items.end());
}

}  // namespace

void FillEventDescriptions(const TBookData& book, std::vector<std::string>& items) {
  // Collects from the listed entries and not from the current one, so a reminder that has not been
  // stored yet is not offered. Texts already in items are kept and sorted in with the rest.
  for (const auto& entry : book.Entries())
    if (entry) AddDescriptions(entry->Reminders(), items);
  SortWithoutRepeats(items);
}

void FillEventDescriptions(const TDiaryData& diary, std::vector<std::string>& items) {
  // A diary has a single list of events, so one pass is enough; sorting and removal of repeats are
  // the same as for a book.
  AddDescriptions(diary.Events(), items);
  SortWithoutRepeats(items);
}

// ---- documents

int GetEntryDocumentCount(const TBookData& book) { return Cur(book).Documents().Count(); }

TDocument* GetEntryDocumentItem(TBookData& book, int i) { return Cur(book).Documents().At(i); }

int IndexOfEntryDocument(const TBookData& book, const TDocument* document) {
  return document ? Cur(book).Documents().IndexOf(document) : -1;
}

std::string GetDocumentFileName(const TBookData& book, int i) { return Cur(book).Documents().FileNameOf(i); }

void SetDocumentFileName(TBookData& book, int i, std::string_view text) { Cur(book).Documents().SetFileName(i, text); }

std::string GetDocumentDescription(const TBookData& book, int i) { return Cur(book).Documents().DescriptionOf(i); }

void SetDocumentDescription(TBookData& book, int i, std::string_view text) {
  Cur(book).Documents().SetDescription(i, text);
}

std::string GetDocumentCaption(const TBookData& book, int i) {
  // The book's setting decides which of the two texts stands for a document; an empty description
  // is not replaced by the file name.
  return book.DocsByDescription() ? GetDocumentDescription(book, i) : GetDocumentFileName(book, i);
}

void DeleteEntryDocument(TBookData& book, int i) { Cur(book).Documents().Delete(i); }

TDocument* AddEntryDocument(TBookData& book, std::string_view description, std::string_view fileName) {
  TDocumentList& documents = Cur(book).Documents();
  const int i = documents.Add(description, fileName);
  // A negative index means that the list did not take the document, and the caller gets null
  // instead of a pointer.
  return i >= 0 ? documents.At(i) : nullptr;
}

// ---- call log

TLogList CopyEntryCallLog(const TBookData& book) { return Cur(book).CopyCallLog(); }

void SetEntryCallLog(TBookData& book, const TLogList& copy, bool discard) { Cur(book).SetCallLog(copy, discard); }

TLog* AddCall(TBookData& book, TDateTime start, TDateTime end, std::string_view number, std::string_view comments) {
  TLogList& calls = Cur(book).Calls();
  // Add answers the position of the new call, and the pointer fetched with it stays the property
  // of the current entry.
  return calls.At(calls.Add(start, end, number, comments));
}

TLog* UpdateCall(TBookData& book, int i, TDateTime start, TDateTime end, std::string_view number,
                 std::string_view comments) {
  TLog* call = Cur(book).Calls().At(i);
  // The call is changed in place and keeps its position, so the index and pointers to it stay
  // valid. A position without a call changes nothing and gives null.
  if (!call) return nullptr;
  call->SetStart(start);
  call->SetEnd(end);
  call->SetNumber(number);
  call->SetComments(comments);
  return call;
}

void AddCallToEntry(TBookData& book, TRecord* entry, TDateTime start, TDateTime end, std::string_view number,
                    std::string_view comments) {
  // Logs the call directly in a listed entry. The current entry is a separate copy and does not
  // receive it, and an entry that is not in the book is ignored.
  if (GetEntryIndex(book, entry) < 0) return;
  entry->Calls().Add(start, end, number, comments);
}

void DeleteCall(TBookData& book, int i) { Cur(book).Calls().Delete(i); }

int IndexOfCall(const TBookData& book, const TLog* call) { return call ? Cur(book).Calls().IndexOf(call) : -1; }

TDateTime GetCallStart(const TBookData& book, int i) { return Cur(book).Calls().StartOf(i); }

TDateTime GetCallEnd(const TBookData& book, int i) { return Cur(book).Calls().EndOf(i); }

std::string GetCallNumber(const TBookData& book, int i) {
  const TLog* call = Cur(book).Calls().At(i);
  // "N/A" marks a position without a call, while a call without a number gives an empty text. The
  // duration below uses an empty text for a missing call instead.
  return call ? call->GetNumber() : std::string(kNotAvailable);
}

std::string GetCallComment(const TBookData& book, int i) {
  const TLog* call = Cur(book).Calls().At(i);
  return call ? call->GetComments() : std::string(kNotAvailable);
}

std::string GetCallDurationText(const TBookData& book, int i) {
  const TLog* call = Cur(book).Calls().At(i);
  return call ? call->DurationText() : std::string();
}

void ListCallsForLog(TBookData& book, std::vector<TCallLine>& lines) {
  // Lines are appended to what the caller already has. Each keeps a plain pointer to its call, so
  // the list must be rebuilt once a call is deleted or the current entry is replaced.
  for (const auto& call : Cur(book).Calls())
    if (call) lines.push_back(TCallLine{call->SortText(), call.get()});
}
