// The diary window's ways into printing: the quick-report list and print link 3.
#include "core/UIServices.h"
#include "diary/DiaryDlg.h"
#include "frame/PrintCommands.h"

void TDiaryDlg::QuickReports1Click() {
  if (!PrintCommands().ShowQuickReports) {
    MessageBeep();
    return;
  }
  PrintCommands().ShowQuickReports(TPrintData{nullptr, DiaryData(), nullptr});
}

void TDiaryDlg::PrintLinkedQuickReport(bool preview) {
  ::PrintLinkedQuickReport(3, TPrintData{nullptr, DiaryData(), nullptr}, preview);
}
