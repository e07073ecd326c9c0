// What the three wizards of import, export and conversion share: the pages notebook `Sheets`,
// the buttons `BackBtn` ("< Back"), `NextBtn` ("Next >", default) and `Button1` ("Cancel"), page
// building helpers, and the progress meter that the GUI-free routines set.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <string>
#include <utility>

#include "core/ProgressMeter.h"

class QComboBox;
class QLabel;
class QVBoxLayout;
class TEPMeter;

class TWizardForm : public QDialog {
  Q_OBJECT

 public:
  QStackedWidget* Sheets;
  QPushButton* BackBtn;
  QPushButton* NextBtn;
  QPushButton* Button1;

  int PageIndex() const { return Sheets->currentIndex(); }

 protected:
  TWizardForm(QWidget* parent, const char* objectName, const QString& caption);

  // A new page with a vertical layout.
  QVBoxLayout* AddPage();
  // A word-wrapped text (Windows-1252) on a page; a bold one for page headings.
  QLabel* AddText(QVBoxLayout* page, const std::string& text, bool bold = false);
  // The same with its object name.
  QLabel* AddNamedText(QVBoxLayout* page, const std::string& text, const char* name, bool bold = false);
  // A row of a list (taking the row's width) and a button on its right, both named.
  std::pair<QComboBox*, QPushButton*> AddListRow(QVBoxLayout* page, const char* listName, bool editable,
                                                 const char* caption, const char* buttonName);
  // The last page: its heading, "Please Wait..." and the meter `Progress`.
  TEPMeter* AddProgressPage(const std::string& heading);
  // A label with its object name.
  QLabel* AddValue(QVBoxLayout* page, const char* caption, const char* name);
  void ShowPage(int page);
  // Disables the three buttons, shows the page and paints it at once (the long step follows).
  void ShowProgressPage(int page);

  virtual void NextBtnClick() = 0;
  virtual void BackBtnClick() = 0;
};

// The wizard's meter as the GUI-free routines set it: it repaints only when the whole percentage
// changes, so that a long run is not slowed down by painting every line.
class TMeterProgress : public IProgressMeter {
 public:
  explicit TMeterProgress(TEPMeter* meter) : meter_(meter) {}
  void SetMax(int max) override;
  void SetValue(int value) override;

 private:
  TEPMeter* meter_;
  int shownPercent_ = -1;
};

// A Windows-1252 text of the core as a Qt text.
QString Q(const std::string& text);
