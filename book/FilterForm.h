// TFilterForm, "Search Address Book: %s": the saved searches of one book - which one is
// active, its basic conditions (sort characters, categories, exclusions) and its text and date
// rules - and the list of saved searches with Delete, Rename and Save As. The book's saved
// searches change in place from the first action on; Cancel puts back the copy taken when the
// dialog was first shown. The pages are stored into the current search (with their checks) on
// OK, on a change of page, on a change of the active search and by Save As.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <array>
#include <memory>

#include "core/SavedSearches.h"
#include "core/Search.h"

class TBook;
class TBookData;
class TEPCalendarPopup;
class TPickList;

class TFilterForm : public QDialog {
  Q_OBJECT

 public:
  TFilterForm(QWidget* parent, TBookData& book, bool readOnly);
  ~TFilterForm() override;

  TBookData& Book;
  const bool ReadOnly;

  QComboBox* FilterList;
  QTabWidget* Pages;
  // "&Basic"
  QCheckBox* Index1;
  QLineEdit* Index2;
  QCheckBox* Cat1;
  TPickList* Cat2;
  QRadioButton* ANDBtn;
  QRadioButton* ORBtn;
  std::array<QCheckBox*, 4> Exclude{};  // Exclude1 .. Exclude4
  // "&Advanced"
  QComboBox* Fields;
  QStackedWidget* Rules;  // 0 "Text", 1 "Dates"
  QLineEdit* Edit1;
  QCheckBox* Matchcase;
  QCheckBox* WholeWords;
  QLineEdit* DateBox;
  QLineEdit* EDateBox;
  QToolButton* DateDrop;
  QToolButton* EDateDrop;
  QPushButton* Button5;  // Add
  QPushButton* Button7;  // Update
  QPushButton* Button6;  // Delete
  QTreeWidget* RuleList;
  // "&Saved Searches"
  QListWidget* Filter1;
  QPushButton* Delbtn;
  QPushButton* RenBtn;
  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel
  QPushButton* Button4;  // Save As

  // The steps, as the controls run them.
  bool StorePages();
  void LoadPages();
  void FillSearchLists();
  void FilterListChange(int index);
  void PagesChange(int page);
  void FieldsChange();
  void RuleSelection();
  void AddRuleClick();
  void UpdateRuleClick();
  void DeleteRuleClick();
  void Filter1Click();
  void DelbtnClick();
  void RenBtnClick();
  void SaveAsClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;

 private:
  bool CheckRuleValue(bool& isText, TDateTime& first, TDateTime& last);
  void ShowRules(int select);
  void UpdateSavedButtons();
  void EnableBasic();
  void DropDate(QLineEdit* box);
  std::string FieldItemText() const;

  TFilterList savedCopy_;
  TRuleLines rules_;
  TEPCalendarPopup* calendar_;
  int page_ = 0;
  bool shown_ = false;
  bool changing_ = false;
};

// The dialog for the window's book (Save As unavailable on a locked book): true on OK.
bool RunFilterForm(TBook& book);
