/*
 * Holds the one shared set of print commands and sends a print link to its quick report or, when
 * it names none, to the print wizard.
 */
#include "frame/PrintCommands.h"

#include "core/PrintLists.h"
#include "core/QuickReports.h"
#include "core/Strings.h"
#include "core/UIServices.h"

namespace {
constexpr int kStrNoReportLinked = 353;
}  // namespace

TPrintCommands& PrintCommands() {
  static TPrintCommands commands;
  return commands;
}

void PrintLinkedQuickReport(int link, const TPrintData& data, bool preview) {
  const std::string name = ReportLink(link);
  // A link without a report is recognised by its text, which equals string 353.
  if (name == LoadStr(kStrNoReportLinked)) {
    if (PrintCommands().RunPrintWizard)
      PrintCommands().RunPrintWizard(data);
    else
      MessageBeep();
    return;
  }
  if (!PrintCommands().RunQuickReport) {
    MessageBeep();
    return;
  }
  // Keeps the print lists loaded until the run below returns.
  TPrintListsScope lists;
  PrintCommands().RunQuickReport(name, data, preview);
}
