// TPreferences, "Address Book Options": the definitions of one address book - captions and shown
// state of the entry's own fields, the six page captions, the default index keys, the
// categories, the address templates and the word-processor insert fields with the two
// insertion options. Changes are made in place; Cancel puts back the four copies taken when the
// dialog was first shown; "&Save as Default" with OK also writes the definitions as the
// defaults for new books. Categories and templates marked deleted leave only on OK.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <memory>

#include "core/Address.h"
#include "core/EntryLists.h"

class TBook;
class TBookData;
class TPickerLists;

class TPreferences : public QDialog {
  Q_OBJECT

 public:
  TPreferences(QWidget* parent, TBookData& book);
  ~TPreferences() override;

  TBookData& Book;

  QTabWidget* Tabset;
  // "Fields": entry fields 0 Title, 1 first name, 2 surname, 3-8 the user fields, 9 notes.
  std::array<QLineEdit*, 10> FieldCaption{};
  std::array<QToolButton*, 10> FieldShown{};
  // "Pages"
  std::array<QLineEdit*, 6> F_Page{};
  // "Index Keys"
  QListWidget* ListBox1;
  QListWidget* ListBox2;
  QPushButton* SortBtn;
  // "Categories" and "Addresses": one kind each.
  struct TNamedList {
    QListWidget* List = nullptr;
    QPushButton* New = nullptr;
    QPushButton* Edit = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* Restore = nullptr;
    QPushButton* Inherit = nullptr;  // categories only
    QMenu* Popup = nullptr;
    QAction* PopAdd = nullptr;
    QAction* PopDelete = nullptr;
    QAction* PopRestore = nullptr;
    QAction* PopEdit = nullptr;
    QAction* PopInherit = nullptr;  // categories only
    QAction* PopDefault = nullptr;  // "Toggle Default State" / "Include Template for New Entries"
    QAction* PopBase = nullptr;     // templates only
  };
  TNamedList Cats;       // CatList
  TNamedList Templates;  // AddList
  // "Word Processor"
  QListWidget* WordP1;
  QListWidget* WordP2;
  QCheckBox* WPInsert;
  QCheckBox* WPLabels;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QCheckBox* Default3;

  // What the list buttons do (also from the popups); `templates` picks the list.
  void NewClick(bool templates);
  void EditClick(bool templates);
  void DeleteClick(bool templates);
  void RestoreClick(bool templates);
  void ToggleDefaultClick(bool templates);
  void BaseClick();
  void InheritClick();
  void UpdateListButtons(bool templates);
  // The book's index of the selected category or template; -1 when none.
  int SelectedItem(bool templates) const;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;

 private:
  class TKeyTarget;
  class TInsertTarget;
  void CreateFieldsPage();
  void CreatePagesPage();
  void CreatePickerPage(bool insertFields);
  void CreateNamedListPage(bool templates);
  void FillNamedLists();
  void FillPickers();
  void OKBtnClick();

  std::unique_ptr<TKeyTarget> keyTarget_;
  std::unique_ptr<TInsertTarget> insertTarget_;
  std::unique_ptr<TPickerLists> keyLists_;
  std::unique_ptr<TPickerLists> insertLists_;
  TTemplateList backupTemplates_;
  TIndexList backupKeys_;
  TCategoryList backupCategories_;
  TIndexList backupInsertFields_;
  bool shown_ = false;
};

// Opens the book options of the window's book on a page (0 "Fields" .. 5 "Word Processor");
// true when it ended with OK.
bool ShowBookOptions(TBook& book, int page);
