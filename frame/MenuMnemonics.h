// Alt keys over the main window's one menu bar and the children's page tabs. The bar's menus
// answer their letters; where a child's menu and a main window's menu share one, the child's
// keeps it and the main window's gives it up. The active child's page tabs answer the letters
// the bar leaves free; the other children's tabs answer none (their letters are the same as
// the active child's, and Qt would hand a shared Alt key to each of them in turn).
//
// A title loses its "&" while it may not answer and gets it back when it may again (unless its
// owner has given it another text meanwhile).
#pragma once

#include <QList>
#include <QString>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

// The letter a title answers to ("Re&minders": 'M'), or a null character.
QChar MnemonicLetter(const QString& title);

// Applies the rule above: childMenus are the active child's menus shown in the bar, active is
// the active child's widget or nullptr.
void ApplyMenuMnemonics(QMenuBar* bar, const QList<QMenu*>& childMenus, const std::vector<QWidget*>& children,
                        const QWidget* active);
