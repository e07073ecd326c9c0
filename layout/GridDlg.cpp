/*
 * Edits the designer's grid switch and its two steps in a modal dialog. GridOptionsDialog loads a
 * TGridOptions through FormShow, runs the dialog and stores Values back on OK. GridDialogValues is
 * applied on the way in and on the way out, so both directions follow the same rules.
 */
#include "layout/GridDlg.h"

#include <QGridLayout>

#include "frame/KVHHelp.h"
#include "layout/DesignerDialogs.h"

namespace {

QSpinBox* MakeStepEdit(QWidget* parent, const char* name) {
  auto* edit = new QSpinBox(parent);
  edit->setObjectName(QLatin1String(name));
  // The spin box holds typed values to the same limits as its arrows.
  edit->setRange(kGridStepMin, kGridStepMax);
  return edit;
}

}  // namespace

TGridDlg::TGridDlg(QWidget* owner) : TPropertyDlg(owner, "GridDlg", QStringLiteral("Page Designer")) {
  QGroupBox* group = AddGroup(QStringLiteral("Grid Options"), "GroupBox1");
  auto* grid = new QGridLayout(group);
  CheckBox1 = new QCheckBox(QStringLiteral("&Enable Grid Alignment"), group);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  Label1 = new QLabel(QStringLiteral("Grid Size (Across)"), group);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(QStringLiteral("Grid Size (Down)"), group);
  Label2->setObjectName(QStringLiteral("Label2"));
  GridX = MakeStepEdit(group, "GridX");
  GridY = MakeStepEdit(group, "GridY");
  grid->addWidget(CheckBox1, 0, 0, 1, 2);
  grid->addWidget(Label1, 1, 0);
  grid->addWidget(GridX, 1, 1);
  grid->addWidget(Label2, 2, 0);
  grid->addWidget(GridY, 2, 1);
  TKVHHelpText& help = KVHHelp1->HelpText();
  help.AddHelp("CheckBox1", "Objects snap to the grid when they are moved or sized.");
  help.AddHelp("GridX", "The grid's step across, in pixels.");
  help.AddHelp("GridY", "The grid's step down, in pixels.");
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
}

void TGridDlg::FormShow(const TGridOptions& grid) {
  const TGridOptions shown = GridDialogValues(grid);
  CheckBox1->setChecked(shown.On);
  GridX->setValue(shown.StepX);
  GridY->setValue(shown.StepY);
  // The box starts unchecked and toggled is not emitted when the state stays the same, so a grid
  // that is off needs this call to disable the step controls.
  CheckBox1Click();
}

void TGridDlg::CheckBox1Click() {
  const bool on = GridStepControlsEnabled(Values());
  // The casts give the list's elements one common type, which the braces need.
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(GridX),
                     static_cast<QWidget*>(GridY)})
    w->setEnabled(on);
}

TGridOptions TGridDlg::Values() const {
  return GridDialogValues({CheckBox1->isChecked(), GridX->value(), GridY->value()});
}

bool GridOptionsDialog(TGridOptions& grid) {
  TGridDlg dlg(PropertyDlgOwner());
  dlg.FormShow(grid);
  // After Cancel the caller's grid is left as it was.
  if (!RunPropertyDlg(dlg)) return false;
  grid = dlg.Values();
  return true;
}
