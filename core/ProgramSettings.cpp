#include "core/ProgramSettings.h"

#include <algorithm>

#include "core/CommonFiles.h"
#include "core/IniFile.h"
#include "core/Strings.h"
#include "core/WinText.h"

namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kFormats = "Formats";
constexpr const char* kDisplay = "Display";
constexpr const char* kFileManagement = "File Management";
constexpr const char* kReminders = "Reminders";
constexpr const char* kNetwork = "Network";
constexpr const char* kReportLinks = "Report Links";
constexpr const char* kConfirm = "Confirm";
constexpr const char* kNotes = "Notes";
constexpr const char* kMRU = "MRU";

constexpr const char* kLinkKeys[3] = {"Link 1", "Link 2", "Link 3"};

int ReadClamped(const TIniFile& ini, const char* section, const char* key, int def, int lo, int hi) {
  const long v = ini.ReadInteger(section, key, def);
  return static_cast<int>(std::clamp<long>(v, lo, hi));
}

std::unique_ptr<TIniFile>& IniStore() {
  static std::unique_ptr<TIniFile> ini;
  return ini;
}

// Collects the outcome of a series of writes.
struct TWrites {
  TIniFile& ini;
  bool ok = true;
  void Bool(const char* section, const char* key, bool v) { ok = ini.WriteBool(section, key, v) && ok; }
  void Int(const char* section, const char* key, long v) { ok = ini.WriteInteger(section, key, v) && ok; }
  void Str(const char* section, const char* key, std::string_view v) { ok = ini.WriteString(section, key, v) && ok; }
};

}  // namespace

TProgramOptions DefaultOptions() {
  TProgramOptions o;
  o.ConfigDirectory = WindowsDirectory();
  const std::string noLink = LoadStr(353);
  o.ReportLinks = {noLink, noLink, noLink};
  return o;
}

TProgramOptions& Options() {
  static TProgramOptions options = DefaultOptions();
  return options;
}

void LoadSettings(const TIniFile& ini) {
  const TProgramOptions d = DefaultOptions();
  TProgramOptions& o = Options();

  o.FastEdit = ini.ReadBool(kGeneral, "Fast Edit", d.FastEdit);
  o.LockTab = ini.ReadBool(kGeneral, "Lock Tab", d.LockTab);
  o.ConfirmDrops = ini.ReadBool(kGeneral, "Confirm Drops", d.ConfirmDrops);
  o.UndoLevel = ReadClamped(ini, kGeneral, "Undo Level", d.UndoLevel, kUndoLevelMin, kUndoLevelMax);

  o.EventFormat = ini.ReadString(kFormats, "Event Format", d.EventFormat);
  o.TimeStamp = ini.ReadString(kFormats, "Time Stamp", d.TimeStamp);

  o.Tooltips = ini.ReadBool(kDisplay, "Tooltips", d.Tooltips);
  o.BoldLabels = ini.ReadBool(kDisplay, "Bold Labels", d.BoldLabels);
  o.HighlightIndex = ini.ReadBool(kDisplay, "Highlight Index", d.HighlightIndex);
  o.SaveSelection = ini.ReadBool(kDisplay, "Save Selection", d.SaveSelection);
  long tag = ini.ReadInteger(kDisplay, "Tag Color", kDefaultTagColorIndex);
  if (tag < 0 || tag >= static_cast<long>(ColourTable.size())) tag = kDefaultTagColorIndex;
  o.TagColor = ColourTable[static_cast<std::size_t>(tag)];

  o.Backup = ini.ReadBool(kFileManagement, "Backup", d.Backup);
  o.AutoSave = ini.ReadBool(kFileManagement, "Auto Save", d.AutoSave);
  o.AutoSaveInterval = ReadClamped(ini, kFileManagement, "Auto Save Interval", d.AutoSaveInterval, kAutoSaveIntervalMin,
                                   kAutoSaveIntervalMax);
  o.ConfigDirectory = ini.ReadString(kFileManagement, "Config Directory", d.ConfigDirectory);

  o.IndicateReminders = ini.ReadBool(kReminders, "Indicate Reminders", d.IndicateReminders);
  o.ScanActive = ini.ReadBool(kReminders, "Scan Active", d.ScanActive);
  o.ScanReminders = ReadClamped(ini, kReminders, "Scan Reminders", d.ScanReminders, kScanMinutesMin, kScanMinutesMax);
  o.AdvanceWarning =
      ReadClamped(ini, kReminders, "Advance Warning", d.AdvanceWarning, kAdvanceWarningMin, kAdvanceWarningMax);

  o.NetworkScan = ini.ReadBool(kNetwork, "Network Scan", d.NetworkScan);
  o.NetworkInterval =
      ReadClamped(ini, kNetwork, "Network Interval", d.NetworkInterval, kScanMinutesMin, kScanMinutesMax);

  for (int i = 0; i < 3; ++i)
    o.ReportLinks[static_cast<std::size_t>(i)] =
        ini.ReadString(kReportLinks, kLinkKeys[i], d.ReportLinks[static_cast<std::size_t>(i)]);

  o.ConfirmReminders = ini.ReadBool(kConfirm, "Reminders", d.ConfirmReminders);
  o.ConfirmDeletes = ini.ReadBool(kConfirm, "Deletes", d.ConfirmDeletes);
  o.ConfirmDeleteReminders = ini.ReadBool(kConfirm, "Delete Reminders", d.ConfirmDeleteReminders);

  o.TimeStampLocation = ini.ReadBool(kNotes, "Time Stamp Location", d.TimeStampLocation);

  auto& mru = MRUList();
  for (int i = 0; i < kMRUCount; ++i) {
    const std::string key = IntToStr(i + 1);
    mru[static_cast<std::size_t>(i)].Name = ini.ReadString(kMRU, key, "");
    mru[static_cast<std::size_t>(i)].Type = ini.ReadString(kMRU, key + " Type", "ADR");
  }
}

bool SaveSettings(TIniFile& ini) {
  const TProgramOptions& o = Options();
  TWrites w{ini};

  w.Bool(kGeneral, "Fast Edit", o.FastEdit);
  w.Bool(kGeneral, "Lock Tab", o.LockTab);
  w.Bool(kGeneral, "Confirm Drops", o.ConfirmDrops);
  w.Int(kGeneral, "Undo Level", o.UndoLevel);

  w.Str(kFormats, "Event Format", o.EventFormat);
  w.Str(kFormats, "Time Stamp", o.TimeStamp);

  w.Bool(kDisplay, "Bold Labels", o.BoldLabels);
  w.Bool(kDisplay, "Highlight Index", o.HighlightIndex);
  w.Bool(kDisplay, "Save Selection", o.SaveSelection);
  if (const int tag = ColourTableIndex(o.TagColor); tag >= 0) w.Int(kDisplay, "Tag Color", tag);

  w.Bool(kFileManagement, "Backup", o.Backup);
  w.Bool(kFileManagement, "Auto Save", o.AutoSave);
  w.Int(kFileManagement, "Auto Save Interval", o.AutoSaveInterval);
  w.Str(kFileManagement, "Config Directory", o.ConfigDirectory);

  w.Bool(kReminders, "Indicate Reminders", o.IndicateReminders);
  w.Bool(kReminders, "Scan Active", o.ScanActive);
  w.Int(kReminders, "Scan Reminders", o.ScanReminders);
  w.Int(kReminders, "Advance Warning", o.AdvanceWarning);

  w.Bool(kNetwork, "Network Scan", o.NetworkScan);
  w.Int(kNetwork, "Network Interval", o.NetworkInterval);

  for (int i = 0; i < 3; ++i) w.Str(kReportLinks, kLinkKeys[i], o.ReportLinks[static_cast<std::size_t>(i)]);

  w.Bool(kConfirm, "Reminders", o.ConfirmReminders);
  w.Bool(kConfirm, "Deletes", o.ConfirmDeletes);
  w.Bool(kConfirm, "Delete Reminders", o.ConfirmDeleteReminders);

  w.Bool(kNotes, "Time Stamp Location", o.TimeStampLocation);

  w.ok = ini.EraseSection(kMRU) && w.ok;
  const auto& mru = MRUList();
  for (int i = 0; i < kMRUCount; ++i) {
    const TMRUItem& item = mru[static_cast<std::size_t>(i)];
    if (item.Name.empty()) continue;
    const std::string key = IntToStr(i + 1);
    w.Str(kMRU, key.c_str(), item.Name);
    w.Str(kMRU, (key + " Type").c_str(), item.Type);
  }
  return w.ok;
}

std::string ProgramIniFileName() { return WindowsDirectory() + "/QUILLDEX.INI"; }

TIniFile& ProgramIni() {
  if (!IniStore()) return OpenProgramIni();
  return *IniStore();
}

bool ProgramIniOpen() { return IniStore() != nullptr; }

TIniFile& OpenProgramIni() {
  IniStore() = std::make_unique<TIniFile>(ProgramIniFileName());
  return *IniStore();
}

void CloseProgramIni() { IniStore().reset(); }

void MoveConfigFilesOnFirstRun(TIniFile& ini) {
  if (ini.ReadInteger("Important", "Do Not Delete", 0) != 0) return;
  std::string source = ProgramDirectory();
  while (source.size() > 1 && source.back() == '/') source.pop_back();
  if (MoveConfigFiles(WindowsDirectory(), source)) ini.WriteInteger("Important", "Do Not Delete", 1);
}

std::string WinIniFileName() { return WindowsDirectory() + "/WIN.INI"; }

bool WriteExecPath() {
  TIniFile win(WinIniFileName());
  return win.WriteString("VelmoAddress", "ExecPath", ProgramDirectory());
}

std::int16_t& CountryCode() {
  static std::int16_t code = kDefaultCountryCode;
  return code;
}

void SettingsUnitInit() {
  const TIniFile win(WinIniFileName());
  CountryCode() = static_cast<std::int16_t>(win.ReadInteger("intl", "iCountry", kDefaultCountryCode));
  CreateFindRule();
}
