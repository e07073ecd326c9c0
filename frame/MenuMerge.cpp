/*
 * Builds the bar's ordered menu list from the main window's two groups and the active child's
 * menus, then swaps the bar's actions only when that list differs from what it shows.
 */
#include "frame/MenuMerge.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

bool Replaced(const QMenu* mainMenu, const QList<QMenu*>& childMenus) {
  // Titles compare without their "&", so a menu that gave up its letter still matches.
  const QString title = MenuTitleText(mainMenu->title());
  for (const QMenu* m : childMenus)
    if (m && MenuTitleText(m->title()).compare(title, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

QString MenuTitleText(const QString& title) {
  QString out;
  for (qsizetype i = 0; i < title.size(); ++i) {
    // A doubled mark stands for one literal "&" and a single mark is dropped, so "Save && E&xit"
    // gives "Save & Exit".
    if (title[i] == QLatin1Char('&')) {
      if (i + 1 < title.size() && title[i + 1] == QLatin1Char('&')) out += title[++i];
      continue;
    }
    out += title[i];
  }
  return out;
}

std::vector<QMenu*> MergedMenus(const std::vector<QMenu*>& leading, const std::vector<QMenu*>& trailing,
                                const QList<QMenu*>& childMenus) {
  // Null entries in childMenus are skipped, but the leading and trailing menus are used unchecked
  // and must not be null.
  std::vector<QMenu*> menus;
  for (QMenu* m : leading)
    if (!Replaced(m, childMenus)) menus.push_back(m);
  for (QMenu* m : childMenus)
    if (m) menus.push_back(m);
  for (QMenu* m : trailing)
    if (!Replaced(m, childMenus)) menus.push_back(m);
  return menus;
}

void ShowMenus(QMenuBar* bar, const std::vector<QMenu*>& menus) {
  QList<QAction*> wanted;
  for (QMenu* m : menus) wanted << m->menuAction();
  if (bar->actions() == wanted) return;
  // actions() returns a copy of the list, so removing from the bar does not disturb the loop; the
  // menus keep their actions.
  for (QAction* a : bar->actions()) bar->removeAction(a);
  bar->addActions(wanted);
}

QMenu* AddChildMenu(QWidget* owner, QList<QMenu*>& menus, const QString& title) {
  auto* menu = new QMenu(title, owner);
  menus << menu;
  return menu;
}
