// A menu item of the book window: named, with an optional short cut that only this window
// answers (so that two book windows do not fight over it).
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QString>

class QMenu;
class QWidget;

// Appended to `menu` unless it is nullptr (the caller inserts it itself).
QAction* AddBookMenuItem(QWidget* book, QMenu* menu, const char* name, const QString& text,
                         const QKeySequence& shortcut = QKeySequence());
