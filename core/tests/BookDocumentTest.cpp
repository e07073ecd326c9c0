/*
 * Checks what must survive when the book behind a window is replaced. View settings are captured
 * from one book and applied to a second, freshly made one, which must then show the same sort
 * order, search, flags and style. A store built on the book variable must name, mark and save
 * whichever book that variable holds at the time of the call.
 */
#include <gtest/gtest.h>

#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/BookDocument.h"
#include "core/CommonFiles.h"
#include "core/SavedSearches.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/TempDir.h"

namespace {

TEST(BookDocumentTest, TheViewSettingsOfTheOldBookGoIntoTheReloadedOne) {
  TRecordingUI ui;
  TTempDir dir;
  std::unique_ptr<TBookData> old = NewBook(dir.File("A.ADR"));
  ASSERT_TRUE(old);
  SetReminderSortOrder(*old, 3);
  old->Filters().SetCurrent("Friends");
  // Each flag is flipped instead of set to a constant, so a new book's own defaults cannot make
  // the comparisons below pass.
  SetShowCompletedEvents(*old, !GetShowCompletedEvents(*old));
  SetShowEventNotes(*old, !GetShowEventNotes(*old));
  SetDocumentByDescription(*old, !IsDocumentByDescription(*old));
  SetDocumentViewStyle(*old, 2);
  const TBookViewSettings view = CaptureBookViewSettings(*old);

  std::unique_ptr<TBookData> fresh = NewBook(dir.File("A.ADR"));
  ApplyBookViewSettings(*fresh, view);
  EXPECT_EQ(GetReminderSortOrder(*fresh), 3);
  EXPECT_GE(IndexOfSavedSearch(*fresh, "Friends"), 0);
  EXPECT_EQ(fresh->Filters().GetCurrentName(), "Friends");
  EXPECT_EQ(GetShowCompletedEvents(*fresh), GetShowCompletedEvents(*old));
  EXPECT_EQ(GetShowEventNotes(*fresh), GetShowEventNotes(*old));
  EXPECT_EQ(IsDocumentByDescription(*fresh), IsDocumentByDescription(*old));
  EXPECT_EQ(GetDocumentViewStyle(*fresh), 2);
}

TEST(BookDocumentTest, TheStoreReachesTheBookAfterTheWindowReplacedIt) {
  TRecordingUI ui;
  TTempDir dir;
  std::unique_ptr<TBookData> book = NewBook(dir.File("A.ADR"));
  // The store is given the owning variable, not the book in it, so the assignment on the next line
  // changes what it works on.
  TBookDocumentStore store(book);
  book = NewBook(dir.File("B.ADR"));
  EXPECT_EQ(store.FileName(), dir.File("B.ADR"));
  EXPECT_FALSE(store.IsModified());
  EXPECT_EQ(store.MarkUpdated(), 1);
  EXPECT_TRUE(store.IsModified());
  EXPECT_TRUE(store.Save(false));
  EXPECT_FALSE(store.IsModified());
  EXPECT_TRUE(FileExists(dir.File("B.ADR")));
}

}  // namespace
