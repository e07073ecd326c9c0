// Finding a listed entry by text and deleting many listed entries in one walk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BookData.h"
#include "core/DataAccess.h"
#include "core/DeleteEntries.h"
#include "core/EntryFind.h"
#include "core/IndexListModel.h"
#include "core/Record.h"
#include "core/Search.h"
#include "core/TextReplace.h"
#include "core/Undo.h"
#include "core/tests/support/RecordingUI.h"

namespace {

class EntryCommandsTest : public ::testing::Test {
 protected:
  // Entries named by their surnames, listed in that order (the names sort as given).
  void Make(const std::vector<std::string>& names, const std::vector<bool>& tagged = {}) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto r = std::make_unique<TRecord>();
      r->SetField(efSurname, names[i]);
      r->IndexKeys().AssignFrom(book_.DefaultKeys());
      if (i < tagged.size()) r->SetTagged(tagged[i]);
      // The pointer is taken before the move, which leaves r empty. The book owns the entry and
      // the list merely refers to it.
      TRecord* e = r.get();
      book_.Entries().Add(std::move(r));
      list_.Add(e->SortText(book_.DefaultKeys(), scSortByKeys), e);
    }
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    for (int i = 0; i < list_.Count(); ++i) out.push_back(list_.EntryAt(i)->GetField(efSurname));
    return out;
  }
  static TRule TextRule(const std::string& text) {
    TRule r;
    r.Set(-1, -1, true, text, false, false, 0.0, 0.0);
    return r;
  }

  TBookData book_{"/tmp/none.adr"};
  TIndexListModel list_;
  TRecordingUI ui_;
};

TEST_F(EntryCommandsTest, FindsInBothDirectionsFromTheSelection) {
  Make({"Ahab", "Bax", "Cox", "Dax", "Eve"});
  const TRule ax = TextRule("ax");
  struct Case {
    const char* name;
    int selected;
    bool down, next;
    int found;
  } cases[] = {
      {"down from a match", 1, true, false, 1},      {"down next", 1, true, true, 3},
      {"down next at the last", 3, true, true, -1},  {"up next", 3, false, true, 1},
      {"up from a non-match", 2, false, false, 1},   {"up next at the first", 1, false, true, -1},
      {"no selection down", -1, true, true, 1},      {"no selection up", -1, false, false, -1},
      {"selection past the end", 9, true, false, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindListedEntry(list_, ax, c.selected, c.down, c.next), c.found) << c.name;
}

TEST_F(EntryCommandsTest, FindsOnlyListedEntries) {
  Make({"Ahab", "Bax"});
  auto hidden = std::make_unique<TRecord>();
  hidden->SetField(efSurname, "Zed");
  // Added to the book but not to the list, so a search through the book's entries would find it.
  book_.Entries().Add(std::move(hidden));
  EXPECT_EQ(FindListedEntry(list_, TextRule("Zed"), 0, true, false), -1);
}

TEST_F(EntryCommandsTest, YesToAllDeletesTheRestWithoutAsking) {
  Make({"A", "B", "C", "D", "E"});
  list_.SetItemIndex(0);
  ui_.Answer(mrYesToAll);
  // The third argument limits the walk to tagged entries, the fourth asks before deleting, and the
  // last is the number of changes kept for undo.
  const TDeleteWalkResult r = DeleteListedEntries(book_, list_, false, true, true, 10);
  EXPECT_EQ(r.Deleted, 5);
  EXPECT_FALSE(r.Cancelled);
  EXPECT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].buttons, bsYesAllYesNoCancel);
  EXPECT_EQ(book_.Entries().Count(), 0);
  EXPECT_EQ(book_.Undo().Count(), 5);
  EXPECT_EQ(list_.ItemIndex(), -1);
}

TEST_F(EntryCommandsTest, NoKeepsAnEntryAndCancelEndsTheWalk) {
  Make({"A", "B", "C", "D", "E"});
  // The walk runs from the last line: E yes, D no, C cancel.
  ui_.Answer(mrYes);
  ui_.Answer(mrNo);
  ui_.Answer(mrCancel);
  const TDeleteWalkResult r = DeleteListedEntries(book_, list_, false, true, true, 10);
  EXPECT_EQ(r.Deleted, 1);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(book_.Entries().Count(), 4);
  EXPECT_EQ(list_.ItemIndex(), 3);
}

TEST_F(EntryCommandsTest, TaggedOnlySkipsUntaggedAndHiddenEntries) {
  Make({"A", "B", "C"}, {true, false, true});
  auto hidden = std::make_unique<TRecord>();
  hidden->SetTagged(true);
  book_.Entries().Add(std::move(hidden));
  const TDeleteWalkResult r = DeleteListedEntries(book_, list_, true, false, true, 1);
  EXPECT_EQ(r.Deleted, 2);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"B"}));
  // The tagged entry that the list does not show stays.
  EXPECT_EQ(book_.Entries().Count(), 2);
  // Two entries were deleted, but the undo limit of 1 keeps just one of them.
  EXPECT_EQ(book_.Undo().Count(), 1);
}

TEST_F(EntryCommandsTest, UndoAfterTheWalkBringsBackTheLastDeletedWithItsStamp) {
  Make({"A", "B"});
  // Read before the walk, because the entry leaves the list there.
  const TDateTime stampA = list_.EntryAt(0)->Stamp();
  DeleteListedEntries(book_, list_, false, false, true, 10);
  // The walk runs from the last line, so B goes first and A last. A single undo therefore brings
  // back A.
  UndoLastChange(book_, &list_, 10);
  ASSERT_EQ(list_.Count(), 1);
  EXPECT_EQ(list_.EntryAt(0)->GetField(efSurname), "A");
  // Restoring must not give the entry a new stamp, as an edit might.
  EXPECT_EQ(list_.EntryAt(0)->Stamp(), stampA);
}

}  // namespace

namespace {

class TTextEdit : public IEditableText {
 public:
  std::string text;
  std::ptrdiff_t start = 0, length = 0;
  std::string Text() const override { return text; }
  std::ptrdiff_t SelStart() const override { return start; }
  std::ptrdiff_t SelLength() const override { return length; }
  void Select(std::ptrdiff_t s, std::ptrdiff_t l) override {
    start = s;
    length = l;
  }
  // Leaves an empty selection behind the inserted text, so a later search starts after it.
  // Replacing 3 characters at 8 with "2" puts the start at 9. The start must not lie beyond the
  // text, or std::string::replace throws.
  void ReplaceSelection(std::string_view with) override {
    text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), with);
    start += static_cast<std::ptrdiff_t>(with.size());
    length = 0;
  }
};

TEST(TextReplaceTest, ReplaceAllEndsAlsoWhenTheReplacementHoldsTheText) {
  TTextEdit edit;
  edit.text = "cat and cat and Cat";
  // Each search goes on behind the inserted "cats", so the "cat" inside it is not met again. Case
  // is ignored without soMatchCase, which is why "Cat" is replaced too. False tells that no
  // further match was selected.
  EXPECT_FALSE(ReplaceInControl(edit, "cat", "cats", soDown, true));
  EXPECT_EQ(edit.text, "cats and cats and cats");
  // Backwards Replace All still runs forwards and ends.
  edit.text = "ab ab";
  // Position 5 is the end of the text, so a forward search finds nothing and the text stays as it
  // is.
  edit.start = 5;
  EXPECT_FALSE(ReplaceInControl(edit, "ab", "abab", 0, true));
  EXPECT_EQ(edit.text, "ab ab");
}

TEST(TextReplaceTest, ReplaceTakesTheSelectionThenSelectsTheNext) {
  TTextEdit edit;
  edit.text = "one Two two";
  edit.Select(4, 3);
  // With match case the selected "Two" is not the text searched for.
  EXPECT_TRUE(ReplaceInControl(edit, "two", "2", soDown | soMatchCase, false));
  EXPECT_EQ(edit.text, "one Two two");
  // Nothing was replaced; the call merely moved the selection to the match at 8, and true reports
  // that one is selected.
  EXPECT_EQ(edit.start, 8);
  // Now the selection is the text searched for, so it is replaced. No match follows, hence false.
  EXPECT_FALSE(ReplaceInControl(edit, "two", "2", soDown | soMatchCase, false));
  EXPECT_EQ(edit.text, "one Two 2");
}

}  // namespace
