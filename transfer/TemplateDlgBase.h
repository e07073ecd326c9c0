// What the export and import template dialogs share: the Options page (field separation and
// delimiter characters), the Saved Templates page (the templates of every type under their
// headings, Delete and Rename), "Selected Template", OK, Cancel, Save As and Help, the check of
// the options, the backup that Cancel restores, and the change of the current template. The
// Mapping page and the template's own fields are the dialog's.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <initializer_list>
#include <string>
#include <vector>

#include "book/SaveFilter.h"

class QVBoxLayout;
class TBookData;

// The template list of one kind as the dialog changes it.
class ITemplateKind : public ISaveAsNameList {
 public:
  virtual int Count() const = 0;
  virtual std::string NameAt(int i) const = 0;
  virtual int TypeAt(int i) const = 0;
  virtual int IndexOf(std::string_view name) const = 0;
  virtual void Delete(int i) = 0;
  virtual void Rename(int i, std::string_view name) = 0;
  virtual int Add(std::string_view name, int type) = 0;
  virtual bool Save() = 0;
  // Cancel: the list becomes the backup taken when the dialog was first shown.
  virtual void Restore() = 0;
  bool HasName(std::string_view name) const override { return IndexOf(name) >= 0; }
};

class TTemplateDlgBase : public QDialog {
  Q_OBJECT

 public:
  QTabWidget* Tabs;
  QRadioButton* F1;
  QRadioButton* F2;
  QRadioButton* F3;
  QLineEdit* F4;
  QRadioButton* D1;
  QRadioButton* D2;
  QRadioButton* D3;
  QLineEdit* D4;
  QListWidget* SavedList;
  QPushButton* DeleteBtn;
  QPushButton* RenameBtn;
  QComboBox* FilterList;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button4;
  QPushButton* SpeedButton1;

  // Set by the opener.
  TBookData* Book = nullptr;
  int Type = 0;
  std::string FirstName;
  // Without a template of that name the first one is selected (else none).
  bool SelectFirstWhenMissing = false;

  std::string SelectedName() const;
  const std::string& CurrentName() const { return current_; }

 protected:
  // headings: the saved list's heading items ("00 Templates for ...").
  TTemplateDlgBase(QWidget* parent, const char* objectName, const QString& caption, const char* mode,
                   ITemplateKind& kind, std::vector<std::string> headings, const QString& d2Text);

  QWidget* MappingPage;
  QVBoxLayout* GeneralGroup;

  // The dialog's own part: the controls of template i (the mapping and its options), and
  // storing them into template i.
  virtual void LoadTemplate(int i) = 0;
  virtual void StoreTemplate(int i) = 0;
  // After the first showing has filled the lists.
  virtual void FirstShow() {}

  // Lays out the Mapping page: the two lists under their captions (which the lists are buddies of),
  // the buttons in a column between them.
  void LayoutMappingPage(const QString& fieldsCaption, QListWidget* fields, const QString& mappingCaption,
                         QListWidget* mapping, std::initializer_list<QPushButton*> buttons);

  void showEvent(QShowEvent* e) override;
  bool Validate();
  // The separator and quote the options choose (previous: kept when the edit is empty).
  char ChosenSeparator(char previous) const;
  char ChosenQuote(char previous) const;
  void ShowCharacters(char separator, char quote);
  void FillLists();
  void TemplateChange();
  int SelectedIndex() const;
  void SelectTemplate(const std::string& name);

 private:
  void UpdateOptionEdits();
  void SavedListClick();
  void DeleteBtnClick();
  void RenameBtnClick();
  bool SaveAsClick();
  void OKClick();
  void CancelClick();

  ITemplateKind& kind_;
  std::string mode_;
  std::vector<std::string> headings_;
  std::string current_;
  bool shown_ = false;
  bool filling_ = false;
};
