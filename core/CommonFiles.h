// Routines on files, directories and settings that the windows of every part of the program
// share: the program's directories, directory and window-placement settings in the INI file, the
// version text, the list of recently used files, file tests and copies, the move of the
// configuration files to another directory, the guard for actions on an address book and the
// wait that keeps the program responsive.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TIniFile;
class TRecord;
class TReminders;

// ---------------------------------------------------------------------------------------------
// Directories
//
// The "Windows directory" of the program is $XDG_CONFIG_HOME/quilldex (~/.config/quilldex when
// the variable is unset or not absolute); it is created when missing. The program directory is
// the executable's directory, set at start-up. The default data directory is the user's home.

// Records the running program's file (an absolute path). Until it is called the program file is
// the one the system reports for this process.
void SetProgramFile(const std::string& path);
// The program file's full path.
const std::string& ProgramFileName();
// The program's directory with its trailing "/".
std::string ProgramDirectory();
// The configuration directory without a trailing "/"; created (mode 0700) when missing.
std::string WindowsDirectory();
// The user's home directory without a trailing "/".
std::string DefaultDataDirectory();

// The directory part of a file name with its trailing "/" (empty when it has none), and the
// name without its directory.
std::string ExtractFilePath(std::string_view fileName);
std::string ExtractFileName(std::string_view fileName);
// The directory with one trailing "/" (the empty text stays empty).
std::string IncludeTrailingSlash(std::string_view dir);

// ---------------------------------------------------------------------------------------------
// Settings

// Writes the directory part of the file name, with its trailing "/", to the INI key.
bool WriteDirectorySetting(TIniFile& ini, std::string_view section, std::string_view key, std::string_view fileName);
// The INI value; default: the default data directory with a trailing "/".
std::string ReadDirectorySetting(const TIniFile& ini, std::string_view section, std::string_view key);

// Window states of the key "State".
enum : int { kStateMaximised = 1, kStateMinimised = 2, kStateNormal = 3 };

// A form's placement as the INI file holds it. State 1 maximised, 2 minimised, 3 normal; any
// other value read from the file means "leave the form's state as it is".
struct TFormPlacement {
  int State = kStateNormal;
  int Top = 0;
  int Left = 0;
  int Width = 0;
  int Height = 0;
};

// Reads "State" (default 3), then "Top", "Left", "Width", "Height" with the given defaults.
TFormPlacement RestoreFormPlacement(const TIniFile& ini, std::string_view section, int defTop, int defLeft,
                                    int defWidth, int defHeight);
// A maximised form writes "State" = 1 alone, a minimised one "State" = 2 alone; otherwise
// "State" = 3 and the four bounds. False when a write failed.
bool SaveFormPlacement(TIniFile& ini, std::string_view section, const TFormPlacement& placement);

// The screen font of the program's windows as the INI file holds it. Color is a colour value of
// the stored form (0x00BBGGRR).
struct TFontSettings {
  std::string Name = "MS Sans Serif";
  int Size = 8;
  std::int32_t Color = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
};

// "Font Name", "Font Size", "Font Color", "Font Bold", "Font Italic", "Font Underline",
// "Font StrikeOut".
bool SaveFont(TIniFile& ini, std::string_view section, const TFontSettings& font);
TFontSettings LoadFont(const TIniFile& ini, std::string_view section);

// ---------------------------------------------------------------------------------------------
// Version text

// The program's version as the platform reports it (filled at start-up).
void SetVersionResource(std::string productVersion, std::string fileVersion);
// "N/A"; then, when a version is known, "Version: " + product version + " Build: " + file version.
void ReadVersionInfo();
// The version text ("N/A" until ReadVersionInfo has filled it).
const std::string& VersionText();

// ---------------------------------------------------------------------------------------------
// Recently used files: five slots, slot 0 the most recent. Names are kept as given and compared
// exactly; an empty name marks an empty slot. Types: "ADR" address book, "VDY" diary.

inline constexpr int kMRUCount = 5;

struct TMRUItem {
  std::string Name;
  std::string Type;
};

// The program's list.
std::array<TMRUItem, kMRUCount>& MRUList();
// The first slot holding exactly this name, -1 when none does.
int IndexOfMRU(std::string_view fileName);
// add: an absent name goes to slot 0 (the others move down, slot 4 falls out); a present name
// stays where it is. Remove: a present name's slot is closed up and slot 4 emptied.
void UpdateMRU(std::string_view fileName, std::string_view type, bool add);
// The menu caption of slot i: "&", the slot number 1..5, a blank and the name; empty for an empty
// slot or i outside 0..4.
std::string MRUMenuCaption(int i);

// ---------------------------------------------------------------------------------------------
// Files

// File attributes as the program names them.
enum : int {
  faReadOnly = 0x01,
  faHidden = 0x02,
  faSysFile = 0x04,
  faDirectory = 0x10,
  faArchive = 0x20,
};

// True when the file exists and carries every attribute of the mask. On this system: read-only =
// the user may not write it; hidden = the name starts with "."; system = neither a regular file
// nor a directory (device, socket, pipe); directory; archive is never set.
bool FileHasAttributes(const std::string& fileName, int mask);
// The file's last-write time as a packed date and time (date in the high word: years since 1980
// << 9 | month << 5 | day; time in the low word: hour << 11 | minute << 5 | seconds / 2), or -1
// when no file (hidden ones included, directories not) has this name.
std::int32_t FileDateOem(const std::string& fileName);
// FileDateOem is not -1. Never raises.
bool FileExists(const std::string& fileName);
// True when the name could name a file: not empty, no zero byte, a file title after the last "/"
// that is not "." or "..", no part longer than 255 bytes.
bool IsValidFileName(const std::string& fileName);
// True when both names lead to the same file on disk (false when either cannot be found).
bool SameFile(const std::string& a, const std::string& b);

// Raised by CopyFile.
class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EFOpenError : public EFileError {
 public:
  using EFileError::EFileError;
};
class EFCreateError : public EFileError {
 public:
  using EFileError::EFileError;
};
class EInOutError : public EFileError {
 public:
  using EFileError::EFileError;
};

// Copies source to target in blocks of 8192 bytes. The copy is written beside the target and
// renamed over it only when complete, so a failed copy leaves an existing target as it was. The
// copy gets the current date and time. Raises EFOpenError "Cannot open file %s" (source),
// EFCreateError "Cannot create file %s" (target; also when the target is the source itself) and
// EInOutError for a failed read or write.
void CopyFile(const std::string& source, const std::string& target);
// A missing source counts as success; otherwise copies and answers whether the target exists
// afterwards; any failure answers false.
bool CopyFileIfPresent(const std::string& source, const std::string& target);
// Copies every regular file of the source directory whose name ends with the extension (letter
// case ignored). True when there is none or every copy succeeded; false at the first failure.
bool CopyFilesByExtension(const std::string& sourceDir, const std::string& targetDir, std::string_view ext);
// Deletes every regular file of the directory whose name ends with the extension (letter case
// ignored). An empty extension deletes nothing.
void DeleteFilesByExtension(const std::string& dir, std::string_view ext);

// The program's own configuration files: QUILLDEX.TPE, .TPI, .TPW, .DEF, .TPQ, .TPL, .TPP and
// the layout files named by eight decimal digits with ".TPL".
bool IsConfigFileName(std::string_view name);
// Whether the directory holds any of them.
bool AnyConfigFileExists(const std::string& dir);
// Moves the configuration files from source to target: each present file is copied (never over
// an existing file), and only when every copy succeeded are the originals deleted. False when the target is not an
// existing directory, is the root directory, or already holds a configuration file, or when a copy failed (the copies
// made are then removed and the source is untouched); true when both are the same directory or the move completed.
bool MoveConfigFiles(const std::string& targetDir, const std::string& sourceDir);

// The file's last-write date and time as 'dddddd "at" t'; string 315 with the file name when the
// file cannot be opened for reading.
std::string FileTimeText(const std::string& fileName);

// ---------------------------------------------------------------------------------------------
// Guard for actions on an address book

// What the guard needs to know of a book window.
class IBookLockState {
 public:
  virtual ~IBookLockState() = default;
  // An entry is being added or updated (the window's edit state is not "viewing").
  virtual bool IsBookUpdating() const = 0;
  virtual bool IsBookReadOnly() const = 0;
  // The upper-case file name without its directory.
  virtual std::string BookFileTitle() const = 0;
};

// True when the action is refused. A missing entry (a diary event) or window is never refused.
// A window being updated shows string 318 and refuses; with checkReadOnly a read-only book shows
// string 319 and refuses (heading 1000, kind error, button set 0).
bool CheckBookLocked(const TRecord* entry, const TReminders* reminder, const IBookLockState* owner, bool checkReadOnly);

// ---------------------------------------------------------------------------------------------
// Waiting

// Runs pending window events once, waiting for at most maxWaitMs for one to arrive. The Qt side
// installs a pump at start-up; without one the wait sleeps.
using TEventPump = std::function<void(int maxWaitMs)>;
void SetEventPump(TEventPump pump);

// Waits n seconds on the monotonic clock while the event pump keeps the program responsive.
// A call made while another wait is running (from an event it processes) returns false at once;
// otherwise true after the wait. Callers re-check their window afterwards.
bool DelaySeconds(int n);
bool DelayInProgress();
