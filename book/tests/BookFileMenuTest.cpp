// The book window's menus in the main window's bar, and the File menu items that pass to the
// main window.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <set>

#include "book/tests/BookInMainForm.h"
#include "frame/MenuMnemonics.h"
#include "frame/PrintCommands.h"
#include "platform/tests/support/QtTestApp.h"
#include "platform/tests/support/ScriptedFileDialogs.h"

namespace {

using BookFileMenuTest = TBookInMainForm;

// The "&" stays in each title, so comparing the lists checks the mnemonic letters as well as the
// order of the menus.
QStringList Titles(const QMenuBar* bar) {
  QStringList t;
  for (QAction* a : bar->actions()) t << a->text();
  return t;
}

TEST_F(BookFileMenuTest, TheBooksMenusFillTheMainBarAndItsTabsTakeOnlyFreeLetters) {
  TBook* b = AsBook(form_->OpenBookWindow(MakeBook("BAR.ADR", {"Adams"}), true, false));
  ASSERT_TRUE(b);
  // Queued events run first, so the bar is read in its settled state.
  QCoreApplication::processEvents();
  EXPECT_EQ(Titles(form_->menuBar()), (QStringList{"&File", "&Edit", "&Tools", "&View", "Note&s", "Doc&uments",
                                                   "Re&minders", "&Window", "&Help"}));
  // Both windows have a menu titled "&File", so the text alone can't tell them apart. Comparing
  // the action shows that the book's own File menu stands first.
  EXPECT_EQ(form_->menuBar()->actions()[0], b->File1->menuAction());
  // The nine titles checked above take F, E, T, V, S, U, M, W and H. A tab passes if it has no
  // letter or one outside this set.
  std::set<QChar> letters;
  for (const QString& title : Titles(form_->menuBar())) letters.insert(MnemonicLetter(title));
  for (int i = 0; i < b->Tabs->count(); ++i) {
    const QChar letter = MnemonicLetter(b->Tabs->tabText(i));
    EXPECT_TRUE(letter.isNull() || !letters.count(letter)) << b->Tabs->tabText(i).toStdString();
  }
  b->Close1->trigger();
  QCoreApplication::processEvents();
  // With the book gone, its Edit, View, Notes, Documents and Reminders menus leave the bar.
  EXPECT_EQ(Titles(form_->menuBar()), (QStringList{"&File", "&Tools", "&Window", "&Help"}));
}

TEST_F(BookFileMenuTest, FileItemsPassToTheMainWindow) {
  const std::string other = MakeBook("OTHER.ADR", {"Brown"});
  TBook* b = AsBook(form_->OpenBookWindow(MakeBook("FILE.ADR", {"Adams"}), true, false));
  ASSERT_TRUE(b);
  // The recent files as the menu opens; choosing one opens it through the main window.
  MRUList()[0].Name = other;
  // The signal is sent by hand in place of opening the menu, because the recent items are brought
  // up to date as the menu is about to show. Only slot 0 was set, so slot 1 must stay hidden.
  emit b->File1->aboutToShow();
  EXPECT_TRUE(b->FileItems.MRUSEP->isVisible());
  EXPECT_TRUE(b->FileItems.MRU[0]->isVisible());
  EXPECT_FALSE(b->FileItems.MRU[1]->isVisible());
  EXPECT_TRUE(b->FileItems.MRU[0]->text().endsWith(QStringLiteral("OTHER.ADR")));
  b->FileItems.MRU[0]->trigger();
  QCoreApplication::processEvents();
  ASSERT_EQ(form_->MdiChildren().size(), 2u);
  EXPECT_EQ(form_->ActiveMdiChild()->ChildFileTitle(), "OTHER.ADR");

  // New and Open ask the main window's file dialogs.
  TScriptedFileDialogs dialogs;
  // The order of this list fixes the indexes below: 0 new book, 1 new diary, 2 open book, 3 open
  // diary.
  for (QAction* item : {b->FileItems.NewBook1, b->FileItems.NewDiary1, b->FileItems.OpenBook1, b->FileItems.OpenDiary1})
    item->trigger();
  ASSERT_EQ(dialogs.asked.size(), 4u);
  EXPECT_EQ(dialogs.asked[0].kind, TScriptedFileDialogs::TKind::Save);
  EXPECT_EQ(dialogs.asked[2].kind, TScriptedFileDialogs::TKind::Open);
  EXPECT_TRUE(dialogs.asked[1].request.filter.contains(QStringLiteral("*.VDY")));
  EXPECT_TRUE(dialogs.asked[2].request.filter.contains(QStringLiteral("*.ADR")));

  // Page Designer with this book's data.
  const auto saved = PrintCommands().OpenPageDesigner;
  // The hook holds a reference to this local list, so it must be put back before the test ends.
  // Otherwise a later call would write to a list that no longer exists.
  std::vector<TBookData*> designed;
  PrintCommands().OpenPageDesigner = [&designed](TBookData* book) { designed.push_back(book); };
  emit b->File1->aboutToShow();
  EXPECT_TRUE(b->PageSetup->isEnabled());
  b->PageSetup->trigger();
  EXPECT_EQ(designed, (std::vector<TBookData*>{b->BookData()}));
  PrintCommands().OpenPageDesigner = saved;

  // Exit closes the main window once the menu is gone, and every window with it.
  bool closed = false;
  form_->Closed = [&closed] { closed = true; };
  b->FileItems.Exit1->trigger();
  // The trigger only queues the close. The flag changes once events are processed, so the menu's
  // action is not destroyed while it is still being triggered.
  EXPECT_FALSE(closed);
  QCoreApplication::processEvents();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(form_->MdiChildren().empty());
}

TEST_F(BookFileMenuTest, ItemsThatPassToTheMainWindowShowItsHints) {
  TBook* b = AsBook(form_->OpenBookWindow(MakeBook("HINTS.ADR", {"Adams"}), true, false));
  ASSERT_TRUE(b);
  const std::pair<QAction*, QAction*> items[] = {
      {b->FileItems.New1->menuAction(), form_->New1->menuAction()},
      {b->FileItems.Open1->menuAction(), form_->Open1->menuAction()},
      {b->ChangeFont1, form_->ChangeFont1},
      {b->ConfigureModem1, form_->ConfigureModem1},
      {b->General1, form_->General1},
  };
  for (const auto& [own, main] : items) {
    // An empty hint on both sides would also compare equal, so the main window's hint must have
    // text before the comparison means anything.
    EXPECT_FALSE(main->statusTip().isEmpty()) << main->text().toStdString();
    EXPECT_EQ(own->statusTip(), main->statusTip()) << own->text().toStdString();
  }
}

}  // namespace
