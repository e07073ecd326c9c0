// Small pieces that the book window's dialogs share (besides those of frame/DialogButtons.h):
// plain labels, show toggles, radio buttons and texts of the string table as Qt texts.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QToolButton>
#include <initializer_list>
#include <string>

#include "frame/DialogButtons.h"

class QBoxLayout;
class QLayout;
class QVBoxLayout;
class TKVHHelp;

// A label with its object name that shows its text as plain text (texts from a book are never
// taken as rich text).
QLabel* MakePlainLabel(QWidget* parent, const char* name, const QString& text);

// A show toggle of a field's caption (tag 0 shown, 1 hidden; checked while shown).
QToolButton* MakeShowToggle(QWidget* parent, const char* name, const QString& hint);
bool IsToggleShown(const QToolButton* toggle);
void SetToggleShown(QToolButton* toggle, bool shown);

// A radio button with its object name, added to the layout.
QRadioButton* AddRadio(QWidget* parent, QLayout* layout, const char* name, const QString& text);

// A list with its object name in a captioned group; the group is added to row, taking the row's
// spare width.
QListWidget* AddListGroup(QWidget* parent, QBoxLayout* row, const QString& caption, const char* name);

// The buttons of a two-list picker in a column, centred between the lists.
QVBoxLayout* MakeButtonColumn(std::initializer_list<QPushButton*> buttons);

// String i of the string table as a Qt text.
QString StrQ(int id);
