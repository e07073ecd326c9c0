// The paper list rebuilt from the real stocklib.so: every predefined size in the list's order
// (sheet papers, envelopes, label sheets), numbered from 0.
#include <gtest/gtest.h>

#include <QString>

#include "core/PaperList.h"
#include "core/StockPapers.h"
#include "core/tests/support/RecordingUI.h"
#include "platform/LibraryLoader.h"
#include "platform/StockLibrary.h"

namespace {

// The library directory and the opener outlive a test, so both are put back before the first
// ASSERT, which leaves the test at once when it fails.
TEST(StockPapers, TheLibraryFillsAnEmptyListInItsOrder) {
  TRecordingUI ui;
  SetLibraryDirectory(QString::fromLocal8Bit(QDX_BIN_DIR));
  auto previous = SetStockLibraryOpener(&OpenStockLib);
  TPaperList list;
  LoadStockPapers(list);
  SetStockLibraryOpener(previous);
  SetLibraryDirectory(QString());
  // The groups follow one another: sheet papers at 0 to 17, envelopes at 18 to 34, label sheets at
  // 35 to 111, 112 in all. A wrong count ends the test before At(35) is reached.
  ASSERT_EQ(list.Count(), 18 + 17 + 77);
  EXPECT_TRUE(ui.messages.empty());
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.At(i)->Id, i);
  EXPECT_EQ(list.NextId, list.Count());
  EXPECT_EQ(list.At(0)->Type, ptListing);
  EXPECT_EQ(list.At(17)->Type, ptListing);
  EXPECT_EQ(list.At(18)->Type, ptEnvelope);
  EXPECT_EQ(list.At(35)->Type, ptLabelSheet);
  EXPECT_EQ(list.At(18)->EnvelopeFeed, 4);
  EXPECT_FALSE(list.At(18)->FaceUp);
  EXPECT_NE(list.IndexOfName("A4, 210 x 297 mm"), -1);
}

TEST(StockPapers, AMissingLibraryIsString437) {
  TRecordingUI ui;
  // With no library in this directory the list stays empty and exactly one message appears, under
  // the heading 1001, "Access Error".
  SetLibraryDirectory(QStringLiteral("/nonexistent"));
  auto previous = SetStockLibraryOpener(&OpenStockLib);
  TPaperList list;
  LoadStockPapers(list);
  SetStockLibraryOpener(previous);
  SetLibraryDirectory(QString());
  EXPECT_EQ(list.Count(), 0);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].heading, 1001);
}

}  // namespace
