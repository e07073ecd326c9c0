/*
 * Finds the program's own directories, splits file names and answers questions about files on
 * disk. The program file lives in one static text, which starts from the system's answer and which
 * SetProgramFile replaces. WindowsDirectory builds on DefaultDataDirectory and creates what is
 * missing, whereas the other functions change nothing on disk. File tests go through stat, so they
 * follow links, and FileExists rests on FileDateOem.
 */
#include "core/FileNames.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "core/DosDateTime.h"
#include "core/FileHandle.h"
#include "core/FileSystem.h"
#include "core/ImportText.h"
#include "core/Strings.h"
#include "core/WinText.h"

namespace {

std::string& ProgramFileStore() {
  static std::string path = [] {
    char buf[PATH_MAX + 1];
    const ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
    // readlink adds no terminating zero, so the text is built from the returned length; on failure
    // it is empty.
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  }();
  return path;
}

// Creates a directory and its missing parents with mode 0700.
void MakeDirectories(const std::string& dir) {
  if (dir.empty() || IsDirectory(dir)) return;
  const auto slash = dir.find_last_of('/');
  // For "/a/b/c" the calls go down to "/a" and create on the way back. The test slash > 0 ends
  // them below the root.
  if (slash != std::string::npos && slash > 0) MakeDirectories(dir.substr(0, slash));
  ::mkdir(dir.c_str(), 0700);
}

}  // namespace

void SetProgramFile(const std::string& path) { ProgramFileStore() = path; }

const std::string& ProgramFileName() { return ProgramFileStore(); }

std::string ProgramDirectory() { return ExtractFilePath(ProgramFileStore()); }

std::string DefaultDataDirectory() {
  const char* home = std::getenv("HOME");
  // A relative HOME counts as unset; the user database is asked next, and "/" is the last resort.
  std::string dir = (home && *home == '/') ? std::string(home) : std::string();
  if (dir.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) dir = pw->pw_dir;
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir.empty() ? std::string("/") : dir;
}

std::string WindowsDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base = (xdg && *xdg == '/') ? std::string(xdg) : DefaultDataDirectory() + "/.config";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // A base of "/" is dropped here, which gives "/quilldex" rather than "//quilldex". The name is
  // returned whether or not the directory could be made.
  std::string dir = (base == "/" ? std::string() : base) + "/quilldex";
  MakeDirectories(dir);
  return dir;
}

std::string ExtractFilePath(std::string_view fileName) {
  const auto slash = fileName.find_last_of('/');
  // "/a/b.adr" gives "/a/", and "b.adr" gives the empty text.
  return slash == std::string_view::npos ? std::string() : std::string(fileName.substr(0, slash + 1));
}

std::string ExtractFileName(std::string_view fileName) {
  const auto slash = fileName.find_last_of('/');
  return std::string(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
}

std::string FileNameText(std::string_view fileName) { return Utf8ToWinText(fileName); }

// The folder is cut off the native bytes first; the title is then converted, and upper case is
// applied to the converted text.
std::string FileTitleText(std::string_view fileName) { return UpperCase(FileNameText(ExtractFileName(fileName))); }

std::string IncludeTrailingSlash(std::string_view dir) {
  std::string r(dir);
  if (!r.empty() && r.back() != '/') r += '/';
  return r;
}

bool FileHasAttributes(const std::string& fileName, int mask) {
  struct stat st {};
  if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0) return false;
  int attrs = 0;
  // Read-only: the user may not write it, or it carries no write permission at all (which
  // the superuser's access test would not show).
  if (::access(fileName.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0) attrs |= faReadOnly;
  const std::string title = ExtractFileName(fileName);
  if (!title.empty() && title[0] == '.') attrs |= faHidden;
  if (S_ISDIR(st.st_mode))
    attrs |= faDirectory;
  else if (!S_ISREG(st.st_mode))
    attrs |= faSysFile;
  // All bits of the mask must be present, so a mask of 0 asks only whether stat finds the name.
  return (attrs & mask) == mask;
}

// Callers must compare with -1 and not test for a negative value: from 2044 on the year part
// reaches 64 << 9 = 0x8000, which sets the sign bit. A valid date cannot be -1 itself, since that
// would need month 15.
std::int32_t FileDateOem(const std::string& fileName) {
  struct stat st {};
  if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  std::tm tm{};
  const std::time_t t = st.st_mtime;
  if (!::localtime_r(&t, &tm)) return -1;
  const int year = tm.tm_year + 1900;
  // The packed form holds the years 1980 to 2107.
  if (year < 1980) return static_cast<std::int32_t>(dosdatetime::Pack(1980, 1, 1));
  if (year > 2107) return static_cast<std::int32_t>(dosdatetime::Pack(2107, 12, 31, 23, 59, 58));
  // tm_sec may be 60 in a leap second, hence the limit of 59.
  return static_cast<std::int32_t>(
      dosdatetime::Pack(year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59)));
}

bool FileExists(const std::string& fileName) { return FileDateOem(fileName) != -1; }

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  // Device and inode together identify a file, so hard links and symbolic links to it match as
  // well.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool IsValidFileName(const std::string& fileName) {
  if (fileName.empty() || fileName.find('\0') != std::string::npos) return false;
  const std::string title = ExtractFileName(fileName);
  // A name ending in "/" has an empty title and is refused here.
  if (title.empty() || title == "." || title == "..") return false;
  std::size_t start = 0;
  while (start <= fileName.size()) {
    std::size_t end = fileName.find('/', start);
    if (end == std::string::npos) end = fileName.size();
    // The limit holds for each part between slashes, not for the whole name; empty parts, as in
    // "a//b", pass.
    if (end - start > 255) return false;
    start = end + 1;
  }
  return true;
}

std::string FileTimeText(const std::string& fileName) {
  const TFileHandle fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  // A directory can be opened for reading too, so it is ruled out separately. Asking the open
  // descriptor ties the time to the file that was opened, even if the name is replaced meanwhile.
  if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || S_ISDIR(st.st_mode)) return FmtLoadStr(315, {fileName});
  return FormatDateTime("dddddd \"at\" t", DateTimeFromUnix(st.st_mtim.tv_sec, static_cast<int>(st.st_mtim.tv_nsec)));
}
