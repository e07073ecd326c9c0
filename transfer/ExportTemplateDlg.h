// TExportTemplateDlg, "Export Templates": maps the fields of one export type to the columns of
// an export template by moving them between "Available Fields" and "Export Fields", with the
// characters and options of the template; the shared parts are TTemplateDlgBase's.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <memory>
#include <vector>

#include "book/PickerLists.h"
#include "core/ExportTemplates.h"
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

  QListWidget* Fields;
  QListWidget* Mapping;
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

  // The field lists (the shared two-list picker: adding, deleting, moving and dragging).
  std::unique_ptr<TPickerLists> Lists;
  void AddAllClick();
  void DelAllClick();

 protected:
  void FirstShow() override;
  void LoadTemplate(int i) override;
  void StoreTemplate(int i) override;

 private:
  // The codes of the export fields in column order, as the picker moves them.
  class TColumns : public ITwoListTarget {
   public:
    void InsertItem(int i, int key) override { codes.insert(codes.begin() + i, key); }
    bool RemoveItem(int i) override {
      codes.erase(codes.begin() + i);
      return true;
    }
    void ExchangeItems(int i, int j) override {
      std::swap(codes[static_cast<std::size_t>(i)], codes[static_cast<std::size_t>(j)]);
    }
    void MoveItem(int from, int to) override {
      const int code = codes[static_cast<std::size_t>(from)];
      codes.erase(codes.begin() + from);
      codes.insert(codes.begin() + to, code);
    }
    std::vector<int> codes;
  };

  // The type's fields as picker lines, all available.
  void FillFields();
  void UpdateButtons();

  TExportKind kind_;
  TColumns columns_;
};
