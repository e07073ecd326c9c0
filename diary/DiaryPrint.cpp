// The diary window's ways into printing: the print wizard, the quick-report list, print link 3
// and the page designer.
#include "core/UIServices.h"
#include "diary/DiaryDlg.h"
#include "frame/PrintCommands.h"

void TDiaryDlg::Print1Click() {
  if (!PrintCommands().RunPrintWizard) {
    MessageBeep();
    return;
  }
  PrintCommands().RunPrintWizard(TPrintData{nullptr, DiaryData(), nullptr});
}

void TDiaryDlg::QuickReports1Click() {
  if (!PrintCommands().ShowQuickReports) {
    MessageBeep();
    return;
  }
  PrintCommands().ShowQuickReports(TPrintData{nullptr, DiaryData(), nullptr});
}

void TDiaryDlg::PageDesigner1Click() {
  if (PrintCommands().OpenPageDesigner) PrintCommands().OpenPageDesigner(nullptr);
}

void TDiaryDlg::PrintLinkedQuickReport(bool preview) {
  ::PrintLinkedQuickReport(3, TPrintData{nullptr, DiaryData(), nullptr}, preview);
}
