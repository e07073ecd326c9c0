// The field chooser of the data object editor, "Add Data Field to Object": the data fields of
// the layout's data source (only address-book entries offer any: the field names of the
// defaults file, codes 0 to 18, an empty name shown as "[nn] Unlabled").
#pragma once

#include <QListWidget>
#include <optional>
#include <string>
#include <vector>

#include "layout/PropertyDlg.h"

struct TChosenField {
  std::string Name;
  int Code = 0;
  int Kind = 0;
};

class TAddDataDlg : public TPropertyDlg {
  Q_OBJECT

 public:
  TAddDataDlg(QWidget* owner, int dataSource);
  // The selected item's field; none when no item is selected.
  std::optional<TChosenField> Chosen() const;

  QListWidget* Fields;
};

// The fields offered for a data source, in code order.
std::vector<TChosenField> DataFieldChoices(int dataSource);
