// The program's directories, the parts of a file name and the tests of a file that the windows
// of every part of the program share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// A file name (native bytes, UTF-8 on this desktop) as a text of the program (Windows-1252) for
// messages; a file name is never taken as such a text itself.
std::string FileNameText(std::string_view fileName);
// The upper-cased name without its folder as a text of the program ("MÜLLER.ADR").
std::string FileTitleText(std::string_view fileName);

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

// The file's last-write date and time as 'dddddd "at" t'; string 315 with the file name when the
// file cannot be opened for reading.
std::string FileTimeText(const std::string& fileName);
