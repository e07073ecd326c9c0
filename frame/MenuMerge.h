// The one menu bar of the main window. While a child with menus of its own is active, the bar
// shows the child's menus; each of them takes the place of the main window's menu of the same
// title (letter case and "&" ignored). The main window's menus that no child menu replaces
// stay: the leading ones (File, Tools) before the child's menus, the trailing ones (Window,
// Help) after them. With no child or a child without menus the main window's menus come back.
#pragma once

#include <QList>
#include <QString>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

// A title without its "&" marks, for comparing menus ("Re&minders" gives "Reminders").
QString MenuTitleText(const QString& title);

// The menus the bar shows, in order.
std::vector<QMenu*> MergedMenus(const std::vector<QMenu*>& leading, const std::vector<QMenu*>& trailing,
                                const QList<QMenu*>& childMenus);

// Makes the bar show exactly these menus in this order (nothing changes when it already does).
void ShowMenus(QMenuBar* bar, const std::vector<QMenu*>& menus);

// A menu of a child window's own: owned by the window and appended to its list of menus.
QMenu* AddChildMenu(QWidget* owner, QList<QMenu*>& menus, const QString& title);
