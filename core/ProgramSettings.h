// The program's settings: the options held program-wide, read from and written to the program's
// INI file (QUILLDEX.INI in the configuration directory), the two entries outside it (the
// program directory in WIN.INI and the country code read from there), the program-wide find
// rule and the first-run move of the configuration files.
//
// Every option is named by its INI key. One table (kSettings in ProgramSettings.cpp) lists each
// option once: section, key, member, range and whether SaveSettings writes it; LoadSettings and
// SaveSettings both walk it, and the defaults come from DefaultOptions. The INI object itself (`ProgramIni`) is opened
// by the main window when it is created; other windows read and write their own sections through it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/CommonText.h"

class TIniFile;
class TRule;

// The program-wide options with their defaults. Tag Color is held as the colour; the file
// stores its index in ColourTable.
struct TProgramOptions {
  // "General"
  bool FastEdit = true;      // "Fast Edit"
  bool LockTab = true;       // "Lock Tab"
  bool ConfirmDrops = true;  // "Confirm Drops"
  int UndoLevel = 10;        // "Undo Level", 1-30
  // "Formats"
  std::string EventFormat = "ddd ddddd";  // "Event Format"
  std::string TimeStamp = "c";            // "Time Stamp"
  // "Display"
  bool Tooltips = true;              // "Tooltips" (written by the options dialog only)
  bool BoldLabels = false;           // "Bold Labels"
  bool HighlightIndex = true;        // "Highlight Index"
  bool SaveSelection = true;         // "Save Selection"
  TColor TagColor = ColourTable[9];  // "Tag Color", stored as an index 0-15
  // "File Management"
  bool Backup = true;           // "Backup"
  bool AutoSave = true;         // "Auto Save"
  int AutoSaveInterval = 10;    // "Auto Save Interval", 1-99
  std::string ConfigDirectory;  // "Config Directory"; default the configuration directory
  // "Reminders"
  bool IndicateReminders = true;  // "Indicate Reminders"
  bool ScanActive = true;         // "Scan Active"
  int ScanReminders = 5;          // "Scan Reminders", minutes 1-59
  int AdvanceWarning = 2;         // "Advance Warning", days 0-99
  // "Network"
  bool NetworkScan = false;  // "Network Scan"
  int NetworkInterval = 10;  // "Network Interval", minutes 1-59
  // "Report Links": "Link 1" to "Link 3"; default string 353 (no report linked)
  std::array<std::string, 3> ReportLinks;
  // "Confirm"
  bool ConfirmReminders = true;        // "Reminders"
  bool ConfirmDeletes = true;          // "Deletes"
  bool ConfirmDeleteReminders = true;  // "Delete Reminders"
  // "Notes"
  bool TimeStampLocation = true;  // "Time Stamp Location": first line (1) or last line (0)
};

// The defaults of every option (Config Directory the configuration directory, the report links
// string 353).
TProgramOptions DefaultOptions();

// The program's options (their defaults until LoadSettings runs).
TProgramOptions& Options();

// Ranges of the numeric options; a stored value outside is brought to the nearest bound, and a
// Tag Color index outside 0-15 becomes 9.
inline constexpr int kUndoLevelMin = 1, kUndoLevelMax = 30;
inline constexpr int kAutoSaveIntervalMin = 1, kAutoSaveIntervalMax = 99;
inline constexpr int kScanMinutesMin = 1, kScanMinutesMax = 59;
inline constexpr int kAdvanceWarningMin = 0, kAdvanceWarningMax = 99;
inline constexpr int kDefaultTagColorIndex = 9;

// Reads every option, key by key with its default, into Options(), and the recently used files
// ("MRU" "1" to "5" with "1 Type" to "5 Type", default type "ADR") into MRUList().
void LoadSettings(const TIniFile& ini);
// Writes every option but "Tooltips"; "Tag Color" as the index of the first table colour equal
// to the option, not at all when none is. Section "MRU" is erased and only the used slots are
// written, each with its type, so that the numbering may have gaps. False when a write failed
// (the writes after it are still tried).
bool SaveSettings(TIniFile& ini);

// The file name of the program's INI file in the configuration directory.
std::string ProgramIniFileName();
// The program's INI object: opened by OpenProgramIni (the main window's creation) and kept
// until the process ends. ProgramIniOpen tells whether it exists.
TIniFile& ProgramIni();
bool ProgramIniOpen();
TIniFile& OpenProgramIni();
// Closes it (tests).
void CloseProgramIni();

// The first-run move: unless "Do Not Delete" of section "Important" is not 0, moves the
// configuration files from the program directory to the configuration directory and, when that
// succeeds, writes 1 to the key. A failed move is retried at the next start; no message.
void MoveConfigFilesOnFirstRun(TIniFile& ini);

// WIN.INI: the file "WIN.INI" in the configuration directory.
std::string WinIniFileName();
// Writes the program directory, with its trailing "/", to "ExecPath" of section
// "VelmoAddress" of WIN.INI.
bool WriteExecPath();

// "iCountry" of section "intl" of WIN.INI, default 44; 1 selects US defaults. Read by
// SettingsUnitInit.
std::int16_t& CountryCode();
inline constexpr std::int16_t kDefaultCountryCode = 44;

// Reads CountryCode and creates the empty FindRule. Runs last among the program's unit
// initialisations at start-up.
void SettingsUnitInit();

// The program-wide find rule: filled by the Find dialog, copied by the book window's find
// command. Exists from SettingsUnitInit to FreeFindRule (the main window's close); nullptr
// outside that span.
TRule* FindRule();
void CreateFindRule();
void FreeFindRule();
