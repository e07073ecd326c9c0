// The routines through which the windows read and change the entries of an open book. A window
// never touches the entry list itself: it edits the book's current entry (a working copy, never
// in the entry list) and stores it back through these routines, which push the undo steps and
// keep the window's index list (TIndexListModel) in step. Also here: the program-wide entry
// clipboard, the update marks of books and diaries, the date texts of the information dialogs,
// and the lists that belong to the current entry (addresses with the dialling options of their
// telephone numbers, categories, own index keys, reminders, documents and calls).
//
// Every routine takes the open book first unless said otherwise. Getters with an index answer
// a neutral value outside the list (the empty text, -1, 0.0, false, none; the current date-time
// for reminder dates; 2 for a reminder's status and an entry's alarm state; true for all four
// dialling options of an address that the entry does not have).
//
// Stamps: an entry is found across windows by its stamp. A listed entry keeps its stamp; an
// entry stored without a target (an add, a pasted or re-added copy) takes a new stamp when the
// book already holds its stamp, so that the entries of one book have distinct stamps.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"

class IAlarmOwner;
class TAlarm;
class TAddressList;
class TBookData;
class TDiaryData;
class TDocument;
class TIndexList;
class TIndexListModel;
class TLog;
class TLogList;
class TRecord;
class TReminders;

// Empties the entry clipboard and the record selection (once, at start-up).
void InitDataAccess();

// ---------------------------------------------------------------------------------------------
// The current entry

// The current entry becomes a new blank entry (a new stamp) carrying the book's default
// categories in list order, a copy of the book's default index keys and, for every address
// template from item 1 on whose default flag is set, an empty address of that template.
void NewCurrentEntry(TBookData& book);
// The current entry becomes a full copy of the entry, stamp included.
void LoadCurrentEntry(TBookData& book, const TRecord& entry);
// Text field i (0..9) of the current entry; the notes (9) are cut at 255 characters here. The
// setter cuts at 255 characters.
std::string GetEntryField(const TBookData& book, int i);
void SetEntryField(TBookData& book, int i, std::string_view text);
// The notes of any length. Setting drops trailing blanks, CR and LF; an empty text (nil) gives
// empty notes.
const std::string& GetEntryNotes(const TBookData& book);
int GetEntryNotesLength(const TBookData& book);
void SetEntryNotes(TBookData& book, std::string_view text);
// The display text under the book's default index keys; "<No Index Specified>" when empty.
std::string GetCurrentEntryDisplayText(TBookData& book);
std::string GetCurrentEntrySortText(TBookData& book);
TDateTime GetCurrentEntryStamp(const TBookData& book);
bool IsCurrentEntryTagged(const TBookData& book);
// The current entry's last-called date becomes now.
void SetLastCalledNow(TBookData& book);

// ---------------------------------------------------------------------------------------------
// Listed entries

int GetEntryCount(const TBookData& book);
// Entry i; none out of range.
TRecord* GetEntry(TBookData& book, int i);
// Position of the entry object in the entry list, -1 when absent.
int GetEntryIndex(const TBookData& book, const TRecord* entry);
int IndexOfEntry(const TBookData& book, const TRecord* entry);
// The display text of a listed entry; the empty text when it is not in the list.
std::string GetEntryDisplayText(TBookData& book, TRecord* entry);
// TRecord::SortText of a listed entry for a data-field or sort code (-1: its sort text); the
// empty text when it is not in the list.
std::string GetEntryFieldText(TBookData& book, TRecord* entry, int code);
// The same without the test that the entry is listed, for entries known to be listed (the
// records of the record selection); O(1) where GetEntryFieldText searches the list.
std::string ListedEntryFieldText(TBookData& book, TRecord& entry, int code);
bool IsEntryTaggedAt(const TBookData& book, int i);
int GetTaggedCount(const TBookData& book);
void ToggleEntryTag(TRecord& entry);
// Sets or clears the tagged flag of every entry of the book, or, with a list, of the entries of
// its lines.
void TagEntries(TBookData& book, bool tagged, const TIndexListModel* only);
// The lowest reminder status of entry i; 2 when it has none or is out of range.
int GetEntryAlarmState(const TBookData& book, int i);

// With a target: answers -1 and stores nothing when the target is not listed; otherwise (with
// undo, after pushing a step of kind changed with the target's present state) the target takes
// every field and list of the source, keeps its own stamp, its updated date becomes now, and
// the answer is its index. Without a target: a copy of the source, created now, is appended
// (with a new stamp when the book holds the source's stamp); with undo a step of kind added
// refers to it; the answer is its index. The undo stack keeps at most undoLimit steps.
int StoreEntry(TBookData& book, TRecord* target, const TRecord& source, bool withUndo, int undoLimit);
// StoreEntry over the target (no source: the current entry), then its line in the list is
// replaced by a line with its new sort text at the sorted place (a target without a line gets
// one); the selection goes to the position its old line had, none when it had no line (callers
// then select the entry's line). A target that is not listed only moves the selection to line 0.
void UpdateListedEntry(TBookData& book, TRecord* target, const TRecord* source, TIndexListModel* listBox, bool withUndo,
                       int undoLimit);
// StoreEntry without a target (no source: the current entry); the new entry's line is added and
// selected, whether or not the entry passes the active search. Answers the new entry.
TRecord* AddListedEntry(TBookData& book, const TRecord* source, TIndexListModel* listBox, bool withUndo, int undoLimit);
// Stores the current entry as a new entry, without undo and without a list (conversion).
void AddCurrentEntry(TBookData& book);
// The same, moving the current entry into the book instead of copying it (the imports): the book
// has no current entry until the next NewCurrentEntry.
void MoveCurrentEntryToBook(TBookData& book);
// With undo, pushes a step of kind deleted holding a copy of entry i; then removes and frees
// entry i. Nothing out of range.
void RemoveEntryAt(TBookData& book, int i, bool withUndo, int undoLimit);
// Deletes a listed entry after the confirmation (string 294 under heading 1006): single asks
// No/Yes; several in a row ask Cancel/No/Yes/"Yes to All", where "Yes to All" sets yesToAll and
// later calls then answer 6 without asking. An answer other than Yes or "Yes to All" deletes
// nothing and is returned. The entry's line is removed and the selection goes to the same
// position (the last line when that is past the end); an entry without a line clears the
// selection. An entry that is not listed is not removed (no undo step); the dialog result is
// still returned. Without confirm the answer is 6.
// The confirmation of DeleteEntry alone: string 294 under heading 1006 with the entry's display
// text. Several in a row after "Yes to All" answer 6 (Yes) without asking.
int ConfirmEntryDeletion(const TBookData& book, const TRecord* entry, bool single, bool& yesToAll);
int DeleteEntry(TBookData& book, TRecord* entry, TIndexListModel* listBox, bool confirm, bool withUndo, int undoLimit,
                bool single, bool& yesToAll);
bool CanUndo(const TBookData& book);
// Applies and drops the newest undo step: an added entry (found by its stamp) is deleted; a
// changed entry gets its saved copy back (re-added when it is no longer listed); a deleted entry
// is re-added. Re-added copies keep their created date and stamp. Nothing on an empty stack.
void UndoLastChange(TBookData& book, TIndexListModel* listBox, int undoLimit);
// The first listed entry with the entry's stamp; none when no listed entry has it.
TRecord* FindEntryLike(TBookData& book, const TRecord& entry);
TRecord* FindEntryByStamp(TBookData& book, TDateTime stamp);

// ---------------------------------------------------------------------------------------------
// The entry clipboard (one program-wide copy of an entry)

bool HasCopiedEntry();
// The clipboard holds a full copy of the book's current entry (stamp included).
void CopyEntry(const TBookData& book);
// False when the clipboard is empty; otherwise the current entry becomes a copy of the held one.
bool PasteEntry(TBookData& book);
void FreeCopiedEntry();

// ---------------------------------------------------------------------------------------------
// Update marks and dates

// The last-updated date becomes now, the change count goes up by one, the book is modified;
// answers the new count.
int MarkBookUpdated(TBookData& book);
int MarkDiaryUpdated(TDiaryData& diary);
bool IsBookModified(const TBookData& book);
bool IsDiaryModified(const TDiaryData& diary);
// Frees the book or diary and leaves none; the record selection is emptied first when it holds
// records of it.
void FreeBookData(std::unique_ptr<TBookData>& book);
void FreeDiaryData(std::unique_ptr<TDiaryData>& diary);
// 'dddddd "at" t'; a date below 1.0 (not set) gives string 286 "Creation Date is Unavailable",
// 287 "Last Updated Date is Unavailable", 288 "Record has not been updated" or 289 "No Call
// details recorded".
std::string GetBookCreatedText(const TBookData& book);
std::string GetBookUpdatedText(const TBookData& book);
std::string GetDiaryCreatedText(const TDiaryData& diary);
std::string GetDiaryUpdatedText(const TDiaryData& diary);
std::string GetEntryCreatedText(const TBookData& book);
std::string GetEntryUpdatedText(const TBookData& book);
std::string GetLastCalledText(const TBookData& book);
void SetBookCreated(TBookData& book, TDateTime dt);
void SetBookUpdated(TBookData& book, TDateTime dt);

// =============================================================================================
// Lists of the current entry. The store pattern: an index below 0 appends, otherwise the new
// item is inserted at the index. The editing pattern: Copy... answers a deep copy; Set...(copy,
// discard) with discard leaves the entry's list as it is (the caller drops the copy), otherwise
// replaces it by a deep copy of the given one.

// ---- addresses (a = address index; f = address field 0 Position, 1 Company, 2 Address,
// 3..6 telephones 1..4)
int GetEntryAddressCount(const TBookData& book);
int GetEntryAddressTemplate(const TBookData& book, int a);
int IndexOfEntryAddress(const TBookData& book, int templateNumber);
// Appends the template names of the entry's addresses in address order (an address whose
// template no longer exists adds nothing).
void ListEntryAddressTemplates(const TBookData& book, std::vector<std::string>& names);
// An empty address of that template; answers its index (-1 when i lies past the end).
int StoreEntryAddress(TBookData& book, int i, int templateNumber);
void DeleteEntryAddress(TBookData& book, int a);
void PackEntryAddresses(TBookData& book);
void MoveEntryAddress(TBookData& book, int i, int j);
void ExchangeEntryAddresses(TBookData& book, int i, int j);
TAddressList CopyEntryAddresses(const TBookData& book);
void SetEntryAddresses(TBookData& book, const TAddressList& copy, bool discard);
// Text field f, at most 255 characters.
std::string GetEntryAddressField(const TBookData& book, int a, int f);
void SetEntryAddressField(TBookData& book, int a, int f, std::string_view text);
// The address text (field 2) of any length.
std::string GetEntryAddressText(const TBookData& book, int a);
void SetEntryAddressText(TBookData& book, int a, std::string_view text);
// Line n (from 1) of the address text.
std::string GetEntryAddressLine(const TBookData& book, int a, int n);

// ---- dialling options of telephone field f (3..6) of address a
bool GetPhoneUseDefaults(const TBookData& book, int a, int f);
void SetPhoneUseDefaults(TBookData& book, int a, int f, bool value);
bool GetPhoneUsePrefix(const TBookData& book, int a, int f);
void SetPhoneUsePrefix(TBookData& book, int a, int f, bool value);
std::string GetPhonePrefix(const TBookData& book, int a, int f);
void SetPhonePrefix(TBookData& book, int a, int f, std::string_view text);
bool GetPhoneChargeDialling(const TBookData& book, int a, int f);
void SetPhoneChargeDialling(TBookData& book, int a, int f, bool value);
bool GetPhoneLogCall(const TBookData& book, int a, int f);
void SetPhoneLogCall(TBookData& book, int a, int f, bool value);

// ---- categories carried by the current entry
int GetEntryCategoryCount(const TBookData& book);
int GetEntryCategory(const TBookData& book, int i);  // category number, -1 out of range
void ClearEntryCategories(TBookData& book);
void AddEntryCategory(TBookData& book, int number);
// Whether the entry carries the book's category of that name (letter case ignored); false when
// no category has the name.
bool EntryHasCategory(const TBookData& book, std::string_view name);

// ---- own index keys of the current entry
int GetEntryIndexKeyCount(const TBookData& book);
int GetEntryIndexKeyField(const TBookData& book, int i);
bool IsEntryIndexKeyField(const TBookData& book, int field);
bool IsEntryIndexKeySortBy(const TBookData& book, int i);
void SetEntryIndexKeySortBy(TBookData& book, int i, bool value);
int StoreEntryIndexKey(TBookData& book, int i, int field, bool sortBy);
void DeleteEntryIndexKey(TBookData& book, int i);
void ClearEntryIndexKeys(TBookData& book);
void MoveEntryIndexKey(TBookData& book, int i, int j);
void ExchangeEntryIndexKeys(TBookData& book, int i, int j);
bool GetEntryUsesDefaultKeys(const TBookData& book);
void SetEntryUsesDefaultKeys(TBookData& book, bool value);
// The entry's own keys become a copy of the book's default keys.
void ApplyDefaultIndexKeys(TBookData& book);
TIndexList CopyEntryIndexKeys(const TBookData& book);
void SetEntryIndexKeys(TBookData& book, const TIndexList& copy, bool discard);

// ---- reminders of the current entry (i = index in its reminder list)
int GetEntryReminderCount(const TBookData& book);
TReminders* GetEntryReminder(TBookData& book, int i);      // none out of range
TReminders* GetEntryReminderItem(TBookData& book, int i);  // callers keep i within the list
int IndexOfCurrentEntryReminder(const TBookData& book, const TReminders* reminder);
// In the reminder list of listed entry entryIndex.
int IndexOfEntryReminder(const TBookData& book, int entryIndex, const TReminders* reminder);
TDateTime GetEntryReminderDate(const TBookData& book, int i);
std::string GetEntryReminderDescription(const TBookData& book, int i);
std::string GetEntryReminderNotes(const TBookData& book, int i);
bool GetEntryReminderHasTime(const TBookData& book, int i);
bool GetEntryReminderCompleted(const TBookData& book, int i);
bool IsEntryReminderCompleted(const TBookData& book, int i);
int GetEntryReminderFrequency(const TBookData& book, int i);
int GetEntryReminderStatus(const TBookData& book, int i);
// The priority as decimal text; the empty text out of range.
std::string GetEntryReminderPriorityText(const TBookData& book, int i);
// The sort key in the book's reminder order.
std::string GetEntryReminderSortKey(const TBookData& book, int i);
// A new reminder (the values of the reminder's text constructor) appended to the entry.
TReminders* AddEntryReminder(TBookData& book, std::string_view dateText, std::string_view untilText,
                             std::string_view timeText, std::string_view description, std::string_view notes,
                             bool hasTime, int frequency, int interval, int advanceDays, int priority);
// The same from date-time values.
TReminders* AddEntryReminder(TBookData& book, TDateTime event, TDateTime until, std::string_view description,
                             std::string_view notes, bool hasTime, int frequency, int interval, int advanceDays,
                             int priority);
// Removes and frees the reminder when the entry holds it.
void RemoveEntryReminder(TBookData& book, const TReminders* reminder);

// The reminder dialogs for a book's entry or a diary's event (core/ReminderDialogs.h). An
// existing reminder that is completed is not edited: the default beep sounds and the answer is
// false; a new one always goes to the dialog.
bool EditReminder(TReminders& reminder, IAlarmOwner* owner, const std::string& title, bool isNew,
                  int defaultAdvanceDays);
void ViewReminder(TReminders& reminder, IAlarmOwner* owner, const std::string& title);
bool AcknowledgeReminder(TReminders& reminder, IAlarmOwner* owner, const std::string& title, bool& deleteIt, bool ask);
bool DeleteReminder(TReminders& reminder, IAlarmOwner* owner, const std::string& title, bool forEntry, bool ask);

// Values of any reminder (none: the current date-time, the empty text, false, -1).
TDateTime GetReminderDateOf(const TReminders* reminder);
std::string GetReminderDescriptionOf(const TReminders* reminder);
bool GetReminderCompletedOf(const TReminders* reminder);
int GetReminderFrequencyOf(const TReminders* reminder);
// The three references of an alarm.
IAlarmOwner* GetAlarmOwner(const TAlarm& alarm);
TRecord* GetAlarmEntry(const TAlarm& alarm);
TReminders* GetAlarmReminder(const TAlarm& alarm);

// The description suggestions of the reminder dialog: the items become a sorted list without
// repeats (letter case ignored) of the items plus the non-empty descriptions of every reminder
// of every entry of the book, or of every event of the diary.
void FillEventDescriptions(const TBookData& book, std::vector<std::string>& items);
void FillEventDescriptions(const TDiaryData& diary, std::vector<std::string>& items);

// ---- documents of the current entry
int GetEntryDocumentCount(const TBookData& book);
TDocument* GetEntryDocumentItem(TBookData& book, int i);
int IndexOfEntryDocument(const TBookData& book, const TDocument* document);
std::string GetDocumentFileName(const TBookData& book, int i);
void SetDocumentFileName(TBookData& book, int i, std::string_view text);
std::string GetDocumentDescription(const TBookData& book, int i);
void SetDocumentDescription(TBookData& book, int i, std::string_view text);
// The description when the book lists documents by description, else the file name.
std::string GetDocumentCaption(const TBookData& book, int i);
// Removes the link (the file stays).
void DeleteEntryDocument(TBookData& book, int i);
// Links a document. For every linked document with the same file name (letter case ignored)
// string 402 asks (heading 1011, No/Yes); any answer but Yes links nothing and answers none.
TDocument* AddEntryDocument(TBookData& book, std::string_view description, std::string_view fileName);

// ---- call log of the current entry
TLogList CopyEntryCallLog(const TBookData& book);
void SetEntryCallLog(TBookData& book, const TLogList& copy, bool discard);
TLog* AddCall(TBookData& book, TDateTime start, TDateTime end, std::string_view number, std::string_view comments);
// Sets all four values of call i and answers it; none out of range.
TLog* UpdateCall(TBookData& book, int i, TDateTime start, TDateTime end, std::string_view number,
                 std::string_view comments);
// Appends a call to a listed entry; nothing when the entry is not in the book.
void AddCallToEntry(TBookData& book, TRecord* entry, TDateTime start, TDateTime end, std::string_view number,
                    std::string_view comments);
void DeleteCall(TBookData& book, int i);
int IndexOfCall(const TBookData& book, const TLog* call);
TDateTime GetCallStart(const TBookData& book, int i);
TDateTime GetCallEnd(const TBookData& book, int i);
// "N/A" out of range.
std::string GetCallNumber(const TBookData& book, int i);
std::string GetCallComment(const TBookData& book, int i);
// "hh:mm:ss"; the empty text out of range.
std::string GetCallDurationText(const TBookData& book, int i);
// One line per call: its start as "yyyymmddhhnnss" and the call, in list order (sorting the
// lines by text orders the calls by start).
struct TCallLine {
  std::string text;
  TLog* call = nullptr;
};
void ListCallsForLog(TBookData& book, std::vector<TCallLine>& lines);
