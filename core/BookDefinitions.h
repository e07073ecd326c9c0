// The routines through which the address book window and its option dialogs read and change a
// book's definitions (categories, address templates, default index keys, word-processor insert
// fields), the window and view settings kept in the book file, and the basic options of the
// active search, and through which the entry list is filtered. Each forwards to the book's lists;
// their rules (next free numbers, neutral values out of range, letter case ignored in name
// searches, templates searched from item 1) hold unchanged.
//
// Editing pattern of the option dialogs: Copy... answers a deep copy of one of the book's lists
// (categories and templates without the items marked deleted); Set...(book, copy, discard) with
// discard leaves the book's list as it is (the copy is the caller's and goes with it), otherwise
// replaces the book's list by a deep copy of the given one.
// Store pattern: Store...(book, index, values): an index below 0 appends a new item (categories
// and templates get the list's next free number); otherwise the item at the index is updated
// (categories, templates) or a new item is inserted at that position (index keys, insert fields).
// Each answers the index of the stored item (-1 when nothing was stored).
#pragma once

#include <string>
#include <string_view>

#include "core/Address.h"
#include "core/BookData.h"
#include "core/DiaryData.h"
#include "core/EntryLists.h"

// ---- categories
int GetCategoryCount(const TBookData& book);
std::string GetCategoryName(const TBookData& book, int i);
bool IsCategoryDefault(const TBookData& book, int i);
bool IsCategoryDeleted(const TBookData& book, int i);
// Letter case ignored; -1 when no category has the name.
int IndexOfCategoryName(const TBookData& book, std::string_view name);
int GetCategoryNumberByName(const TBookData& book, std::string_view name);
// The name of the category with that number (the last one when numbers repeat); empty when none.
std::string GetCategoryNameByNumber(const TBookData& book, int number);
// index < 0: appends a category with the next free number and these flags; otherwise renames
// item index and sets its default flag (its number stays, so entries carrying it show the new
// name; the deleted value counts only when appending).
int StoreCategory(TBookData& book, int index, std::string_view name, bool isDefault, bool deleted);
void SetCategoryDefault(TBookData& book, int i, bool value);
// Setting the deleted mark clears the default flag.
void SetCategoryDeleted(TBookData& book, int i, bool value);
void PurgeDeletedCategories(TBookData& book);
TCategoryList CopyBookCategories(const TBookData& book);
void SetBookCategories(TBookData& book, const TCategoryList& copy, bool discard);
// Appends a category that is not marked deleted (conversion of old books).
int AddBookCategory(TBookData& book, std::string_view name, bool isDefault);

// ---- address templates (item 0: the captions and show flags of the entry's own fields;
// address templates from item 1)
int GetTemplateCount(const TBookData& book);
std::string GetTemplateName(const TBookData& book, int i);
std::string GetTemplateNameByNumber(const TBookData& book, int number);
int GetTemplateNumber(const TBookData& book, int i);  // -1 out of range
int GetTemplateNumberAt(const TBookData& book, int i);
int IndexOfTemplateNumber(const TBookData& book, int number);  // from item 1, -1 when none
int IndexOfTemplateName(const TBookData& book, std::string_view name);
// The template that new templates copy ("Base New Templates on this Template").
int GetBaseTemplate(const TBookData& book);
void SetBaseTemplate(TBookData& book, int i);
// "Include Template for New Entries"; the list keeps at least one default template.
bool IsTemplateDefault(const TBookData& book, int i);
void SetTemplateDefault(TBookData& book, int i, bool value);
// Setting the deleted mark clears the default flag.
bool IsTemplateDeleted(const TBookData& book, int i);
void SetTemplateDeleted(TBookData& book, int i, bool value);
int GetTemplateAddressFormat(const TBookData& book, int i);  // 0 out of range
bool IsTemplateFieldShown(const TBookData& book, int t, int f);
void SetTemplateFieldHidden(TBookData& book, int t, int f, bool hidden);
std::string GetTemplateFieldCaption(const TBookData& book, int t, int f);
void SetTemplateFieldCaption(TBookData& book, int t, int f, std::string_view text);  // stored trimmed
// index < 0: appends a template with the next free number (never marked deleted); otherwise sets
// every value of item index. With makeBase the item becomes the base template.
int StoreTemplate(TBookData& book, int index, std::string_view name, const TCaptions& captions, const TShowFlags& shows,
                  bool isDefault, bool deleted, int addressFormat, bool makeBase);
void PurgeDeletedTemplates(TBookData& book);  // item 0 kept
TTemplateList CopyBookTemplates(const TBookData& book);
void SetBookTemplates(TBookData& book, const TTemplateList& copy, bool discard);

// ---- default index keys (field numbers: below 20 entry field n, 20 and above address field
// n - 20 of the first address; the flag: sort by)
int GetIndexKeyCount(const TBookData& book);
int GetIndexKeyField(const TBookData& book, int i);  // -1 out of range
int StoreIndexKey(TBookData& book, int i, int field, bool sortBy);
void DeleteIndexKey(TBookData& book, int i);
void MoveIndexKey(TBookData& book, int i, int j);
void ExchangeIndexKeys(TBookData& book, int i, int j);
bool IsIndexKeySortBy(const TBookData& book, int i);
void SetIndexKeySortBy(TBookData& book, int i, bool value);
void ClearIndexKeys(TBookData& book);
TIndexList CopyBookIndexKeys(const TBookData& book);
void SetBookIndexKeys(TBookData& book, const TIndexList& copy, bool discard);

// ---- word-processor insert fields (numbered as index keys; the flag is not used)
int GetInsertFieldCount(const TBookData& book);
int GetInsertField(const TBookData& book, int i);  // -1 out of range
int StoreInsertField(TBookData& book, int i, int field, bool flag);
void DeleteInsertField(TBookData& book, int i);
void MoveInsertField(TBookData& book, int i, int j);
void ExchangeInsertFields(TBookData& book, int i, int j);
TIndexList CopyBookInsertFields(const TBookData& book);
void SetBookInsertFields(TBookData& book, const TIndexList& copy, bool discard);

// Writes the book's templates, default index keys, categories, insert fields, the two insertion
// options and the six page captions as the defaults file for new books (TBookData::SaveDefaults;
// a failure is reported there). Answers whether the file was saved.
bool SaveBookAsDefault(TBookData& book);

// ---- window and view settings kept with the book
const std::string& GetBookFileName(const TBookData& book);  // the full path
void SetBookFileName(TBookData& book, std::string fileName);
const std::string& GetDiaryFileName(const TDiaryData& diary);
void SetDiaryFileName(TDiaryData& diary, std::string fileName);
// The window's normal-state rectangle and its state (0 normal, 1 minimised, 2 maximised).
TBookBounds GetBookWindowBounds(const TBookData& book);
int GetBookWindowState(const TBookData& book);
int GetBookPageIndex(const TBookData& book);
int GetBookListWidth(const TBookData& book);
int GetBookTitleWidth(const TBookData& book);
int GetBookSubNameWidth(const TBookData& book);
// Stores all six values; the bounds only when the state is 0 (normal), so that a minimised or
// maximised window keeps its last normal rectangle.
void SetBookWindowSettings(TBookData& book, const TBookBounds& bounds, int state, int page, int listWidth,
                           int titleWidth, int subNameWidth);
void SetDiaryWindowSettings(TDiaryData& diary, const TDiaryBounds& bounds, int state);
int GetBookListIndex(const TBookData& book);
void SetBookListIndex(TBookData& book, int i);
int GetBookTopIndex(const TBookData& book);
void SetBookTopIndex(TBookData& book, int i);
// 1 priority, 2 date and time, 3 description, 4 date, priority and time.
int GetReminderSortOrder(const TBookData& book);
void SetReminderSortOrder(TBookData& book, int order);
int GetReminderColumnWidth(const TBookData& book, int i);  // columns 0..3
void SetReminderColumnWidth(TBookData& book, int i, int width);
bool GetShowCompletedEvents(const TBookData& book);
void SetShowCompletedEvents(TBookData& book, bool value);
bool GetShowEventNotes(const TBookData& book);
void SetShowEventNotes(TBookData& book, bool value);
int GetDocumentViewStyle(const TBookData& book);
void SetDocumentViewStyle(TBookData& book, int style);
bool IsDocumentByDescription(const TBookData& book);
void SetDocumentByDescription(TBookData& book, bool value);
std::string GetBookPageCaption(const TBookData& book, int i);  // captions 0..5
void SetBookPageCaption(TBookData& book, int i, std::string_view text);
// "Include &Blank Fields during Insertion" and "&Label Telephone Fields that are Inserted".
bool GetIncludeBlankFields(const TBookData& book);
void SetIncludeBlankFields(TBookData& book, bool value);
bool GetLabelPhoneFields(const TBookData& book);
void SetLabelPhoneFields(TBookData& book, bool value);

// ---- basic options of the active search (the search the list's current name names)
bool IsFilterStartsWith(const TBookData& book);
void SetFilterStartsWith(TBookData& book, bool value);
std::string GetFilterStartText(const TBookData& book);
void SetFilterStartText(TBookData& book, std::string_view text);  // trimmed
bool IsFilterByCategories(const TBookData& book);
void SetFilterByCategories(TBookData& book, bool value);
// True: any listed category will do; false: the entry must carry all of them.
bool IsFilterAnyCategory(const TBookData& book);
void SetFilterAnyCategory(TBookData& book, bool value);
int GetFilterCategoryCount(const TBookData& book);
int GetFilterCategory(const TBookData& book, int i);  // -1 out of range
void ClearFilterCategories(TBookData& book);
void AddFilterCategory(TBookData& book, int number);
bool GetFilterExcludeTagged(const TBookData& book);
void SetFilterExcludeTagged(TBookData& book, bool value);
bool GetFilterExcludeUntagged(const TBookData& book);
void SetFilterExcludeUntagged(TBookData& book, bool value);
bool GetFilterExcludeNoReminders(const TBookData& book);
void SetFilterExcludeNoReminders(TBookData& book, bool value);
bool GetFilterExcludeNoDocuments(const TBookData& book);
void SetFilterExcludeNoDocuments(TBookData& book, bool value);

// ---- entry-list filtering
// Whether entry i passes the active search, given the sort text the window built for it (false
// out of range).
bool EntryPassesFilter(const TBookData& book, int i, std::string_view sortText);
// The active search restricts anything, its rules included / with its rules left out.
bool IsFilterActive(const TBookData& book);
bool IsBasicFilterActive(const TBookData& book);
