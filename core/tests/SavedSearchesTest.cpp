/*
 * Checks a book's list of saved searches, which one is current, and the rules each search holds.
 * Applying a name selects the search or adds it, and the option and rule calls then work on the
 * current one, so the order of calls decides which search changes. Rules pass between the book and
 * the line lists as copies. The last tests turn a rule into the three texts that describe it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/Record.h"
#include "core/SavedSearches.h"
#include "core/Search.h"
#include "core/tests/support/BookFixture.h"

namespace {

using SavedSearchesTest = BookFixture;

// Starting from 1 leaves out "<Untitled>", which is item 0.
std::vector<std::string> Names(const TBookData& book, int from = 0) {
  std::vector<std::string> names;
  FillSavedSearchNames(book, names, from);
  return names;
}

TEST_F(SavedSearchesTest, ApplyAddsUnknownNamesAndMakesThemCurrent) {
  EXPECT_EQ(GetSearchName(Book()), "<Untitled>");
  ApplySavedSearch(Book(), "Friends");
  ApplySavedSearch(Book(), "Work");
  ApplySavedSearch(Book(), "friends");  // an existing search, letter case ignored
  EXPECT_EQ(Names(Book()), (std::vector<std::string>{"<Untitled>", "Friends", "Work"}));
  EXPECT_EQ(Names(Book(), 1), (std::vector<std::string>{"Friends", "Work"}));
  EXPECT_EQ(IndexOfSavedSearch(Book(), "WORK"), 2);
  EXPECT_EQ(IndexOfSavedSearch(Book(), "Nothing"), -1);
  EXPECT_EQ(IndexOfSavedSearch(Book(), GetSearchName(Book())), 1);
}

// The first rename hits the current search, so the current name must follow it. The second renames
// item 1 while "Work" is current, which must leave the current name alone.
TEST_F(SavedSearchesTest, RenameMovesTheCurrentNameWithTheSearch) {
  ApplySavedSearch(Book(), "Friends");
  RenameSavedSearch(Book(), 1, "Pals");
  EXPECT_EQ(GetSearchName(Book()), "Pals");
  ApplySavedSearch(Book(), "Work");
  RenameSavedSearch(Book(), 1, "Mates");
  EXPECT_EQ(GetSearchName(Book()), "Work");
}

// The current search is the one applied last before the deletion; left lists the names that
// remain, in order.
struct DeleteCase {
  const char* current;
  const char* deleted;
  std::vector<std::string> left;
  const char* currentAfter;
};

class DeleteSearch : public BookFixture, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteSearch, ItemZeroStaysAndTheCurrentNameAlwaysNamesASearch) {
  ApplySavedSearch(Book(), "Friends");
  ApplySavedSearch(Book(), "Work");
  // Both names exist by now, so this only selects one and adds nothing.
  ApplySavedSearch(Book(), GetParam().current);
  DeleteSavedSearch(Book(), GetParam().deleted);
  EXPECT_EQ(Names(Book()), GetParam().left);
  EXPECT_EQ(GetSearchName(Book()), GetParam().currentAfter);
  EXPECT_GE(IndexOfSavedSearch(Book(), GetSearchName(Book())), 0);
}

// Deleting item 0 or an unknown name changes nothing. Removing "Friends" moves "Work" from item 2
// to 1, yet it stays current. Names match without regard to letter case, and deleting the current
// search falls back to "<Untitled>".
INSTANTIATE_TEST_SUITE_P(Cases, DeleteSearch,
                         ::testing::Values(DeleteCase{"Work", "<Untitled>", {"<Untitled>", "Friends", "Work"}, "Work"},
                                           DeleteCase{"Work", "Friends", {"<Untitled>", "Work"}, "Work"},
                                           DeleteCase{"Work", "work", {"<Untitled>", "Friends"}, "<Untitled>"},
                                           DeleteCase{
                                               "Friends", "Unknown", {"<Untitled>", "Friends", "Work"}, "Friends"}));

TEST_F(SavedSearchesTest, ResetSearchMakesTheDefaultCurrentWithDefaultOptions) {
  // Set before "Mine" is applied, so the option is on in both searches; the reset must clear it in
  // "<Untitled>" and not merely switch to that search.
  SetFilterExcludeTagged(Book(), true);  // on "<Untitled>"
  ApplySavedSearch(Book(), "Mine");
  SetFilterExcludeTagged(Book(), true);
  ResetSearch(Book());
  EXPECT_EQ(GetSearchName(Book()), "<Untitled>");
  EXPECT_FALSE(GetFilterExcludeTagged(Book()));
  EXPECT_TRUE(Book().Filters().At(1)->ExcludeTagged());  // the saved search keeps its options
}

TEST_F(SavedSearchesTest, ColumnWidths) {
  EXPECT_EQ(GetSearchColumnWidth(Book(), 0), 100);
  SetSearchColumnWidth(Book(), 1, 140);
  EXPECT_EQ(GetSearchColumnWidth(Book(), 1), 140);
  // There is no column 2, and -1 tells that apart from a real width.
  EXPECT_EQ(GetSearchColumnWidth(Book(), 2), -1);
}

// ---- rules

TEST_F(SavedSearchesTest, FillSearchRulesListsCopiesAndTheBasicNote) {
  // The arguments after the text are match case, whole word, first date and last date.
  Book().Filters().CurrentFilter()->Rules().AddCopy(*CreateRule(efSurname, -1, true, "Smith", false, false, 0, 0));
  Book().Filters().CurrentFilter()->Rules().AddCopy(*CreateRule(rufCreated, -1, false, "", false, false, 1, 2));
  TRuleLines lines;
  FillSearchRules(Book(), lines);
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_EQ(lines.StringAt(0), "");
  ASSERT_NE(lines.ObjectAt(0), nullptr);
  EXPECT_NE(lines.ObjectAt(0), Book().Filters().CurrentFilter()->Rules().At(0));  // a copy
  EXPECT_EQ(lines.ObjectAt(0)->GetText(), "Smith");

  SetFilterExcludeNoDocuments(Book(), true);
  TRuleLines withNote;
  FillSearchRules(Book(), withNote);
  ASSERT_EQ(withNote.Count(), 3);
  EXPECT_EQ(withNote.StringAt(0), "Note: Basic Filter is Active");
  EXPECT_EQ(withNote.ObjectAt(0), nullptr);
}

TEST_F(SavedSearchesTest, SetSearchRulesTakesCopiesOfTheLinesRulesInOrder) {
  TRuleLines lines;
  lines.Add("Note: Basic Filter is Active");
  lines.Add("", CreateRule(efFirstName, -1, true, "Ann", true, true, 0, 0));
  lines.Add("", CreateRule(afCompany, 1, true, "Acme", false, false, 0, 0));
  SetSearchRules(Book(), lines);
  const TRulesList& rules = Book().Filters().CurrentFilter()->Rules();
  ASSERT_EQ(rules.Count(), 2);
  EXPECT_EQ(GetRuleText(*rules.At(0)), "Ann");
  EXPECT_TRUE(GetRuleMatchCase(*rules.At(0)));
  EXPECT_TRUE(GetRuleWholeWord(*rules.At(0)));
  EXPECT_EQ(GetRuleTemplate(*rules.At(1)), 1);
  EXPECT_EQ(GetRuleField(*rules.At(1)), afCompany);
  // Editing a line after the call must not reach the book, since the search holds its own copies.
  lines.ObjectAt(1)->SetText("Changed");
  EXPECT_EQ(GetRuleText(*rules.At(0)), "Ann");
}

TEST_F(SavedSearchesTest, CreateAndUpdateRule) {
  // The dates 5.0 and 6.0 are passed on purpose: a text rule drops them and reads back 0. The
  // update below turns the same object into a date rule, which keeps them.
  auto text = CreateRule(efSurname, -1, true, "x", false, false, 5.0, 6.0);
  EXPECT_TRUE(IsTextRule(*text));
  EXPECT_EQ(GetRuleFirstDate(*text), 0.0);  // a text rule has no dates
  EXPECT_EQ(GetRuleLastDate(*text), 0.0);
  UpdateRule(*text, rufUpdated, -1, false, "", false, false, 5.0, 6.0);
  EXPECT_FALSE(IsTextRule(*text));
  EXPECT_EQ(GetRuleField(*text), rufUpdated);
  EXPECT_EQ(GetRuleFirstDate(*text), 5.0);
  EXPECT_EQ(GetRuleLastDate(*text), 6.0);
}

struct DescribeCase {
  int field;
  int templ;
  bool isText;
  const char* text;
  bool wholeWord;
  TDateTime from, to;
  const char* fieldText;
  const char* kindText;
  const char* valueText;
};

class Describe : public BookFixture, public ::testing::WithParamInterface<DescribeCase> {};

TEST_P(Describe, ThreeColumns) {
  // The ampersands in the captions must be gone from the described field: "Com&pany" shows as
  // "Company".
  SetTemplateFieldCaption(Book(), 0, efSurname, "&Surname");
  SetTemplateFieldCaption(Book(), 1, afCompany, "Com&pany");
  const DescribeCase& c = GetParam();
  auto rule = CreateRule(c.field, c.templ, c.isText, c.text, false, c.wholeWord, c.from, c.to);
  std::string field, kind, value;
  // The limit of 255 is far above every expected text, so nothing is cut here.
  DescribeRule(Book(), *rule, field, 255, kind, 255, value, 255);
  EXPECT_EQ(field, c.fieldText);
  EXPECT_EQ(kind, c.kindText);
  EXPECT_EQ(value, c.valueText);
}

// Equal dates read as a single day, different ones as a range with both dates, and the whole word
// flag changes the kind text. A field of address template 1 gets the prefix "[Address 1]".
// Template 42 is not in the book, so the field text is empty while the other two columns are still
// filled.
INSTANTIATE_TEST_SUITE_P(
    Rules, Describe,
    ::testing::Values(
        DescribeCase{rufCreated, -1, false, "", false, DT(2024, 3, 1), DT(2024, 3, 1), "Entry Created", "On the Date",
                     "\"01/03/2024\""},
        DescribeCase{efSurname, -1, true, "Smith", false, 0, 0, "Surname", "Containing Text", "\"Smith\""},
        DescribeCase{rufAnyField, -1, true, "x", true, 0, 0, "<All Fields>", "Containing Word", "\"x\""},
        DescribeCase{rufReminderDates, -1, false, "", false, DT(2024, 3, 1), DT(2024, 3, 5), "Reminders",
                     "Between Dates", "\"01/03/2024\" and \"05/03/2024\""},
        DescribeCase{rufDocumentDescriptions, -1, true, "", false, 0, 0, "Document Descriptions", "Containing Text",
                     "\"\""},
        DescribeCase{afCompany, 1, true, "Acme", false, 0, 0, "[Address 1] Company", "Containing Text", "\"Acme\""},
        DescribeCase{afCompany, 42, true, "Acme", false, 0, 0, "", "Containing Text", "\"Acme\""}));

TEST_F(SavedSearchesTest, DescribeRuleCutsEachColumn) {
  auto rule = CreateRule(rufReminderDates, -1, false, "", false, false, DT(2024, 3, 1), DT(2024, 3, 5));
  std::string field, kind, value;
  // Each limit counts characters and applies to its own column. The 12 for the value just holds
  // the first date, 10 characters plus two quotes, so the second date is lost.
  DescribeRule(Book(), *rule, field, 3, kind, 7, value, 12);
  EXPECT_EQ(field, "Rem");
  EXPECT_EQ(kind, "Between");
  EXPECT_EQ(value, "\"01/03/2024\"");
}

}  // namespace
