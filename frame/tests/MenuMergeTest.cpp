/*
 * Drives a real main window with fake MDI children and reads back its menu bar, to pin how a
 * child's menus are merged into it. The fixture builds the form on first use, Add gives it a child
 * with a chosen list of menu titles, Bar reads the resulting titles, and CloseActive takes the
 * front child away. The tests that run through a table of cases close each child before the next,
 * so each case starts from the plain main bar.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QTest>
#include <memory>
#include <set>

#include "core/tests/support/RecordingUI.h"
#include "frame/MainForm.h"
#include "frame/MenuMnemonics.h"
#include "frame/tests/FrameTestSupport.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

class MenuMergeTest : public ::testing::Test {
 protected:
  TMainForm& Form() {
    if (!form) {
      form = std::make_unique<TMainForm>();
      form->show();
      QCoreApplication::processEvents();
    }
    return *form;
  }
  // The menus go in before AddMdiChild, so the form meets the child with its full set. An empty
  // name gives the child an empty file name instead of a path under home.
  TFakeChild* Add(TChildKind kind, const std::string& name, const QStringList& menus) {
    auto* child = new TFakeChild(kind, name.empty() ? "" : home.File(name));
    for (const QString& title : menus) child->AddMenu(title);
    Form().AddMdiChild(child);
    return child;
  }
  // The titles the main menu bar shows, in order.
  QStringList Bar() {
    QStringList titles;
    for (QAction* a : Form().menuBar()->actions()) titles << a->text();
    return titles;
  }
  // Needs an active child, since activeSubWindow() is null without one.
  void CloseActive() {
    Form().ClientArea->activeSubWindow()->close();
    QCoreApplication::processEvents();
  }

  // Members are destroyed in reverse order, so the form goes before the recording UI and the home
  // it was used with; keep it last.
  TFrameHome home;
  TRecordingUI ui;
  std::unique_ptr<TMainForm> form;
};

const QStringList kMain{"&File", "&Tools", "&Window", "&Help"};
const QStringList kBook{"&File", "&Edit", "&Tools", "&View", "Note&s", "Doc&uments", "Re&minders"};
const QStringList kDiary{"&File", "&Tools", "&View", "Re&minders"};

TEST_F(MenuMergeTest, TheBarShowsTheActiveChildsMenusInPlaceOfTheMainOnesOfTheSameTitle) {
  struct Row {
    const char* what;
    TChildKind kind;
    QStringList menus;
    QStringList bar;
  };
  // For the calendar, the child has no &File or &Tools, so the main ones stay and its single menu
  // lands between &Tools and &Window. For the book, its seven menus replace those two, and &Window
  // and &Help follow: nine titles.
  const Row rows[] = {
      {"book", TChildKind::Book, kBook, kBook + QStringList{"&Window", "&Help"}},
      {"diary", TChildKind::Diary, kDiary, kDiary + QStringList{"&Window", "&Help"}},
      {"calendar", TChildKind::Calendar, {"&Reminders"}, {"&File", "&Tools", "&Reminders", "&Window", "&Help"}},
      {"own Window menu",
       TChildKind::Designer,
       {"&File", "&Tools", "&Objects", "&Window"},
       {"&File", "&Tools", "&Objects", "&Window", "&Help"}},
      {"no menus", TChildKind::Preview, {}, kMain},
  };
  EXPECT_EQ(Bar(), kMain);
  for (const Row& row : rows) {
    TFakeChild* child = Add(row.kind, "", row.menus);
    EXPECT_EQ(Bar(), row.bar) << row.what;
    // The child's own menus are in the bar, not copies; the main window's Help stays its own.
    for (QMenu* m : child->menus) EXPECT_TRUE(Form().menuBar()->actions().contains(m->menuAction())) << row.what;
    EXPECT_TRUE(Form().menuBar()->actions().contains(Form().Help1->menuAction())) << row.what;
    // Titles can't tell whose Window menu is shown, so the action itself is checked.
    EXPECT_EQ(Form().menuBar()->actions().contains(Form().Window1->menuAction()), !row.menus.contains("&Window"))
        << row.what;
    CloseActive();
    EXPECT_EQ(Bar(), kMain) << row.what << ": the last child went";
  }
}

TEST_F(MenuMergeTest, SwitchingAndClosingChildrenSetsTheBarAtOnce) {
  TFakeChild* a = Add(TChildKind::Book, "A.ADR", kBook);
  TFakeChild* b = Add(TChildKind::Book, "B.ADR", kBook);
  TFakeChild* d = Add(TChildKind::Diary, "C.VDY", kDiary);
  // Both books give the same titles, so a child is recognised by the action of its first menu.
  auto shows = [this](TFakeChild* c) { return Form().menuBar()->actions().contains(c->menus[0]->menuAction()); };
  EXPECT_TRUE(shows(d));
  ActivateChild(*a);
  EXPECT_TRUE(shows(a));
  EXPECT_FALSE(shows(b));
  EXPECT_FALSE(shows(d));
  ActivateChild(*b);
  EXPECT_TRUE(shows(b));
  EXPECT_FALSE(shows(a));
  EXPECT_EQ(Bar().size(), kBook.size() + 2);
  CloseActive();  // the window activated before comes forward with its menus
  // Either remaining child may come forward; the expected size follows from which one did: 7 + 2
  // for the book, 4 + 2 for the diary.
  EXPECT_TRUE(shows(a) || shows(d));
  EXPECT_EQ(Bar().size(), (shows(a) ? kBook : kDiary).size() + 2);
  CloseActive();
  CloseActive();
  EXPECT_EQ(Bar(), kMain);
  EXPECT_TRUE(Form().ClientArea->subWindowList().isEmpty());
}

TEST_F(MenuMergeTest, NoAltLetterIsHeldByTwoMenusOfTheBar) {
  // A child whose menu shares a letter with a main window's menu keeps it; the main menu gives
  // it up while that child is active and gets it back afterwards.
  const QStringList cases[] = {
      kBook, kDiary, {"&Reminders"}, {"&File", "&Tools", "&Objects", "&Window"}, {"&Hours", "&Work"}};
  // The last case, &Hours and &Work, clashes with the main &Help and &Window on H and W.
  for (const QStringList& menus : cases) {
    TFakeChild* child = Add(TChildKind::Calendar, "", menus);
    std::set<QChar> letters;
    for (const QString& title : Bar()) {
      const QChar letter = MnemonicLetter(title);
      // Titles without a letter may repeat freely, so they don't count as a clash.
      if (letter.isNull()) continue;
      EXPECT_TRUE(letters.insert(letter).second) << title.toStdString() << " in " << Bar().join(' ').toStdString();
    }
    for (QMenu* m : child->menus) EXPECT_FALSE(MnemonicLetter(m->title()).isNull());
    CloseActive();
    // The titles are compared with their ampersands, so this also proves that the main menus have
    // their letters back.
    EXPECT_EQ(Bar(), kMain);
  }
}

TEST_F(MenuMergeTest, AChildsShortCutsWorkOnlyWhileItIsActive) {
  TMainForm& f = Form();
  f.activateWindow();
  auto* a = new TFakeChild(TChildKind::Book, home.File("A.ADR"));
  auto* b = new TFakeChild(TChildKind::Book, home.File("B.ADR"));
  for (TFakeChild* c : {a, b}) {
    c->AddMenu(QStringLiteral("&File"), QKeySequence(Qt::CTRL | Qt::Key_I));
    c->setFocusPolicy(Qt::StrongFocus);
    f.AddMdiChild(c);
  }
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // Both children use Ctrl+I. Coming back to the first one checks that its short cut works again
  // after being off, and leaves it active for the Alt+F step.
  for (TFakeChild* active : {a, b, a}) {
    ActivateChild(*active);
    active->setFocus();
    QCoreApplication::processEvents();
    // The counters keep running across the passes, so only the difference counts.
    const int before[2] = {a->triggered, b->triggered};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(a->triggered - before[0], active == a ? 1 : 0);
    EXPECT_EQ(b->triggered - before[1], active == b ? 1 : 0);
  }
  // Alt+F opens the active child's File menu from the one bar.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.menuBar()->activeAction(), a->menus[0]->menuAction());
  EXPECT_TRUE(a->menus[0]->isVisible());
  // An open popup takes the keyboard, so it has to go before F1 is sent.
  a->menus[0]->close();
  QCoreApplication::processEvents();

  // The main window's own short cuts stay with it while a child is active.
  int help = 0;
  QObject::connect(f.Contents1, &QAction::triggered, [&help] { ++help; });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  EXPECT_EQ(help, 1);
}

}  // namespace
