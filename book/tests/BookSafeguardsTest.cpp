// What keeps a user's changes from being lost or split: texts too long to store are refused at
// Apply, the questions whose Yes throws changes away default to No, a book with several names is
// told of before it is saved, a file name is shown as the file system has it.
#include <unistd.h>

#include <functional>

#include "book/tests/BookTestSupport.h"
#include "core/Stream.h"
#include "core/Strings.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Brings real book windows to the points where a user's changes could be lost, then checks the
// recorded messages, the edit state and the stored entry. The last test checks the window title
// instead. The tests run on the shared fixture, whose ui_ collects each message and gives the
// answers. They share this book of two entries, of which the first has the address and notes that
// the tests edit.
const std::vector<TEntrySpec> kTwo = {
    {"", "Anne", "Brown", "", "2 Low Road\r\nYork", "", "Likes tea", false},
    {"", "John", "Smith", "", "", "", "", false},
};

TEST_F(BookWindowTest, ATextTooLongToStoreIsRefusedAtApplyAndTheEditStaysOpen) {
  struct Case {
    const char* name;
    int page;
    const char* field;  // named in the message
  } cases[] = {{"notes", 1, "Notes"}, {"address text", 0, "Address"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBook* b = Open(MakeBook("TWO.ADR", kTwo));
    b->UpdateMenuClick();
    b->ShowEntryPage(c.page);
    // One character past the limit. With the 65535 that the message must quote, that makes 65536.
    const QString longText(static_cast<qsizetype>(kMaxStreamTextLength) + 1, QChar(u'x'));
    if (c.page == 1)
      b->F_Notes->setPlainText(longText);
    else
      b->F_Address->setPlainText(longText);
    // Cleared so that the count below covers only what Apply reports.
    ui_.messages.clear();
    b->OKMenuClick();
    EXPECT_EQ(b->Updating(), esUpdating) << "the edit stays open to be shortened";
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].heading, 1004);
    EXPECT_EQ(ui_.messages[0].kind, mkError);
    EXPECT_NE(ui_.messages[0].text.find(c.field), std::string::npos) << ui_.messages[0].text;
    EXPECT_NE(ui_.messages[0].text.find("65535"), std::string::npos) << ui_.messages[0].text;
    // The refusal must come before anything is stored: the old notes are still there and the book
    // counts no change, also when the address was the text at fault.
    EXPECT_EQ(b->BookData()->Entries().Get(0)->GetNotes(), "Likes tea");
    EXPECT_EQ(b->BookData()->ChangesSinceSave(), 0);

    // Shortened to what fits, it is stored and the book saves.
    const QString fits(static_cast<qsizetype>(kMaxStreamTextLength), QChar(u'y'));
    if (c.page == 1)
      b->F_Notes->setPlainText(fits);
    else
      b->F_Address->setPlainText(fits);
    ui_.messages.clear();
    b->OKMenuClick();
    // A text of exactly the greatest length is accepted, so the limit itself still fits.
    EXPECT_EQ(b->Updating(), esViewing);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_TRUE(b->SaveBookWindow(false));
    // The next case writes TWO.ADR again, so the window on it has to go first.
    CloseAll();
  }
}

TEST_F(BookWindowTest, EnterKeepsTheChangesInEveryQuestionThatCouldLoseThem) {
  struct Case {
    const char* name;
    // Brings the open window to the point where it asks, and checks there that the close is
    // refused. The loop then looks at the question itself.
    std::function<void(TBook&)> ask;
  } cases[] = {
      {"closing while an entry is edited",
       [](TBook& b) {
         b.UpdateMenuClick();
         EXPECT_FALSE(b.CloseQuery());
         EXPECT_EQ(b.Updating(), esUpdating);
       }},
      {"closing after a failed save",
       [this](TBook& b) {
         // With its directory gone the book can't be written, which makes the save fail.
         // CloseQuery still agrees, and the refusal comes from CloseChild.
         std::filesystem::remove_all(dir_.Path() / "gone");
         ui_.Answer(mrOK);  // the failed save
         EXPECT_TRUE(b.CloseQuery());
         EXPECT_FALSE(b.CloseChild());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case because the second one deletes it. A directory that is already there
    // is no error.
    std::filesystem::create_directory(dir_.Path() / "gone");
    TBook* b = Open(MakeBook("gone/TWO.ADR", kTwo));
    ui_.messages.clear();
    c.ask(*b);
    ASSERT_FALSE(ui_.messages.empty());
    // The last message is the one to check, since the report of the failed save comes before the
    // question.
    const auto& question = ui_.messages.back();
    EXPECT_EQ(question.heading, 1007);
    // With No as the default button, pressing Enter keeps the window open and the changes with it.
    EXPECT_EQ(question.buttons, bsYesNo | bsDefaultNo);
    CloseAll();
  }
}

TEST_F(BookWindowTest, ABookWithSeveralNamesIsToldOfWhenItOpens) {
  const std::string book = MakeBook("TWO.ADR", kTwo);
  // A hard link gives the same file a second name. If a save then put a new file in place of one
  // name, the other would keep the old contents.
  ASSERT_EQ(::link(book.c_str(), dir_.File("ALSO.ADR").c_str()), 0);
  ui_.messages.clear();
  TBook* b = Open(book);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 4003);
  // The user is told, but the book still opens for editing.
  EXPECT_FALSE(b->ReadOnly());
}

}  // namespace

namespace {

TEST_F(BookWindowTest, TheCaptionShowsAFileNameOfAnyLettersAsTheFileSystemHasIt) {
  TBook* b = Open(MakeBook("Müller Straße.ADR", kTwo));
  ASSERT_NE(b, nullptr);
  // The title is the name in capitals without its extension. The ß becomes SS, so the title can be
  // longer than the name.
  EXPECT_EQ(b->windowTitle(), QStringLiteral("MÜLLER STRASSE"));
  // Opened read-only, the title gets a suffix from the string table after the name.
  TBook* locked = Open(MakeBook("Ærø.ADR", kTwo), true);
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->windowTitle(), QStringLiteral("ÆRØ") + FromAnsi(LoadStr(82)));
}

}  // namespace
