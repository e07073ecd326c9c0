// TSaveFilter, "Save Search As": the small dialog that asks for the name of a saved search, a
// quick report, an export template or an import template, refusing an empty name and a name
// already in use (letter case ignored; the exact name it was opened with is accepted).
//
// Searches are looked up in the book; the other modes look their names up through the list
// the caller hands in (ISaveAsNameList), which the printing and transfer parts implement.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <string>
#include <string_view>

class TBookData;

// The list of named items whose names a new or changed name must not repeat.
class ISaveAsNameList {
 public:
  virtual ~ISaveAsNameList() = default;
  // Whether an item has this name, letter case ignored (IndexOfQuickReport,
  // IndexOfExportTemplate, IndexOfImportTemplate answering 0 or more).
  virtual bool HasName(std::string_view name) const = 0;
};

class TSaveFilter : public QDialog {
  Q_OBJECT

 public:
  explicit TSaveFilter(QWidget* parent = nullptr);

  // Set by the caller before the dialog is shown.
  std::string SaveAsMode = "Search";       // "Search", "QReport", "Export" or "Import"
  int Index = -1;                          // the item being renamed; -1 for a new name
  TBookData* Book = nullptr;               // "Search"
  const ISaveAsNameList* Names = nullptr;  // "QReport", "Export", "Import"
  // The prefilled name (Edit1), and after OK the trimmed name.
  void SetName(const std::string& name);
  std::string Name() const;

  QLineEdit* Edit1;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void OKBtnClick();
  bool InUse(std::string_view name) const;

  std::string originalName_;
  bool shown_ = false;
};

// The dialog for one use: centred, shown modally and freed. On OK `name` becomes the accepted
// name and the answer is true.
bool RunSaveAsName(QWidget* parent, const std::string& mode, int index, TBookData* book, const ISaveAsNameList* names,
                   std::string& name);
