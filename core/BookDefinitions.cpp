/*
 * Offers plain functions for reading and changing the definitions, the view settings and the
 * active search of a book, along with the file name and window settings of a diary. The calls go
 * on to the data object or to one of its lists, and positions are mostly checked there rather than
 * here. The search functions go through Active, which looks up the current search anew on every
 * call, so making another search current redirects them all. None of the functions sets the
 * modified flag or the change count; a caller that wants a change to count as unsaved has to do
 * that itself.
 */
#include "core/BookDefinitions.h"

#include <utility>

#include "core/Record.h"
#include "core/Search.h"
#include "core/Strings.h"

namespace {

constexpr int kStrUntitled = 41;

// The active search; the filter list always names one of its searches. A list that was left
// without any (a replacement list emptied by its editor) gets the default search back, and reads
// meanwhile answer the default options.
TFilter& Active(TBookData& book) {
  // The constness of the book picks the overload: functions that take a const book never add a
  // search, while those that take a changeable one may.
  TFilterList& filters = book.Filters();
  if (TFilter* filter = filters.CurrentFilter()) return *filter;
  return *filters.SetCurrent(LoadStr(kStrUntitled));
}
const TFilter& Active(const TBookData& book) {
  // A const book cannot be given a search, so one shared default filter stands in. It is static
  // because its reference is used after this function has returned.
  static const TFilter none;
  const TFilter* filter = book.Filters().CurrentFilter();
  return filter ? *filter : none;
}

// A negative i appends. Any other i goes to Insert, unlike StoreCategory and StoreTemplate, where
// an index of 0 or more names an existing item to be overwritten.
int StoreKey(TIndexList& keys, int i, int field, bool flag) {
  return i < 0 ? keys.Add(field, flag) : keys.Insert(i, field, flag);
}

}  // namespace

// ---- categories

int GetCategoryCount(const TBookData& book) { return book.Categories().Count(); }

std::string GetCategoryName(const TBookData& book, int i) { return book.Categories().NameOf(i); }

bool IsCategoryDefault(const TBookData& book, int i) { return book.Categories().DefaultOf(i); }

bool IsCategoryDeleted(const TBookData& book, int i) { return book.Categories().DeletedOf(i); }

int IndexOfCategoryName(const TBookData& book, std::string_view name) { return book.Categories().IndexOfName(name); }

// The answer is a category number, as AddFilterCategory takes it, and not a position in the list.
// An unknown name gives -1.
int GetCategoryNumberByName(const TBookData& book, std::string_view name) {
  const TCategoryList& categories = book.Categories();
  const int i = categories.IndexOfName(name);
  return i < 0 ? -1 : categories.NumberOf(i);
}

std::string GetCategoryNameByNumber(const TBookData& book, int number) {
  std::string name;
  // The loop does not stop at the first match, so the last category with the number gives the
  // name. Categories marked deleted are not skipped, and an unknown number leaves the text empty.
  for (const auto& category : book.Categories())
    if (category && category->Number() == number) name = category->GetName();
  return name;
}

int StoreCategory(TBookData& book, int index, std::string_view name, bool isDefault, bool deleted) {
  TCategoryList& categories = book.Categories();
  // A negative index asks for a new category, and the caller gets the answer of Add unchanged.
  if (index < 0) return categories.Add(name, isDefault, deleted);
  // The range is tested before the first change, so an index past the end answers -1 with nothing
  // altered.
  if (!categories.InRange(index)) return -1;
  categories.SetName(index, name);
  categories.SetDefault(index, isDefault);
  return index;
}

void SetCategoryDefault(TBookData& book, int i, bool value) { book.Categories().SetDefault(i, value); }

// Removal takes two steps. Marking leaves the category in its place, so positions a caller holds
// stay usable until PurgeDeletedCategories takes the marked ones out.
void SetCategoryDeleted(TBookData& book, int i, bool value) { book.Categories().SetDeleted(i, value); }

void PurgeDeletedCategories(TBookData& book) { book.Categories().PurgeDeleted(); }

// Positions in the copy can differ from those in the book: with category 1 of four marked deleted,
// the book's category 2 is item 1 of the copy.
TCategoryList CopyBookCategories(const TBookData& book) { return book.CopyCategories(); }

// This is the second half of an edit begun with CopyBookCategories. With discard set, the book
// keeps its list and the edited copy is simply dropped by the caller.
void SetBookCategories(TBookData& book, const TCategoryList& copy, bool discard) { book.SetCategories(copy, discard); }

// Gives the same result as StoreCategory with a negative index and the deleted mark off.
int AddBookCategory(TBookData& book, std::string_view name, bool isDefault) {
  return book.Categories().Add(name, isDefault, false);
}

// ---- address templates

int GetTemplateCount(const TBookData& book) { return book.Templates().Count(); }

std::string GetTemplateName(const TBookData& book, int i) { return book.Templates().NameOf(i); }

// An address carries a template number, so the number is first turned into a position. For an
// unknown number the answer is whatever NameOf gives for a position that was not found.
std::string GetTemplateNameByNumber(const TBookData& book, int number) {
  const TTemplateList& templates = book.Templates();
  return templates.NameOf(templates.IndexOfNumber(number));
}

int GetTemplateNumber(const TBookData& book, int i) { return book.Templates().NumberOf(i); }

int GetTemplateNumberAt(const TBookData& book, int i) { return GetTemplateNumber(book, i); }

int IndexOfTemplateNumber(const TBookData& book, int number) { return book.Templates().IndexOfNumber(number); }

int IndexOfTemplateName(const TBookData& book, std::string_view name) { return book.Templates().IndexOfName(name); }

int GetBaseTemplate(const TBookData& book) { return book.Templates().BaseTemplate(); }

void SetBaseTemplate(TBookData& book, int i) { book.Templates().SetBaseTemplate(i); }

bool IsTemplateDefault(const TBookData& book, int i) { return book.Templates().DefaultOf(i); }

void SetTemplateDefault(TBookData& book, int i, bool value) { book.Templates().SetDefault(i, value); }

bool IsTemplateDeleted(const TBookData& book, int i) { return book.Templates().DeletedOf(i); }

// As with categories, this only marks the template; PurgeDeletedTemplates removes it.
void SetTemplateDeleted(TBookData& book, int i, bool value) { book.Templates().SetDeleted(i, value); }

int GetTemplateAddressFormat(const TBookData& book, int i) { return book.Templates().FormatOf(i); }

bool IsTemplateFieldShown(const TBookData& book, int t, int f) { return book.Templates().ShowOf(t, f); }

// The list keeps whether a field is shown, so the value is turned round: hidden = true stores
// false. IsTemplateFieldShown reads the stored value as it is, which makes the two functions
// opposite in sense.
void SetTemplateFieldHidden(TBookData& book, int t, int f, bool hidden) { book.Templates().SetShow(t, f, !hidden); }

std::string GetTemplateFieldCaption(const TBookData& book, int t, int f) { return book.Templates().CaptionOf(t, f); }

void SetTemplateFieldCaption(TBookData& book, int t, int f, std::string_view text) {
  book.Templates().SetCaption(t, f, text);
}

int StoreTemplate(TBookData& book, int index, std::string_view name, const TCaptions& captions, const TShowFlags& shows,
                  bool isDefault, bool deleted, int addressFormat, bool makeBase) {
  TTemplateList& templates = book.Templates();
  int i = index;
  if (i < 0) {
    // A new template is never created as deleted, whatever the argument says; the deleted argument
    // counts only when an existing template is overwritten.
    i = templates.AddTemplate(name, captions, shows, isDefault, false, addressFormat);
  } else {
    // Tested before anything is stored, so an index past the end changes neither a template nor
    // the base template.
    if (!templates.InRange(i)) return -1;
    templates.SetAll(i, name, captions, shows, isDefault, deleted, addressFormat);
  }
  // By now i is the position of the stored template, whether it was new or already there. Without
  // makeBase the present base template stays as it is; it is not cleared.
  if (makeBase) templates.SetBaseTemplate(i);
  return i;
}

void PurgeDeletedTemplates(TBookData& book) { book.Templates().PurgeDeleted(); }

TTemplateList CopyBookTemplates(const TBookData& book) { return book.CopyTemplates(); }

void SetBookTemplates(TBookData& book, const TTemplateList& copy, bool discard) { book.SetTemplates(copy, discard); }

// ---- default index keys

int GetIndexKeyCount(const TBookData& book) { return book.DefaultKeys().Count(); }

int GetIndexKeyField(const TBookData& book, int i) { return book.DefaultKeys().FieldOf(i); }

// Adds a key in either case. To change the sort flag of a key already in the list, use
// SetIndexKeySortBy.
int StoreIndexKey(TBookData& book, int i, int field, bool sortBy) {
  return StoreKey(book.DefaultKeys(), i, field, sortBy);
}

void DeleteIndexKey(TBookData& book, int i) { book.DefaultKeys().Delete(i); }

void MoveIndexKey(TBookData& book, int i, int j) { book.DefaultKeys().Move(i, j); }

void ExchangeIndexKeys(TBookData& book, int i, int j) { book.DefaultKeys().Exchange(i, j); }

bool IsIndexKeySortBy(const TBookData& book, int i) { return book.DefaultKeys().SortByOf(i); }

void SetIndexKeySortBy(TBookData& book, int i, bool value) { book.DefaultKeys().SetSortBy(i, value); }

// Entries that use the default keys are left without any key until new ones are stored.
void ClearIndexKeys(TBookData& book) { book.DefaultKeys().Clear(); }

TIndexList CopyBookIndexKeys(const TBookData& book) { return book.CopyIndexKeys(); }

void SetBookIndexKeys(TBookData& book, const TIndexList& copy, bool discard) { book.SetIndexKeys(copy, discard); }

// ---- insert fields

int GetInsertFieldCount(const TBookData& book) { return book.InsertFields().Count(); }

int GetInsertField(const TBookData& book, int i) { return book.InsertFields().FieldOf(i); }

// Insert fields share the list type of the index keys, so flag takes the place that holds the sort
// flag there. The functions for insert fields do not offer it for reading.
int StoreInsertField(TBookData& book, int i, int field, bool flag) {
  return StoreKey(book.InsertFields(), i, field, flag);
}

void DeleteInsertField(TBookData& book, int i) { book.InsertFields().Delete(i); }

void MoveInsertField(TBookData& book, int i, int j) { book.InsertFields().Move(i, j); }

void ExchangeInsertFields(TBookData& book, int i, int j) { book.InsertFields().Exchange(i, j); }

TIndexList CopyBookInsertFields(const TBookData& book) { return book.CopyInsertFields(); }

void SetBookInsertFields(TBookData& book, const TIndexList& copy, bool discard) { book.SetInsertFields(copy, discard); }

// This writes the defaults file for new books and not the book's own file, so a modified book is
// still modified afterwards.
bool SaveBookAsDefault(TBookData& book) { return book.SaveDefaults(); }

// ---- window and view settings

const std::string& GetBookFileName(const TBookData& book) { return book.FileName(); }

// Only the name in memory changes. No file is renamed, and the next SaveBook writes under the new
// name.
void SetBookFileName(TBookData& book, std::string fileName) { book.SetFileName(std::move(fileName)); }

const std::string& GetDiaryFileName(const TDiaryData& diary) { return diary.FileName(); }

void SetDiaryFileName(TDiaryData& diary, std::string fileName) { diary.SetFileName(std::move(fileName)); }

// These are the bounds last stored for the normal state, so they may differ from the present
// window when GetBookWindowState is not 0.
TBookBounds GetBookWindowBounds(const TBookData& book) { return book.Bounds(); }

int GetBookWindowState(const TBookData& book) { return book.WindowState(); }

int GetBookPageIndex(const TBookData& book) { return book.EntryPage(); }

int GetBookListWidth(const TBookData& book) { return book.ListWidth(); }

int GetBookTitleWidth(const TBookData& book) { return book.TitleWidth(); }

int GetBookSubNameWidth(const TBookData& book) { return book.SubNameWidth(); }

void SetBookWindowSettings(TBookData& book, const TBookBounds& bounds, int state, int page, int listWidth,
                           int titleWidth, int subNameWidth) {
  // Bounds are taken over only in state 0. A window closed in another state, say with state 2,
  // keeps the earlier bounds, for example 5, 5, 500, 450, and can return to them later.
  if (state == 0) book.SetBounds(bounds);
  // The book file keeps the state in a single byte, so a value outside 0 to 255 would come back
  // changed after saving and loading.
  book.SetWindowState(state);
  book.SetEntryPage(page);
  book.SetListWidth(listWidth);
  book.SetTitleWidth(titleWidth);
  book.SetSubNameWidth(subNameWidth);
}

void SetDiaryWindowSettings(TDiaryData& diary, const TDiaryBounds& bounds, int state) {
  // Follows the same rule as for a book: the normal bounds survive a window that is stored in
  // another state.
  if (state == 0) diary.SetBounds(bounds);
  diary.SetWindowState(state);
}

int GetBookListIndex(const TBookData& book) { return book.SelectedIndex(); }

// The position is stored without a look at the entry list. Entries can be removed later, so
// whoever reads it back has to compare it with the number of entries first.
void SetBookListIndex(TBookData& book, int i) { book.SetSelectedIndex(i); }

int GetBookTopIndex(const TBookData& book) { return book.TopIndex(); }

void SetBookTopIndex(TBookData& book, int i) { book.SetTopIndex(i); }

int GetReminderSortOrder(const TBookData& book) { return book.ReminderSortOrder(); }

// The value is not checked against the four known orders and goes into the book file as given.
void SetReminderSortOrder(TBookData& book, int order) { book.SetReminderSortOrder(order); }

int GetReminderColumnWidth(const TBookData& book, int i) { return book.ReminderColumnWidth(i); }

void SetReminderColumnWidth(TBookData& book, int i, int width) { book.SetReminderColumnWidth(i, width); }

bool GetShowCompletedEvents(const TBookData& book) { return book.ShowCompleted(); }

void SetShowCompletedEvents(TBookData& book, bool value) { book.SetShowCompleted(value); }

bool GetShowEventNotes(const TBookData& book) { return book.ShowEventNotes(); }

void SetShowEventNotes(TBookData& book, bool value) { book.SetShowEventNotes(value); }

int GetDocumentViewStyle(const TBookData& book) { return book.DocViewStyle(); }

void SetDocumentViewStyle(TBookData& book, int style) { book.SetDocViewStyle(style); }

bool IsDocumentByDescription(const TBookData& book) { return book.DocsByDescription(); }

void SetDocumentByDescription(TBookData& book, bool value) { book.SetDocsByDescription(value); }

std::string GetBookPageCaption(const TBookData& book, int i) { return book.GetPageCaption(i); }

// The caption is trimmed and may be cut, so GetBookPageCaption can answer a text that differs from
// the one passed in.
void SetBookPageCaption(TBookData& book, int i, std::string_view text) { book.SetPageCaption(i, text); }

bool GetIncludeBlankFields(const TBookData& book) { return book.IncludeBlankFields(); }

void SetIncludeBlankFields(TBookData& book, bool value) { book.SetIncludeBlankFields(value); }

bool GetLabelPhoneFields(const TBookData& book) { return book.LabelTelephoneFields(); }

void SetLabelPhoneFields(TBookData& book, bool value) { book.SetLabelTelephoneFields(value); }

// ---- the active search

bool IsFilterStartsWith(const TBookData& book) { return Active(book).StartTextOn(); }

// Like the other functions that change the search, this goes through the changeable book, so even
// switching an option off adds the default search to an empty list.
void SetFilterStartsWith(TBookData& book, bool value) { Active(book).SetStartTextOn(value); }

std::string GetFilterStartText(const TBookData& book) { return Active(book).GetStartText(); }

// Passes on the text alone; whether it is applied is a separate option, set through
// SetFilterStartsWith.
void SetFilterStartText(TBookData& book, std::string_view text) { Active(book).SetStartText(text); }

bool IsFilterByCategories(const TBookData& book) { return Active(book).CategoriesOn(); }

void SetFilterByCategories(TBookData& book, bool value) { Active(book).SetCategoriesOn(value); }

bool IsFilterAnyCategory(const TBookData& book) { return Active(book).AnyCategory(); }

void SetFilterAnyCategory(TBookData& book, bool value) { Active(book).SetAnyCategory(value); }

int GetFilterCategoryCount(const TBookData& book) { return Active(book).Categories().Count(); }

// Here i counts within the search's own category list and not within the book's. The result is a
// category number, whose name GetCategoryNameByNumber finds.
int GetFilterCategory(const TBookData& book, int i) { return Active(book).Categories().CategoryOf(i); }

// There is no function here for taking out a single category, so a changed choice is stored by
// clearing the list and adding each number again.
void ClearFilterCategories(TBookData& book) { Active(book).Categories().Clear(); }

void AddFilterCategory(TBookData& book, int number) { Active(book).Categories().Add(number); }

bool GetFilterExcludeTagged(const TBookData& book) { return Active(book).ExcludeTagged(); }

void SetFilterExcludeTagged(TBookData& book, bool value) { Active(book).SetExcludeTagged(value); }

bool GetFilterExcludeUntagged(const TBookData& book) { return Active(book).ExcludeNotTagged(); }

void SetFilterExcludeUntagged(TBookData& book, bool value) { Active(book).SetExcludeNotTagged(value); }

bool GetFilterExcludeNoReminders(const TBookData& book) { return Active(book).ExcludeNoDueReminders(); }

// The option behind this concerns reminders that are due, which is narrower than the function's
// name suggests.
void SetFilterExcludeNoReminders(TBookData& book, bool value) { Active(book).SetExcludeNoDueReminders(value); }

bool GetFilterExcludeNoDocuments(const TBookData& book) { return Active(book).ExcludeNoDocuments(); }

void SetFilterExcludeNoDocuments(TBookData& book, bool value) { Active(book).SetExcludeNoDocuments(value); }

// ---- entry-list filtering

bool EntryPassesFilter(const TBookData& book, int i, std::string_view sortText) {
  const TRecord* entry = book.Entries().Get(i);
  // A position without an entry answers false before the search is asked, so an outdated position
  // drops out of the list. A book without a current search is judged by the default options.
  return entry && Active(book).Matches(*entry, sortText);
}

bool IsFilterActive(const TBookData& book) { return Active(book).IsActive(false); }

// Differs from IsFilterActive only in the argument; TFilter decides which conditions count as
// basic.
bool IsBasicFilterActive(const TBookData& book) { return Active(book).IsActive(true); }
