/*
 * Loads the paper, layout and quick-report lists for the first user and frees them with the last,
 * counted in g_users. Loading reads all three files, installs the lists, reports damage, sets the
 * state flags and then validates. Validation follows the references from papers to layouts to
 * reports to report links, and the flags keep it from deleting entries when a list was not read
 * properly.
 */
#include "core/PrintLists.h"

#include <memory>
#include <string>

#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PrintFiles.h"
#include "core/QuickReports.h"
#include "core/Strings.h"

namespace {

constexpr int kStrNoReportLinked = 353;

int g_users = 0;
// Every list was read intact in the current load.
bool g_intact = false;
bool g_reportsDamaged = false;
bool g_papersIntact = false;
bool g_layoutsDamaged = false;

}  // namespace

void LoadPrintLists() {
  // Later users share the lists already loaded; the files are not read again.
  if (g_users++ > 0) return;
  std::unique_ptr<TPaperList> papers;
  const TPrintFileResult paperResult = ReadPaperListFile(papers);
  std::unique_ptr<TLayoutList> layouts;
  const TPrintFileResult layoutResult = ReadLayoutListFile(layouts);
  std::unique_ptr<TQReportList> reports;
  const TPrintFileResult reportResult = ReadQuickReportFile(reports);

  bool rebuilt = false;
  // No list came back, whether the file was missing or damaged, so the stock sizes stand in. After
  // damage they stay in memory and are not saved here.
  if (!papers) {
    papers = std::make_unique<TPaperList>();
    LoadStockPapers(*papers);
    rebuilt = true;
  }
  SetPaperList(std::move(papers));
  SetLayoutList(std::move(layouts));
  SetQuickReportList(std::move(reports));

  if (paperResult.State == TPrintFileState::Damaged) ReportDamagedPrintFile(PrintConfigFileName(".TPP"), paperResult);
  if (layoutResult.State == TPrintFileState::Damaged) ReportDamagedPrintFile(PrintConfigFileName(".TPL"), layoutResult);
  if (reportResult.State == TPrintFileState::Damaged) ReportDamagedPrintFile(PrintConfigFileName(".TPQ"), reportResult);

  // LayoutCount() reads the installed layout list, so this has to follow SetLayoutList.
  if (rebuilt && paperResult.State == TPrintFileState::Missing && LayoutCount() == 0) SavePaperList();

  // Missing layout or report files do not prevent validation, but the papers must come from their
  // own file: a rebuilt list has new ids, and layouts could seem to lack their paper.
  g_intact = !rebuilt && paperResult.State == TPrintFileState::Ok && layoutResult.State != TPrintFileState::Damaged &&
             reportResult.State != TPrintFileState::Damaged;
  g_reportsDamaged = reportResult.State == TPrintFileState::Damaged;
  g_papersIntact = !rebuilt && paperResult.State == TPrintFileState::Ok;
  g_layoutsDamaged = layoutResult.State == TPrintFileState::Damaged;
  ValidatePrintLists();
}

void FreePrintLists() {
  if (g_users == 0) return;
  if (--g_users > 0) return;
  SetPaperList(nullptr);
  SetLayoutList(nullptr);
  SetQuickReportList(nullptr);
  g_intact = false;
}

bool PrintListsLoaded() { return g_users > 0; }
bool QuickReportFileDamaged() { return g_users > 0 && g_reportsDamaged; }
bool PaperListIntact() { return g_users > 0 && g_papersIntact; }
bool LayoutListFileDamaged() { return g_users > 0 && g_layoutsDamaged; }

bool ValidatePrintLists() {
  if (!g_intact || PaperCount() == 0 || !LayoutList() || !QuickReportList()) return false;
  // Counting down keeps the remaining indexes valid while entries are deleted. Layouts go first:
  // if paper 5 is gone, its layout goes here, that layout's reports in the next loop, and links to
  // those reports last.
  for (int i = LayoutCount() - 1; i >= 0; --i) {
    const TLayout* layout = LayoutAt(i);
    if (!PaperExists(layout->PaperId)) DeleteLayout(layout);
  }
  SaveLayoutList();
  for (int i = QuickReportCount() - 1; i >= 0; --i) {
    const TQReport* report = QuickReportAt(i);
    if (!LayoutExists(report->LayoutId)) DeleteQuickReport(report);
  }
  const std::string noLink = LoadStr(kStrNoReportLinked);
  for (int n = 1; n <= 3; ++n)
    if (ReportLink(n) != noLink && IndexOfQuickReport(ReportLink(n)) < 0) SetReportLinkValue(n, noLink);
  UpdateReportLinkHints();
  SaveQuickReports();
  return true;
}
