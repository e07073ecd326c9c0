// The page designer's editing: the palettes, placing objects, the selection with the three
// handles, the commands on the selection, the Objects and pop-up menus and the window state
// written into the main window.
#include <QMouseEvent>
#include <QToolButton>

#include "layout/LayoutDlg.h"

bool TLayoutDlg::PlacePending(int section, const QPoint& globalPos) {
  (void)section;
  (void)globalPos;
  return false;
}

void TLayoutDlg::ObjectPressed(TLayoutObjectView& object, int section, bool shift) {
  (void)object;
  (void)section;
  (void)shift;
}

void TLayoutDlg::RefreshDesignerState() {}

void TLayoutDlg::FieldItemsChange() {}

void TLayoutDlg::Button_Clicked(QToolButton* sender) { (void)sender; }

void TLayoutDlg::PaperPanelMouseDown(QWidget* sender, QMouseEvent* event) {
  (void)sender;
  (void)event;
}

void TLayoutDlg::Del2Click() {}

void TLayoutDlg::Tops1Click(QObject* sender) { (void)sender; }

void TLayoutDlg::JustifyLeft2Click(QObject* sender) { (void)sender; }

void TLayoutDlg::Font2Click() {}

void TLayoutDlg::Borders2Click() {}

void TLayoutDlg::Editor3Click() {}

void TLayoutDlg::BringtoFront1Click(QObject* sender) { (void)sender; }

void TLayoutDlg::Size1Click() {}

void TLayoutDlg::CancelDropClick() {}

void TLayoutDlg::Edit1Click() {}

void TLayoutDlg::PopupMenu1Popup() {}

void TLayoutDlg::DataScrollResize() {}

void TLayoutDlg::RefreshWindowState() {}

void TLayoutDlg::HandleBoundsChanged() {}

void TLayoutDlg::CreateEditingMenus() {}

void TLayoutDlg::CreatePaletteButtons() {}

void TLayoutDlg::ResetPalette() {}

void TLayoutDlg::FillPalette(int tab) { (void)tab; }

void TLayoutDlg::FitPaletteCaptions() {}

TLayoutObjectView* TLayoutDlg::CreateLayoutObject(int section, const TLayoutRecord& item, int x, int y) {
  (void)section;
  (void)item;
  (void)x;
  (void)y;
  return nullptr;
}

void TLayoutDlg::AddFieldToBox(const std::string& name, int code, int kind, TLayoutObjectView& object) {
  (void)name;
  (void)code;
  (void)kind;
  (void)object;
}

TStretchHandle* TLayoutDlg::SelectedHandle() const { return nullptr; }
