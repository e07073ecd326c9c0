/*
 * Checks how a selection of book entries or diary events is built once and then walked item by
 * item. BuildRecordSelection fills one shared selection in sorted order; NextSelectedRecord or
 * NextEventInRange steps through it with a caller-held position that starts at -1, and answers
 * null at the end. A walk without a matching build yields nothing. Both fixtures call
 * FreeRecordSelection before and after a test, because the selection outlives the test that built
 * it. Book walks are compared with the order of an index list model, and diary walks with date,
 * priority and description.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/DiaryData.h"
#include "core/IndexListModel.h"
#include "core/QuickReports.h"
#include "core/Record.h"
#include "core/RecordSelection.h"
#include "core/Reminders.h"
#include "core/tests/support/BookFixture.h"

namespace {

// Supplies a book of seven entries whose positions the tests rely on: smith 0, Brown 1, Smith 2,
// adams 3, SMITH 4, Clark 5, brown 6.
class RecordSelectionTest : public BookFixture {
 protected:
  void SetUp() override {
    BookFixture::SetUp();
    FreeRecordSelection();
    // Ties and case variants: the order of equal sort texts is the order of adding.
    for (const char* name : {"smith", "Brown", "Smith", "adams", "SMITH", "Clark", "brown"}) AddNamed(name);
  }
  void TearDown() override {
    // The selection refers to the book, so it is let go before the base fixture takes the book
    // down.
    FreeRecordSelection();
    BookFixture::TearDown();
  }

  // The index list as the book window fills it: every entry passing the active search, in book
  // order, each with its sort text.
  void FillList() {
    // Clearing first lets a test fill the list again after changing the search.
    list_.Clear();
    list_.BeginUpdate();
    for (int i = 0; i < GetEntryCount(Book()); ++i) {
      TRecord* e = GetEntry(Book(), i);
      // The code -1 sorts by the index keys. The tests that compare with this list pass the same
      // -1 to BuildRecordSelection, or the two orders could not be expected to agree.
      const std::string text = e->SortText(Book().DefaultKeys(), -1);
      if (EntryPassesFilter(Book(), i, text)) list_.Add(text, e);
    }
    list_.EndUpdate();
  }
  // Starts from -1 with its own position, so one selection can be walked repeatedly without being
  // rebuilt. The pointers still belong to the book.
  std::vector<TRecord*> Walk(int scope) {
    std::vector<TRecord*> walked;
    int position = -1;
    while (TRecord* e = NextSelectedRecord(Book(), scope, &list_, position)) walked.push_back(e);
    return walked;
  }
  std::vector<TRecord*> ListOrder() const { return list_.Entries(); }

  TIndexListModel list_;
};

TEST_F(RecordSelectionTest, AllEntriesWalkInTheOrderOfTheIndexList) {
  FillList();
  BuildRecordSelection(Book(), psAllEntries, pdEntries, -1, &list_);
  EXPECT_EQ(Walk(psAllEntries), ListOrder());
  std::vector<std::string> names;
  for (TRecord* e : Walk(psAllEntries)) names.push_back(e->GetField(efSurname));
  // Case is ignored when ordering, and equal texts follow the order of adding: Brown (1) comes
  // before brown (6), and smith (0), Smith (2), SMITH (4) keep that order.
  EXPECT_EQ(names, (std::vector<std::string>{"adams", "Brown", "brown", "Clark", "smith", "Smith", "SMITH"}));
}

TEST_F(RecordSelectionTest, IndexListScopeWalksTheLinesAlsoWhenASearchHidesEntries) {
  SetFilterStartsWith(Book(), true);
  SetFilterStartText(Book(), "s");
  FillList();
  // The search ignores case too, so "s" leaves the three Smith variants. The selection must not
  // bring the hidden entries back.
  ASSERT_EQ(list_.Count(), 3);
  BuildRecordSelection(Book(), psIndexList, pdEntries, -1, &list_);
  EXPECT_EQ(Walk(psIndexList), ListOrder());
}

TEST_F(RecordSelectionTest, IndexListOrderHoldsAfterEditsThroughTheList) {
  FillList();
  // Changes move lines one at a time (the sorted place, after equal texts).
  TRecord* clark = list_.EntryAt(3);
  // The edit is made in the book's current entry, so that is loaded from Clark before the surname
  // is set.
  LoadCurrentEntry(Book(), *clark);
  SetEntryField(Book(), efSurname, "Smith");
  UpdateListedEntry(Book(), clark, nullptr, &list_, false, 10);
  NewCurrentEntry(Book());
  SetEntryField(Book(), efSurname, "brown");
  AddListedEntry(Book(), nullptr, &list_, false, 10);
  BuildRecordSelection(Book(), psIndexList, pdEntries, -1, &list_);
  // The expected order is taken from the list itself, not from fixed names: wherever the edits
  // placed the lines, the selection has to follow.
  EXPECT_EQ(Walk(psIndexList), ListOrder());
}

TEST_F(RecordSelectionTest, AllAndTaggedEntriesWalkEqualTextsAsTheIndexListShowsThem) {
  FillList();
  // Storing "smith" again moves its line after the other two equal texts; the book's order of
  // the entries stays as it was.
  TRecord* smith = GetEntry(Book(), 0);
  // An unchanged copy is enough to move the line. The last three lines were smith, Smith, SMITH
  // and become Smith, SMITH, smith, while smith stays at position 0 in the book.
  TRecord same(*smith);
  UpdateListedEntry(Book(), smith, &same, &list_, false, 10);
  ASSERT_EQ(list_.EntryAt(6), smith);
  // With each entry tagged, both scopes must yield the same seven in the same order.
  for (TRecord* e : ListOrder()) e->SetTagged(true);
  for (int scope : {psAllEntries, psTagged}) {
    BuildRecordSelection(Book(), scope, pdEntries, -1, &list_);
    EXPECT_EQ(Walk(scope), ListOrder()) << scope;
  }

  // Entries without a line (hidden by a search) come after the listed ones of the same text,
  // in book order.
  SetFilterStartsWith(Book(), true);
  SetFilterStartText(Book(), "b");
  FillList();
  TRecord* lower = GetEntry(Book(), 6);  // "brown", added after "Brown"
  TRecord renamed(*lower);
  UpdateListedEntry(Book(), lower, &renamed, &list_, false, 10);
  ASSERT_EQ(ListOrder(), (std::vector<TRecord*>{GetEntry(Book(), 1), lower}));
  // This takes away the line only; the entry stays in the book, so the walk below still yields
  // seven records.
  list_.Delete(0);  // "Brown" no longer shown
  BuildRecordSelection(Book(), psAllEntries, pdEntries, -1, &list_);
  const std::vector<TRecord*> walked = Walk(psAllEntries);
  ASSERT_EQ(walked.size(), 7u);
  // "brown" is still listed and therefore comes before "Brown", although "Brown" was added to the
  // book first. "adams" has no equal text and stays at 0.
  EXPECT_EQ(walked[1], lower);
  EXPECT_EQ(walked[2], GetEntry(Book(), 1));
}

TEST_F(RecordSelectionTest, ASortFieldOrdersByThatField) {
  GetEntry(Book(), 0)->SetField(efFirstName, "Zoe");
  GetEntry(Book(), 6)->SetField(efFirstName, "amy");
  // Without a list there are no lines to settle ties, so equal first names fall back to book
  // order: positions 1 to 5 are all empty and come first.
  BuildRecordSelection(Book(), psAllEntries, pdEntries, dfFirstName, nullptr);
  const std::vector<TRecord*> walked = Walk(psAllEntries);
  ASSERT_EQ(walked.size(), 7u);
  // Five empty first names first, in book order, then amy, then Zoe.
  EXPECT_EQ(walked[0], GetEntry(Book(), 1));
  EXPECT_EQ(walked[4], GetEntry(Book(), 5));
  EXPECT_EQ(walked[5], GetEntry(Book(), 6));
  EXPECT_EQ(walked[6], GetEntry(Book(), 0));
}

TEST_F(RecordSelectionTest, TaggedScope) {
  BuildRecordSelection(Book(), psTagged, pdEntries, -1, nullptr);
  int position = -1;
  EXPECT_EQ(NextSelectedRecord(Book(), psTagged, nullptr, position), nullptr);  // nothing tagged

  GetEntry(Book(), 5)->SetTagged(true);  // Clark
  GetEntry(Book(), 0)->SetTagged(true);  // smith
  // The tags were set after the first build, so the selection is built again. Clark (5) comes
  // before smith (0), which shows sorted order and not book order.
  BuildRecordSelection(Book(), psTagged, pdEntries, -1, nullptr);
  EXPECT_EQ(Walk(psTagged), (std::vector<TRecord*>{GetEntry(Book(), 5), GetEntry(Book(), 0)}));
}

TEST_F(RecordSelectionTest, SelectedEntryScopeReadsTheListsSelection) {
  FillList();
  BuildRecordSelection(Book(), psSelectedEntry, pdEntries, -1, &list_);
  EXPECT_TRUE(RecordSelectionUses(Book()));                   // the run holds the book even without records
  EXPECT_EQ(Walk(psSelectedEntry), std::vector<TRecord*>{});  // no selected line
  list_.SetItemIndex(2);
  int position = -1;
  EXPECT_EQ(NextSelectedRecord(Book(), psSelectedEntry, &list_, position), list_.EntryAt(2));
  // In this scope the position takes the number of the selected line, and the next call then ends
  // the walk.
  EXPECT_EQ(position, 2);
  EXPECT_EQ(NextSelectedRecord(Book(), psSelectedEntry, &list_, position), nullptr);
  list_.SetItemIndex(0);
  EXPECT_EQ(Walk(psSelectedEntry), std::vector<TRecord*>{list_.EntryAt(0)});
}

TEST_F(RecordSelectionTest, IteratorsAnswerNoneWithoutASelectionOfThisBook) {
  int position = -1;
  EXPECT_EQ(NextSelectedRecord(Book(), psAllEntries, nullptr, position), nullptr);
  TBookData other(dir_.File("OTHER.ADR"));
  // There is one selection at a time and it belongs to one book, so after this build a walk over
  // Book() finds nothing.
  BuildRecordSelection(other, psAllEntries, pdEntries, -1, nullptr);
  EXPECT_EQ(NextSelectedRecord(Book(), psAllEntries, nullptr, position), nullptr);
  EXPECT_FALSE(RecordSelectionUses(Book()));
  EXPECT_TRUE(RecordSelectionUses(other));

  BuildRecordSelection(Book(), psAllEntries, pdEntries, -1, nullptr);
  // None of these numbers is a known scope, so the walk ends at once although the selection fits
  // the book.
  for (int scope : {0, 5, -1}) {
    position = -1;
    EXPECT_EQ(NextSelectedRecord(Book(), scope, nullptr, position), nullptr) << scope;
  }
  // An unsuitable data type does not leave the earlier selection standing: that was valid a moment
  // ago and is gone after this call.
  BuildRecordSelection(Book(), psAllEntries, pdDiaryEvents, -1, nullptr);  // not a book's type
  EXPECT_FALSE(HasRecordSelection());
}

TEST_F(RecordSelectionTest, TheSelectionHoldsTheBookUntilItIsFreed) {
  FillList();
  // Call logs are accepted as a book's data type as well, and the book counts as in use from here
  // until FreeRecordSelection.
  BuildRecordSelection(Book(), psIndexList, pdCallLogs, -1, &list_);
  EXPECT_TRUE(RecordSelectionUses(Book()));
  FreeRecordSelection();
  EXPECT_FALSE(RecordSelectionUses(Book()));
  EXPECT_FALSE(HasRecordSelection());
}

TEST_F(RecordSelectionTest, AnEntryFreedDuringARunIsPassedOver) {
  BuildRecordSelection(Book(), psAllEntries, pdEntries, -1, nullptr);
  int position = -1;
  TRecord* first = NextSelectedRecord(Book(), psAllEntries, nullptr, position);
  ASSERT_NE(first, nullptr);
  // The record just handed out is removed, as can happen in the middle of a run. It was at
  // position 3, so "Brown" is still at 1 for the next removal.
  RemoveEntryAt(Book(), IndexOfEntry(Book(), first), false, 10);
  RemoveEntryAt(Book(), 1, false, 10);  // "Brown", the next in order
  std::vector<std::string> rest;
  while (TRecord* e = NextSelectedRecord(Book(), psAllEntries, nullptr, position))
    rest.push_back(e->GetField(efSurname));
  // The walk goes on from the same position, skips the removed "Brown" and must not return a
  // pointer to a freed entry.
  EXPECT_EQ(rest, (std::vector<std::string>{"brown", "Clark", "smith", "Smith", "SMITH"}));
}

// ---- diary events

class DiarySelectionTest : public BookFixture {
 protected:
  void SetUp() override {
    BookFixture::SetUp();
    diary_ = std::make_unique<TDiaryData>(dir_.File("D.VDY"));
    FreeRecordSelection();
  }
  void TearDown() override {
    // The selection is dropped while the diary still exists, because the reset below destroys the
    // diary it refers to.
    FreeRecordSelection();
    diary_.reset();
    BookFixture::TearDown();
  }
  // Adds a one-time event and answers a pointer owned by the diary. The completed state is not a
  // constructor argument, so it is set before the event is moved into the list.
  TReminders* AddEvent(TDateTime at, const std::string& description, int priority = 5, bool completed = false) {
    auto event = std::make_unique<TReminders>(at, at, description, "", true, rfOnceOnly, 1, 0, priority);
    event->SetCompleted(completed);
    const int i = diary_->Events().Add(std::move(event));
    return diary_->Events().Get(i);
  }
  // A report with the date options of a diary run.
  static TQReport Dates(bool allDates = true, bool includeCompleted = false, TDateTime first = 0.0,
                        TDateTime last = 0.0) {
    TQReport r;
    r.AllDates = allDates;
    r.IncludeCompleted = includeCompleted;
    r.FirstDate = first;
    r.LastDate = last;
    return r;
  }
  // The date options are applied while walking, not while building, so one selection can answer
  // several different ranges.
  std::vector<std::string> Walk(const TQReport& dates) {
    std::vector<std::string> names;
    int position = -1;
    while (TReminders* e = NextEventInRange(*diary_, dates, position)) names.push_back(e->GetDescription());
    return names;
  }

  std::unique_ptr<TDiaryData> diary_;
};

TEST_F(DiarySelectionTest, EventsWalkByDateTimeThenPriorityThenDescription) {
  AddEvent(DT(2024, 5, 2, 9, 0), "later day");
  AddEvent(DT(2024, 5, 1, 14, 0), "afternoon");
  AddEvent(DT(2024, 5, 1, 9, 0), "b", 3);
  AddEvent(DT(2024, 5, 1, 9, 0), "a", 3);
  AddEvent(DT(2024, 5, 1, 9, 0), "first", 1);
  BuildRecordSelection(*diary_, pdDiaryEvents);
  EXPECT_TRUE(RecordSelectionUses(*diary_));
  // Three events share 1 May 09:00. Priority 1 puts "first" ahead, and the two with priority 3 are
  // ordered by description, "a" before "b".
  EXPECT_EQ(Walk(Dates()), (std::vector<std::string>{"first", "a", "b", "afternoon", "later day"}));
}

TEST_F(DiarySelectionTest, DateRangeAndCompletedEvents) {
  AddEvent(DT(2024, 4, 30, 23, 0), "april");
  AddEvent(DT(2024, 5, 1, 8, 0), "may morning");
  AddEvent(DT(2024, 5, 1, 20, 0), "may evening", 5, true);
  AddEvent(DT(2024, 5, 2, 0, 0), "second");
  BuildRecordSelection(*diary_, pdDiaryEvents);
  // First date 1 May 10:00, last date 1 May 09:00: the whole days count.
  const TQReport may1 = Dates(false, false, DT(2024, 5, 1, 10, 0), DT(2024, 5, 1, 9, 0));
  EXPECT_EQ(Walk(may1), (std::vector<std::string>{"may morning"}));
  TQReport withCompleted = may1;
  withCompleted.IncludeCompleted = true;
  EXPECT_EQ(Walk(withCompleted), (std::vector<std::string>{"may morning", "may evening"}));
  EXPECT_EQ(Walk(Dates(true, false, 0, 0)), (std::vector<std::string>{"april", "may morning", "second"}));
}

struct CountCase {
  bool allDates;
  bool includeCompleted;
  TDateTime first, last;
  int count;
};

// Takes the diary and its helpers from one base and the table row from the other.
class CountEvents : public DiarySelectionTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountEvents, InRange) {
  AddEvent(DT(2024, 4, 30, 23, 0), "april");
  AddEvent(DT(2024, 5, 1, 8, 0), "may morning");
  AddEvent(DT(2024, 5, 1, 20, 0), "may evening", 5, true);
  AddEvent(DT(2024, 5, 2, 0, 0), "second");
  const CountCase& c = GetParam();
  // No selection is built here: the count is taken from the diary directly and does not depend on
  // the shared state.
  EXPECT_EQ(CountDiaryEventsInRange(*diary_, c.allDates, c.includeCompleted, c.first, c.last), c.count);
}

// The rows follow the rules of the walk. From 30 April to 2 May without completed events there are
// three, since 00:00 on the last day still counts; all dates with completed events give four, and
// a range after the last event gives 0.
INSTANTIATE_TEST_SUITE_P(Ranges, CountEvents,
                         ::testing::Values(CountCase{false, false, DT(2024, 5, 1, 10, 0), DT(2024, 5, 1, 9, 0), 1},
                                           CountCase{false, true, DT(2024, 5, 1, 10, 0), DT(2024, 5, 1, 9, 0), 2},
                                           CountCase{false, false, DT(2024, 4, 30), DT(2024, 5, 2), 3},
                                           CountCase{true, false, 0.0, 0.0, 3}, CountCase{true, true, 0.0, 0.0, 4},
                                           CountCase{false, true, DT(2024, 5, 3), DT(2024, 5, 9), 0}));

TEST_F(DiarySelectionTest, NoDiarySelectionNoEvents) {
  AddEvent(DT(2024, 5, 1), "one");
  int position = -1;
  // The diary holds an event that would pass these options, so null here comes from the missing
  // selection.
  EXPECT_EQ(NextEventInRange(*diary_, Dates(), position), nullptr);
  BuildRecordSelection(*diary_, pdEntries);  // not a diary's type
  EXPECT_FALSE(HasRecordSelection());
}

}  // namespace
