// Quick reports: stored print settings under a name (which records, through which layout, how
// many copies or labels, which dates, which order), all in QUILLDEX.TPQ. A TQReport is also the
// parameter record of every print run, stored or not. The loaded list (QuickReportList())
// exists only during a print action (core/PrintLists.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "core/MyList.h"

class TStream;
struct TPrintFileResult;

// Labels modes of label sheets.
enum : int { lmFullSheet = 0, lmOneRow = 1, lmCount = 3 };

class TQReport {
 public:
  // The defaults: scope 1, layout -1, all dates, first address template only, dates 0.0,
  // completed included, count 1, labels mode 3, no starting-label prompt, sort field -1.
  explicit TQReport(std::string_view name = {});
  // Reads one report of a file of that version (sort field from version 7; -1 before).
  TQReport(int version, TStream& s);
  TQReport(const TQReport&) = default;
  TQReport& operator=(const TQReport&) = default;
  void SaveToStream(TStream& s) const;

  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name);  // trimmed, cut at 255

  // The count as a print run uses it: copies or labels per entry below 1 count as 1.
  int EffectiveCount() const { return Count < 1 ? 1 : Count; }

  int Scope = 1;
  int LayoutId = -1;
  bool AllDates = true;
  bool FirstAddressOnly = true;
  TDateTime FirstDate = 0.0;
  TDateTime LastDate = 0.0;
  bool IncludeCompleted = true;
  int Count = 1;
  int LabelsMode = lmCount;
  bool StartingLabelPrompt = false;
  int SortField = -1;

 private:
  std::string name_;
};

class TQReportList : public TMyList<TQReport> {
 public:
  TQReportList() = default;
  TQReportList(int version, TStream& s);
  void SaveToStream(TStream& s) const;
  TQReport* AddQuickReport(std::string_view name);
  int IndexOfName(std::string_view name) const;  // letter case ignored; -1
};

// ---- The loaded list (none outside print actions)
TQReportList* QuickReportList();
void SetQuickReportList(std::unique_ptr<TQReportList> list);
std::unique_ptr<TQReportList> TakeQuickReportList();
// Reads QUILLDEX.TPQ into list; any failure gives an empty list.
TPrintFileResult ReadQuickReportFile(std::unique_ptr<TQReportList>& list);
// Writes the loaded list (reported on failure); false on failure or without a list.
bool SaveQuickReports();
void FreeQuickReports();

int QuickReportCount();
TQReport* QuickReportAt(int index);  // none out of range
std::string QuickReportNameAt(int index);
int QuickReportLayoutIdAt(int index);
int IndexOfQuickReport(std::string_view name);
TQReport* FindQuickReport(std::string_view name);
TQReport* AddQuickReport(std::string_view name);
void DeleteQuickReport(const TQReport* report);
std::unique_ptr<TQReportList> CopyQuickReports();
void ReplaceQuickReports(std::unique_ptr<TQReportList> list, bool discardOnly);

// ---- Report links ("Link 1" to "Link 3" of section "Report Links")
// The name held by link n (1..3); string 353 when none is linked.
std::string ReportLink(int n);
// Sets link n and writes it to the program's INI file when one is open.
void SetReportLinkValue(int n, std::string_view name);
// Sets link 1 or 2 to name; when the other of the two held name, it takes the replaced value,
// so that the two exchange. Link 3 is set alone.
void SetReportLink(int n, std::string_view name);
// Every link naming the report becomes string 353.
void ResetReportLinksTo(std::string_view name);
// The hook that renews the hints of the print-link buttons after a link changed (filled by the
// main window).
void SetReportLinkHintsHook(std::function<void()> hook);
void UpdateReportLinkHints();
