// Typing into the pages of a shown entry, control by control, with Fast Edit on and off; the
// page changes of an edit; the dialogs and buttons that store the viewed entry at once; the
// Notes menu; and the controls under a large screen font.
#include <QClipboard>
#include <QMouseEvent>
#include <functional>

#include "book/tests/BookTestSupport.h"
#include "core/BookDefinitions.h"
#include "core/Undo.h"
#include "frame/PickList.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Anne Brown comes first both in the book and in the index, so a fresh window shows her and
// Entries().Get(0) is her record. Her address holds "\r\n" as stored text does, while the memo
// gives back "\n".
const std::vector<TEntrySpec> kTwo = {
    {"", "Anne", "Brown", "Brown Ltd", "2 Low Road\r\nYork", "01904 000", "Likes tea", false},
    {"", "John", "Smith", "", "1 High Street", "", "", false},
};

// Item views take mouse events through their viewport, and visualItemRect() answers in viewport
// coordinates, so both events go there. The list has to be laid out first, which is why the caller
// shows its page before clicking.
void ClickItem(TPickList* list, int row) {
  const QPointF at = list->visualItemRect(list->item(row)).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &press);
  // On the release the left button is the one that changed, but it no longer counts as held, hence
  // Qt::NoButton where the press passes Qt::LeftButton.
  QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &release);
}

// Types 'z' at the end of a text control.
void TypeAtEnd(QWidget* w) {
  // The caret goes to the end without selecting. Otherwise the letter could land in front of the
  // text or replace a selection, and "Brown" would not become "Brownz".
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->end(false);
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->moveCursor(QTextCursor::End);
  // Text controls insert the text an event carries, not its key code, so the "z" has to be passed
  // along. sendEvent delivers it before returning, and the result can be checked at once.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
  QApplication::sendEvent(w, &press);
}

// The memo's lines come back joined by "\n". A control of another kind gives a null string, which
// compares equal to "".
QString TextOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
  return {};
}

struct TTypingCase {
  const char* name;
  int page;
  // A function rather than a pointer, because the book is opened anew for each pass and the
  // controls of the previous window must not be used again.
  std::function<QWidget*(TBook&)> control;
  QString shown;  // the text the page shows for Anne Brown
};

TEST_F(BookWindowTest, TypingIntoEachControlFollowsFastEdit) {
  // The user field starts empty, so its expected text after typing is just "z"; the surname goes
  // from "Brown" to "Brownz".
  const TTypingCase cases[] = {
      {"surname", 0, [](TBook& b) { return static_cast<QWidget*>(b.F_Name); }, "Brown"},
      {"company", 0, [](TBook& b) { return static_cast<QWidget*>(b.F_Company); }, "Brown Ltd"},
      {"address memo", 0, [](TBook& b) { return static_cast<QWidget*>(b.F_Address); }, "2 Low Road\nYork"},
      {"telephone", 0, [](TBook& b) { return static_cast<QWidget*>(b.F_Phone[0]); }, "01904 000"},
      {"notes", 1, [](TBook& b) { return static_cast<QWidget*>(b.F_Notes); }, "Likes tea"},
      {"user field", 3, [](TBook& b) { return static_cast<QWidget*>(b.F_Others[0]); }, ""},
  };
  // One file serves all twelve passes. The six with Fast Edit off run first and change nothing,
  // and each later case changes just its own field, so no case depends on whether an earlier
  // letter reached the file.
  const std::string path = MakeBook("TWO.ADR", kTwo);
  for (const bool fastEdit : {false, true}) {
    for (const TTypingCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (fastEdit ? ", Fast Edit on" : ", Fast Edit off"));
      Options().FastEdit = fastEdit;
      CloseAll();
      TBook* b = Open(path);
      b->ShowEntryPage(c.page);
      QWidget* w = c.control(*b);
      // Checked before typing: with another text or entry on the page, the comparisons below would
      // prove nothing about the key.
      ASSERT_EQ(TextOf(w), c.shown);
      TypeAtEnd(w);
      // With Fast Edit off the key is swallowed: the text stays, no edit begins, and the index
      // list remains usable because it is disabled during an edit.
      if (!fastEdit) {
        EXPECT_EQ(TextOf(w), c.shown);
        EXPECT_EQ(b->Updating(), esViewing);
        EXPECT_TRUE(b->ListBox->isEnabled());
        continue;
      }
      EXPECT_EQ(TextOf(w), c.shown + "z");
      EXPECT_EQ(b->Updating(), esUpdating);
      EXPECT_TRUE(host_.buttons["OKBtn"]);
      EXPECT_TRUE(host_.buttons["CancelBtn"]);
      // Apply stores the letter in the entry of the selected line, with one undo step.
      b->OKMenuClick();
      EXPECT_EQ(b->Updating(), esViewing);
      // The book was opened in this pass, so its undo list began empty and a count of 1 belongs to
      // this Apply alone.
      EXPECT_EQ(b->BookData()->Undo().Count(), 1);
      // The page is shown again and the control fetched again, so the text compared is what the
      // page displays for the stored entry after the edit has ended.
      b->ShowEntryPage(c.page);
      EXPECT_EQ(TextOf(c.control(*b)), c.shown + "z");
    }
  }
}

// A category is changed by a click, not a key, so this path needs its own check that Fast Edit
// decides whether a view turns into an update.
TEST_F(BookWindowTest, ClickingACategoryFollowsFastEdit) {
  const std::string path = MakeBook("TWO.ADR", kTwo);
  for (const bool fastEdit : {false, true}) {
    SCOPED_TRACE(fastEdit ? "Fast Edit on" : "Fast Edit off");
    Options().FastEdit = fastEdit;
    CloseAll();
    TBook* b = Open(path);
    b->ShowEntryPage(5);
    ASSERT_EQ(b->CatList->count(), 2);
    ASSERT_FALSE(b->CatList->Selected(0));
    ClickItem(b->CatList, 0);
    // The option itself is the expected value: on, the click selects the line and starts an
    // update; off, the line stays unselected and the window keeps viewing.
    EXPECT_EQ(b->CatList->Selected(0), fastEdit);
    EXPECT_EQ(b->Updating(), fastEdit ? esUpdating : esViewing);
  }
}

TEST_F(BookWindowTest, ApplyAfterChangesOnTwoPagesStoresBoth) {
  TBook* b = Open(MakeBook("TWO.ADR", kTwo));
  // The edit is started by the menu because setText and setPlainText fill the controls without any
  // key event.
  b->UpdateMenuClick();
  b->F_Name->setText("Browne");
  // Changing the page in the middle of an edit must carry the surname into the working copy. If it
  // were dropped here, Apply would still store "Brown".
  b->ShowEntryPage(1);
  b->F_Notes->setPlainText("Coffee now");
  b->ShowEntryPage(3);
  b->F_Others[0]->setText("Dear Anne");
  b->OKMenuClick();
  const TRecord* anne = b->BookData()->Entries().Get(0);
  EXPECT_EQ(anne->GetField(efSurname), "Browne");
  EXPECT_EQ(anne->GetNotes(), "Coffee now");
  EXPECT_EQ(anne->GetField(efUser1), "Dear Anne");
  // Three fields on three pages still make a single undo step, since the entry is stored once, by
  // Apply.
  EXPECT_EQ(b->BookData()->Undo().Count(), 1);
}

// ---------------------------------------------------------------------------------------------
// Stored at once while viewing

TEST_F(BookWindowTest, CancellingTheIndexKeysDialogWhileViewingStillStoresTheEntry) {
  TBook* b = Open(MakeBook("TWO.ADR", kTwo));
  int asked = 0;
  // Stands in for the dialog and returns false, as Cancel does. It holds a reference to the local
  // counter, so the hook is emptied right after the call and cannot outlive it.
  BookWindowHooks().ShowIndexKeys = [&asked](TBook&) {
    ++asked;
    return false;
  };
  b->B_IndexKeyClick();
  BookWindowHooks().ShowIndexKeys = {};
  EXPECT_EQ(asked, 1);
  // Outside an edit the button stores the entry whatever the dialog answered: one undo step and
  // one counted change, with the window still viewing.
  EXPECT_EQ(b->BookData()->Undo().Count(), 1);
  EXPECT_EQ(b->BookData()->ChangesSinceSave(), 1);
  EXPECT_EQ(b->Updating(), esViewing);
}

// During an edit the same button must not store. The new surname reaches the working copy before
// the dialog opens, while the entry in the book keeps "Brown" until Apply.
TEST_F(BookWindowTest, IndexKeysWhileUpdatingWaitForApply) {
  TBook* b = Open(MakeBook("TWO.ADR", kTwo));
  b->UpdateMenuClick();
  b->F_Name->setText("Browning");
  BookWindowHooks().ShowIndexKeys = [](TBook& book) {
    // The dialog sees the page's text in the working copy.
    EXPECT_EQ(GetEntryField(*book.BookData(), efSurname), "Browning");
    return true;
  };
  b->B_IndexKeyClick();
  BookWindowHooks().ShowIndexKeys = {};
  EXPECT_EQ(b->Updating(), esUpdating);
  // Accepting the dialog adds no undo step here, because the update it belongs to is still open.
  EXPECT_EQ(b->BookData()->Undo().Count(), 0);
  EXPECT_EQ(b->BookData()->Entries().Get(0)->GetField(efSurname), "Brown");
  b->OKMenuClick();
  EXPECT_EQ(b->BookData()->Entries().Get(0)->GetField(efSurname), "Browning");
}

TEST_F(BookWindowTest, TheLastCalledButtonStoresAtOnceWhileViewing) {
  TBook* b = Open(MakeBook("TWO.ADR", kTwo));
  b->ShowEntryPage(3);
  ASSERT_EQ(b->F_Called->text(), "No Call details recorded");
  b->B_CalledClick();
  const TRecord* anne = b->BookData()->Entries().Get(0);
  // The time stored is the fixture's clock reading, so the value can be compared exactly instead
  // of within a range around the real time.
  EXPECT_DOUBLE_EQ(anne->LastCalled(), clock_.now);
  EXPECT_EQ(b->BookData()->Undo().Count(), 1);
  EXPECT_EQ(b->Updating(), esViewing);
  EXPECT_NE(b->F_Called->text(), "No Call details recorded");
  CloseAll();

  // In an empty book there is nothing to set: a beep.
  TBook* empty = Open(MakeBook("EMPTY.ADR", {}));
  // Reset so that the count of 1 belongs to the click below.
  ui_.beeps = 0;
  empty->B_CalledClick();
  EXPECT_EQ(ui_.beeps, 1);
  EXPECT_EQ(GetEntryCount(*empty->BookData()), 0);
}

TEST_F(BookWindowTest, UpdateFocusesTheFirstShownFieldOfThePage) {
  TBook* b = Open(MakeBook("TWO.ADR", kTwo));
  SetTemplateFieldHidden(*b->BookData(), 0, efTitle, true);
  // Hiding a field in the template does not move anything by itself; the layout has to be
  // refreshed before the title counts as hidden.
  b->RefreshEntryLayout();
  b->UpdateMenuClick();
  // The window's own focusWidget() is asked, not the application's, so the result does not depend
  // on the window being active on the desktop.
  EXPECT_EQ(b->focusWidget(), b->F_Initials);
  // The first update is cancelled so that the Notes page starts an edit of its own.
  b->CancelMenuClick();
  b->ShowEntryPage(1);
  b->UpdateMenuClick();
  EXPECT_EQ(b->focusWidget(), b->F_Notes);
}

// ---------------------------------------------------------------------------------------------
// The screen font

TEST_F(BookWindowTest, ALargeScreenFontKeepsRowsAndCategoryLinesApart) {
  TBook* b = Open(MakeBook("TWO.ADR", kTwo));
  QFont big = QApplication::font();
  big.setPixelSize(24);
  b->ApplyScreenFont(big);
  // Measured from the font, so the limits below follow the font in use rather than a fixed pixel
  // number.
  const int textHeight = QFontMetrics(big).height();
  EXPECT_GE(b->CatList->ItemHeight(), textHeight);
  EXPECT_GE(b->ListBox->ItemHeight(), textHeight);
  QWidget* rows[] = {b->F_Position, b->F_Company, b->F_Address, b->F_Phone[0], b->F_Phone[1]};
  for (std::size_t i = 0; i + 1 < std::size(rows); ++i) {
    EXPECT_GE(rows[i]->height(), textHeight) << i;
    // QRect::bottom() is y + height - 1: a row at y 10 with height 30 has bottom 39, and a
    // neighbour starting at 40 touches it without overlapping.
    EXPECT_LE(rows[i]->geometry().bottom(), rows[i + 1]->y()) << i;
  }
  // Every page stays reachable when its tab does not fit.
  EXPECT_TRUE(b->Tabs->usesScrollButtons());
}

// ---------------------------------------------------------------------------------------------
// The Notes menu

TEST_F(BookWindowTest, TheNotesMenuFollowsThePageTheSelectionTheClipboardAndTheLock) {
  // With text on the clipboard throughout, Paste can be disabled below just because of the page or
  // the lock.
  QApplication::clipboard()->setText(QStringLiteral("pasted"));
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "locked" : "writable");
    CloseAll();
    TBook* b = Open(MakeBook(locked ? "LOCKED.ADR" : "TWO.ADR", kTwo), locked);
    // Add Timestamp and its short cut follow the lock without the menu being opened.
    EXPECT_EQ(b->TStamp->isEnabled(), !locked);
    // Notes1Click works out the enabled states as the menu opens, so it is called again after each
    // change of page or selection; without that the old states would be read.
    b->Notes1Click();
    EXPECT_FALSE(b->Copy1->isEnabled());  // not on the Notes page
    EXPECT_FALSE(b->SelectAll1->isEnabled());
    EXPECT_FALSE(b->NotesFind1->isEnabled());
    EXPECT_FALSE(b->NotesReplace1->isEnabled());
    EXPECT_FALSE(b->Paste1->isEnabled());
    b->ShowEntryPage(1);
    b->Notes1Click();
    EXPECT_FALSE(b->Copy1->isEnabled());      // nothing selected
    EXPECT_TRUE(b->SelectAll1->isEnabled());  // "Likes tea"
    EXPECT_TRUE(b->NotesFind1->isEnabled());
    EXPECT_EQ(b->NotesReplace1->isEnabled(), !locked);
    EXPECT_EQ(b->Paste1->isEnabled(), !locked);
    b->F_Notes->selectAll();
    b->Notes1Click();
    EXPECT_TRUE(b->Copy1->isEnabled());
    EXPECT_EQ(b->Cut1->isEnabled(), !locked);
    EXPECT_EQ(b->Delete1->isEnabled(), !locked);
  }
  // The clipboard is shared by the whole application, so the text is removed before other tests
  // run.
  QApplication::clipboard()->clear();
}

}  // namespace

namespace {

TEST_F(BookWindowTest, TabFromTheSurnameGoesStraightToThePosition) {
  TBook* b = Open(MakeBook("TAB.ADR", {{"Dr", "Ann", "Brown", "Co", "1 Road", "123", "", false}}));
  ASSERT_NE(b, nullptr);
  // QApplication::focusWidget() is null unless a window is active, so the window is activated, the
  // focus set, and the events processed before the focus is read.
  b->activateWindow();
  b->F_Name->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), b->F_Name);
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  // The key goes straight to the surname edit, whose normal Tab handling then picks the next
  // control. No other control of the name row or its surroundings may come in between.
  QApplication::sendEvent(b->F_Name, &tab);
  EXPECT_EQ(QApplication::focusWidget(), b->F_Position)
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
}

}  // namespace
