/*
 * Exercises the free functions that read and edit a book's definitions: its categories, templates,
 * index keys, insert fields, searches, and window and view settings. The fixture supplies the
 * book, a directory for files and a way to add entries, and the expected values rest on its
 * starting lists, such as the categories Business and Personal and the index keys 0, 1 and 2.
 * Items are mostly addressed by their position in a list, while categories and templates also
 * carry a number of their own that can differ from the position. The calls within a test build on
 * one another, so moving or removing one changes what the later expectations must be.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/DiaryData.h"
#include "core/Record.h"
#include "core/SavedSearches.h"
#include "core/Search.h"
#include "core/tests/support/BookFixture.h"

namespace {

using BookDefinitionsTest = BookFixture;

// Lists names in position order and includes items that are only marked deleted, so a mark leaves
// the size alone and a purge shortens the result.
std::vector<std::string> CategoryNames(const TBookData& book) {
  std::vector<std::string> names;
  for (int i = 0; i < GetCategoryCount(book); ++i) names.push_back(GetCategoryName(book, i));
  return names;
}

// Keeps the order of the keys, so comparing the result checks where each key stands as well as
// which keys exist.
std::vector<int> KeyFields(const TBookData& book) {
  std::vector<int> fields;
  for (int i = 0; i < GetIndexKeyCount(book); ++i) fields.push_back(GetIndexKeyField(book, i));
  return fields;
}

// ---- categories

TEST_F(BookDefinitionsTest, StoreCategoryRenamesInPlaceAndAppendsWithTheNextNumber) {
  ASSERT_EQ(CategoryNames(Book()), (std::vector<std::string>{"Business", "Personal"}));
  // Taken before the rename, so the checks below can show that storing over position 1 keeps the
  // item's number.
  const int number = Book().Categories().NumberOf(1);
  EXPECT_EQ(StoreCategory(Book(), 1, "Family", true, true), 1);
  EXPECT_EQ(Book().Categories().NumberOf(1), number);
  EXPECT_EQ(GetCategoryNameByNumber(Book(), number), "Family");  // entries carrying it show the new name
  EXPECT_TRUE(IsCategoryDefault(Book(), 1));
  EXPECT_FALSE(IsCategoryDeleted(Book(), 1));  // the deleted value counts only when appending

  // Read before the append, because the new category is expected to receive exactly this number.
  const int next = Book().Categories().NextNumber();
  EXPECT_EQ(StoreCategory(Book(), -1, "Clubs", false, true), 2);
  EXPECT_EQ(Book().Categories().NumberOf(2), next);
  EXPECT_TRUE(IsCategoryDeleted(Book(), 2));
  // The list now holds positions 0 to 2. Only -1 asks for an append, so 9 is refused with -1 and
  // does not add an item at the end.
  EXPECT_EQ(StoreCategory(Book(), 9, "Nowhere", false, false), -1);

  // Name lookups ignore case. This one answers the position, the next one the category's own
  // number, and both give -1 when nothing matches.
  EXPECT_EQ(IndexOfCategoryName(Book(), "FAMILY"), 1);
  EXPECT_EQ(GetCategoryNumberByName(Book(), "family"), number);
  EXPECT_EQ(GetCategoryNumberByName(Book(), "None"), -1);
  EXPECT_EQ(GetCategoryNameByNumber(Book(), 999), "");
}

TEST_F(BookDefinitionsTest, CategoryNameByNumberTakesTheLastMatch) {
  TCategoryList list;
  // This form of Add takes a finished category that brings its own number, which lets the test put
  // number 4 in the list twice. The lookup must then answer the later item.
  list.Add(std::make_unique<TCategory>("First", 4, false, false));
  list.Add(std::make_unique<TCategory>("Second", 4, false, false));
  SetBookCategories(Book(), list, false);
  EXPECT_EQ(GetCategoryNameByNumber(Book(), 4), "Second");
}

TEST_F(BookDefinitionsTest, DeletedMarksClearDefaultsAndPurge) {
  // The default flag is set first so that the deleted mark has something to clear.
  SetCategoryDefault(Book(), 0, true);
  SetCategoryDeleted(Book(), 0, true);
  EXPECT_FALSE(IsCategoryDefault(Book(), 0));
  // Marking removes nothing yet: both names are still counted until the purge below.
  EXPECT_EQ(CategoryNames(Book()).size(), 2u);
  EXPECT_EQ(CopyBookCategories(Book()).Count(), 1);  // the copy leaves deleted items out
  PurgeDeletedCategories(Book());
  EXPECT_EQ(CategoryNames(Book()), (std::vector<std::string>{"Personal"}));
  // The purge moved Personal down to position 0, so the added category lands at position 1.
  EXPECT_EQ(AddBookCategory(Book(), "Imported", true), 1);
  EXPECT_TRUE(IsCategoryDefault(Book(), 1));
  EXPECT_FALSE(IsCategoryDeleted(Book(), 1));
}

// ---- the editing pattern, for each list of the book

struct CopySetCase {
  const char* name;
  // Hides which list a case works on, so one test body can serve lists of different types.
  std::function<int(const TBookData&)> count;
  // Copies the book's list, adds one item to the copy, sets it back with discard, and answers
  // whether the book's list is unchanged; then sets it without discard, changes the copy again
  // and answers the book's count.
  std::function<void(TBookData&, bool discard, bool changeAfter)> editAndSet;
};

// Joins the book fixture with the parameter interface, so each case runs against the fixture's
// book without a test class for each list.
class CopySet : public BookFixture, public ::testing::WithParamInterface<CopySetCase> {};

TEST_P(CopySet, DiscardKeepsTheBookListOtherwiseADeepCopyReplacesIt) {
  const CopySetCase& c = GetParam();
  // Measured and not written as a constant, because the lists start with different sizes, for
  // example two categories but six insert fields.
  const int before = c.count(Book());
  c.editAndSet(Book(), true, false);
  EXPECT_EQ(c.count(Book()), before);
  // For categories the count starts at 2. The stored copy makes it 3, and the item added to the
  // copy afterwards must not reach the book; a list shared with the copy would give 4.
  c.editAndSet(Book(), false, true);  // the copy changes again after it was set
  EXPECT_EQ(c.count(Book()), before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CopySet,
    ::testing::Values(CopySetCase{"categories", [](const TBookData& b) { return GetCategoryCount(b); },
                                  [](TBookData& b, bool discard, bool after) {
                                    // Each call takes a fresh copy, so the item discarded in the
                                    // first call is absent from the second copy and the final
                                    // count rises by one, not two.
                                    TCategoryList copy = CopyBookCategories(b);
                                    copy.Add("Extra", false, false);
                                    SetBookCategories(b, copy, discard);
                                    if (after) copy.Add("Later", false, false);
                                  }},
                      CopySetCase{"templates", [](const TBookData& b) { return GetTemplateCount(b); },
                                  [](TBookData& b, bool discard, bool after) {
                                    TTemplateList copy = CopyBookTemplates(b);
                                    copy.AddTemplate("Extra", TCaptions{}, TShowFlags{}, false, false, 0);
                                    SetBookTemplates(b, copy, discard);
                                    if (after) copy.AddTemplate("Later", TCaptions{}, TShowFlags{}, false, false, 0);
                                  }},
                      CopySetCase{"index keys", [](const TBookData& b) { return GetIndexKeyCount(b); },
                                  [](TBookData& b, bool discard, bool after) {
                                    TIndexList copy = CopyBookIndexKeys(b);
                                    // Fields 5 and 6 are in neither the starting index keys nor
                                    // the starting insert fields, so both list cases add values
                                    // that are new to the list.
                                    copy.Add(5, false);
                                    SetBookIndexKeys(b, copy, discard);
                                    if (after) copy.Add(6, false);
                                  }},
                      CopySetCase{"insert fields", [](const TBookData& b) { return GetInsertFieldCount(b); },
                                  [](TBookData& b, bool discard, bool after) {
                                    TIndexList copy = CopyBookInsertFields(b);
                                    copy.Add(5, false);
                                    SetBookInsertFields(b, copy, discard);
                                    if (after) copy.Add(6, false);
                                  }},
                      CopySetCase{"searches", [](const TBookData& b) { return b.Filters().Count(); },
                                  [](TBookData& b, bool discard, bool after) {
                                    TFilterList copy = CopySavedSearches(b);
                                    // Making an unknown name current adds a search under that
                                    // name, which is why this call serves as the add step here.
                                    copy.SetCurrent("Extra");
                                    ReplaceSavedSearches(b, copy, discard);
                                    if (after) copy.SetCurrent("Later");
                                  }}),
    [](const ::testing::TestParamInfo<CopySetCase>& param) {
      // The test framework accepts only letters, digits and underscores in a parameter name, so
      // "index keys" becomes "index_keys".
      std::string name = param.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// ---- templates

TEST_F(BookDefinitionsTest, Templates) {
  ASSERT_EQ(GetTemplateCount(Book()), 2);
  EXPECT_EQ(GetTemplateName(Book(), 1), "Address 1");
  // Position and number are both 1 for this template, so the lookups by position and by number
  // agree here.
  EXPECT_EQ(GetTemplateNameByNumber(Book(), 1), "Address 1");
  EXPECT_EQ(GetTemplateNumberAt(Book(), 1), 1);
  EXPECT_EQ(GetTemplateNumber(Book(), 5), -1);
  EXPECT_EQ(IndexOfTemplateNumber(Book(), 0), -1);  // item 0 is no address template
  EXPECT_EQ(IndexOfTemplateName(Book(), "address 1"), 1);
  EXPECT_EQ(GetTemplateAddressFormat(Book(), 9), 0);

  TCaptions captions{"Pos", "Firm", "Addr", "T1", "T2", "T3", "T4", "", "", ""};
  TShowFlags shows{};
  shows.fill(true);
  // Read before the append for the same reason as with categories: the new template must take this
  // number.
  const int next = Book().Templates().NextNumber();
  // Position -1 appends, giving position 2 after the two existing templates. The blanks around the
  // name are there to show that it is stored trimmed.
  const int t = StoreTemplate(Book(), -1, " Work ", captions, shows, true, true, fmtUKPostal, true);
  EXPECT_EQ(t, 2);
  EXPECT_EQ(GetTemplateName(Book(), t), "Work");
  EXPECT_EQ(GetTemplateNumber(Book(), t), next);
  EXPECT_FALSE(IsTemplateDeleted(Book(), t));  // appended templates are never marked deleted
  EXPECT_EQ(GetBaseTemplate(Book()), t);
  EXPECT_EQ(GetTemplateAddressFormat(Book(), t), fmtUKPostal);

  // The setter speaks of hidden and the getter of shown, so true here must read back as false. All
  // fields were stored as shown, which makes the change visible.
  SetTemplateFieldHidden(Book(), t, 3, true);
  EXPECT_FALSE(IsTemplateFieldShown(Book(), t, 3));
  SetTemplateFieldCaption(Book(), t, 3, "  Home  ");
  EXPECT_EQ(GetTemplateFieldCaption(Book(), t, 3), "Home");

  // An existing position is overwritten, not inserted before, so the answer is 1 and field 1 takes
  // the second caption, "Firm".
  EXPECT_EQ(StoreTemplate(Book(), 1, "Renamed", captions, shows, false, false, fmtFreeform, false), 1);
  EXPECT_EQ(GetTemplateName(Book(), 1), "Renamed");
  EXPECT_EQ(GetTemplateFieldCaption(Book(), 1, 1), "Firm");

  // Marking the default template deleted takes the flag from it and hands it to template 1, before
  // any purge.
  SetTemplateDeleted(Book(), t, true);
  EXPECT_FALSE(IsTemplateDefault(Book(), t));
  EXPECT_TRUE(IsTemplateDefault(Book(), 1));  // the list keeps one default template
  // Drops the marked template at position 2, taking the count from three back to two.
  PurgeDeletedTemplates(Book());
  EXPECT_EQ(GetTemplateCount(Book()), 2);
  // Position 2 is gone after the purge, so the base template is pointed at one that still exists.
  SetBaseTemplate(Book(), 1);
  EXPECT_EQ(GetBaseTemplate(Book()), 1);
}

// ---- index keys and insert fields

TEST_F(BookDefinitionsTest, StoreIndexKeyAtZeroPutsTheNewKeyFirst) {
  ASSERT_EQ(KeyFields(Book()), (std::vector<int>{0, 1, 2}));
  // Position 0 is taken as an insert, not an overwrite: the old keys shift up by one and none is
  // lost.
  EXPECT_EQ(StoreIndexKey(Book(), 0, 21, false), 0);
  EXPECT_EQ(KeyFields(Book()), (std::vector<int>{21, 0, 1, 2}));
  // Position -1 appends behind the four keys, so the answer is 4.
  EXPECT_EQ(StoreIndexKey(Book(), -1, 3, true), 4);
  EXPECT_TRUE(IsIndexKeySortBy(Book(), 4));
  SetIndexKeySortBy(Book(), 4, false);
  EXPECT_FALSE(IsIndexKeySortBy(Book(), 4));
  // Swaps only the two ends, 21 and 3; the keys between them stay where they are.
  ExchangeIndexKeys(Book(), 0, 4);
  EXPECT_EQ(KeyFields(Book()), (std::vector<int>{3, 0, 1, 2, 21}));
  // A move takes the key out and puts it in elsewhere, so 21 goes to the front and the other four
  // each shift up by one, unlike an exchange.
  MoveIndexKey(Book(), 4, 0);
  EXPECT_EQ(KeyFields(Book()), (std::vector<int>{21, 3, 0, 1, 2}));
  DeleteIndexKey(Book(), 1);
  EXPECT_EQ(KeyFields(Book()), (std::vector<int>{21, 0, 1, 2}));
  EXPECT_EQ(GetIndexKeyField(Book(), 9), -1);
  ClearIndexKeys(Book());
  EXPECT_EQ(GetIndexKeyCount(Book()), 0);
}

TEST_F(BookDefinitionsTest, InsertFields) {
  ASSERT_EQ(GetInsertFieldCount(Book()), 6);  // 0, 1, 2, 20, 21, 22
  // Inserts before the field at position 1, so the list grows to seven: 0, 23, 1, 2, 20, 21, 22.
  EXPECT_EQ(StoreInsertField(Book(), 1, 23, false), 1);
  EXPECT_EQ(GetInsertField(Book(), 1), 23);
  ExchangeInsertFields(Book(), 0, 1);
  EXPECT_EQ(GetInsertField(Book(), 0), 23);
  // Position 6 is valid only because the insert made seven fields; with the starting six it would
  // be outside the list.
  MoveInsertField(Book(), 0, 6);
  EXPECT_EQ(GetInsertField(Book(), 6), 23);
  // Removes the inserted field again, which brings the count back to six and confirms that storing
  // at position 1 had replaced nothing.
  DeleteInsertField(Book(), 6);
  EXPECT_EQ(GetInsertFieldCount(Book()), 6);
  EXPECT_EQ(GetInsertField(Book(), -1), -1);
}

TEST_F(BookDefinitionsTest, SaveBookAsDefaultGivesNewBooksTheseDefinitions) {
  StoreCategory(Book(), -1, "Suppliers", true, false);
  SetBookPageCaption(Book(), 2, "&Events");
  SetIncludeBlankFields(Book(), true);
  // Stops the test on failure, since the checks below mean nothing unless the definitions were
  // saved.
  ASSERT_TRUE(SaveBookAsDefault(Book()));
  // Built after the save, so it starts from the saved definitions; nothing is copied to it from
  // the first book directly.
  TBookData fresh(dir_.File("NEW.ADR"));
  EXPECT_EQ(CategoryNames(fresh), (std::vector<std::string>{"Business", "Personal", "Suppliers"}));
  EXPECT_EQ(GetBookPageCaption(fresh, 2), "&Events");
  EXPECT_TRUE(GetIncludeBlankFields(fresh));
}

TEST_F(BookDefinitionsTest, AccessorsOutsideTheListsAnswerNeutralValuesAndChangeNothing) {
  // The getters are called through a const reference, so they must work on a book they cannot
  // change.
  const TBookData& b = Book();
  struct Case {
    const char* what;
    std::function<bool()> holds;
  };
  // Positions are tried below the list with -1 and beyond it with 9 or 99. Numbers answer -1,
  // texts are empty, flags are false and the address format is 0. The filtering case also tries
  // entry 0, which does not exist because no entry was added.
  const std::vector<Case> getters = {
      {"category name", [&] { return GetCategoryName(b, 9).empty() && GetCategoryName(b, -1).empty(); }},
      {"category flags", [&] { return !IsCategoryDefault(b, -1) && !IsCategoryDeleted(b, 9); }},
      {"category by name", [&] { return IndexOfCategoryName(b, "") == -1 && GetCategoryNumberByName(b, "") == -1; }},
      {"template name", [&] { return GetTemplateName(b, 9).empty() && GetTemplateNameByNumber(b, 99).empty(); }},
      {"template number", [&] { return GetTemplateNumber(b, -1) == -1 && GetTemplateNumberAt(b, 9) == -1; }},
      {"template search", [&] { return IndexOfTemplateNumber(b, 99) == -1 && IndexOfTemplateName(b, "x") == -1; }},
      {"template flags", [&] { return !IsTemplateDefault(b, 9) && !IsTemplateDeleted(b, -1); }},
      {"template format", [&] { return GetTemplateAddressFormat(b, -1) == 0; }},
      {"template fields",
       [&] {
         // Both indexes are tried separately: template 9 with a usable field, then the real
         // template 1 with a field outside its range.
         return !IsTemplateFieldShown(b, 9, 0) && !IsTemplateFieldShown(b, 1, 99) &&
                GetTemplateFieldCaption(b, 9, 0).empty() && GetTemplateFieldCaption(b, 1, -1).empty();
       }},
      {"index keys", [&] { return GetIndexKeyField(b, -1) == -1 && !IsIndexKeySortBy(b, 9); }},
      {"insert fields", [&] { return GetInsertField(b, 9) == -1; }},
      {"view settings", [&] { return GetReminderColumnWidth(b, -1) == -1 && GetBookPageCaption(b, -1).empty(); }},
      {"search categories", [&] { return GetFilterCategory(b, -1) == -1; }},
      {"filtering", [&] { return !EntryPassesFilter(b, -1, "") && !EntryPassesFilter(b, 0, ""); }},
  };
  for (const auto& c : getters) EXPECT_TRUE(c.holds()) << c.what;

  // Copies taken before the calls below, to compare the book against afterwards.
  const TCategoryList categories = CopyBookCategories(Book());
  const TTemplateList templates = CopyBookTemplates(Book());
  SetCategoryDefault(Book(), 9, true);
  SetCategoryDeleted(Book(), -1, true);
  SetTemplateDefault(Book(), 9, true);
  SetTemplateDeleted(Book(), 9, true);
  SetTemplateFieldHidden(Book(), 9, 0, true);
  SetTemplateFieldCaption(Book(), 9, 0, "x");
  // Here the template exists and only the field is out of range, so the call must still be
  // ignored.
  SetTemplateFieldCaption(Book(), 1, 99, "x");
  DeleteIndexKey(Book(), 9);
  // The source is valid but the target is not. The key must stay in place, not be taken out and
  // then lost.
  MoveIndexKey(Book(), 0, 9);
  // One bad position is enough to cancel the exchange, even though position 1 exists.
  ExchangeIndexKeys(Book(), -1, 1);
  SetIndexKeySortBy(Book(), 9, true);
  DeleteInsertField(Book(), -1);
  MoveInsertField(Book(), 9, 0);
  ExchangeInsertFields(Book(), 0, 9);
  // Columns 0 to 3 exist, so 4 is the first one outside. In the same way, 6 is outside the pages
  // in the next call.
  SetReminderColumnWidth(Book(), 4, 1);
  SetBookPageCaption(Book(), 6, "x");
  EXPECT_EQ(CategoryNames(Book()), (std::vector<std::string>{"Business", "Personal"}));
  EXPECT_FALSE(IsCategoryDefault(Book(), 0));
  EXPECT_EQ(GetTemplateCount(Book()), templates.Count());
  EXPECT_EQ(GetTemplateFieldCaption(Book(), 1, 1), templates.CaptionOf(1, 1));
  EXPECT_EQ(KeyFields(Book()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(GetInsertFieldCount(Book()), 6);
  EXPECT_EQ(GetInsertField(Book(), 0), 0);
  EXPECT_EQ(categories.Count(), GetCategoryCount(Book()));
}

// ---- window and view settings

TEST_F(BookDefinitionsTest, WindowBoundsAreStoredOnlyForTheNormalState) {
  // Stored with state 0, the normal one, so these bounds are accepted.
  const TBookBounds first{10, 20, 300, 400};
  SetBookWindowSettings(Book(), first, 0, 1, 150, 50, 100);
  const TBookBounds second{0, 0, 1024, 768};
  // State 2 is not the normal state, so the new bounds are dropped while the state, page and three
  // widths are still taken. Without that rule the normal size would be overwritten with 0, 0,
  // 1024, 768.
  SetBookWindowSettings(Book(), second, 2, 3, 180, 61, 123);
  const TBookBounds kept = GetBookWindowBounds(Book());
  EXPECT_EQ(kept.Left, 10);
  EXPECT_EQ(kept.Top, 20);
  EXPECT_EQ(kept.Right, 300);
  EXPECT_EQ(kept.Bottom, 400);
  EXPECT_EQ(GetBookWindowState(Book()), 2);
  EXPECT_EQ(GetBookPageIndex(Book()), 3);
  EXPECT_EQ(GetBookListWidth(Book()), 180);
  EXPECT_EQ(GetBookTitleWidth(Book()), 61);
  EXPECT_EQ(GetBookSubNameWidth(Book()), 123);

  // The diary follows the same rule: the bounds 1 to 4 survive the second call, yet its state 1 is
  // stored.
  TDiaryData diary(dir_.File("D.VDY"));
  SetDiaryWindowSettings(diary, TDiaryBounds{1, 2, 3, 4}, 0);
  SetDiaryWindowSettings(diary, TDiaryBounds{9, 9, 9, 9}, 1);
  EXPECT_EQ(diary.Bounds().Left, 1);
  EXPECT_EQ(diary.Bounds().Bottom, 4);
  EXPECT_EQ(diary.WindowState(), 1);
}

TEST_F(BookDefinitionsTest, ViewSettingsRoundTrip) {
  SetBookListIndex(Book(), 7);
  SetBookTopIndex(Book(), 3);
  SetReminderSortOrder(Book(), 4);
  SetReminderColumnWidth(Book(), 3, 77);
  SetShowCompletedEvents(Book(), false);
  SetShowEventNotes(Book(), false);
  SetDocumentViewStyle(Book(), 2);
  SetDocumentByDescription(Book(), false);
  SetLabelPhoneFields(Book(), true);
  // The directory name alone has 300 characters, so a path cut to a short fixed length would fail
  // the size check below.
  SetBookFileName(Book(), "/a/very/long/path/" + std::string(300, 'd') + "/BOOK.ADR");
  EXPECT_EQ(GetBookListIndex(Book()), 7);
  EXPECT_EQ(GetBookTopIndex(Book()), 3);
  EXPECT_EQ(GetReminderSortOrder(Book()), 4);
  EXPECT_EQ(GetReminderColumnWidth(Book(), 3), 77);
  EXPECT_EQ(GetReminderColumnWidth(Book(), 4), -1);
  EXPECT_FALSE(GetShowCompletedEvents(Book()));
  EXPECT_FALSE(GetShowEventNotes(Book()));
  EXPECT_EQ(GetDocumentViewStyle(Book()), 2);
  EXPECT_FALSE(IsDocumentByDescription(Book()));
  EXPECT_TRUE(GetLabelPhoneFields(Book()));
  EXPECT_GT(GetBookFileName(Book()).size(), 300u);  // the full path is kept
  EXPECT_EQ(GetBookPageCaption(Book(), 0), "&Address");
  EXPECT_EQ(GetBookPageCaption(Book(), 6), "");
}

// ---- the active search

TEST_F(BookDefinitionsTest, BasicOptionsChangeTheActiveSearchOnly) {
  // Makes another search the active one, so that the untitled search at position 0 can show
  // whether the setters touch anything else.
  ApplySavedSearch(Book(), "Mine");
  SetFilterStartsWith(Book(), true);
  SetFilterStartText(Book(), "  sm ");
  SetFilterByCategories(Book(), true);
  SetFilterAnyCategory(Book(), false);
  // Adds a category value, not a position: 1 and 2 are stored at positions 0 and 1, so reading
  // position 1 gives 2 and position 2 gives -1.
  AddFilterCategory(Book(), 1);
  AddFilterCategory(Book(), 2);
  SetFilterExcludeTagged(Book(), true);
  SetFilterExcludeUntagged(Book(), true);
  SetFilterExcludeNoReminders(Book(), true);
  SetFilterExcludeNoDocuments(Book(), true);
  EXPECT_TRUE(IsFilterStartsWith(Book()));
  EXPECT_EQ(GetFilterStartText(Book()), "sm");
  EXPECT_TRUE(IsFilterByCategories(Book()));
  EXPECT_FALSE(IsFilterAnyCategory(Book()));
  EXPECT_EQ(GetFilterCategoryCount(Book()), 2);
  EXPECT_EQ(GetFilterCategory(Book(), 1), 2);
  EXPECT_EQ(GetFilterCategory(Book(), 2), -1);
  EXPECT_TRUE(GetFilterExcludeTagged(Book()));
  EXPECT_TRUE(GetFilterExcludeUntagged(Book()));
  EXPECT_TRUE(GetFilterExcludeNoReminders(Book()));
  EXPECT_TRUE(GetFilterExcludeNoDocuments(Book()));
  ClearFilterCategories(Book());
  EXPECT_EQ(GetFilterCategoryCount(Book()), 0);

  // Looked up after all the edits, so an option that leaked from the active search into this one
  // would show here.
  const TFilter* untitled = Book().Filters().At(0);
  EXPECT_FALSE(untitled->StartTextOn());
  EXPECT_FALSE(untitled->ExcludeTagged());
}

TEST_F(BookDefinitionsTest, AnEmptiedSearchListGetsTheDefaultSearchBack) {
  // Gives the filter check below an existing entry at position 0; an entry out of range would fail
  // whatever the search says.
  AddNamed("Smith");
  TFilterList emptied = CopySavedSearches(Book());
  emptied.Clear();
  ReplaceSavedSearches(Book(), emptied, false);
  // The reads come before any setter and go through a const reference, so they show that an
  // emptied list already behaves like a search without conditions: nothing is active and Smith
  // passes.
  const TBookData& viewed = Book();
  EXPECT_FALSE(IsFilterActive(viewed));
  EXPECT_FALSE(IsBasicFilterActive(viewed));
  EXPECT_TRUE(EntryPassesFilter(viewed, 0, "Smith"));
  EXPECT_EQ(GetFilterCategoryCount(viewed), 0);
  // A setter must find a search to change as well, and the option has to read back from that same
  // search.
  SetFilterExcludeTagged(Book(), true);
  EXPECT_TRUE(GetFilterExcludeTagged(Book()));
  EXPECT_EQ(GetSearchName(Book()), "<Untitled>");
  EXPECT_EQ(IndexOfSavedSearch(Book(), "<Untitled>"), 0);
}

TEST_F(BookDefinitionsTest, FilteringTheEntryList) {
  AddNamed("Smith");
  AddNamed("Jones");
  EXPECT_FALSE(IsFilterActive(Book()));
  EXPECT_TRUE(EntryPassesFilter(Book(), 1, "Jones"));
  SetFilterStartsWith(Book(), true);
  // The match ignores case: "sm" lets Smith through and holds Jones back.
  SetFilterStartText(Book(), "sm");
  EXPECT_TRUE(IsFilterActive(Book()));
  EXPECT_TRUE(IsBasicFilterActive(Book()));
  EXPECT_TRUE(EntryPassesFilter(Book(), 0, "Smith"));
  EXPECT_FALSE(EntryPassesFilter(Book(), 1, "Jones"));
  // The text would match, but only entries 0 and 1 exist, so the position is checked as well as
  // the text.
  EXPECT_FALSE(EntryPassesFilter(Book(), 2, "Smith"));  // out of range

  // Clears the start text first; left in place it would keep the basic filter active and reject
  // Jones, hiding the effect of the rule.
  ResetSearch(Book());
  TRule rule;
  rule.Set(efSurname, kRuleEntryTemplate, true, "Jon", false, false, 0.0, 0.0);
  // The rule goes straight into the active search. It makes the filter active without counting as
  // a basic option, which is why the two checks below differ.
  Book().Filters().CurrentFilter()->Rules().AddCopy(rule);
  EXPECT_TRUE(IsFilterActive(Book()));
  EXPECT_FALSE(IsBasicFilterActive(Book()));
  EXPECT_FALSE(EntryPassesFilter(Book(), 0, "Smith"));
  EXPECT_TRUE(EntryPassesFilter(Book(), 1, "Jones"));
}

}  // namespace
