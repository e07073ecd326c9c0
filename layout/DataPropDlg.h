// The data object editor: the object's fields in their order (moved up and down, added through
// the field chooser, removed while more than one is left), single- or multi-line merge, border
// and background. It works on a copy of the fields; OK hands back the fields as listed.
#pragma once

#include <QListWidget>
#include <QRadioButton>
#include <memory>

#include "core/LayoutFields.h"
#include "layout/PropertyDlg.h"

class TDataPropDlg : public TPropertyDlg {
  Q_OBJECT

 public:
  TDataPropDlg(QWidget* owner, int dataSource, const TFieldsList& fields);
  ~TDataPropDlg() override;
  void FormShow(const TBoxStyle& style);
  void FieldsClick();
  void UpBtnClick();
  void DownBtnClick();
  void AddBtnClick();
  void RemoveBtnClick();
  // The listed fields in their order, copies, each joined as the merge chosen.
  std::unique_ptr<TFieldsList> EditedFields() const;

  QListWidget* Fields;
  QPushButton *UpBtn, *DownBtn, *AddBtn, *RemoveBtn;
  QRadioButton *SingleLine, *MultiLine;

 private:
  // Lists field `index` of the working copy.
  void AppendItem(int index);
  void Exchange(int step);

  int dataSource_;
  std::unique_ptr<TFieldsList> working_;
};
