/*
 * Holds the quick reports loaded for a print action, their transfer to and from the .TPQ file, and
 * the three report links. One list, behind Loaded(), is shared by the free functions;
 * SetQuickReportList or ReplaceQuickReports puts it in place, and until then lookups answer with
 * 0, -1, an empty name or a null pointer. Reading hands its result to the caller and does not
 * install it, whereas saving writes the installed list. The report links work without a list: they
 * live in Options() and are copied to the INI file when it is open.
 */
#include "core/QuickReports.h"

#include <functional>
#include <utility>

#include "core/AtomicFile.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/PrintFiles.h"
#include "core/ProgramSettings.h"
#include "core/Stream.h"
#include "core/Strings.h"
#include "core/WinText.h"

namespace {

constexpr int kStrNoReportLinked = 353;
// The bytes of a report with an empty name, in reading order: 2 for the name, 4 for two words, 2
// for two flags, 16 for two doubles, 1 flag, 4 for two words and 1 flag, 30 in all. The sort field
// is left out because files before version 7 lack it.
constexpr std::size_t kMinReportBytes = 2 + 2 * 2 + 2 + 2 * 8 + 1 + 2 * 2 + 1;

std::unique_ptr<TQReportList>& Loaded() {
  static std::unique_ptr<TQReportList> list;
  return list;
}

std::function<void()>& HintsHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

TQReport::TQReport(std::string_view name) { SetName(name); }

// The reads must keep the exact order of SaveToStream, since the file carries no field names.
TQReport::TQReport(int version, TStream& s) {
  SetName(ReadStreamText(s));
  Scope = s.ReadWord();
  LayoutId = s.ReadWord();
  AllDates = s.ReadFlag();
  FirstAddressOnly = s.ReadFlag();
  FirstDate = s.ReadDouble();
  LastDate = s.ReadDouble();
  IncludeCompleted = s.ReadFlag();
  Count = s.ReadWord();
  LabelsMode = s.ReadWord();
  StartingLabelPrompt = s.ReadFlag();
  SortField = version >= 7 ? s.ReadWord() : -1;
}

void TQReport::SaveToStream(TStream& s) const {
  WriteStreamPChar(name_, s);
  s.WriteWord(Scope);
  s.WriteWord(LayoutId);
  s.WriteFlag(AllDates);
  s.WriteFlag(FirstAddressOnly);
  s.WriteDouble(FirstDate);
  s.WriteDouble(LastDate);
  s.WriteFlag(IncludeCompleted);
  s.WriteWord(Count);
  s.WriteWord(LabelsMode);
  s.WriteFlag(StartingLabelPrompt);
  // Written without a version test, so the file this goes into must be marked version 7 or later
  // to be read back correctly.
  s.WriteWord(SortField);
}

void TQReport::SetName(std::string_view name) { name_ = TrimCut(name); }

TQReportList::TQReportList(int version, TStream& s) {
  const std::size_t n = s.ReadCount(kMinReportBytes);
  Reserve(n);
  for (std::size_t i = 0; i < n && !s.Failed(); ++i) Add(std::make_unique<TQReport>(version, s));
}

void TQReportList::SaveToStream(TStream& s) const {
  s.WriteCount(static_cast<std::size_t>(Count()));
  for (const auto& r : *this) r->SaveToStream(s);
}

// The list owns the new report; the caller gets a pointer to it for filling in the other fields.
TQReport* TQReportList::AddQuickReport(std::string_view name) { return At(Add(std::make_unique<TQReport>(name))); }

int TQReportList::IndexOfName(std::string_view name) const { return IndexOfItemName(*this, name); }

TQReportList* QuickReportList() { return Loaded().get(); }
void SetQuickReportList(std::unique_ptr<TQReportList> list) { Loaded() = std::move(list); }
std::unique_ptr<TQReportList> TakeQuickReportList() { return std::move(Loaded()); }

TPrintFileResult ReadQuickReportFile(std::unique_ptr<TQReportList>& list) {
  list.reset();
  TPrintFileResult result = ReadPrintFile(PrintConfigFileName(".TPQ"), [&](TStream& s, int version) {
    list = std::make_unique<TQReportList>(version, s);
    return true;
  });
  // Replaces whatever the callback may have built before the failure, so the caller gets an empty
  // list rather than a null pointer or half a file.
  if (result.State != TPrintFileState::Ok) list = std::make_unique<TQReportList>();
  return result;
}

bool SaveQuickReports() {
  if (!QuickReportList()) return false;
  return SavePrintFile(PrintConfigFileName(".TPQ"), [](TStream& s) { QuickReportList()->SaveToStream(s); });
}

void FreeQuickReports() { Loaded().reset(); }

int QuickReportCount() { return QuickReportList() ? QuickReportList()->Count() : 0; }
TQReport* QuickReportAt(int index) { return QuickReportList() ? QuickReportList()->At(index) : nullptr; }
std::string QuickReportNameAt(int index) {
  const TQReport* r = QuickReportAt(index);
  return r ? r->GetName() : std::string();
}
// -1 is also the default LayoutId, so a missing report and one without a layout look the same to
// the caller.
int QuickReportLayoutIdAt(int index) {
  const TQReport* r = QuickReportAt(index);
  return r ? r->LayoutId : -1;
}
int IndexOfQuickReport(std::string_view name) { return QuickReportList() ? QuickReportList()->IndexOfName(name) : -1; }
TQReport* FindQuickReport(std::string_view name) { return QuickReportAt(IndexOfQuickReport(name)); }
TQReport* AddQuickReport(std::string_view name) {
  return QuickReportList() ? QuickReportList()->AddQuickReport(name) : nullptr;
}
// The report is looked up by pointer, not by name, so it must come from the loaded list and not
// from a copy made by CopyQuickReports.
void DeleteQuickReport(const TQReport* report) {
  if (QuickReportList()) QuickReportList()->Delete(QuickReportList()->IndexOf(report));
}
std::unique_ptr<TQReportList> CopyQuickReports() {
  return QuickReportList() ? std::make_unique<TQReportList>(*QuickReportList()) : std::make_unique<TQReportList>();
}
// The list passed in is consumed in either case. What gets installed is a copy of it, so pointers
// into the passed list, like those into the former loaded list, are invalid afterwards.
void ReplaceQuickReports(std::unique_ptr<TQReportList> list, bool discardOnly) {
  if (discardOnly || !list) return;
  Loaded() = std::make_unique<TQReportList>(*list);
}

std::string ReportLink(int n) {
  if (n < 1 || n > 3) return LoadStr(kStrNoReportLinked);
  return Options().ReportLinks[static_cast<std::size_t>(n - 1)];
}

void SetReportLinkValue(int n, std::string_view name) {
  if (n < 1 || n > 3) return;
  Options().ReportLinks[static_cast<std::size_t>(n - 1)] = std::string(name);
  if (ProgramIniOpen()) ProgramIni().WriteString("Report Links", Format("Link %d", {n}), name);
}

void SetReportLink(int n, std::string_view name) {
  // With link 1 = A and link 2 = B, setting link 1 to B finds B in link 2 (3 - 1), gives link 2
  // the old A, then sets link 1 to B. The old value must be fetched before either link is written.
  if (n == 1 || n == 2) {
    const int other = 3 - n;
    const std::string replaced = ReportLink(n);
    if (ReportLink(other) == name) SetReportLinkValue(other, replaced);
  }
  SetReportLinkValue(n, name);
}

// Names are compared exactly here, while IndexOfName ignores letter case.
void ResetReportLinksTo(std::string_view name) {
  for (int n = 1; n <= 3; ++n)
    if (ReportLink(n) == name) SetReportLinkValue(n, LoadStr(kStrNoReportLinked));
}

void SetReportLinkHintsHook(std::function<void()> hook) { HintsHook() = std::move(hook); }
// The link setters do not call this, so whoever changes a link must do so afterwards.
void UpdateReportLinkHints() {
  if (HintsHook()) HintsHook()();
}
