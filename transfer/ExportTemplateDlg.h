// TExportTemplateDlg, "Export Templates": maps the fields of one export type to the columns of
// an export template by moving them between "Available Fields" and "Export Fields", with the
// characters and options of the template; the shared parts are TTemplateDlgBase's.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <memory>

#include "core/ExportTemplates.h"
#include "transfer/DragListBox.h"
#include "transfer/TemplateDlgBase.h"

class TExportKind : public ITemplateKind {
 public:
  TExportKind() : backup_(CopyExportTemplates()) {}
  int Count() const override { return ExportTemplateCount(); }
  std::string NameAt(int i) const override { return GetExportTemplateName(i); }
  int TypeAt(int i) const override { return GetExportTemplateType(i); }
  int IndexOf(std::string_view name) const override { return IndexOfExportTemplate(name); }
  void Delete(int i) override { DeleteExportTemplate(GetExportTemplate(i)); }
  void Rename(int i, std::string_view name) override {
    if (TExport* t = GetExportTemplate(i)) t->SetName(name);
  }
  int Add(std::string_view name, int type) override {
    AddExportTemplate(name, type);
    return ExportTemplateCount() - 1;
  }
  bool Save() override { return SaveExportTemplates(); }
  void Restore() override { ApplyExportTemplates(backup_, false); }

 private:
  std::unique_ptr<TExportList> backup_;
};

class TExportTemplateDlg : public TTemplateDlgBase {
  Q_OBJECT

 public:
  explicit TExportTemplateDlg(QWidget* parent = nullptr);

  TDragListBox* Fields;
  TDragListBox* Mapping;
  QPushButton* AddBtn;
  QPushButton* AddAll;
  QPushButton* DelBtn;
  QPushButton* DelAll;
  QPushButton* UpBtn;
  QPushButton* DownBtn;
  QCheckBox* General1;
  QCheckBox* General4;
  QCheckBox* Split1;
  QLabel* Split2;
  QSpinBox* Split3;

  void AddBtnClick();
  void DelBtnClick();
  void AddAllClick();
  void DelAllClick();
  void MoveClick(int step);
  // A drop on Mapping: from Fields before the item under the mouse (at the end on the last item
  // or below it); from Mapping to the place of the item under the mouse.
  void DropOnMapping(QListWidget* source, int sourceRow, int targetRow);

 protected:
  void FirstShow() override;
  void LoadTemplate(int i) override;
  void StoreTemplate(int i) override;

 private:
  void FillFields();
  void UpdateButtons();
  // Moves item row of `from` into `to` (at `at`, or at its sorted place when `to` is Fields).
  void MoveItem(QListWidget* from, int row, QListWidget* to, int at);

  TExportKind kind_;
};
