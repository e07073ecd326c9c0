// The main window's commands that hand over to the printing folder.
#include "core/UIServices.h"
#include "frame/MainForm.h"
#include "frame/PrintCommands.h"

void TMainForm::PageSetupClick() {
  if (PrintCommands().OpenPageDesigner) PrintCommands().OpenPageDesigner(nullptr);
}

void TMainForm::PaperLayouts1Click() { MessageBeep(); }
