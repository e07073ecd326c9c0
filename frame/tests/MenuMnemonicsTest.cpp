#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTabWidget>
#include <QWidget>

#include "frame/MenuMnemonics.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

struct TChild {
  QWidget widget;
  QMenuBar* bar = new QMenuBar(&widget);
  QTabWidget* tabs = new QTabWidget(&widget);
  TChild() {
    bar->addMenu(QStringLiteral("&File"));
    bar->addMenu(QStringLiteral("Re&minders"));
    tabs->addTab(new QWidget, QStringLiteral("&Address"));
    tabs->addTab(new QWidget, QStringLiteral("Re&minders"));
  }
  QStringList Titles() const {
    QStringList t;
    for (QAction* a : bar->actions()) t << a->text();
    for (int i = 0; i < tabs->count(); ++i) t << tabs->tabText(i);
    return t;
  }
};

TEST(MenuMnemonics, OnlyTheActiveChildAnswersItsLetters) {
  EXPECT_EQ(MnemonicLetter(QStringLiteral("Re&minders")), QLatin1Char('M'));
  EXPECT_TRUE(MnemonicLetter(QStringLiteral("Tom && Jerry")).isNull());
  QMenuBar main;
  main.addMenu(QStringLiteral("&File"));
  main.addMenu(QStringLiteral("&Window"));
  TChild a, b;
  ApplyMenuMnemonics(&main, {&a.widget, &b.widget}, &a.widget);
  EXPECT_EQ(a.Titles(), (QStringList{"&File", "Re&minders", "&Address", "Reminders"}));
  EXPECT_EQ(b.Titles(), (QStringList{"File", "Reminders", "Address", "Reminders"}));
  EXPECT_EQ(main.actions()[0]->text(), QStringLiteral("File"));
  EXPECT_EQ(main.actions()[1]->text(), QStringLiteral("&Window"));

  ApplyMenuMnemonics(&main, {&a.widget, &b.widget}, &b.widget);
  EXPECT_EQ(a.Titles(), (QStringList{"File", "Reminders", "Address", "Reminders"}));
  EXPECT_EQ(b.Titles(), (QStringList{"&File", "Re&minders", "&Address", "Reminders"}));

  b.tabs->setTabText(0, QStringLiteral("&Notes"));  // its owner renames a tab meanwhile
  ApplyMenuMnemonics(&main, {&a.widget, &b.widget}, nullptr);
  ApplyMenuMnemonics(&main, {&a.widget, &b.widget}, &b.widget);
  EXPECT_EQ(b.tabs->tabText(0), QStringLiteral("&Notes"));
  ApplyMenuMnemonics(&main, {&a.widget, &b.widget}, nullptr);
  EXPECT_EQ(main.actions()[0]->text(), QStringLiteral("&File"));
}

}  // namespace
