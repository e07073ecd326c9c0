/*
 * Drives real book windows over files written into a test directory and checks three results side
 * by side: what the controls show, what the book in memory holds, and what is on disk. MakeBook
 * writes a file and Open shows it; host_ records the status texts, buttons and indicators the
 * window sets, while ui_ collects its messages and hands out answers queued beforehand. A typical
 * edit runs from UpdateMenuClick or AddMenuClick through filled controls to OKMenuClick or
 * CancelMenuClick. Entries().Get() counts in book order but the index list is sorted, so the two
 * numbers for one entry usually differ.
 */
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QScrollArea>
#include <filesystem>

#include "book/tests/BookTestSupport.h"
#include "core/BookDefinitions.h"
#include "core/SavedSearches.h"
#include "frame/PickList.h"
#include "platform/OwnerDraw.h"
#include "platform/tests/support/QtTestApp.h"
#include "platform/tests/support/ScriptedFileDialogs.h"

namespace {

// Builds an entry that has just a surname, for tests where nothing but the listed text matters.
TEntrySpec Named(const std::string& surname) {
  TEntrySpec e;
  e.surname = surname;
  return e;
}

const std::vector<TEntrySpec> kFour = {
    {"", "John", "smith", "Smith & Co", "1 High Street\r\nLeeds", "0113 496 0000", "", false},
    {"", "Anne", "Brown", "", "2 Low Road\r\nYork", "", "Likes tea", true},
    {"", "", "Smith", "", "", "", "", false},
    {"Dr", "", "adams", "", "", "", "", false},
};

// ---------------------------------------------------------------------------------------------
// Opening and the index list

TEST_F(BookWindowTest, OpensTheBookAndListsTheEntriesInIndexOrder) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->FileTitle(), "FOUR.ADR");
  EXPECT_EQ(b->windowTitle(), "FOUR");
  EXPECT_EQ(b->objectName(), "Book");
  // Sort texts with letter case ignored; equal texts keep the book's order.
  EXPECT_EQ(Lines(*b), (std::vector<std::string>{"Anne Brown", "Dr adams", "John smith", "Smith"}));
  EXPECT_EQ(b->IndexList().TextAt(2), "John smith");
  // The first number counts the lines listed, the second the entries in the book; they differ once
  // a search hides some.
  EXPECT_EQ(host_.texts["Status_Number"], "4 of 4");
  EXPECT_EQ(host_.texts["Status_Filter"], "All Entries");
  EXPECT_EQ(host_.texts["Status_info"], "Anne Brown");
  // The first line is shown on the pages.
  EXPECT_EQ(b->F_Name->text(), "Brown");
  EXPECT_EQ(b->F_Initials->text(), "Anne");
  // Lit because Anne Brown has notes; selecting John, who has none, turns it off in the next test.
  EXPECT_TRUE(host_.indicators["TrayNote"]);
  EXPECT_FALSE(host_.indicators["TrayCal"]);
  EXPECT_EQ(b->Updating(), esViewing);
  EXPECT_TRUE(host_.buttons["Addbtn"]);
  EXPECT_TRUE(host_.buttons["UpdateBtn"]);
  EXPECT_FALSE(host_.buttons["OKBtn"]);
}

TEST_F(BookWindowTest, SelectingALineShowsItsEntry) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  b->IndexList().SetItemIndex(2);
  b->ListBoxChange();
  EXPECT_EQ(b->F_Name->text(), "smith");
  EXPECT_EQ(b->F_Company->text(), "Smith & Co");
  EXPECT_EQ(b->F_Address->toPlainText(), "1 High Street\nLeeds");
  EXPECT_EQ(b->F_Phone[0]->text(), "0113 496 0000");
  EXPECT_EQ(host_.texts["Status_info"], "John smith");
  EXPECT_FALSE(host_.indicators["TrayNote"]);
}

// Both failures must end with a null window and one message. The message count goes from 1 to 2
// because the list is not cleared in between.
TEST_F(BookWindowTest, AMissingOrDamagedBookOpensNoWindow) {
  EXPECT_EQ(TBook::Create(nullptr, dir_.File("NONE.ADR"), true, false), nullptr);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  // The file begins like a book and then breaks off, so it exists and can be read but fails to
  // load.
  WriteBytes(dir_.File("BAD.ADR"), "VA-V3 not a book");
  EXPECT_EQ(TBook::Create(nullptr, dir_.File("BAD.ADR"), true, false), nullptr);
  EXPECT_EQ(ui_.messages.size(), 2u);
}

TEST_F(BookWindowTest, ANewBookIsWrittenAtOnce) {
  const std::string path = dir_.File("NEW.ADR");
  // The third argument is false for a new book, where the test above passes true to open an
  // existing file and gets a null window for a missing one.
  TBook* b = TBook::Create(nullptr, path, false, false);
  ASSERT_TRUE(b);
  // Create is called directly here, not through Open, so the window has to be entered in the
  // fixture's list by the test.
  windows_.emplace_back(b);
  b->show();
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(host_.texts["Status_Number"], "0 of 0");
  EXPECT_EQ(host_.texts["Status_info"], "");
  // An empty book has no entry to update, so the button is off although the book is writable.
  EXPECT_FALSE(host_.buttons["UpdateBtn"]);
}

// ---------------------------------------------------------------------------------------------
// Edit states

TEST_F(BookWindowTest, TypingWithFastEditOffLeavesTheFieldAsItWas) {
  Options().FastEdit = false;
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  // The key must leave neither a changed text nor an open edit behind; either alone would let the
  // page and the stored entry drift apart.
  Type(b->F_Name, 'x');
  EXPECT_EQ(b->F_Name->text(), "Brown");
  EXPECT_EQ(b->Updating(), esViewing);
  EXPECT_TRUE(b->ListBox->isEnabled());
}

TEST_F(BookWindowTest, TypingWithFastEditOnStartsAnUpdate) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  // "Brown" has five letters, so position 5 is its end and 'e' gives "Browne"; from position 0 it
  // would give "eBrown".
  b->F_Name->setCursorPosition(5);
  Type(b->F_Name, 'e');
  EXPECT_EQ(b->F_Name->text(), "Browne");
  EXPECT_EQ(b->Updating(), esUpdating);
  EXPECT_TRUE(host_.buttons["OKBtn"]);
  EXPECT_TRUE(host_.buttons["CancelBtn"]);
  EXPECT_FALSE(host_.buttons["Addbtn"]);
  // While editing the index list is disabled, so the selection cannot change.
  EXPECT_FALSE(b->ListBox->isEnabled());
  // Save As is off during an edit too, as the typed text is not yet in the book and would be
  // missing from the copy.
  EXPECT_FALSE(b->Saveas1->isEnabled());
  // Further typing and program fills do not start anything new.
  Type(b->F_Name, 's');
  EXPECT_EQ(b->Updating(), esUpdating);
}

// With no entry to update, the first key starts an addition. That clears the pages for the new
// entry, so the letter has to survive the clearing.
TEST_F(BookWindowTest, TypingIntoAnEmptyBookStartsANewEntryKeepingTheLetter) {
  TBook* b = Open(MakeBook("EMPTY.ADR", {}));
  Type(b->F_Name, 'K');
  EXPECT_EQ(b->Updating(), esAdding);
  EXPECT_EQ(b->F_Name->text(), "K");
  // The caret must stand behind the kept letter: at 0 the next key would make "iK" instead of
  // "Ki".
  EXPECT_EQ(b->F_Name->cursorPosition(), 1);
  Type(b->F_Name, 'i');
  b->OKMenuClick();
  EXPECT_EQ(b->Updating(), esViewing);
  EXPECT_EQ(Lines(*b), (std::vector<std::string>{"Ki"}));
  EXPECT_EQ(GetEntryCount(*b->BookData()), 1);
  EXPECT_EQ(host_.texts["Status_Number"], "1 of 1");
}

TEST_F(BookWindowTest, ApplyStoresThroughTheCoreWithAnUndoStepAndCountsTheChange) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  // The reference stays valid through the edit, since Apply changes this book in place and does
  // not replace it.
  TBookData& book = *b->BookData();
  EXPECT_FALSE(CanUndo(book));
  b->UpdateMenuClick();
  EXPECT_EQ(b->Updating(), esUpdating);
  b->F_Name->setText("Browning");
  b->OKMenuClick();
  EXPECT_EQ(b->Updating(), esViewing);
  EXPECT_TRUE(CanUndo(book));
  EXPECT_EQ(book.Undo().Last()->Kind(), ukChanged);
  // Anne is entry 1 of the book though her line is 0. The update keeps her number and the count of
  // 4, so nothing was added or moved.
  EXPECT_EQ(book.Entries().Get(1)->GetField(efSurname), "Browning");
  EXPECT_EQ(GetEntryCount(book), 4);
  // This count is what automatic saving compares with its interval, so one Apply must add exactly
  // one.
  EXPECT_EQ(book.ChangesSinceSave(), 1);
  EXPECT_TRUE(IsBookModified(book));
  EXPECT_TRUE(host_.indicators["TrayDirty"]);
  EXPECT_TRUE(host_.buttons["UndoBtn"]);
  // The stored entry's line is selected and shown.
  EXPECT_EQ(b->IndexList().EntryAt(b->IndexList().ItemIndex()), book.Entries().Get(1));
  EXPECT_EQ(Lines(*b)[0], "Anne Browning");
}

TEST_F(BookWindowTest, AddAppliesANewEntryAndSelectsIt) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  b->AddMenuClick();
  EXPECT_EQ(b->Updating(), esAdding);
  EXPECT_EQ(host_.texts["Status_info"], "< New Entry >");
  EXPECT_EQ(b->F_Name->text(), "");
  EXPECT_EQ(b->TabSet->count(), 1);  // one empty address of the default template
  b->F_Name->setText("Carter");
  b->F_Phone[0]->setText("555 1234");
  b->OKMenuClick();
  TBookData& book = *b->BookData();
  // Stops the test if nothing was added, because Get(4) below needs a fifth entry.
  ASSERT_EQ(GetEntryCount(book), 5);
  const TRecord* added = book.Entries().Get(4);
  EXPECT_EQ(added->GetField(efSurname), "Carter");
  EXPECT_EQ(added->Addresses().FieldOf(0, afTelephone1), "555 1234");
  EXPECT_EQ(book.Undo().Last()->Kind(), ukAdded);
  // The selected line is compared by its entry rather than by a line number, as the sort decides
  // where the line lands.
  EXPECT_EQ(b->IndexList().EntryAt(b->IndexList().ItemIndex()), added);
  EXPECT_EQ(host_.texts["Status_Number"], "5 of 5");
}

TEST_F(BookWindowTest, CancelAfterChangesOnTwoPagesRestoresBoth) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  b->UpdateMenuClick();
  b->F_Name->setText("Changed");
  // Leaving the first page moves "Changed" into the working copy, so Cancel has to discard that
  // copy as well as the text on the visible page.
  b->ShowEntryPage(1);
  b->F_Notes->setPlainText("Other notes");
  b->CancelMenuClick();
  EXPECT_EQ(b->Updating(), esViewing);
  // The page in view is refilled by Cancel itself, without being shown again.
  EXPECT_EQ(b->F_Notes->toPlainText(), "Likes tea");
  b->ShowEntryPage(0);
  EXPECT_EQ(b->F_Name->text(), "Brown");
  // The stored entry was untouched during the edit, which is why there is nothing to undo either.
  EXPECT_EQ(b->BookData()->Entries().Get(1)->GetNotes(), "Likes tea");
  EXPECT_FALSE(CanUndo(*b->BookData()));
}

TEST_F(BookWindowTest, DuplicateStoresASecondEntryWithTheSameContents) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  // Duplicating stores at once, with no edit to apply or cancel.
  b->Duplicate1Click();
  TBookData& book = *b->BookData();
  ASSERT_EQ(GetEntryCount(book), 5);
  EXPECT_EQ(book.Entries().Get(4)->GetField(efSurname), "Brown");
  EXPECT_EQ(book.Entries().Get(4)->GetNotes(), "Likes tea");
  // The contents are equal but the stamps must differ, so the copy remains distinguishable from
  // the entry it came from.
  EXPECT_NE(book.Entries().Get(4)->Stamp(), book.Entries().Get(1)->Stamp());
  // Two lines now read "Anne Brown", so only the entry behind the line can tell that the copy is
  // selected and not the original.
  EXPECT_EQ(b->IndexList().EntryAt(b->IndexList().ItemIndex()), book.Entries().Get(4));
  EXPECT_EQ(Lines(*b), (std::vector<std::string>{"Anne Brown", "Anne Brown", "Dr adams", "John smith", "Smith"}));
}

TEST_F(BookWindowTest, LockTabDecidesWhetherSelectingKeepsThePage) {
  // With the option off, selecting another line goes back to page 0; with it on, the page stays
  // and is filled for the new entry.
  Options().LockTab = false;
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  b->ShowEntryPage(1);
  b->IndexList().SetItemIndex(2);
  b->ListBoxChange();
  EXPECT_EQ(b->CurrentPage(), 0);
  Options().LockTab = true;
  b->ShowEntryPage(1);
  b->IndexList().SetItemIndex(1);
  b->ListBoxChange();
  EXPECT_EQ(b->CurrentPage(), 1);
  EXPECT_EQ(b->F_Notes->toPlainText(), "");
}

TEST_F(BookWindowTest, APageWithAllFieldsHiddenCannotBeEdited) {
  const std::string path = MakeBook("FOUR.ADR", kFour);
  TBook* b = Open(path);
  // Hides all six fields of page 3, which leaves an edit no control to put the focus in.
  for (int f = efUser1; f <= efUser6; ++f) SetTemplateFieldHidden(*b->BookData(), 0, f, true);
  b->ShowEntryPage(3);
  b->RefreshEntryLayout();
  // Cleared so that the single message counted below comes from the update request.
  ui_.messages.clear();
  b->UpdateMenuClick();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1000);
  EXPECT_EQ(ui_.messages[0].text.substr(0, 30), "Unable to action Request, as a");
  // The refusal happens before any state changes, so the window can be used for viewing straight
  // away.
  EXPECT_EQ(b->Updating(), esViewing);
}

TEST_F(BookWindowTest, TimeStampStartsAnUpdateEvenWithFastEditOff) {
  // Fast Edit governs typing. The timestamp command is an explicit request, so it opens an update
  // by itself and must leave the option as it found it.
  Options().FastEdit = false;
  Options().TimeStamp = "dd/mm/yyyy";
  Options().TimeStampLocation = true;
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  b->TStampClick();
  EXPECT_EQ(b->Updating(), esUpdating);
  EXPECT_EQ(b->CurrentPage(), 1);
  // The stamp, an empty line to write on, then the old notes. The date is that of the fixture's
  // clock, so the text can be compared literally.
  EXPECT_EQ(b->F_Notes->toPlainText(), "10/03/2024\n\nLikes tea");
  EXPECT_FALSE(Options().FastEdit);
  b->OKMenuClick();
  // The memo's "\n" become "\r\n" when the notes are stored.
  EXPECT_EQ(b->BookData()->Entries().Get(1)->GetNotes(), "10/03/2024\r\n\r\nLikes tea");
}

TEST_F(BookWindowTest, TimeStampInAnEmptyBookKeepsTheStamp) {
  Options().TimeStamp = "dd/mm/yyyy";
  Options().TimeStampLocation = false;
  TBook* b = Open(MakeBook("EMPTY.ADR", {}));
  b->TStampClick();
  // The command starts a new entry here, and the cleared notes page must not take the stamp with
  // it.
  EXPECT_EQ(b->Updating(), esAdding);
  // The stamp line and one empty line, the caret on it.
  EXPECT_EQ(b->F_Notes->toPlainText(), "10/03/2024\n");
  // The date takes ten characters and the line break one, so 11 is the start of the empty line.
  EXPECT_EQ(b->F_Notes->textCursor().position(), 11);
}

TEST_F(BookWindowTest, TheCaretWaitsOnTheEmptyLineAfterTheTimeStamp) {
  Options().TimeStamp = "dd/mm/yyyy";
  for (const bool atTop : {true, false}) {
    SCOPED_TRACE(atTop ? "at the top" : "at the end");
    Options().TimeStampLocation = atTop;
    CloseAll();
    TBook* b = Open(MakeBook("FOUR.ADR", kFour));  // Anne Brown: "Likes tea"
    b->TStampClick();
    ASSERT_EQ(b->Updating(), esUpdating);
    // One event carries the whole word, which the memo inserts in one go at the caret; the key
    // code does not matter to the inserted text.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("Rang"));
    QApplication::sendEvent(b->F_Notes, &press);
    // Where the word lands shows the caret's place. At the top the empty line lies between stamp
    // and notes, at the end it is the last line.
    EXPECT_EQ(b->F_Notes->toPlainText(), atTop ? "10/03/2024\nRang\nLikes tea" : "Likes tea\n10/03/2024\nRang");
  }
}

// ---------------------------------------------------------------------------------------------
// Saving

TEST_F(BookWindowTest, AutoSaveWritesTheFileAtTheSetCountAndNotBefore) {
  // The third counted change has to trigger the save. The file's bytes are compared after the
  // second and the third, so an early save and a missed one both fail.
  Options().AutoSaveInterval = 3;
  const std::string path = MakeBook("FOUR.ADR", kFour);
  const std::string before = ReadBytes(path);
  TBook* b = Open(path);
  for (int i = 0; i < 2; ++i) {
    b->UpdateMenuClick();
    // The renamed entry stays selected after Apply, so the three updates all go to entry 1, and
    // "Third" is the name expected in the file.
    b->F_Name->setText("Name" + QString::number(i));
    b->OKMenuClick();
  }
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(b->BookData()->ChangesSinceSave(), 2);
  b->UpdateMenuClick();
  b->F_Name->setText("Third");
  b->OKMenuClick();
  EXPECT_NE(ReadBytes(path), before);
  EXPECT_FALSE(IsBookModified(*b->BookData()));
  EXPECT_FALSE(host_.indicators["TrayDirty"]);
  // An automatic save writes the book without a backup copy, in contrast to closing.
  EXPECT_FALSE(std::filesystem::exists(dir_.File("FOUR.BAK")));
  // Loaded separately from disk, so the result cannot come from the window's own book in memory.
  auto reread = LoadBook(path);
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->Entries().Get(1)->GetField(efSurname), "Third");
}

TEST_F(BookWindowTest, AutoSaveOffNeverSavesOnItsOwn) {
  Options().AutoSave = false;
  // An interval of 1 would save at the first change, so an unchanged file proves that the switch
  // overrides the interval.
  Options().AutoSaveInterval = 1;
  const std::string path = MakeBook("FOUR.ADR", kFour);
  const std::string before = ReadBytes(path);
  TBook* b = Open(path);
  b->Duplicate1Click();
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_TRUE(IsBookModified(*b->BookData()));
}

TEST_F(BookWindowTest, ClosingSavesAndMakesTheBackupCopy) {
  const std::string path = MakeBook("FOUR.ADR", kFour);
  TBook* b = Open(path);
  b->Duplicate1Click();
  // CloseQuery comes first, as it may still refuse; the saving is done by CloseChild.
  ASSERT_TRUE(b->CloseQuery());
  ASSERT_TRUE(b->CloseChild());
  auto reread = LoadBook(path);
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->Entries().Count(), 5);
  ASSERT_TRUE(std::filesystem::exists(dir_.File("FOUR.BAK")));
  // The backup equals the file just written: it is a copy of the new contents, not of the state
  // before saving.
  EXPECT_EQ(ReadBytes(dir_.File("FOUR.BAK")), ReadBytes(path));
  // The closed book heads the list of recently used files.
  EXPECT_EQ(MRUList()[0].Name, path);
}

TEST_F(BookWindowTest, AReadOnlyBookIsNeverWritten) {
  const std::string path = MakeBook("FOUR.ADR", kFour);
  const std::string before = ReadBytes(path);
  TBook* b = Open(path, true);
  EXPECT_TRUE(b->ReadOnly());
  EXPECT_EQ(b->windowTitle(), "FOUR (Locked)");
  EXPECT_TRUE(b->F_Name->isReadOnly());
  EXPECT_FALSE(host_.buttons["Addbtn"]);
  // The handlers are called directly, past the disabled buttons, so each has to respect the lock
  // itself.
  b->AddMenuClick();
  b->UpdateMenuClick();
  b->Duplicate1Click();
  b->TStampClick();
  b->NoteChange();
  EXPECT_EQ(b->Updating(), esViewing);
  // Saving a locked book reports success without writing. A false here would read as a failed save
  // and stand in the way of closing.
  EXPECT_TRUE(b->SaveBookWindow(true));
  ASSERT_TRUE(b->CloseQuery());
  ASSERT_TRUE(b->CloseChild());
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("FOUR.BAK")));
  EXPECT_EQ(GetEntryCount(*b->BookData()), 4);
}

TEST_F(BookWindowTest, ABackupFileOpensLocked) {
  // The extension is in small letters, so it must be recognised without regard to case. Open is
  // not asked for a lock; the window sets it because of the name.
  const std::string path = MakeBook("FOUR.bak", kFour);
  TBook* b = Open(path);
  EXPECT_TRUE(b->ReadOnly());
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_EQ(ui_.messages[0].kind, mkInformation);
  EXPECT_EQ(ui_.messages[0].text.substr(0, 47), "The Address Book opened is a Back-up File of an");
}

TEST_F(BookWindowTest, AFailedSaveKeepsTheModifiedMarkAndSaysSo) {
  // The book gets a folder of its own, so removing the folder later makes the save fail while the
  // window still holds an unsaved change.
  std::filesystem::create_directory(dir_.Path() / "gone");
  const std::string path = MakeBook("gone/FOUR.ADR", kFour);
  TBook* b = Open(path);
  b->Duplicate1Click();
  std::filesystem::remove_all(dir_.Path() / "gone");
  ui_.messages.clear();
  EXPECT_FALSE(b->SaveBookWindow(false));
  EXPECT_TRUE(IsBookModified(*b->BookData()));
  // A failed save must not reset the count or the modified mark, otherwise closing would take the
  // book for saved and lose the change.
  EXPECT_EQ(b->BookData()->ChangesSinceSave(), 1);
  EXPECT_TRUE(host_.indicators["TrayDirty"]);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_GE(ui_.beeps, 1);

  // Closing asks whether to close anyway; No keeps the window.
  ui_.messages.clear();
  // Answers are used up in the order they are queued, so they must follow the order in which the
  // messages appear.
  ui_.Answer(mrOK);  // the failed save
  ui_.Answer(mrNo);  // close anyway?
  // No edit is open, so CloseQuery has nothing to ask. The failed save and its question come from
  // CloseChild, which then returns false.
  EXPECT_TRUE(b->CloseQuery());
  EXPECT_FALSE(b->CloseChild());
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[1].heading, 1007);
  EXPECT_EQ(ui_.messages[1].buttons, bsYesNo | bsDefaultNo) << "Enter keeps the window and its changes";
  // After a No the window must not be left marked as closing, since it goes on being used and is
  // closed again below.
  EXPECT_FALSE(b->Closing());
  ui_.Answer(mrOK);
  ui_.Answer(mrYes);
  EXPECT_TRUE(b->CloseChild());
  EXPECT_TRUE(b->Closing());
}

TEST_F(BookWindowTest, SaveAsOntoAFileAnotherWindowHasOpenIsRefused) {
  const std::string path = MakeBook("FOUR.ADR", kFour);
  const std::string other = dir_.File("OTHER.ADR");
  WriteBytes(other, "x");
  TBook* b = Open(path);
  // Makes the host report this file as open in another window. The check has to come before any
  // writing, so the file must still hold its "x" afterwards.
  host_.openElsewhere.insert(other);
  TScriptedFileDialogs dialogs;
  dialogs.Answer(QString::fromStdString(other));
  b->Saveas1Click();
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].request.title, "Save Address Book As");
  EXPECT_EQ(dialogs.asked[0].request.defaultExt, "ADR");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1000);
  EXPECT_EQ(ui_.messages[0].text, other + " is Currently Open and therefore can not be Replaced");
  // A refused Save As leaves the window on its old file name, so the next ordinary save goes there
  // and not to the other file.
  EXPECT_EQ(b->BookData()->FileName(), path);
  EXPECT_EQ(ReadBytes(other), "x");

  // Onto a free name the book is saved there and the window follows it.
  const std::string copy = dir_.File("COPY.ADR");
  // The same scripted dialog serves a second request, so its answer is queued anew.
  dialogs.Answer(QString::fromStdString(copy));
  b->Saveas1Click();
  EXPECT_EQ(b->BookData()->FileName(), copy);
  EXPECT_EQ(b->FileTitle(), "COPY.ADR");
  EXPECT_EQ(b->windowTitle(), "COPY");
  EXPECT_TRUE(LoadBook(copy));
}

TEST_F(BookWindowTest, SaveAsOntoABackupNameLocksAndDoesNotSave) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  TScriptedFileDialogs dialogs;
  const std::string bak = dir_.File("SAFE.BAK");
  dialogs.Answer(QString::fromStdString(bak));
  b->Saveas1Click();
  // The name alone decides: the window takes over the title and the lock of a backup, but no file
  // is created.
  EXPECT_TRUE(b->ReadOnly());
  EXPECT_EQ(b->windowTitle(), "SAFE (Locked)");
  EXPECT_FALSE(std::filesystem::exists(bak));
}

TEST_F(BookWindowTest, LockIsRefusedWhileACallIsLogged) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  // The hook claims that a call is being logged for this very window. It captures the window
  // pointer, so it is emptied as soon as the click has returned.
  BookWindowHooks().IsLoggingCallOf = [b](IAlarmOwner* w) { return w == b; };
  b->Lock1Click();
  BookWindowHooks().IsLoggingCallOf = {};
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1000);
  EXPECT_EQ(ui_.messages[0].text.substr(0, 40), "A Telephone Call for an Entry of this Ad");
  EXPECT_FALSE(b->ReadOnly());
}

TEST_F(BookWindowTest, LockSavesFirstAndSetsTheReadOnlyAttribute) {
  const std::string path = MakeBook("FOUR.ADR", kFour);
  TBook* b = Open(path);
  // Leaves an unsaved change behind. Locking has to save it first, because a locked book is not
  // written any more.
  b->Duplicate1Click();
  b->Lock1Click();
  EXPECT_FALSE(IsBookModified(*b->BookData()));
  // The keyword struct is required, since a function named stat hides the type of the same name.
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask covers owner, group and others, so a single remaining write permission makes the
  // result non-zero.
  EXPECT_EQ(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH), 0u);
  EXPECT_TRUE(b->ReadOnly());
  EXPECT_EQ(b->windowTitle(), "FOUR (Locked)");
  // The same command unlocks a locked book.
  b->Lock1Click();
  EXPECT_FALSE(b->ReadOnly());
  ::chmod(path.c_str(), 0644);
}

TEST_F(BookWindowTest, CloseWhileEditingAsksAndNoKeepsTheEdit) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  b->UpdateMenuClick();
  // A No has to leave everything as it was: the close is refused and the update is still open.
  ui_.Answer(mrNo);
  EXPECT_FALSE(b->CloseQuery());
  EXPECT_EQ(b->Updating(), esUpdating);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1007);
  EXPECT_EQ(ui_.messages[0].kind, mkWarning);
  ui_.Answer(mrYes);
  EXPECT_TRUE(b->CloseQuery());
  // Yes gives up the edit within CloseQuery, so the window is back to viewing before it closes.
  EXPECT_EQ(b->Updating(), esViewing);
  // A blocking window refuses the close even with no edit open, and no answer is queued for it.
  host_.blockingWindow = true;
  EXPECT_FALSE(b->CloseQuery());
}

// ---------------------------------------------------------------------------------------------
// Reload of a changed locked book

TEST_F(BookWindowTest, ALockedBookIsReloadedWhenItsFileChanges) {
  const std::string path = MakeBook("FOUR.ADR", kFour);
  TBook* b = Open(path, true);
  // The last of four lines is selected, a place that will no longer exist in the shorter book
  // written below.
  b->IndexList().SetItemIndex(3);
  b->ListBoxChange();
  b->ReloadIfChanged();  // unchanged: nothing
  EXPECT_EQ(b->IndexList().ItemIndex(), 3);

  // A damaged file keeps the old book and is reported once.
  const std::string good = ReadBytes(path);
  WriteBytes(path, "VA-V3 damaged");
  // Called twice on the same damaged file, as repeated checks would do. The first call reports it,
  // the second must stay silent, and the list keeps its four lines.
  b->ReloadIfChanged();
  b->ReloadIfChanged();
  EXPECT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(Lines(*b).size(), 4u);

  // Another program wrote a shorter book: the last line is selected.
  MakeBook("FOUR.ADR", {Named("Zed"), Named("Young")});
  b->ReloadIfChanged();
  EXPECT_EQ(Lines(*b), (std::vector<std::string>{"Young", "Zed"}));
  EXPECT_EQ(b->IndexList().ItemIndex(), 1);
  EXPECT_EQ(b->F_Name->text(), "Zed");
  (void)good;
}

TEST_F(BookWindowTest, AWritableBookIsNotReloaded) {
  const std::string path = MakeBook("FOUR.ADR", kFour);
  TBook* b = Open(path);
  // The file changes underneath, but a writable window may hold changes of its own, so it keeps
  // its four entries.
  MakeBook("FOUR.ADR", {Named("Zed")});
  b->ReloadIfChanged();
  EXPECT_EQ(Lines(*b).size(), 4u);
}

// ---------------------------------------------------------------------------------------------
// Requests of other windows

TEST_F(BookWindowTest, GoingToTheReminderOfAnEntryTheSearchHides) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  TBookData& book = *b->BookData();
  // Setting the search in the book does not touch the list; FillEntryList applies it. "John"
  // leaves just the line that begins with it.
  SetFilterStartsWith(book, true);
  SetFilterStartText(book, "John");
  b->FillEntryList();
  EXPECT_EQ(Lines(*b), (std::vector<std::string>{"John smith"}));
  EXPECT_EQ(host_.texts["Status_Filter"], "Search Active");
  EXPECT_EQ(host_.colours["Status_Filter"], QColor(Qt::red));

  TRecord* anne = book.Entries().Get(1);
  TAlarm alarm(b, anne, nullptr);
  ui_.Answer(mrNo);
  b->GotoAlarmMessage(alarm);
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_EQ(ui_.messages[1].heading, 1005);
  // With No the hidden entry stays hidden and the search keeps its single line.
  EXPECT_EQ(Lines(*b).size(), 1u);

  ui_.Answer(mrYes);
  b->GotoAlarmMessage(alarm);
  // Yes adds the wanted entry to the listed one, giving two lines. Had the search been removed,
  // there would be four.
  EXPECT_EQ(Lines(*b).size(), 2u);
  EXPECT_EQ(b->IndexList().EntryAt(b->IndexList().ItemIndex()), anne);
  EXPECT_EQ(b->F_Name->text(), "Brown");
  // The window ends on the reminder's page, with the entry selected and its fields filled.
  EXPECT_EQ(b->CurrentPage(), 2);
}

TEST_F(BookWindowTest, RemovingTheSearchListsEveryEntryAgainAndCounts) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  SetFilterStartsWith(*b->BookData(), true);
  // "Smith" is compared with the start of the line, so "John smith" does not match and one of four
  // entries is listed.
  SetFilterStartText(*b->BookData(), "Smith");
  b->FillEntryList();
  EXPECT_EQ(host_.texts["Status_Number"], "1 of 4");
  b->RemoveFilterClick();
  EXPECT_EQ(host_.texts["Status_Number"], "4 of 4");
  EXPECT_EQ(host_.texts["Status_Filter"], "All Entries");
  // Removing the search changes the book too and counts once towards saving.
  EXPECT_EQ(b->BookData()->ChangesSinceSave(), 1);
}

// ---------------------------------------------------------------------------------------------
// Entry pages

TEST_F(BookWindowTest, ControlsCarryTheirNames) {
  // Controls are looked up by object name at any depth below the window, so renaming or dropping
  // one makes its lookup fail, with the name printed.
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  for (const char* name :
       {"Panel2",      "Tabs",        "LB_Panel",     "ListBox",     "Splitter",      "L_Title",          "F_Title",
        "L_Initials",  "F_Initials",  "L_Name",       "F_Name",      "TitleSplitter", "InitialsSplitter", "ScrollBox",
        "L_Position",  "F_Position",  "L_Company",    "F_Company",   "L_Address",     "F_Address",        "F_Address_1",
        "F_Address_5", "L_Address_2", "L_Address_5",  "L_Phone1",    "F_Phone4",      "B_Phone1",         "B_Phone4",
        "TabSet",      "L_Notes",     "F_Notes",      "ScrollBox2",  "L_Others1",     "F_Others6",        "L_Created",
        "F_Created",   "L_Updated",   "F_Updated",    "L_Called",    "F_Called",      "B_Called",         "CatHeader",
        "CatList",     "KVHHelp1",    "ListboxPopUp", "TabSetPopup", "CatsPopupMenu"})
    EXPECT_TRUE(b->findChild<QObject*>(QLatin1String(name))) << name;
  EXPECT_EQ(b->Tabs->tabText(0), "&Address");
  EXPECT_EQ(b->Tabs->tabText(5), "&Categories");
  EXPECT_EQ(b->L_Name->text(), "Surname");
  // The label texts come from the book's template, not from the names of the controls.
  EXPECT_EQ(b->L_Others[0]->text(), "Salutation");
  EXPECT_EQ(b->L_Phone[0]->text(), "Home");
  EXPECT_EQ(b->L_Notes->text(), " Notes");
}

TEST_F(BookWindowTest, AddressRowsFollowTheTemplateFormat) {
  const std::string path = MakeBook("FOUR.ADR", kFour);
  TBook* b = Open(path);
  b->IndexList().SetItemIndex(2);  // John smith: "1 High Street", "Leeds"
  b->ListBoxChange();
  EXPECT_TRUE(IsShown(b->F_Address));
  EXPECT_FALSE(IsShown(b->F_AddressLine[0]));

  // Free text to separate lines: the first five lines show in the line edits.
  TBookData& book = *b->BookData();
  const int t = IndexOfTemplateName(book, "Address 1");
  // The format changes how the address is shown, not the stored text: the memo gives way to five
  // line edits, and the two stored lines fill the first two.
  book.Templates().SetFormat(t, fmtSeparateFields);
  b->RefreshEntryLayout();
  EXPECT_FALSE(IsShown(b->F_Address));
  EXPECT_TRUE(IsShown(b->F_AddressLine[0]));
  EXPECT_EQ(b->F_AddressLine[0]->text(), "1 High Street");
  EXPECT_EQ(b->F_AddressLine[1]->text(), "Leeds");
  EXPECT_EQ(b->F_AddressLine[2]->text(), "");
  b->UpdateMenuClick();
  b->F_AddressLine[2]->setText("LS1 1AA");
  b->OKMenuClick();
  // Five line edits are joined by four line breaks. With the last two empty, the text ends in two
  // breaks after "LS1 1AA".
  EXPECT_EQ(*book.Entries().Get(0)->Addresses().AddressTextOf(0), "1 High Street\r\nLeeds\r\nLS1 1AA\r\n\r\n");

  // US: State beside City on one row; UK: "Post Code".
  book.Templates().SetFormat(t, fmtUSPostal);
  b->RefreshEntryLayout();
  EXPECT_EQ(b->L_AddressLine[2]->text(), "City");
  EXPECT_EQ(b->L_AddressLine[3]->text(), "State");
  EXPECT_EQ(b->L_AddressLine[4]->text(), "Zip");
  // City and State share a row, so they are checked side by side: the same top edge, with the City
  // edit ending before the State label begins.
  EXPECT_EQ(b->F_AddressLine[2]->y(), b->F_AddressLine[3]->y());
  EXPECT_LT(b->F_AddressLine[2]->geometry().right(), b->L_AddressLine[3]->x());
  book.Templates().SetFormat(t, fmtUKPostal);
  b->RefreshEntryLayout();
  EXPECT_EQ(b->L_AddressLine[4]->text(), "Post Code");
  // This format leaves the third line without a label, so the "City" of the previous format must
  // be cleared.
  EXPECT_EQ(b->L_AddressLine[2]->text(), "");
}

TEST_F(BookWindowTest, RowsOfTheAddressPageDoNotOverlap) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  QWidget* rows[] = {b->F_Position, b->F_Company,  b->F_Address, b->F_Phone[0],
                     b->F_Phone[1], b->F_Phone[2], b->F_Phone[3]};
  for (std::size_t i = 0; i + 1 < std::size(rows); ++i) {
    // Pairs run downwards through the page, and bottom() is the last pixel row inside a control,
    // so a neighbour that starts just below it passes.
    EXPECT_LE(rows[i]->geometry().bottom(), rows[i + 1]->y()) << i;
    EXPECT_GT(rows[i]->width(), 50) << i;
  }
  // The labels sit left of their fields; the dial buttons inside their telephone edits.
  EXPECT_LT(b->L_Phone[0]->geometry().right(), b->F_Phone[0]->x());
  EXPECT_EQ(b->B_Phone[0]->geometry().right(), b->F_Phone[0]->geometry().right());
  // Name row: title, first name and surname side by side.
  const QPoint title = b->F_Title->mapTo(b, QPoint(0, 0));
  const QPoint first = b->F_Initials->mapTo(b, QPoint(0, 0));
  const QPoint sur = b->F_Name->mapTo(b, QPoint(0, 0));
  EXPECT_LT(title.x() + b->F_Title->width(), first.x());
  EXPECT_LT(first.x() + b->F_Initials->width(), sur.x());
  // The pages lie right of the index list.
  EXPECT_LT(b->LB_Panel->geometry().right(), b->PagePanel[0]->mapTo(b->Panel2, QPoint(0, 0)).x());
}

TEST_F(BookWindowTest, HiddenTitleAndFirstNameCollapseTheNameRow) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  SetTemplateFieldHidden(*b->BookData(), 0, efTitle, true);
  // With both fields in front hidden, their panel and splitter have to go too and the surname
  // moves to the left edge; an empty gap would remain otherwise.
  SetTemplateFieldHidden(*b->BookData(), 0, efFirstName, true);
  b->RefreshEntryLayout();
  EXPECT_FALSE(IsShown(b->SubName_Panel));
  EXPECT_FALSE(IsShown(b->InitialsSplitter));
  EXPECT_EQ(b->TitlePanel->width(), 0);
  EXPECT_TRUE(IsShown(b->F_Name));
  EXPECT_EQ(b->SurNamePanel->x(), 0);
}

TEST_F(BookWindowTest, HighlightIndexColoursTheKeyLabels) {
  // Set before the window opens, so the labels get their colour from the first layout. The surname
  // is an index key and turns red, the company is not and stays black.
  Options().HighlightIndex = true;
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  EXPECT_EQ(b->L_Name->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(b->L_Company->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST_F(BookWindowTest, CategoriesShowStoreAndStayLockedWhenLocked) {
  const std::string path = MakeBook("FOUR.ADR", kFour);
  TBook* b = Open(path);
  b->ShowEntryPage(5);
  ASSERT_EQ(b->CatList->count(), 2);
  EXPECT_EQ(b->CatList->item(0)->text(), "Business");
  b->UpdateMenuClick();
  // The selection is set by the program, so the update has to be open already; Apply then reads it
  // from the list.
  b->CatList->item(1)->setSelected(true);
  b->OKMenuClick();
  TBookData& book = *b->BookData();
  EXPECT_EQ(book.Entries().Get(1)->Categories().Count(), 1);
  EXPECT_EQ(book.Entries().Get(1)->Categories().CategoryOf(0), GetCategoryNumberByName(book, "Personal"));
  // Saved before the window closes, because the locked window below reads the category back from
  // the file.
  b->Save1Click();
  CloseAll();

  TBook* locked = Open(path, true);
  locked->ShowEntryPage(5);
  EXPECT_TRUE(locked->CatList->Selected(1));
  locked->CatList->SetItemIndex(0);
  // Imitates a click at the point where the list has already selected the line. The handler then
  // has to take the selection back, since the book is locked.
  locked->CatList->SetSelected(0, true);
  locked->CatListClick();
  EXPECT_FALSE(locked->CatList->Selected(0));
  EXPECT_EQ(locked->Updating(), esViewing);
}

TEST_F(BookWindowTest, AnEntryWithoutAddressShowsNoAddressFields) {
  TBook* b = Open(MakeBook("FOUR.ADR", kFour));
  TBookData& book = *b->BookData();
  // The address is removed from the record behind the window's back, so ListBoxChange is called
  // with the same line to fill the pages again.
  book.Entries().Get(1)->Addresses().Clear();
  b->ListBoxChange();
  EXPECT_EQ(b->TabSet->count(), 0);
  EXPECT_FALSE(IsShown(b->F_Position));
  EXPECT_FALSE(host_.buttons["DialBtn"]);
  b->UpdateMenuClick();
  b->OKMenuClick();
  // An update without changes must not give the entry an empty address just because the page was
  // read back.
  EXPECT_EQ(book.Entries().Get(1)->Addresses().Count(), 0);
}

}  // namespace

namespace {

TEST_F(BookWindowTest, AHundredThousandEntryBookOpensAndAppliesQuickly) {
  std::vector<TEntrySpec> many(100000);
  // 7919 shares no factor with 100000, so each number from 0 to 99999 occurs once, in scattered
  // order: 1 gives 7919, 13 gives 2947. The index therefore has real sorting to do and no equal
  // names.
  for (std::size_t i = 0; i < many.size(); ++i) many[i].surname = "Name" + std::to_string((i * 7919) % 100000);
  const std::string path = MakeBook("BIG.ADR", many);
  QElapsedTimer t;
  // Started after the file is written, so making the test data does not count.
  t.start();
  TBook* b = Open(path);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->IndexList().Count(), 100000);
  EXPECT_EQ(host_.texts["Status_Number"], "100000 of 100000");
  b->IndexList().SetItemIndex(50000);
  b->ListBoxChange();
  b->UpdateMenuClick();
  b->F_Name->setText("Zz last");
  b->OKMenuClick();
  EXPECT_EQ(b->IndexList().TextAt(99999), "Zz last");
  b->FillEntryList();
  // The limit covers opening, one update and a complete refill of the list together. It is wide
  // enough for slow machines but is exceeded when the work grows with the square of the entries.
  EXPECT_LT(t.elapsed(), 10000);
}

TEST_F(BookWindowTest, NewDisplayOptionsShowAtOnceAndKeepAnEditInProgress) {
  TEntrySpec e;
  e.surname = "Lee";
  TBook* b = Open(MakeBook("SHOW.ADR", {e}));
  // Applied first with the tips off, so a tip found later must come from the second call, made
  // during the edit.
  Options().Tooltips = false;
  b->ApplyDisplayOptions();
  EXPECT_TRUE(b->B_Called->toolTip().isEmpty());
  Options().Tooltips = true;
  Type(b->F_Name, 's');
  ASSERT_EQ(b->Updating(), esUpdating);
  // The text is taken as typed and compared afterwards: refreshing the display must not refill the
  // page from the stored "Lee" or end the update.
  const QString typed = b->F_Name->text();
  b->ApplyDisplayOptions();
  EXPECT_FALSE(b->B_Called->toolTip().isEmpty());
  EXPECT_EQ(b->Updating(), esUpdating);
  EXPECT_EQ(b->F_Name->text(), typed);
}

}  // namespace
