// The buttons of the main window's tool-bar pages: each folder that owns a kind of child window
// registers the builder of its page's buttons at start-up; the main window runs every builder
// once while it is created (TMainFormHooks::CreateToolButtons).
#pragma once

#include <QIcon>
#include <functional>
#include <string>

class QHBoxLayout;
class QToolButton;
class QWidget;
class TMainForm;

// Registers (or replaces, under the same key) the builder of a folder's tool-bar buttons.
void RegisterToolButtons(const std::string& key, std::function<void(TMainForm&)> create);

// Adds tool buttons to one page, left to right: each with its name, picture and hint (the text
// shown as tool tip and status text) and the action of a click.
class TToolPage {
 public:
  explicit TToolPage(QWidget* page);
  QToolButton* Add(const char* name, const QIcon& icon, const char* hint, std::function<void()> click);
  void Gap();
  QWidget* Page() const { return page_; }

 private:
  QWidget* page_;
  QHBoxLayout* layout_;
};

// A small picture of a short text (a digit, a letter).
QIcon TextIcon(const QString& text);
// Closes the main window's active child (the Close buttons of the pages), asking it first.
void CloseActiveChild();
