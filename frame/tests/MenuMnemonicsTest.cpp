/*
 * Runs ApplyMenuMnemonics over a menu bar and two child windows and reads the "&" markers back
 * from the titles and tab texts. Menu letters come first, then the active child's tabs take what
 * is free, and tabs of inactive children show none. The calls within a test build on each other,
 * since each starts from the texts and remembered letters the previous one left.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QWidget>

#include "frame/MenuMnemonics.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// The widget is declared first because the tabs and menus take it as their parent, so it also
// deletes them when the struct goes.
struct TChild {
  QWidget widget;
  QTabWidget* tabs = new QTabWidget(&widget);
  QList<QMenu*> menus;
  TChild() {
    menus << new QMenu(QStringLiteral("&File"), &widget) << new QMenu(QStringLiteral("Re&minders"), &widget);
    tabs->addTab(new QWidget, QStringLiteral("&Address"));
    tabs->addTab(new QWidget, QStringLiteral("Re&minders"));
    tabs->addTab(new QWidget, QStringLiteral("&Help"));
  }
  QStringList Tabs() const {
    QStringList t;
    for (int i = 0; i < tabs->count(); ++i) t << tabs->tabText(i);
    return t;
  }
};

QStringList Titles(const QMenuBar& bar) {
  QStringList t;
  for (QAction* a : bar.actions()) t << a->text();
  return t;
}

TEST(MenuMnemonics, TheActiveChildsTabsTakeTheLettersTheBarLeavesFree) {
  EXPECT_EQ(MnemonicLetter(QStringLiteral("Re&minders")), QLatin1Char('M'));
  EXPECT_TRUE(MnemonicLetter(QStringLiteral("Tom && Jerry")).isNull());
  TChild a, b;
  QMenu window(QStringLiteral("&Window")), help(QStringLiteral("&Help"));
  QMenuBar bar;
  for (QMenu* m : a.menus) bar.addMenu(m);
  bar.addMenu(&window);
  bar.addMenu(&help);
  // The bar holds F, M, W and H. Of the active child's tabs A, M and H, only A is free, so
  // "&Address" keeps its marker and the other two lose theirs.
  ApplyMenuMnemonics(&bar, a.menus, {&a.widget, &b.widget}, &a.widget);
  EXPECT_EQ(Titles(bar), (QStringList{"&File", "Re&minders", "&Window", "&Help"}));
  EXPECT_EQ(a.Tabs(), (QStringList{"&Address", "Reminders", "Help"}));
  EXPECT_EQ(b.Tabs(), (QStringList{"Address", "Reminders", "Help"}));

  // The menus of the first child are still on the bar, so M and H stay taken and the second child
  // also gets only A.
  ApplyMenuMnemonics(&bar, {}, {&a.widget, &b.widget}, &b.widget);
  EXPECT_EQ(a.Tabs(), (QStringList{"Address", "Reminders", "Help"}));
  EXPECT_EQ(b.Tabs(), (QStringList{"&Address", "Reminders", "Help"}));

  b.tabs->setTabText(0, QStringLiteral("&Notes"));  // its owner renames a tab meanwhile
  // With no active child the tabs give up their letters. The next call must then bring back
  // "&Notes", not the "&Address" remembered from before the rename.
  ApplyMenuMnemonics(&bar, {}, {&a.widget, &b.widget}, nullptr);
  ApplyMenuMnemonics(&bar, {}, {&a.widget, &b.widget}, &b.widget);
  EXPECT_EQ(b.tabs->tabText(0), QStringLiteral("&Notes"));
}

TEST(MenuMnemonics, AMainMenuGivesUpALetterTheChildsMenuHoldsAndGetsItBack) {
  QWidget child;
  QList<QMenu*> childMenus{new QMenu(QStringLiteral("&Tasks"), &child)};
  QMenu file(QStringLiteral("&File")), tools(QStringLiteral("&Tools")), help(QStringLiteral("&Help"));
  QMenuBar bar;
  bar.addMenu(&file);
  bar.addMenu(&tools);
  bar.addMenu(childMenus[0]);
  bar.addMenu(&help);
  ApplyMenuMnemonics(&bar, childMenus, {&child}, &child);
  EXPECT_EQ(Titles(bar), (QStringList{"&File", "Tools", "&Tasks", "&Help"}));
  // The child's menu has to leave the bar before the next call, otherwise T would still be held
  // and "Tools" could not get it back.
  bar.removeAction(childMenus[0]->menuAction());
  ApplyMenuMnemonics(&bar, {}, {&child}, nullptr);
  EXPECT_EQ(Titles(bar), (QStringList{"&File", "&Tools", "&Help"}));
}

}  // namespace
