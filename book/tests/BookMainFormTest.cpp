// The book window inside the main window: created through the factory, writing the main
// window's status panels, and closed through its sub-window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <filesystem>
#include <memory>

#include "book/Book.h"
#include "book/tests/BookInMainForm.h"
#include "book/tests/BookTestSupport.h"
#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/Record.h"
#include "core/tests/support/RecordingUI.h"
#include "frame/MainForm.h"
#include "frame/tests/FrameTestSupport.h"
#include "platform/TextCodec.h"
#include "platform/tests/support/QtTestApp.h"
#include "platform/tests/support/ScriptedFileDialogs.h"

namespace {

using BookInMainFormTest = TBookInMainForm;

// The surnames are stored out of order, so "Adams" in the info panel shows that the window starts
// on the first line of the sorted list and not on the first stored entry.
TEST_F(BookInMainFormTest, OpensABookWindowThatFillsTheStatusPanels) {
  const std::string path = MakeBook("BOOK.ADR", {"Carter", "Adams", "Brown"});
  TBook* book = AsBook(form_->OpenBookWindow(path, true, false));
  ASSERT_TRUE(book);
  QCoreApplication::processEvents();
  EXPECT_EQ(book->ChildKind(), TChildKind::Book);
  EXPECT_EQ(book->ChildFileTitle(), "BOOK.ADR");
  EXPECT_EQ(form_->MdiChildren().size(), 1u);
  EXPECT_EQ(form_->Status_Number->text(), "3 of 3");
  EXPECT_EQ(form_->Status_Filter->text(), "All Entries");
  EXPECT_EQ(form_->Status_info->text(), "Adams");
  // Opening it again only activates it.
  EXPECT_EQ(form_->OpenBookWindow(path, true, false), nullptr);
  EXPECT_EQ(form_->MdiChildren().size(), 1u);
}

TEST_F(BookInMainFormTest, ClosingTheSubWindowSavesWithTheBackupCopy) {
  const std::string path = MakeBook("BOOK.ADR", {"Carter", "Adams"});
  TBook* book = AsBook(form_->OpenBookWindow(path, true, false));
  ASSERT_TRUE(book);
  // Duplicating makes a third entry, which lights the unsaved indicator and gives the close
  // something to save.
  book->Duplicate1Click();
  EXPECT_TRUE(form_->TrayDirty->isVisibleTo(form_.get()));
  form_->Close1Click();
  // The sub-window goes away through the event loop, so the list of children is read only after
  // events have run.
  QCoreApplication::processEvents();
  EXPECT_TRUE(form_->MdiChildren().empty());
  auto reread = LoadBook(path);
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->Entries().Count(), 3);
  EXPECT_TRUE(std::filesystem::exists(home_.Dir().File("BOOK.BAK")));
  // Closing the book puts its path at the head of the recent files.
  EXPECT_EQ(MRUList()[0].Name, path);
}

TEST_F(BookInMainFormTest, TheActiveFileTitleActivatesItsWindowWhateverTheCase) {
  TBook* a = AsBook(form_->OpenBookWindow(MakeBook("FIRST.ADR", {"Adams"}), true, false));
  TBook* b = AsBook(form_->OpenBookWindow(MakeBook("SECOND.ADR", {"Brown"}), true, false));
  ASSERT_TRUE(a && b);
  QCoreApplication::processEvents();
  // The second window has to be active at first, or activating the first one would change nothing
  // that the test could see.
  ASSERT_EQ(form_->ActiveMdiChild(), b);
  // The message goes to each window in turn, and each compares the title with its own. Only
  // "FIRST.ADR" matches "first.adr" when case is ignored.
  for (IMdiChild* child : form_->MdiChildren()) child->ActivateIfFileMessage("first.adr");
  QCoreApplication::processEvents();
  EXPECT_EQ(form_->ActiveMdiChild(), a);
  // A title with a folder or another name activates nothing.
  for (IMdiChild* child : form_->MdiChildren()) child->ActivateIfFileMessage("x/SECOND.ADR");
  QCoreApplication::processEvents();
  EXPECT_EQ(form_->ActiveMdiChild(), a);
}

TEST_F(BookInMainFormTest, AnActivatedBookWindowGivesTheKeysToItsListOrItsLastControl) {
  TBook* a = AsBook(form_->OpenBookWindow(MakeBook("FIRST.ADR", {"Adams", "Brown"}), true, false));
  ASSERT_TRUE(a);
  QCoreApplication::processEvents();
  // A window's focusWidget() is the control that last had the focus inside it, even when another
  // window is active. That makes it possible to check each book on its own.
  EXPECT_EQ(a->focusWidget(), a->ListBox);
  // The keys reach the list at once: Down shows the next entry.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  // Sent to the application's focus widget and not to the list by name, so the test fails if the
  // keys would go somewhere else.
  QApplication::sendEvent(QApplication::focusWidget(), &down);
  EXPECT_EQ(a->IndexList().ItemIndex(), 1);
  EXPECT_EQ(a->F_Name->text(), "Brown");

  // The name field takes the focus before the second book opens. Coming back to this window must
  // return the keys to that field and not to the list.
  a->F_Name->setFocus();
  TBook* b = AsBook(form_->OpenBookWindow(MakeBook("SECOND.ADR", {"Carter"}), true, false));
  ASSERT_TRUE(b);
  QCoreApplication::processEvents();
  EXPECT_EQ(b->focusWidget(), b->ListBox);
  ActivateChild(*a);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), a->F_Name);
}

TEST_F(BookInMainFormTest, OpenAddressBookWithTheReadOnlyBoxOpensALockedWindowThatNeverWrites) {
  const std::string path = MakeBook("BOOK.ADR", {"Carter", "Adams"});
  // The whole file is kept to compare with later. Equal bytes show that neither opening, the
  // attempted add nor closing wrote to it.
  const std::string before = ReadBytes(path);
  TScriptedFileDialogs dialogs;
  // The second value of the answer is the state of the read-only box.
  dialogs.Answer(QString::fromStdString(path), true);
  form_->Open2Click();
  QCoreApplication::processEvents();
  ASSERT_EQ(form_->MdiChildren().size(), 1u);
  TBook* book = AsBook(form_->MdiChildren()[0]);
  ASSERT_TRUE(book);
  EXPECT_TRUE(book->ReadOnly());
  EXPECT_EQ(book->windowTitle(), "BOOK (Locked)");
  EXPECT_EQ(form_->Status_Number->text(), "2 of 2");
  EXPECT_EQ(form_->Status_info->text(), "Adams");
  book->AddMenuClick();
  // Add has no effect in a locked window, which stays in viewing mode.
  EXPECT_EQ(book->Updating(), esViewing);
  form_->Close1Click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(form_->MdiChildren().empty());
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_FALSE(std::filesystem::exists(home_.Dir().File("BOOK.BAK")));
}

TEST_F(BookInMainFormTest, SaveAsOntoABookOpenInAnotherWindowIsRefused) {
  const std::string first = MakeBook("FIRST.ADR", {"Adams"});
  const std::string second = MakeBook("SECOND.ADR", {"Brown"});
  TBook* a = AsBook(form_->OpenBookWindow(first, true, false));
  TBook* b = AsBook(form_->OpenBookWindow(second, true, false));
  ASSERT_TRUE(a && b);
  const std::string before = ReadBytes(second);
  TScriptedFileDialogs dialogs;
  dialogs.Answer(QString::fromStdString(second));
  // Cleared so that the count of 1 below covers only what Save As reports.
  ui_.messages.clear();
  a->Saveas1Click();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1000);
  EXPECT_EQ(ui_.messages[0].text, second + " is Currently Open and therefore can not be Replaced");
  // A refused save must leave both sides alone: the window keeps its old file name, and the other
  // book's file keeps its bytes.
  EXPECT_EQ(a->BookData()->FileName(), first);
  EXPECT_EQ(ReadBytes(second), before);
}

}  // namespace

namespace {

TEST_F(BookInMainFormTest, CascadedAndRestoredWindowsKeepAUsableSize) {
  form_->resize(1000, 800);
  // The smallest usable size of a book window. Cascading, restoring and saving below must not go
  // under it.
  const QSize least = TBook::MinimumBookSize();
  std::vector<TBook*> books;
  for (const char* name : {"ONE.ADR", "TWO.ADR"})
    books.push_back(AsBook(form_->OpenBookWindow(MakeBook(name, {"A"}), true, false)));
  ASSERT_TRUE(books[0] && books[1]);
  QCoreApplication::processEvents();
  form_->Cascade1Click();
  QCoreApplication::processEvents();
  for (TBook* b : books) {
    EXPECT_GE(b->width(), least.width());
    EXPECT_GE(b->height(), least.height());
  }

  // A window opened while another is maximised comes up maximised; restored, it keeps its size.
  books[1]->parentWidget()->showMaximized();
  QCoreApplication::processEvents();
  TBook* third = AsBook(form_->OpenBookWindow(MakeBook("THREE.ADR", {"A"}), true, false));
  ASSERT_TRUE(third);
  QCoreApplication::processEvents();
  third->parentWidget()->showNormal();
  QCoreApplication::processEvents();
  EXPECT_GE(third->width(), least.width());
  EXPECT_GE(third->height(), least.height());

  // A size stored in a book below the minimum is not applied, and what is saved is usable.
  third->parentWidget()->resize(50, 30);
  QCoreApplication::processEvents();
  EXPECT_GE(third->width(), least.width());
  EXPECT_TRUE(third->SaveBookWindow(false));
  // The bounds are stored as edges, so width and height come from the differences. Even after the
  // request for 50 by 30, they must reach the minimum.
  const TBookBounds stored = GetBookWindowBounds(*third->BookData());
  EXPECT_GE(stored.Right - stored.Left, least.width());
  EXPECT_GE(stored.Bottom - stored.Top, least.height());
}

TEST_F(BookInMainFormTest, AnotherNameOfAnOpenBookActivatesItsWindow) {
  const std::string path = MakeBook("BOOK.ADR", {"Carter"});
  const std::string link = home_.Dir().File("LINK.ADR");
  // The link gives one file two paths. Comparing path texts would take them for two books, and the
  // same file would be open in two windows.
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  ASSERT_TRUE(form_->OpenBookWindow(path, true, false));
  EXPECT_EQ(form_->OpenBookWindow(link, true, false), nullptr);
  EXPECT_EQ(form_->MdiChildren().size(), 1u);
  // A new book over it by its other name is refused as over the open file.
  ui_.messages.clear();
  // With the second argument false the call asks for a new book, so the result is a refusal with a
  // message and not just the activation of the open window.
  EXPECT_EQ(form_->OpenBookWindow(link, false, false), nullptr);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1000);
}

}  // namespace

namespace {

// The window with a recording host: every panel and tool button it names, as activation, a
// change, an entry and the search state reach them.
class BookNamesInMainFormTest : public BookInMainFormTest {
 protected:
  // The steps drive the window through activation, a change, the display of an entry and the
  // search state, so that the host records the panels and buttons it is told about. If an
  // assertion fails here, the test body does not run.
  void SetUp() override {
    BookInMainFormTest::SetUp();
    TBook* book = AsBook(form_->OpenBookWindow(MakeBook("BOOK.ADR", {"Carter", "Adams"}), true, false));
    ASSERT_TRUE(book);
    QCoreApplication::processEvents();
    book->FormActivate();
    book->Duplicate1Click();  // a change: the unsaved-changes indicator
    book->ShowCurrentEntry();
    book->ShowSearchState();
  }
  // Built with the fixture object, so it exists before SetUp opens the book.
  TRecordingBookHost host_;
};

TEST_F(BookNamesInMainFormTest, EveryStatusPanelTheBookWindowNamesExists) {
  // The lower limits here guard against an empty recording, for which the list of missing panels
  // would be empty too and the test would pass without checking anything.
  EXPECT_GE(host_.texts.size(), 3u);
  EXPECT_GE(host_.indicators.size(), 3u);
  EXPECT_EQ(PanelsMissingFromMainForm(host_, *form_), std::vector<std::string>{});

  // A name with the wrong case is planted to show that the check can fail and that it compares
  // names exactly.
  host_.indicators["Traydirty"] = true;  // the panel is "TrayDirty"
  EXPECT_EQ(PanelsMissingFromMainForm(host_, *form_), std::vector<std::string>{"Traydirty"});
}

TEST_F(BookNamesInMainFormTest, EveryToolButtonTheBookWindowNamesExists) {
  EXPECT_GE(host_.buttons.size(), 10u);
  // The buttons are searched for below this page only, so one of the same name on another page
  // doesn't count.
  const QWidget* page = form_->findChild<QWidget*>(QStringLiteral("BookTools"));
  ASSERT_TRUE(page);
  EXPECT_EQ(ButtonsMissingFromMainForm(host_, *form_), std::vector<std::string>{});
  // On the book's own page, not on another kind's.
  for (const auto& [name, enabled] : host_.buttons)
    EXPECT_TRUE(page->findChild<QAbstractButton*>(QString::fromStdString(name))) << name;
}

}  // namespace

namespace {

// Save As has to compare the files behind the names. Written through the link, the second book
// would replace the first one while its window is still open.
TEST_F(BookInMainFormTest, SaveAsOntoAnotherNameOfAnOpenBookIsRefused) {
  const std::string first = MakeBook("FIRST.ADR", {"Carter"});
  const std::string second = MakeBook("SECOND.ADR", {"Adams"});
  const std::string link = home_.Dir().File("LINK.ADR");
  ASSERT_EQ(::symlink(first.c_str(), link.c_str()), 0);
  ASSERT_TRUE(form_->OpenBookWindow(first, true, false));
  TBook* b = AsBook(form_->OpenBookWindow(second, true, false));
  ASSERT_TRUE(b);
  TScriptedFileDialogs dialogs;
  dialogs.Answer(QString::fromStdString(link));
  ui_.messages.clear();
  b->Saveas1Click();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1000);
  EXPECT_EQ(b->BookData()->FileName(), second);
  // The first book still loads after the refusal, so the link's target was not damaged.
  EXPECT_TRUE(LoadBook(first));
}

}  // namespace
