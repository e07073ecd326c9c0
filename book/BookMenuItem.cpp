/*
 * Builds an action owned by the book window and registers it there when it has a shortcut, so the
 * keys work without a menu.
 */
#include "book/BookMenuItem.h"

#include <QMenu>
#include <QWidget>

QAction* AddBookMenuItem(QWidget* book, QMenu* menu, const char* name, const QString& text,
                         const QKeySequence& shortcut) {
  auto* action = new QAction(text, book);
  action->setObjectName(QLatin1String(name));
  if (!shortcut.isEmpty()) {
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    book->addAction(action);
  }
  if (menu) menu->addAction(action);
  return action;
}
