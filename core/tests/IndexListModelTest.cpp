/*
 * Checks the sorted list of lines, each a text with a pointer to its record. Lines added singly go
 * straight to their sorted place, while those added between BeginUpdate and EndUpdate are sorted
 * together and must end in the same order. The selection moves along with its line, and an
 * observer hears of changes in a fixed sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IndexListModel.h"
#include "core/Record.h"

namespace {

std::vector<std::string> Texts(const TIndexListModel& m) {
  std::vector<std::string> texts;
  for (int i = 0; i < m.Count(); ++i) texts.push_back(m.TextAt(i));
  return texts;
}

// Keeps all notifications in one sequence, so that a test can check their order across the
// different kinds and not just their number.
class TRecordingObserver : public IIndexListObserver {
 public:
  void BeginInsertLine(int i) override { calls.push_back("insert " + std::to_string(i)); }
  void EndInsertLine() override { calls.push_back("inserted"); }
  void BeginRemoveLine(int i) override { calls.push_back("remove " + std::to_string(i)); }
  void EndRemoveLine() override { calls.push_back("removed"); }
  void BeginResetLines() override { calls.push_back("reset"); }
  void EndResetLines() override { calls.push_back("was reset"); }
  void SelectionChanged(int i) override { calls.push_back("select " + std::to_string(i)); }
  void TopIndexChanged(int i) override { calls.push_back("top " + std::to_string(i)); }
  std::vector<std::string> calls;
};

TEST(IndexListModel, LinesSortWithLetterCaseIgnoredAndEqualTextsInTheOrderAdded) {
  TRecord a, b, c, d;
  TIndexListModel m;
  m.Add("smith", &a);
  m.Add("Brown", &b);
  m.Add("SMITH", &c);
  EXPECT_EQ(m.Add("Smith", &d), 3);
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"Brown", "smith", "SMITH", "Smith"}));
  EXPECT_EQ(m.EntryAt(1), &a);
  EXPECT_EQ(m.EntryAt(3), &d);
  EXPECT_EQ(m.IndexOfEntry(&c), 2);
  EXPECT_EQ(m.IndexOfEntry(nullptr), -1);
  EXPECT_EQ(m.EntryAt(4), nullptr);
  EXPECT_EQ(m.TextAt(-1), "");
  // Windows-1252 letters fold too: "été" and "ÉTÉ" are equal texts and follow "Smith".
  TRecord e, f;
  m.Add("\xE9t\xE9", &e);
  m.Add("\xC9T\xC9", &f);
  EXPECT_EQ(m.EntryAt(4), &e);
  EXPECT_EQ(m.EntryAt(5), &f);
}

TEST(IndexListModel, FillingInOneUpdateGivesTheSameOrderAsAddingOneByOne) {
  std::vector<TRecord> entries(8);
  const char* texts[] = {"b", "A", "a", "", "B", "c", "a", "A"};
  TIndexListModel one, many;
  many.BeginUpdate();
  for (int i = 0; i < 8; ++i) {
    one.Add(texts[i], &entries[static_cast<std::size_t>(i)]);
    // Inside an update Add returns -1, since the line has no final position until EndUpdate sorts
    // the list.
    EXPECT_EQ(many.Add(texts[i], &entries[static_cast<std::size_t>(i)]), -1);
  }
  many.EndUpdate();
  EXPECT_EQ(one.Entries(), many.Entries());
  EXPECT_EQ(Texts(many), (std::vector<std::string>{"", "A", "a", "a", "A", "b", "B", "c"}));
}

TEST(IndexListModel, TheSelectionFollowsItsLine) {
  TRecord a, b, c, x;
  TIndexListModel m;
  m.Add("b", &b);
  m.Add("c", &c);
  m.SetItemIndex(1);  // c
  m.Add("a", &a);
  EXPECT_EQ(m.ItemIndex(), 2);
  m.Delete(0);
  EXPECT_EQ(m.ItemIndex(), 1);
  m.Delete(1);  // the selected line itself
  EXPECT_EQ(m.ItemIndex(), -1);
  m.SetItemIndex(5);
  EXPECT_EQ(m.ItemIndex(), -1);
  m.SetItemIndex(0);
  m.Delete(3);  // nothing out of range
  EXPECT_EQ(m.Count(), 1);
  // One line is left, so the top index 9 is brought back to 0, the last valid line.
  m.SetTopIndex(9);
  EXPECT_EQ(m.TopIndex(), 0);
  m.Clear();
  EXPECT_EQ(m.Count(), 0);
  EXPECT_EQ(m.ItemIndex(), -1);
}

TEST(IndexListModel, TheObserverHearsBeforeAndAfterEachChange) {
  TRecord a, b;
  TIndexListModel m;
  TRecordingObserver o;
  m.SetObserver(&o);
  m.Add("b", &b);
  m.Add("a", &a);
  m.SetItemIndex(1);
  m.SetItemIndex(1);  // no change, no call
  m.Delete(1);
  m.BeginUpdate();
  m.Add("c", &a);
  m.SetItemIndex(0);
  m.EndUpdate();
  // Deleting the selected line reports "select -1" after the removal. The update yields a single
  // reset pair instead of an insert, and the selection made inside it is reported after the reset.
  EXPECT_EQ(o.calls, (std::vector<std::string>{"insert 0", "inserted", "insert 0", "inserted", "select 1", "remove 1",
                                               "removed", "select -1", "reset", "was reset", "select 0", "top 0"}));
}

}  // namespace
