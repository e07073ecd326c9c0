/*
 * Checks stored searches, text searching and the matching of entries. Expected bytes are put
 * together by hand with TByteBuilder, read through TStream into TRule, TRulesList, TFilter or
 * TFilterList, and stored again for comparison, so reading and writing are both held to one fixed
 * layout. SearchBuffer and its callers are tested on plain strings and on a small fake edit
 * control. The matching tests build a TRecord, wrap a single rule in an otherwise empty filter and
 * ask whether the entry passes. Tests that reuse one filter or list depend on the order of their
 * steps, because each step starts from the state the one before left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Record.h"
#include "core/Search.h"
#include "core/Stream.h"
#include "core/tests/support/ByteBuilder.h"
#include "core/tests/support/Dates.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/RecordingUI.h"

namespace {

// A stored rule, value by value: 279 bytes.
std::string RuleBytes(int field, int templateNumber, bool isText, std::string_view text, bool matchCase, bool wholeWord,
                      double from, double to) {
  // The text always takes 255 bytes, padded with zeros, which gives every rule the same size: 2 +
  // 2 + 1 + 1 + 255 + 1 + 1 + 8 + 8 = 279. The text must have at most 255 characters, since
  // replace() would make the block longer for anything above that.
  std::string space(255, '\0');
  space.replace(0, text.size(), text);
  return TByteBuilder()
      .Word(field)
      .Word(templateNumber)
      .Flag(isText)
      .Byte(static_cast<int>(text.size()))
      .Raw(space)
      .Flag(matchCase)
      .Flag(wholeWord)
      .Double(from)
      .Double(to)
      .Bytes();
}

// A stored search with two rules and two categories.
std::string SearchBytes(std::string_view name) {
  // The order is start text on, start text, name, then exclude tagged, exclude not tagged, exclude
  // no due reminders, exclude no documents, categories on and any category. After the flags come
  // the counted rules and the counted categories 4 and 7. The flags alternate so that two
  // neighbours read in the wrong order would show up.
  return TByteBuilder()
      .Flag(true)
      .Text("SM")
      .Text(name)
      .Flag(true)
      .Flag(false)
      .Flag(true)
      .Flag(false)
      .Flag(true)
      .Flag(false)
      .Word(2)
      .Raw(RuleBytes(2, -1, true, "Smith", true, false, 0.0, 0.0))
      .Raw(RuleBytes(13, -1, false, "", false, false, D(2020, 3, 1), D(2020, 3, 31)))
      .Word(2)
      .Word(4)
      .Word(7)
      .Bytes();
}

// Builds a list in the newest layout: the current name, the two column widths 120 and 80, the
// number of searches and then the searches themselves. Tests that expect these widths depend on
// the numbers here.
std::string ListBytes(std::string_view current, const std::vector<std::string>& searches) {
  TByteBuilder b;
  b.Text(current).Word(120).Word(80).Word(static_cast<int>(searches.size()));
  for (const auto& s : searches) b.Raw(s);
  return b.Bytes();
}

// Stores an item into a fresh stream and returns the bytes. The item is taken by value, so a
// temporary such as TFilter("<Untitled>") can be passed directly.
template <class T>
std::string Stored(T item) {
  TStream s;
  item.Store(s);
  return s.Bytes();
}

// Makes a text rule with both dates at zero. Template -1 aims at the entry itself, while a
// template number such as 2 aims at an address of the entry.
TRule TextRule(int field, int templateNumber, std::string_view text, bool matchCase = false, bool wholeWord = false) {
  TRule r;
  r.Set(field, templateNumber, true, text, matchCase, wholeWord, 0.0, 0.0);
  return r;
}

// Makes a date rule on the entry itself, with no text and both text options off. Both ends of the
// range count as inside when such a rule is matched.
TRule DateRule(int field, TDateTime from, TDateTime to) {
  TRule r;
  r.Set(field, kRuleEntryTemplate, false, "", false, false, from, to);
  return r;
}

// ---------------------------------------------------------------------------------------------
// Stored layouts

TEST(Rule, StoredRuleIs279BytesAndReadsBackByteExact) {
  const std::string bytes = RuleBytes(6, 3, true, "0171 555", true, true, 0.0, 0.0);
  ASSERT_EQ(bytes.size(), kRuleBytes);
  // The stream must be at its end after one rule, which shows that reading takes exactly the 279
  // bytes and would leave a following rule in place.
  TStream in(bytes);
  TRule rule(in);
  EXPECT_FALSE(in.Failed());
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(rule.Field(), 6);
  EXPECT_EQ(rule.Template(), 3);
  EXPECT_TRUE(rule.IsText());
  EXPECT_EQ(rule.GetText(), "0171 555");
  EXPECT_TRUE(rule.MatchCase());
  EXPECT_TRUE(rule.WholeWord());
  TStream out;
  rule.Store(out);
  EXPECT_EQ(out.Bytes(), bytes);

  // The second rule covers what the first leaves at rest: a negative template number, which must
  // come back as -1 and not as a large positive word, and a date with a time of day, where 0.75 is
  // 18:00.
  const std::string dated = RuleBytes(10, -1, false, "", false, false, D(2021, 1, 2) + 0.75, D(2021, 2, 3));
  TStream in2(dated);
  TRule dateRule(in2);
  EXPECT_EQ(dateRule.Template(), -1);
  EXPECT_FALSE(dateRule.IsText());
  EXPECT_DOUBLE_EQ(dateRule.From(), D(2021, 1, 2) + 0.75);
  EXPECT_DOUBLE_EQ(dateRule.To(), D(2021, 2, 3));
  TStream out2;
  dateRule.Store(out2);
  EXPECT_EQ(out2.Bytes(), dated);
}

TEST(Rule, DefaultsAndSetting) {
  TRule rule;
  EXPECT_EQ(rule.Field(), -1);
  EXPECT_EQ(rule.Template(), -1);
  EXPECT_FALSE(rule.IsText());
  EXPECT_EQ(rule.GetText(), "");
  EXPECT_FALSE(rule.MatchCase());
  EXPECT_FALSE(rule.WholeWord());
  EXPECT_EQ(rule.From(), 0.0);
  EXPECT_EQ(rule.To(), 0.0);
  TStream out;
  rule.Store(out);
  // Storing an untouched rule writes -1 for both field and template, so an unset rule can be told
  // from one on field 0.
  EXPECT_EQ(out.Bytes(), RuleBytes(-1, -1, false, "", false, false, 0.0, 0.0));

  // A text rule keeps no dates; a text is cut at 255 characters.
  rule.Set(11, -1, true, std::string(300, 'x'), true, false, D(2020, 1, 1), D(2020, 1, 2));
  EXPECT_EQ(rule.GetText().size(), 255u);
  EXPECT_EQ(rule.From(), 0.0);
  EXPECT_EQ(rule.To(), 0.0);
  // The same object is set again as a date rule, so the zero dates left by the text rule must be
  // replaced and not kept.
  rule.Set(13, -1, false, "", false, false, D(2020, 1, 1), D(2020, 1, 2));
  EXPECT_EQ(rule.From(), D(2020, 1, 1));
  EXPECT_EQ(rule.To(), D(2020, 1, 2));
}

TEST(RulesList, ReadsAndStoresByteExactAndCopies) {
  const std::string bytes = TByteBuilder()
                                .Word(2)
                                .Raw(RuleBytes(0, -1, true, "Dr", false, true, 0, 0))
                                .Raw(RuleBytes(-1, 2, true, "Acme", false, false, 0, 0))
                                .Bytes();
  TStream in(bytes);
  // The second argument is the version of the stored layout.
  TRulesList list(in, 10);
  EXPECT_FALSE(in.Failed());
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.At(1)->GetText(), "Acme");
  TRulesList copy(list);
  // AddCopy returns the index of the new item, here 2 after the existing 0 and 1. Both the copied
  // list and the added rule must be independent, so the source is changed only after both copies
  // exist.
  EXPECT_EQ(copy.AddCopy(*list.At(0)), 2);
  list.At(0)->SetText("changed");
  EXPECT_EQ(copy.At(0)->GetText(), "Dr");
  EXPECT_EQ(copy.At(2)->GetText(), "Dr");
  TStream out;
  // Puts the text back before storing, since the comparison is with the bytes the list was first
  // read from.
  list.At(0)->SetText("Dr");
  list.Store(out);
  EXPECT_EQ(out.Bytes(), bytes);
}

TEST(Filter, StoredSearchReadsBackByteExact) {
  const std::string bytes = SearchBytes("Clients");
  // A single search has the same layout in each of these versions. Only the start of the list
  // around it differs below version 2.
  for (int version : {0, 1, 2, 9, 10}) {
    TStream in(bytes);
    TFilter f(in, version);
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(f.GetName(), "Clients");
    EXPECT_TRUE(f.StartTextOn());
    EXPECT_EQ(f.GetStartText(), "SM");
    EXPECT_TRUE(f.ExcludeTagged());
    EXPECT_FALSE(f.ExcludeNotTagged());
    EXPECT_TRUE(f.ExcludeNoDueReminders());
    EXPECT_FALSE(f.ExcludeNoDocuments());
    EXPECT_TRUE(f.CategoriesOn());
    EXPECT_FALSE(f.AnyCategory());
    ASSERT_EQ(f.Rules().Count(), 2);
    EXPECT_EQ(f.Rules().At(1)->Field(), 13);
    ASSERT_EQ(f.Categories().Count(), 2);
    EXPECT_EQ(f.Categories().CategoryOf(1), 7);
    TStream out;
    f.Store(out);
    EXPECT_EQ(out.Bytes(), bytes) << "version " << version;
  }
}

TEST(Filter, CreateResetAndCopy) {
  // The blanks around the name are removed on creation, and the stored bytes below hold the
  // trimmed name.
  TFilter f("  Friends  ");
  EXPECT_EQ(f.GetName(), "Friends");
  EXPECT_FALSE(f.StartTextOn());
  EXPECT_TRUE(f.AnyCategory());
  EXPECT_FALSE(f.IsActive(false));
  TStream out;
  f.Store(out);
  // In a new search only the last flag, any category, is set. The two zero words are the counts of
  // rules and categories.
  EXPECT_EQ(out.Bytes(), TByteBuilder()
                             .Flag(false)
                             .Text("")
                             .Text("Friends")
                             .Flag(false)
                             .Flag(false)
                             .Flag(false)
                             .Flag(false)
                             .Flag(false)
                             .Flag(true)
                             .Word(0)
                             .Word(0)
                             .Bytes());

  f.SetStartText("  ab ");
  EXPECT_EQ(f.GetStartText(), "ab");
  f.SetStartTextOn(true);
  f.SetAnyCategory(false);
  f.Categories().Add(3);
  f.Rules().AddCopy(TextRule(0, -1, "x"));
  // The copy is taken before the reset, so its rule, category and start text survive only if it
  // holds its own lists.
  TFilter copy(f);
  // Reset puts every option back to its default and empties both lists but keeps the name, so the
  // search can still be found in its list.
  f.Reset();
  EXPECT_EQ(f.GetName(), "Friends");
  EXPECT_FALSE(f.StartTextOn());
  EXPECT_EQ(f.GetStartText(), "");
  EXPECT_TRUE(f.AnyCategory());
  EXPECT_EQ(f.Categories().Count(), 0);
  EXPECT_EQ(f.Rules().Count(), 0);
  EXPECT_EQ(copy.Categories().Count(), 1);
  EXPECT_EQ(copy.Rules().Count(), 1);
  EXPECT_EQ(copy.GetStartText(), "ab");
}

TEST(Filter, IsActive) {
  // Each case turns on one thing in a fresh search. The setters are lambdas without captures,
  // because only those convert to a plain function pointer.
  struct Case {
    void (*set)(TFilter&);
    // The expected result of IsActive(true), which looks at the basic options and leaves the rules
    // out. IsActive(false) counts the rules as well and must be true in every case.
    bool basic;
  };
  const Case cases[] = {
      {[](TFilter& f) { f.SetStartTextOn(true); }, true},
      {[](TFilter& f) { f.SetCategoriesOn(true); }, true},
      {[](TFilter& f) { f.SetExcludeTagged(true); }, true},
      {[](TFilter& f) { f.SetExcludeNotTagged(true); }, true},
      {[](TFilter& f) { f.SetExcludeNoDueReminders(true); }, true},
      {[](TFilter& f) { f.SetExcludeNoDocuments(true); }, true},
      {[](TFilter& f) { f.Rules().AddCopy(TRule()); }, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    TFilter f("x");
    cases[i].set(f);
    EXPECT_TRUE(f.IsActive(false)) << i;
    EXPECT_EQ(f.IsActive(true), cases[i].basic) << i;
  }
}

TEST(FilterList, CreateHoldsTheDefaultSearch) {
  TFilterList list;
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(0)->GetName(), "<Untitled>");
  EXPECT_EQ(list.GetCurrentName(), "<Untitled>");
  EXPECT_EQ(list.CurrentFilter(), list.At(0));
  EXPECT_EQ(list.ColumnWidth(0), 100);
  EXPECT_EQ(list.ColumnWidth(1), 100);
  EXPECT_EQ(list.ColumnWidth(2), -1);
  EXPECT_EQ(list.ColumnWidth(-1), -1);
  list.SetColumnWidth(1, 140);
  // There are two columns, 0 and 1. Setting a width for another index has no effect, and asking
  // for one gives -1; the stored bytes below confirm that just 100 and 140 are written.
  list.SetColumnWidth(2, 7);
  EXPECT_EQ(list.ColumnWidth(1), 140);
  TStream out;
  list.Store(out);
  EXPECT_EQ(out.Bytes(),
            TByteBuilder().Text("<Untitled>").Word(100).Word(140).Word(1).Raw(Stored(TFilter("<Untitled>"))).Bytes());
}

TEST(FilterList, StoredListReadsBackByteExact) {
  const std::string bytes = ListBytes("Clients", {Stored(TFilter("<Untitled>")), SearchBytes("Clients")});
  TStream in(bytes);
  TFilterList list(in, 10);
  EXPECT_FALSE(in.Failed());
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetCurrentName(), "Clients");
  EXPECT_EQ(list.CurrentFilter(), list.At(1));
  EXPECT_EQ(list.ColumnWidth(0), 120);
  EXPECT_EQ(list.ColumnWidth(1), 80);
  TStream out;
  list.Store(out);
  EXPECT_EQ(out.Bytes(), bytes);

  // The copy must own its searches: renaming one in the original may not show in the copy.
  TFilterList copy(list);
  list.At(1)->SetName("Other");
  EXPECT_EQ(copy.At(1)->GetName(), "Clients");
  EXPECT_EQ(copy.GetCurrentName(), "Clients");
  EXPECT_EQ(copy.ColumnWidth(0), 120);
}

TEST(FilterList, Version1ReadsWithCurrentNameUntitled) {
  // Below version 2 a meaningless word stands where the current name is.
  const std::string body = TByteBuilder()
                               .Word(0x1234)
                               .Word(90)
                               .Word(91)
                               .Word(2)
                               .Raw(Stored(TFilter("<Untitled>")))
                               .Raw(SearchBytes("Clients"))
                               .Bytes();
  // The word 0x1234 has to be read and dropped, or the widths 90 and 91 and everything after them
  // would be read two bytes off. Without a stored name the current search falls back to the
  // default one.
  for (int version : {0, 1}) {
    TStream in(body);
    TFilterList list(in, version);
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetCurrentName(), "<Untitled>");
    EXPECT_EQ(list.ColumnWidth(0), 90);
    EXPECT_EQ(list.At(1)->Rules().Count(), 2);
    // Stored again in the newest layout.
    TStream out;
    list.Store(out);
    // The stored name "<Untitled>" takes 2 + 11 = 13 bytes, so the four bytes from offset 13 are
    // the two width words. Replacing 120 and 80 there with 90 and 91 gives the bytes expected from
    // this list.
    EXPECT_EQ(out.Bytes(), ListBytes("<Untitled>", {Stored(TFilter("<Untitled>")), SearchBytes("Clients")})
                               .replace(2 + 11, 4, TByteBuilder().Word(90).Word(91).Bytes()));
  }
}

TEST(FilterList, LoadedListAlwaysHasItem0AndACurrentSearch) {
  {  // no searches at all: the default search is item 0
    TStream in(ListBytes("Gone", {}));
    TFilterList list(in, 10);
    EXPECT_FALSE(in.Failed());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0)->GetName(), "<Untitled>");
    EXPECT_EQ(list.GetCurrentName(), "<Untitled>");
  }
  {  // a current name that names no search becomes item 0's name
    TStream in(ListBytes("Gone", {SearchBytes("First"), SearchBytes("Second")}));
    TFilterList list(in, 10);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetCurrentName(), "First");
    EXPECT_EQ(list.CurrentFilter(), list.At(0));
  }
  {  // the current name is found with letter case ignored
    TStream in(ListBytes("SECOND", {SearchBytes("First"), SearchBytes("Second")}));
    TFilterList list(in, 10);
    // Loading keeps the current name in its stored spelling, "SECOND", even though the search is
    // called "Second". SetCurrentName, by contrast, takes over the spelling of the search.
    EXPECT_EQ(list.GetCurrentName(), "SECOND");
    EXPECT_EQ(list.CurrentFilter(), list.At(1));
  }
}

TEST(FilterList, DamagedInputFailsCleanly) {
  const std::string bytes = ListBytes("Clients", {Stored(TFilter("<Untitled>")), SearchBytes("Clients")});
  // Cuts the stream after every possible number of bytes, so the end falls inside each field in
  // turn. Whatever was lost, the list must report the failure, hold at least one search and have a
  // current name that can be found in it.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    TStream in(bytes.substr(0, n));
    TFilterList list(in, 10);
    EXPECT_TRUE(in.Failed()) << n;
    ASSERT_GE(list.Count(), 1) << n;
    EXPECT_GE(list.IndexOfName(list.GetCurrentName()), 0) << n;
  }
  // Counts that the rest of the stream cannot hold are refused before anything is allocated.
  TStream searches(TByteBuilder().Text("x").Word(100).Word(100).Word(30000).Bytes());
  TFilterList list(searches, 10);
  EXPECT_TRUE(searches.Failed());
  EXPECT_EQ(list.Count(), 1);
  // The count announces two rules, 558 bytes, but only 279 follow. The whole list is refused, so
  // even the one complete rule is not kept.
  TStream rules(TByteBuilder().Word(2).Raw(RuleBytes(0, -1, true, "a", false, false, 0, 0)).Bytes());
  TRulesList ruleList(rules, 10);
  EXPECT_TRUE(rules.Failed());
  EXPECT_EQ(ruleList.Count(), 0);
  // A negative count reads as no items.
  TStream negative(TByteBuilder().Word(-3).Bytes());
  TRulesList none(negative, 10);
  EXPECT_EQ(none.Count(), 0);
}

TEST(FilterList, NamesAndTheCurrentSearch) {
  TFilterList list;
  EXPECT_EQ(list.IndexOfName("<untitled>"), 0);
  EXPECT_EQ(list.IndexOfName("Clients"), -1);

  // SetCurrent trims the name, adds a search when none bears it, makes it current and returns it.
  TFilter* clients = list.SetCurrent(" Clients ");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(clients, list.At(1));
  EXPECT_EQ(clients->GetName(), "Clients");
  EXPECT_FALSE(clients->IsActive(false));
  EXPECT_EQ(list.GetCurrentName(), "Clients");
  clients->SetExcludeTagged(true);
  // The lookup ignores letter case, so "CLIENTS" gives back the same object with its options
  // untouched.
  EXPECT_EQ(list.SetCurrent("CLIENTS"), clients);  // an existing search is not added again
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(clients->ExcludeTagged());
  list.SetCurrent("Family");
  EXPECT_EQ(list.Count(), 3);

  // Renaming the current search keeps it current; renaming another leaves the current name.
  list.Rename(2, "Relatives");
  EXPECT_EQ(list.GetCurrentName(), "Relatives");
  list.Rename(1, "Customers");
  EXPECT_EQ(list.GetCurrentName(), "Relatives");
  EXPECT_EQ(list.At(1)->GetName(), "Customers");
  // An index outside the list is ignored; the list has items 0 to 2 here.
  list.Rename(7, "Nothing");

  // The current name always names a search of the list.
  list.SetCurrentName("customers");
  EXPECT_EQ(list.GetCurrentName(), "Customers");
  list.SetCurrentName("No Such Search");
  EXPECT_EQ(list.GetCurrentName(), "Customers");
  EXPECT_EQ(list.CurrentFilter(), list.At(1));

  // Item 0 is never deleted; deleting the current search makes the default search current.
  list.DeleteSearch(0);
  EXPECT_EQ(list.Count(), 3);
  // Item 2 is "Relatives", which is no longer current, so "Customers" stays current. Deleting item
  // 1 afterwards removes the current search itself.
  list.DeleteSearch(2);
  EXPECT_EQ(list.GetCurrentName(), "Customers");
  list.DeleteSearch(1);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetCurrentName(), "<Untitled>");

  // Item 0 gets an option and another search becomes current, to show that ResetCurrent both
  // returns to the default search and clears it. The search "Other" stays in the list, hence the
  // count of 2.
  list.At(0)->SetStartTextOn(true);
  list.SetCurrent("Other");
  list.ResetCurrent();
  EXPECT_EQ(list.GetCurrentName(), "<Untitled>");
  EXPECT_FALSE(list.At(0)->IsActive(false));
  EXPECT_EQ(list.Count(), 2);
}

// ---------------------------------------------------------------------------------------------
// Text search

TEST(SearchBuffer, Cases) {
  struct Case {
    const char* buffer;
    // The selection decides where the search begins: forwards at selStart + selLength, backwards
    // with matches that end at or before selStart.
    std::ptrdiff_t selStart, selLength;
    const char* pattern;
    TSearchOptions options;
    // The offset of the match counted from the start of the buffer, or -1 when there is none.
    std::ptrdiff_t expected;
  };
  // Direction is given by soDown alone; options without it search backwards.
  const TSearchOptions down = soDown, word = soDown | soWholeWord;
  // For the pattern "abc" in "abcabc", a backward search from 5 may start a match at 5 - 3 = 2 at
  // the latest, and going down from there it finds 0. From 9 the first candidate is 6, the length
  // of the buffer, and the search still goes down to 3; from 10 it would be 7, beyond the buffer,
  // and nothing is found. In "cat concat cats" from 15, whole word passes over offsets 11 and 7
  // and ends at 0.
  const Case cases[] = {
      // whole word at the start, in the middle, before a full stop and at the very end
      {"cat catalogue", 0, 0, "cat", word, 0},
      {"concat cat dog", 0, 0, "cat", word, 7},
      {"a cat. b", 0, 0, "cat", word, 2},
      {"scatter the cat", 0, 0, "cat", word, 12},
      {"catalogue concatenate", 0, 0, "cat", word, -1},
      {"cat", 0, 0, "cat", word, 0},
      {"caf\xE9t cat", 0, 0, "t", word, 4},  // an accented letter delimits
      {"one_two", 0, 0, "two", word, 4},
      // without whole word the first occurrence anywhere
      {"catalogue concat", 0, 0, "cat", down, 0},
      {"concat", 0, 0, "cat", down, 3},
      // letter case ignored, also for accented letters; match case
      {"Hello WORLD", 0, 0, "world", down, 6},
      {"Hello WORLD", 0, 0, "world", down | soMatchCase, -1},
      {"Hello WORLD world", 0, 0, "world", down | soMatchCase, 12},
      {"caf\xC9", 0, 0, "CAF\xE9", down, 0},
      {"caf\xC9", 0, 0, "CAF\xE9", down | soMatchCase, -1},
      // forwards from after the selection, the first candidate included
      {"abcabc", 0, 3, "abc", down, 3},
      {"abcabc", 3, 0, "abc", down, 3},
      {"abcabc", 1, 0, "abc", down, 3},
      {"abcabc", 4, 0, "abc", down, -1},
      {"abcabc", 6, 0, "abc", down, -1},
      {"abcabc", 7, 0, "abc", down, -1},
      {"abcabc", -1, 0, "abc", down, -1},
      // backwards: the match ends at or before the selection start, candidates from there down
      {"abcabc", 6, 0, "abc", 0, 3},
      {"abcabc", 5, 0, "abc", 0, 0},
      {"abcabc", 3, 0, "abc", 0, 0},
      {"abcabc", 3, 3, "abc", 0, 0},
      {"abcabc", 2, 0, "abc", 0, -1},
      {"abcabc", 9, 0, "abc", 0, 3},  // candidates never run past the end
      {"abcabc", 10, 0, "abc", 0, -1},
      {"cat concat cats", 15, 0, "cat", soWholeWord, 0},
      {"cat concat cat", 14, 0, "cat", soWholeWord, 11},
      {"x cat", 5, 0, "CAT", soWholeWord | soMatchCase, -1},
      // nothing in an empty buffer, nothing for an empty pattern, nothing longer than the buffer
      {"", 0, 0, "a", down, -1},
      {"abc", 0, 0, "", down, -1},
      {"ab", 0, 0, "abc", down, -1},
      {"ab", 2, 0, "abc", 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SearchBuffer(c.buffer, c.selStart, c.selLength, c.pattern, c.options), c.expected)
        << '"' << c.buffer << "\" from " << c.selStart << "+" << c.selLength << " for \"" << c.pattern << "\" options "
        << c.options;
}

TEST(SearchBuffer, ContainsRoutines) {
  // The two flags are match case and then whole word.
  EXPECT_TRUE(TextContains("Mr Smith", "smith", false, true));
  EXPECT_FALSE(TextContains("Mr Smith", "smith", true, false));
  EXPECT_FALSE(TextContains("Smithson", "smith", false, true));
  // An empty pattern counts as contained, although SearchBuffer gives -1 for one. Rules with an
  // empty text depend on this difference.
  EXPECT_TRUE(TextContains("anything", "", false, true));
  // A text is searched in its first 255 characters; a long one whole.
  const std::string longText = std::string(300, ' ') + "needle";
  // The word starts at offset 300, past the 255 characters that TextContains looks at, while
  // PCharContains reaches it.
  EXPECT_FALSE(TextContains(longText, "needle", false, false));
  EXPECT_TRUE(PCharContains(longText, "NEEDLE", false, true));
  EXPECT_FALSE(PCharContains(longText, "needles", false, false));
}

// Stands in for an edit control. FindTextInControl reads the selection, searches from it and
// reports a match through Select, so calling it repeatedly walks through the text; the tests read
// start and length directly.
class TFakeEdit : public ISearchableText {
 public:
  explicit TFakeEdit(std::string text) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  std::ptrdiff_t SelStart() const override { return start; }
  std::ptrdiff_t SelLength() const override { return length; }
  void Select(std::ptrdiff_t s, std::ptrdiff_t l) override {
    start = s;
    length = l;
  }
  std::ptrdiff_t start = 0;
  std::ptrdiff_t length = 0;

 private:
  std::string text_;
};

TEST(SearchBuffer, FindTextInControlSelectsEachMatchInTurn) {
  // The matches lie at 4 and 19. The second call starts at 4 + 3 = 7 and the third at 22, where
  // nothing is left. The upward call needs a match ending at or before 19 and so goes back to 4.
  TFakeEdit edit("the cat sat on the Cat mat");
  EXPECT_TRUE(FindTextInControl(edit, "cat", soDown | soWholeWord));
  EXPECT_EQ(edit.start, 4);
  EXPECT_EQ(edit.length, 3);
  EXPECT_TRUE(FindTextInControl(edit, "cat", soDown | soWholeWord));
  EXPECT_EQ(edit.start, 19);
  EXPECT_FALSE(FindTextInControl(edit, "cat", soDown | soWholeWord));
  EXPECT_EQ(edit.start, 19);                                 // nothing found: the selection stays
  EXPECT_TRUE(FindTextInControl(edit, "cat", soWholeWord));  // upwards from the selection
  EXPECT_EQ(edit.start, 4);
  EXPECT_FALSE(FindTextInControl(edit, "", soDown));
  TFakeEdit empty("");
  EXPECT_FALSE(FindTextInControl(empty, "a", soDown));
}

// ---------------------------------------------------------------------------------------------
// Matching entries

class MatchTest : public ::testing::Test {
 protected:
  // Sets the time to noon on 10 June 2024. Whether a reminder is due in the tests below depends on
  // this moment.
  void SetUp() override { clock_.now = D(2024, 6, 10) + 0.5; }

  // Whether the entry passes a search whose only rule is the given one.
  static bool Holds(const TRecord& entry, const TRule& rule) {
    // A new filter has every basic option off, so the result depends on the rule alone and the
    // sort text can be empty.
    TFilter f("");
    f.Rules().AddCopy(rule);
    return f.Matches(entry, "");
  }

  TFixedClock clock_;
  TRecordingUI ui_;
};

TEST_F(MatchTest, TextRulesOnEntryFields) {
  TRecord e;
  e.SetField(efTitle, "Dr");
  e.SetField(efFirstName, "Anna");
  e.SetField(efSurname, "Smithson");
  e.SetField(efUser6, "golf");
  e.SetNotes(std::string(400, '.') + " remember the Birthday");
  // Each filled field must be found by its own value. Empty fields are skipped, because an empty
  // pattern would hold without proving anything. The second check aims at a field other than f,
  // whose text does not contain the word from the notes.
  for (int f = 0; f < kEntryFieldCount; ++f) {
    const std::string value = f == efNotes ? "birthday" : e.GetField(f);
    if (value.empty()) continue;
    EXPECT_TRUE(Holds(e, TextRule(f, -1, value))) << f;
    EXPECT_FALSE(Holds(e, TextRule(f == 0 ? 1 : 0, -1, "birthday"))) << f;
  }
  EXPECT_TRUE(Holds(e, TextRule(efSurname, -1, "smith")));
  // In "Smithson" an "o" follows the match, so it is not a whole word.
  EXPECT_FALSE(Holds(e, TextRule(efSurname, -1, "smith", false, true)));
  EXPECT_FALSE(Holds(e, TextRule(efSurname, -1, "smith", true, false)));
  EXPECT_TRUE(Holds(e, TextRule(efSurname, -1, "Smith", true, false)));
  EXPECT_TRUE(Holds(e, TextRule(efNotes, -1, "birthday", false, true)));  // beyond 255, whole word at the end
  EXPECT_FALSE(Holds(e, TextRule(efNotes, -1, "birthday", true, false)));
  // The field decides how a rule matches, not its kind.
  TRule asDate = TextRule(efUser6, -1, "golf");
  asDate.SetIsText(false);
  EXPECT_TRUE(Holds(e, asDate));
  // Unknown fields fail.
  EXPECT_FALSE(Holds(e, TextRule(17, -1, "")));
  // The text is empty and would hold on any known field, so the failure comes from the field
  // number alone.
  EXPECT_FALSE(Holds(e, TextRule(-2, -1, "")));
  // An empty text restricts nothing beyond the field.
  EXPECT_TRUE(Holds(e, TextRule(efUser1, -1, "")));
}

TEST_F(MatchTest, AddressRules) {
  TRecord e;
  // Addresses 1 and 2 share template 2, with the position set only on the later one. This lets the
  // test tell the first address of a template from the others.
  e.Addresses().Add(1);
  e.Addresses().Add(2);
  e.Addresses().Add(2);
  e.Addresses().SetField(0, afCompany, "First Ltd");
  e.Addresses().SetField(1, afTelephone4, "0171 555 1234");
  e.Addresses().SetAddressText(1, std::string(300, 'x') + "\r\nPostcode AB1");
  e.Addresses().SetField(2, afPosition, "Manager");

  EXPECT_TRUE(Holds(e, TextRule(afTelephone4, 2, "555")));            // the fourth telephone
  EXPECT_TRUE(Holds(e, TextRule(afAddress, 2, "ab1", false, true)));  // beyond the 255th character
  EXPECT_TRUE(Holds(e, TextRule(rufAnyField, 2, "postcode")));
  EXPECT_FALSE(Holds(e, TextRule(afPosition, 2, "Manager")));  // only the first address of template 2
  // The word "First" is in the company of the template 1 address, so any field means any field of
  // the chosen address and not of the entry.
  EXPECT_FALSE(Holds(e, TextRule(rufAnyField, 2, "First")));
  EXPECT_TRUE(Holds(e, TextRule(afCompany, 1, "first")));
  EXPECT_FALSE(Holds(e, TextRule(rufAnyField, 3, "")));  // no address of template 3
  EXPECT_FALSE(Holds(e, TextRule(afCompany, 3, "")));
  EXPECT_FALSE(Holds(e, TextRule(7, 1, "")));
  EXPECT_FALSE(Holds(e, TextRule(-2, 1, "")));
}

TEST_F(MatchTest, DateRules) {
  TRecord e;
  e.SetCreated(D(2020, 3, 1) + 0.9);
  e.SetUpdated(D(2020, 3, 31) + 0.1);
  // A date of zero lies before any range used here, so an entry that was not called fails the
  // rule.
  e.SetLastCalled(0.0);
  const TDateTime from = D(2020, 3, 1) + 0.5, to = D(2020, 3, 31) + 0.2;
  EXPECT_TRUE(Holds(e, DateRule(rufCreated, from, to)));  // days compared, times ignored
  EXPECT_TRUE(Holds(e, DateRule(rufUpdated, from, to)));
  EXPECT_FALSE(Holds(e, DateRule(rufUpdated, from, D(2020, 3, 30))));
  EXPECT_FALSE(Holds(e, DateRule(rufCreated, D(2020, 3, 2), to)));
  EXPECT_FALSE(Holds(e, DateRule(rufLastCalled, from, to)));
  e.SetLastCalled(D(2020, 3, 15));
  // A range of a single day includes that day, as both ends are inclusive.
  EXPECT_TRUE(Holds(e, DateRule(rufLastCalled, D(2020, 3, 15), D(2020, 3, 15))));

  // Reminder dates: any reminder within the range, whatever its time of day.
  EXPECT_FALSE(Holds(e, DateRule(rufReminderDates, 0.0, D(9999, 1, 1))));  // no reminders
  // The time 0.99 is shortly before midnight. The range below that ends on 5 January would miss
  // this reminder if times counted.
  e.Reminders().Add(std::make_unique<TReminders>(D(2024, 1, 5) + 0.99, D(2024, 1, 5), "Dentist", "bring card", true,
                                                 rfOnceOnly, 1, 0, 1));
  e.Reminders().Add(
      std::make_unique<TReminders>(D(2024, 7, 1) + 0.25, D(2024, 7, 1), "Renew", "", true, rfOnceOnly, 1, 0, 1));
  EXPECT_TRUE(Holds(e, DateRule(rufReminderDates, D(2024, 7, 1), D(2024, 7, 1))));
  EXPECT_TRUE(Holds(e, DateRule(rufReminderDates, D(2024, 1, 1), D(2024, 1, 5))));
  // The range runs from the day after the first reminder to the day before the second, so neither
  // falls within it.
  EXPECT_FALSE(Holds(e, DateRule(rufReminderDates, D(2024, 1, 6), D(2024, 6, 30))));
}

TEST_F(MatchTest, ReminderAndDocumentRules) {
  TRecord e;
  // An empty text still needs something to look in: with no reminder or document the rule fails,
  // whereas on an empty entry field it holds.
  EXPECT_FALSE(Holds(e, TextRule(rufReminderDescriptions, -1, "")));
  EXPECT_FALSE(Holds(e, TextRule(rufReminderNotes, -1, "")));
  EXPECT_FALSE(Holds(e, TextRule(rufDocumentDescriptions, -1, "")));
  e.Reminders().Add(
      std::make_unique<TReminders>(D(2024, 1, 5), D(2024, 1, 5), "Dentist", "bring card", false, rfOnceOnly, 1, 0, 1));
  e.Documents().Add("Signed Contract", "/home/a/contract.odt");
  EXPECT_TRUE(Holds(e, TextRule(rufReminderDescriptions, -1, "dentist")));
  EXPECT_FALSE(Holds(e, TextRule(rufReminderDescriptions, -1, "card")));
  EXPECT_TRUE(Holds(e, TextRule(rufReminderNotes, -1, "card", false, true)));
  EXPECT_TRUE(Holds(e, TextRule(rufDocumentDescriptions, -1, "contract")));
  // The letters "odt" occur only in the file path, which this rule does not search.
  EXPECT_FALSE(Holds(e, TextRule(rufDocumentDescriptions, -1, "odt")));
}

TEST_F(MatchTest, AnyFieldRule) {
  TRecord e;
  e.SetField(efUser3, "Chess club");
  e.SetNotes(std::string(300, 'n') + " lateinote");
  e.Reminders().Add(std::make_unique<TReminders>(D(2024, 1, 5), D(2024, 1, 5), "Dentist", "Reminder note", false,
                                                 rfOnceOnly, 1, 0, 1));
  e.Documents().Add("Invoice", "/tmp/i.pdf");
  e.Addresses().Add(4);
  e.Addresses().Add(5);
  // The text goes on the second address, which shows that a rule on any field without a template
  // goes through more than the first address.
  e.Addresses().SetAddressText(1, std::string(300, 'a') + " Lastline");
  for (const char* text : {"chess", "lateinote", "invoice", "lastline"})
    EXPECT_TRUE(Holds(e, TextRule(rufAnyField, -1, text))) << text;
  EXPECT_FALSE(Holds(e, TextRule(rufAnyField, -1, "dentist")));  // reminders are not searched
  EXPECT_FALSE(Holds(e, TextRule(rufAnyField, -1, "i.pdf")));    // nor document file names
}

TEST_F(MatchTest, BasicOptions) {
  TRecord e;
  TFilter f("s");
  EXPECT_TRUE(f.Matches(e, "Smith John"));

  // Start text against the sort text, letter case ignored.
  f.SetStartTextOn(true);
  f.SetStartText("smi");
  EXPECT_TRUE(f.Matches(e, "Smith John"));
  EXPECT_FALSE(f.Matches(e, "Jones"));
  // The sort text is shorter than the start text "smi", so it cannot begin with it.
  EXPECT_FALSE(f.Matches(e, "Sm"));
  f.SetStartText("\xE9t");  // accented letters fold too
  EXPECT_TRUE(f.Matches(e, "\xC9Tienne"));
  // The entry and the filter are shared by all the blocks, so each option is turned off again
  // before the next one is tested.
  f.SetStartTextOn(false);

  // Tagged and not tagged.
  f.SetExcludeTagged(true);
  EXPECT_TRUE(f.Matches(e, ""));
  e.SetTagged(true);
  EXPECT_FALSE(f.Matches(e, ""));
  f.SetExcludeTagged(false);
  f.SetExcludeNotTagged(true);
  EXPECT_TRUE(f.Matches(e, ""));
  e.SetTagged(false);
  EXPECT_FALSE(f.Matches(e, ""));
  f.SetExcludeNotTagged(false);

  // Without documents.
  f.SetExcludeNoDocuments(true);
  EXPECT_FALSE(f.Matches(e, ""));
  e.Documents().Add("d", "/tmp/d");
  EXPECT_TRUE(f.Matches(e, ""));
  f.SetExcludeNoDocuments(false);

  // Without due reminders: alarm state 2 is left out.
  f.SetExcludeNoDueReminders(true);
  EXPECT_FALSE(f.Matches(e, ""));
  // A reminder for 2025 is not yet due at the fixture's time and does not help the entry. The next
  // one, dated 10 June 2024 at 0:00, is already due at noon that day, and one due reminder is
  // enough.
  e.Reminders().Add(
      std::make_unique<TReminders>(D(2025, 1, 1), D(2025, 1, 1), "later", "", false, rfOnceOnly, 1, 0, 1));
  EXPECT_FALSE(f.Matches(e, ""));
  e.Reminders().Add(
      std::make_unique<TReminders>(D(2024, 6, 10), D(2024, 6, 10), "today", "", false, rfOnceOnly, 1, 0, 1));
  EXPECT_TRUE(f.Matches(e, ""));
}

TEST_F(MatchTest, Categories) {
  TRecord none, one, both;
  one.Categories().Add(1);
  // The categories are added as 2 and then 1, while the search lists 1 and then 2, so the order
  // must not matter.
  both.Categories().Add(2);
  both.Categories().Add(1);
  TFilter f("c");
  f.SetCategoriesOn(true);
  // No categories listed: only entries without categories.
  EXPECT_TRUE(f.Matches(none, ""));
  EXPECT_FALSE(f.Matches(one, ""));
  f.Categories().Add(1);
  f.Categories().Add(2);
  // Any of them.
  EXPECT_FALSE(f.Matches(none, ""));
  EXPECT_TRUE(f.Matches(one, ""));
  EXPECT_TRUE(f.Matches(both, ""));
  // All of them.
  f.SetAnyCategory(false);
  EXPECT_FALSE(f.Matches(none, ""));
  EXPECT_FALSE(f.Matches(one, ""));
  EXPECT_TRUE(f.Matches(both, ""));
  // Off: categories are not tested.
  f.SetCategoriesOn(false);
  EXPECT_TRUE(f.Matches(none, ""));
}

TEST_F(MatchTest, EveryRuleMustHold) {
  TRecord e;
  e.SetField(efSurname, "Smith");
  e.SetCreated(D(2020, 1, 1));
  TFilter f("r");
  f.Rules().AddCopy(TextRule(efSurname, -1, "smith"));
  f.Rules().AddCopy(DateRule(rufCreated, D(2020, 1, 1), D(2020, 12, 31)));
  EXPECT_TRUE(f.Matches(e, ""));
  // The first name is empty and cannot contain "x". One failing rule is enough to reject the
  // entry, although the other two still hold.
  f.Rules().AddCopy(TextRule(efFirstName, -1, "x"));
  EXPECT_FALSE(f.Matches(e, ""));
  // A loaded rule matches like a set one (its pattern is folded on reading too).
  TStream s(RuleBytes(efSurname, -1, true, "SMITH", false, true, 0, 0));
  // The stored text is "SMITH" with match case off, and the surname is "Smith".
  EXPECT_TRUE(Holds(e, TRule(s)));
}

}  // namespace
