/*
 * Holds the program's options and moves them between memory and the INI file. The table kSettings
 * drives both directions: LoadSettings and SaveSettings walk its rows, and ReadSetting and
 * WriteSetting act on the row's kind. The recent-file list is handled apart from the table. The
 * options, the open INI file and the country code live in function-local statics, each created on
 * first use and shared by all callers.
 */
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

// Empty until OpenProgramIni fills it, and empty again after CloseProgramIni; ProgramIniOpen tests
// just that.
std::unique_ptr<TIniFile>& IniStore() {
  static std::unique_ptr<TIniFile> ini;
  return ini;
}

// One option in the INI file. Numbers are brought into [lo, hi] when read; Tag Color is stored as
// its index in ColourTable; a report link is ReportLinks[link].
enum class TSettingKind { Flag, Number, Text, TagColour, ReportLink };

// The kind decides which member pointer is set; the others stay null and must not be followed.
// TagColour and ReportLink rows have none, as their cases name the option directly.
struct TSettingRow {
  const char* section;
  const char* key;
  TSettingKind kind;
  bool TProgramOptions::*flag = nullptr;
  int TProgramOptions::*number = nullptr;
  std::string TProgramOptions::*text = nullptr;
  int lo = 0, hi = 0;  // the range of a number; the link index of a report link
  bool writtenBySaveSettings = true;
};

constexpr TSettingRow Flag(const char* section, const char* key, bool TProgramOptions::*member) {
  return {section, key, TSettingKind::Flag, member};
}
constexpr TSettingRow Number(const char* section, const char* key, int TProgramOptions::*member, int lo, int hi) {
  return {section, key, TSettingKind::Number, nullptr, member, nullptr, lo, hi};
}
constexpr TSettingRow Text(const char* section, const char* key, std::string TProgramOptions::*member) {
  return {section, key, TSettingKind::Text, nullptr, nullptr, member};
}
// The link index sits in lo and hi, and the read and write cases take it from lo. It must be 0 to
// 2, the extent of kLinkKeys.
constexpr TSettingRow ReportLink(int link) {
  return {kReportLinks, kLinkKeys[link], TSettingKind::ReportLink, nullptr, nullptr, nullptr, link, link};
}
// Read at start-up but written only by the options dialog.
constexpr TSettingRow ReadOnly(TSettingRow row) {
  // The row is a copy taken by value, so it can be changed here and still be built at compile
  // time. LoadSettings does not look at this flag.
  row.writtenBySaveSettings = false;
  return row;
}

// Every option, in the order SaveSettings writes them.
constexpr TSettingRow kSettings[] = {
    Flag(kGeneral, "Fast Edit", &TProgramOptions::FastEdit),
    Flag(kGeneral, "Lock Tab", &TProgramOptions::LockTab),
    Flag(kGeneral, "Confirm Drops", &TProgramOptions::ConfirmDrops),
    Number(kGeneral, "Undo Level", &TProgramOptions::UndoLevel, kUndoLevelMin, kUndoLevelMax),
    Text(kFormats, "Event Format", &TProgramOptions::EventFormat),
    Text(kFormats, "Time Stamp", &TProgramOptions::TimeStamp),
    ReadOnly(Flag(kDisplay, "Tooltips", &TProgramOptions::Tooltips)),
    Flag(kDisplay, "Bold Labels", &TProgramOptions::BoldLabels),
    Flag(kDisplay, "Highlight Index", &TProgramOptions::HighlightIndex),
    Flag(kDisplay, "Save Selection", &TProgramOptions::SaveSelection),
    {kDisplay, "Tag Color", TSettingKind::TagColour},
    Flag(kFileManagement, "Backup", &TProgramOptions::Backup),
    Flag(kFileManagement, "Auto Save", &TProgramOptions::AutoSave),
    Number(kFileManagement, "Auto Save Interval", &TProgramOptions::AutoSaveInterval, kAutoSaveIntervalMin,
           kAutoSaveIntervalMax),
    Text(kFileManagement, "Config Directory", &TProgramOptions::ConfigDirectory),
    Flag(kReminders, "Indicate Reminders", &TProgramOptions::IndicateReminders),
    Flag(kReminders, "Scan Active", &TProgramOptions::ScanActive),
    Number(kReminders, "Scan Reminders", &TProgramOptions::ScanReminders, kScanMinutesMin, kScanMinutesMax),
    Number(kReminders, "Advance Warning", &TProgramOptions::AdvanceWarning, kAdvanceWarningMin, kAdvanceWarningMax),
    Flag(kNetwork, "Network Scan", &TProgramOptions::NetworkScan),
    Number(kNetwork, "Network Interval", &TProgramOptions::NetworkInterval, kScanMinutesMin, kScanMinutesMax),
    ReportLink(0),
    ReportLink(1),
    ReportLink(2),
    Flag(kConfirm, "Reminders", &TProgramOptions::ConfirmReminders),
    Flag(kConfirm, "Deletes", &TProgramOptions::ConfirmDeletes),
    Flag(kConfirm, "Delete Reminders", &TProgramOptions::ConfirmDeleteReminders),
    Flag(kNotes, "Time Stamp Location", &TProgramOptions::TimeStampLocation),
};

// A key absent from the file takes its value from d, the defaults, not from what o holds at the
// moment.
void ReadSetting(const TIniFile& ini, const TSettingRow& row, const TProgramOptions& d, TProgramOptions& o) {
  switch (row.kind) {
    case TSettingKind::Flag: o.*row.flag = ini.ReadBool(row.section, row.key, d.*row.flag); break;
    case TSettingKind::Number:
      // Clamping is done on the long, before the cast to int, so a huge number in the file ends at
      // the row's upper bound instead of being cut to some unrelated value.
      o.*row.number =
          static_cast<int>(std::clamp<long>(ini.ReadInteger(row.section, row.key, d.*row.number), row.lo, row.hi));
      break;
    case TSettingKind::Text: o.*row.text = ini.ReadString(row.section, row.key, d.*row.text); break;
    case TSettingKind::TagColour: {
      long tag = ini.ReadInteger(row.section, row.key, kDefaultTagColorIndex);
      // An index outside the table falls back to the default colour and is not moved to the
      // nearest entry, since neighbouring indexes have no order that would make the nearest one
      // meaningful.
      if (tag < 0 || tag >= static_cast<long>(ColourTable.size())) tag = kDefaultTagColorIndex;
      o.TagColor = ColourTable[static_cast<std::size_t>(tag)];
      break;
    }
    case TSettingKind::ReportLink: {
      const auto i = static_cast<std::size_t>(row.lo);
      o.ReportLinks[i] = ini.ReadString(row.section, row.key, d.ReportLinks[i]);
      break;
    }
  }
}

// Answers false when the write failed; nothing to write (a Tag Color not in the table) succeeds.
bool WriteSetting(TIniFile& ini, const TSettingRow& row, const TProgramOptions& o) {
  switch (row.kind) {
    case TSettingKind::Flag: return ini.WriteBool(row.section, row.key, o.*row.flag);
    case TSettingKind::Number: return ini.WriteInteger(row.section, row.key, o.*row.number);
    case TSettingKind::Text: return ini.WriteString(row.section, row.key, o.*row.text);
    case TSettingKind::TagColour: {
      const int tag = ColourTableIndex(o.TagColor);
      // A colour missing from the table has no index to store, so the key in the file keeps its
      // earlier value.
      return tag < 0 || ini.WriteInteger(row.section, row.key, tag);
    }
    case TSettingKind::ReportLink:
      return ini.WriteString(row.section, row.key, o.ReportLinks[static_cast<std::size_t>(row.lo)]);
  }
  return true;
}

}  // namespace

TProgramOptions DefaultOptions() {
  TProgramOptions o;
  o.ConfigDirectory = WindowsDirectory();
  // The text of string 353 itself marks an unused link; the validation of the print lists compares
  // links with the same string.
  const std::string noLink = LoadStr(353);
  o.ReportLinks = {noLink, noLink, noLink};
  return o;
}

// The defaults are built at the first call, which already needs the Windows directory and the
// string table. Later calls return the same object, so changes through the reference are seen
// everywhere.
TProgramOptions& Options() {
  static TProgramOptions options = DefaultOptions();
  return options;
}

void LoadSettings(const TIniFile& ini) {
  // Fresh defaults are taken for each load, so loading a second time resets options whose keys
  // have gone from the file.
  const TProgramOptions d = DefaultOptions();
  TProgramOptions& o = Options();
  for (const TSettingRow& row : kSettings) ReadSetting(ini, row, d, o);

  auto& mru = MRUList();
  for (int i = 0; i < kMRUCount; ++i) {
    // Slots count from 0 but keys from 1: slot 0 is read from "1" and "1 Type". A slot without a
    // key gets an empty name, which marks it unused, and the type "ADR".
    const std::string key = IntToStr(i + 1);
    mru[static_cast<std::size_t>(i)].Name = ini.ReadString(kMRU, key, "");
    mru[static_cast<std::size_t>(i)].Type = ini.ReadString(kMRU, key + " Type", "ADR");
  }
}

bool SaveSettings(TIniFile& ini) {
  const TProgramOptions& o = Options();
  bool ok = true;
  // The write stands before "&& ok" so that it is still carried out after an earlier failure;
  // turned round, the first failed row would stop all later ones from being saved.
  for (const TSettingRow& row : kSettings)
    if (row.writtenBySaveSettings) ok = WriteSetting(ini, row, o) && ok;

  // The section is emptied first, because unused slots are skipped below and their old keys would
  // otherwise come back at the next load.
  ok = ini.EraseSection(kMRU) && ok;
  const auto& mru = MRUList();
  for (int i = 0; i < kMRUCount; ++i) {
    const TMRUItem& item = mru[static_cast<std::size_t>(i)];
    // Skipping does not close the gap: with slot 1 empty, slots 0 and 2 are written as "1" and "3"
    // and return to the same places.
    if (item.Name.empty()) continue;
    const std::string key = IntToStr(i + 1);
    ok = ini.WriteString(kMRU, key, item.Name) && ok;
    ok = ini.WriteString(kMRU, key + " Type", item.Type) && ok;
  }
  return ok;
}

std::string ProgramIniFileName() { return WindowsDirectory() + "/QUILLDEX.INI"; }

// Opens the file on demand, so callers need not call OpenProgramIni first.
TIniFile& ProgramIni() {
  if (!IniStore()) return OpenProgramIni();
  return *IniStore();
}

bool ProgramIniOpen() { return IniStore() != nullptr; }

TIniFile& OpenProgramIni() {
  // Replaces an INI object that is already open; references obtained earlier from ProgramIni or
  // OpenProgramIni are then dangling. The same holds after CloseProgramIni.
  IniStore() = std::make_unique<TIniFile>(ProgramIniFileName());
  return *IniStore();
}

void CloseProgramIni() { IniStore().reset(); }

void MoveConfigFilesOnFirstRun(TIniFile& ini) {
  // A missing marker reads as 0 and means that the files have yet to be moved.
  if (ini.ReadInteger("Important", "Do Not Delete", 0) != 0) return;
  // Trailing slashes are stripped from the directory, so "/opt/app/" becomes "/opt/app", while a
  // lone "/" is kept because the loop stops at one character.
  std::string source = ProgramDirectory();
  while (source.size() > 1 && source.back() == '/') source.pop_back();
  // The marker is written only after a successful move, so a failed one is tried again at the next
  // call.
  if (MoveConfigFiles(WindowsDirectory(), source)) ini.WriteInteger("Important", "Do Not Delete", 1);
}

std::string WinIniFileName() { return WindowsDirectory() + "/WIN.INI"; }

bool WriteExecPath() {
  TIniFile win(WinIniFileName());
  return win.WriteString("VelmoAddress", "ExecPath", ProgramDirectory());
}

// Returned by reference so that SettingsUnitInit can set it. Until then callers get the default
// code, and papers created earlier would take their units from that.
std::int16_t& CountryCode() {
  static std::int16_t code = kDefaultCountryCode;
  return code;
}

void SettingsUnitInit() {
  const TIniFile win(WinIniFileName());
  // The value is narrowed to 16 bits; without an "iCountry" entry the default code stays in force.
  CountryCode() = static_cast<std::int16_t>(win.ReadInteger("intl", "iCountry", kDefaultCountryCode));
  CreateFindRule();
}
