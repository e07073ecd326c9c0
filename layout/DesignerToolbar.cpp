#include "layout/DesignerToolbar.h"

#include <QToolButton>

#include "frame/MainForm.h"

QToolButton* DesignerToolButton(const char* name) {
  if (!MainForm || !MainForm->ToolbarPage[5]) return nullptr;
  return MainForm->ToolbarPage[5]->findChild<QToolButton*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}
