// Alt keys reach the active window only. Every book, diary and calendar window has a menu bar of
// its own inside the main window, and their menus and the book's page tabs share letters
// ("&File", "Re&minders"); Qt would hand a shared Alt key to each of them in turn. So the
// menu bars and tab bars of the inactive children answer no Alt key, the active child's menu bar
// answers its letters, its page tabs the letters its menus leave free, and the main window's
// menu bar those that the active child's menus leave free.
//
// A title loses its "&" while it may not answer and gets it back when it may again (unless its
// owner has given it another text meanwhile).
#pragma once

#include <QString>
#include <vector>

class QMenuBar;
class QWidget;

// The letter a title answers to ("Re&minders": 'M'), or a null character.
QChar MnemonicLetter(const QString& title);

// Applies the rule above to the main window's menu bar and its children's widgets; active is
// the active child's widget or nullptr.
void ApplyMenuMnemonics(QMenuBar* mainBar, const std::vector<QWidget*>& children, const QWidget* active);
