/*
 * Drives the reminders page of a book window by calling its click handlers directly, while
 * scripted dialogs answer in place of a user. The tests write a book file, open it, switch to
 * entry page 2, and compare the rows of the list with the reminders held by the book. The two can
 * differ: in an empty book the list shows a reminder before there is an entry to store it in.
 */
#include <functional>

#include "book/RemindersPage.h"
#include "book/tests/BookTestSupport.h"
#include "core/BookDefinitions.h"
#include "core/Reminders.h"
#include "core/tests/support/ScriptedReminderDialogs.h"
#include "frame/EventListBox.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

class RemindersPageTest : public BookWindowTest {
 protected:
  // A book of one entry with these once-only reminders (descriptions), opened on page 2.
  TBook* OpenWithReminders(const std::vector<std::string>& descriptions) {
    const std::string path = MakeBook("REM.ADR", {{"", "Ann", "Lee", "", "", "", "", false}});
    {
      // The reminders are put in through a separate TBookData, which is saved and destroyed before
      // the window opens the same file, so the window has to read them from disk.
      std::unique_ptr<TBookData> book = LoadBook(path);
      TRecord* r = book->Entries().Get(0);
      // Dates and notes are equal for each reminder, which leaves the description alone to decide
      // the order.
      for (const std::string& d : descriptions)
        r->Reminders().Add(std::make_unique<TReminders>(EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 1), d, "note",
                                                        false, rfOnceOnly, 1, 0, 5));
      SetReminderSortOrder(*book, kReminderSortDescription);
      EXPECT_TRUE(SaveBook(*book, false));
    }
    TBook* b = Open(path);
    b->ShowEntryPage(2);
    return b;
  }
  // Reads the objects behind the rows, not the drawn text. The cast is unchecked, so the line
  // objects of this list must be TReminders.
  static std::vector<std::string> Rows(TBook& b) {
    std::vector<std::string> rows;
    for (int i = 0; i < b.RemindersPage->Reminders->LineCount(); ++i)
      rows.push_back(static_cast<TReminders*>(b.RemindersPage->Reminders->LineObject(i))->GetDescription());
    return rows;
  }
  TScriptedReminderDialogs dialogs_;
};

TEST_F(RemindersPageTest, ListsTheEntrysRemindersInSortOrder) {
  TBook* b = OpenWithReminders({"Zoo", "Bank", "Meet"});
  EXPECT_EQ(Rows(*b), (std::vector<std::string>{"Bank", "Meet", "Zoo"}));
  EXPECT_EQ(b->RemindersPage->Reminders->Selected(), 0);
  const bool notes = GetShowEventNotes(*b->BookData());
  const int before = b->RemindersPage->Reminders->LineHeight;
  b->RemindersPage->ShowNotes1Click();
  const int after = b->RemindersPage->Reminders->LineHeight;
  EXPECT_NE(GetShowEventNotes(*b->BookData()), notes);
  const int fontHeight = QFontMetrics(b->RemindersPage->Reminders->font()).height();
  // The click flips the setting, and the absolute difference lets the test pass whichever way it
  // started.
  EXPECT_EQ(std::abs(after - before), fontHeight);  // a second text line for the notes
}

TEST_F(RemindersPageTest, DeletingTheLastRowSelectsTheNewLastRow) {
  TBook* b = OpenWithReminders({"A", "B", "C"});
  b->RemindersPage->Reminders->SelectLine(2);
  b->RemindersPage->Reminders_DeleteClick();
  EXPECT_TRUE(dialogs_.lastForEntry);
  EXPECT_EQ(Rows(*b), (std::vector<std::string>{"A", "B"}));
  // Row 2 no longer exists after the delete, so the selection has to move to row 1.
  EXPECT_EQ(b->RemindersPage->Reminders->Selected(), 1);
  EXPECT_EQ(GetEntryReminderCount(*b->BookData()), 2);
}

TEST_F(RemindersPageTest, AcknowledgedOnceOnlyLeavesTheListWhileCompletedAreHidden) {
  TBook* b = OpenWithReminders({"A", "B"});
  SetShowCompletedEvents(*b->BookData(), false);
  b->RemindersPage->RefreshReminders();
  b->RemindersPage->Reminders_AcknowledgeClick();
  EXPECT_EQ(Rows(*b), (std::vector<std::string>{"B"}));
  b->RemindersPage->ShowEvents1Click();
  // Both rows return, which shows that acknowledging hid "A" and did not delete it.
  EXPECT_EQ(Rows(*b).size(), 2u);
}

TEST_F(RemindersPageTest, ACancelledAddLeavesTheRemindersAndAConfirmedOneIsStored) {
  TBook* b = OpenWithReminders({"A"});
  // No edit script is set yet, so the dialog counts the call and the add ends as cancelled.
  b->RemindersPage->Reminders_NewClick();
  EXPECT_EQ(dialogs_.edits, 1);
  EXPECT_EQ(GetEntryReminderCount(*b->BookData()), 1);
  // The script sees the new reminder before the user changes it, so its proposed values are
  // checked here: once only, until a week from today.
  dialogs_.edit = [](TReminders& r) {
    EXPECT_EQ(r.Frequency(), rfOnceOnly);
    EXPECT_EQ(r.Until(), Date() + 7);
    r.SetDescription("New");
    return true;
  };
  b->RemindersPage->Reminders_NewClick();
  EXPECT_EQ(Rows(*b), (std::vector<std::string>{"A", "New"}));
  EXPECT_EQ(b->Updating(), esViewing);
  EXPECT_EQ(b->BookData()->Entries().Get(0)->Reminders().Count(), 2);  // applied at once
}

TEST_F(RemindersPageTest, AddingInAnEmptyBookStartsANewEntry) {
  TBook* b = Open(MakeBook("EMPTY.ADR", {}));
  b->ShowEntryPage(2);
  dialogs_.edit = [](TReminders& r) {
    r.SetDescription("Call");
    return true;
  };
  b->RemindersPage->Reminders_NewClick();
  // With no entry to hold the reminder, the window goes into adding; the list shows the row while
  // the book still has no entries.
  EXPECT_EQ(b->Updating(), esAdding);
  EXPECT_EQ(b->BookData()->Entries().Count(), 0);
  EXPECT_EQ(Rows(*b), (std::vector<std::string>{"Call"}));
}

TEST_F(RemindersPageTest, ALockedBookChangesNothing) {
  const std::string path = MakeBook("L.ADR", {{"", "Ann", "Lee", "", "", "", "", false}});
  TBook* b = Open(path, true);
  b->ShowEntryPage(2);
  b->RemindersPage->Reminders_NewClick();
  // Under the lock the dialog is not even opened.
  EXPECT_EQ(dialogs_.edits, 0);
  b->RemindersPage->Reminders1Click();
  EXPECT_FALSE(b->RemindersPage->Menu.Add->isEnabled());
  EXPECT_TRUE(b->RemindersPage->Menu.ReminderOptions->isEnabled());
}

}  // namespace
