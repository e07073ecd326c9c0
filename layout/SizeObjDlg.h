// "Size Objects": the width and the height the selected objects take (no change, the
// smallest, the largest or a value); shrinking and growing are offered only for more than one
// object.
#pragma once

#include <QRadioButton>
#include <QSpinBox>
#include <optional>
#include <vector>

#include "core/SizeObjects.h"
#include "layout/PropertyDlg.h"

class TSizeObjDlg : public TPropertyDlg {
  Q_OBJECT

 public:
  explicit TSizeObjDlg(QWidget* owner);
  void FormShow(const TSizeObjectsStart& start);
  TSizeObjectsChoices Choices() const;

  QRadioButton *WidthNoChange, *WidthShrink, *WidthGrow, *WidthFixed;
  QSpinBox* WidthValue;
  QRadioButton *HeightNoChange, *HeightShrink, *HeightGrow, *HeightFixed;
  QSpinBox* HeightValue;
};

// The new rectangles of the objects after OK; none when there are no objects or the user
// cancelled.
std::optional<std::vector<TPixelRect>> AskObjectSizes(const std::vector<TPixelRect>& objects);
