// Small pieces that the book window's dialogs share (besides those of frame/DialogButtons.h):
// plain labels, show toggles, radio buttons and texts of the string table as Qt texts.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QToolButton>
#include <string>

#include "frame/DialogButtons.h"

class QBoxLayout;
class QLayout;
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

// String i of the string table as a Qt text.
QString StrQ(int id);
