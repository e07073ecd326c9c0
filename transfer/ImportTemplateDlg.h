// TImportTemplateDlg, "Import Templates": links the columns of the import file's first line to
// the fields of an entry or a diary event by moving them under those fields in "Map to Book
// Field", with the characters and options of the template; the shared parts are
// TTemplateDlgBase's. Links to columns that the first line lacks (or all, when the file cannot be
// read) stay as items "(not in file)" and are stored back unchanged.
#pragma once

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <memory>
#include <string>

#include "core/ImportTemplates.h"
#include "transfer/DragListBox.h"
#include "transfer/TemplateDlgBase.h"

class TImportKind : public ITemplateKind {
 public:
  TImportKind() : backup_(CopyImportTemplates()) {}
  int Count() const override { return ImportTemplateCount(); }
  std::string NameAt(int i) const override { return GetImportTemplateName(i); }
  int TypeAt(int i) const override { return GetImportTemplateType(i); }
  int IndexOf(std::string_view name) const override { return IndexOfImportTemplate(name); }
  void Delete(int i) override { DeleteImportTemplate(GetImportTemplate(i)); }
  void Rename(int i, std::string_view name) override {
    if (TImport* t = GetImportTemplate(i)) t->SetName(name);
  }
  int Add(std::string_view name, int type) override {
    AddImportTemplate(name, type);
    return ImportTemplateCount() - 1;
  }
  bool Save() override { return SaveImportTemplates(); }
  void Restore() override { ApplyImportTemplates(backup_, false); }

 private:
  std::unique_ptr<TImportList> backup_;
};

class TImportTemplateDlg : public TTemplateDlgBase {
  Q_OBJECT

 public:
  explicit TImportTemplateDlg(QWidget* parent = nullptr);

  std::string FileName;  // the import file whose first line gives the columns

  TDragListBox* Fields;
  TDragListBox* Mapping;
  QPushButton* AddBtn;
  QPushButton* DelBtn;
  QPushButton* UpBtn;
  QPushButton* DownBtn;
  QPushButton* RefreshFile;
  QCheckBox* General1;
  QRadioButton* General2;
  QRadioButton* General3;

  void AddBtnClick();
  void DelBtnClick();
  void MoveClick(int step);
  // A drop on Mapping: a column becomes a link below the item under the mouse; a link moves to
  // directly below the item it is dropped on (on itself, one place down).
  void DropOnMapping(QListWidget* source, int sourceRow, int targetRow);
  void Refresh();

 protected:
  void LoadTemplate(int i) override;
  void StoreTemplate(int i) override;

 private:
  void Refresh(const TImport& columns);
  // A link item of field f to column c inserted at row.
  void InsertLink(int row, int field, int column, const QString& text);
  void UpdateButtons();
  void UpdateGeneral();

  TImportKind kind_;
};
