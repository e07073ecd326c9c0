// The grid options of the page designer: "Enable Grid Alignment" and the grid's steps across
// and down, which are enabled only while the grid is on.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

#include "core/GridOptions.h"
#include "layout/PropertyDlg.h"

class TGridDlg : public TPropertyDlg {
  Q_OBJECT

 public:
  explicit TGridDlg(QWidget* owner);
  void FormShow(const TGridOptions& grid);
  void CheckBox1Click();
  TGridOptions Values() const;

  QCheckBox* CheckBox1;
  QLabel *Label1, *Label2;
  QSpinBox *GridX, *GridY;
};
