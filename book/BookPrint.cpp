// The book window's ways into printing: the print wizard, the quick-report list and the print
// links.
#include "book/Book.h"
#include "core/DataAccess.h"
#include "core/UIServices.h"
#include "frame/PrintCommands.h"

// Counts the whole book, not the list, so a search that leaves no lines doesn't prevent printing.
bool TBook::CanPrint() const { return !edit_.Editing() && GetEntryCount(*bookData_) > 0; }

void TBook::Print1Click() {
  if (!CanPrint()) return;
  if (!PrintCommands().RunPrintWizard) {
    MessageBeep();
    return;
  }
  // The book data is lent, not handed over. The index list goes along, carrying the lines left by
  // the search.
  PrintCommands().RunPrintWizard(TPrintData{bookData_.get(), nullptr, &indexList_});
}

void TBook::QuickReports1Click() {
  if (!CanPrint()) return;
  if (!PrintCommands().ShowQuickReports) {
    MessageBeep();
    return;
  }
  PrintCommands().ShowQuickReports(TPrintData{bookData_.get(), nullptr, &indexList_});
}

// The leading :: calls the free function; without it this method would call itself.
void TBook::PrintLinkedQuickReport(int link, bool shiftHeld) {
  if (!CanPrint()) return;
  ::PrintLinkedQuickReport(link, TPrintData{bookData_.get(), nullptr, &indexList_}, shiftHeld);
}
