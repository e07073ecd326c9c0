/*
 * Provides the program's shared helpers for paths, settings, recent files, file copies, the book
 * lock check and waiting. State that lasts for the whole run (program path, recent files, version
 * strings, event pump) sits behind accessor functions with static locals. Single copies and the
 * move of the configuration files both go through CopyFileImpl, which fills a temporary file and
 * renames it, so the target name changes only once the copy is complete. CopyFile throws on
 * failure, while the group operations catch that and return false. SetVersionResource has to come
 * before ReadVersionInfo, which builds the text that VersionText returns.
 */
#include "core/CommonFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "core/DosDateTime.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"

namespace {

// Filled on first use from the link to the running executable, and replaced by SetProgramFile.
// readlink writes no terminating zero, so the string is built from the returned length; a failure
// leaves the path empty.
std::string& ProgramFileStore() {
  static std::string path = [] {
    char buf[PATH_MAX + 1];
    const ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  }();
  return path;
}

// stat follows symbolic links, so a link to a directory counts as one; the same holds for
// IsRegularFile.
bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Creates a directory and its missing parents with mode 0700.
void MakeDirectories(const std::string& dir) {
  if (dir.empty() || IsDirectory(dir)) return;
  const auto slash = dir.find_last_of('/');
  // Parents are made first, down from the deepest one that exists. The test for slash > 0 ends the
  // recursion at the root and for relative names without a slash.
  if (slash != std::string::npos && slash > 0) MakeDirectories(dir.substr(0, slash));
  ::mkdir(dir.c_str(), 0700);
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string r = IncludeTrailingSlash(dir);
  r += name;
  return r;
}

bool HasExtension(std::string_view name, std::string_view ext) {
  return name.size() >= ext.size() && SameText(name.substr(name.size() - ext.size()), ext);
}

// The regular files of a directory whose names pass the test, sorted by name.
std::vector<std::string> ListFiles(const std::string& dir, const std::function<bool(std::string_view)>& test) {
  std::vector<std::string> names;
  // An empty directory name means the current directory, which agrees with JoinPath, where an
  // empty directory leaves the bare name.
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name(e->d_name);
    if (name == "." || name == "..") continue;
    if (!test(name)) continue;
    if (IsRegularFile(JoinPath(dir, name))) names.emplace_back(name);
  }
  ::closedir(d);
  // readdir promises no order, so sorting makes the order of later copies and deletions
  // predictable.
  std::sort(names.begin(), names.end());
  return names;
}

// Resolves links and ".." parts, so two spellings of one directory compare equal. Empty when the
// path does not exist; realpath allocates the result, which has to be freed here.
std::string CanonicalPath(const std::string& path) {
  char* p = ::realpath(path.c_str(), nullptr);
  if (!p) return std::string();
  std::string r(p);
  std::free(p);
  return r;
}

// The permissions for the finished copy, needed because mkstemp creates its file as 0600. An
// existing target keeps its own mode; a new one gets the usual default, so a umask of 022 gives
// 0644. The umask can be read only by setting it, hence the second call that puts it back.
mode_t NewFileMode(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The copy behind CopyFile. exclusive: the target must not exist; it is never replaced.
void CopyFileImpl(const std::string& source, const std::string& target, bool exclusive) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw EFOpenError(Format("Cannot open file %s", {source}));
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } inCloser{in};

  struct stat src {};
  // Checked on the open descriptor, so the test and the later reads concern the same file.
  // Directories, pipes and devices are refused.
  if (::fstat(in, &src) != 0 || !S_ISREG(src.st_mode)) throw EFOpenError(Format("Cannot open file %s", {source}));
  struct stat dst {};
  if (::stat(target.c_str(), &dst) == 0) {
    // Never write a file onto itself, and never over anything in an exclusive copy.
    if (exclusive || (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) || S_ISDIR(dst.st_mode))
      throw EFCreateError(Format("Cannot create file %s", {target}));
  }

  const std::string dir = ExtractFilePath(target);
  // The temporary file lies in the target's own directory because rename works only within one
  // file system. For the target "a.dat" the pattern is "./.a.dat.XXXXXX"; mkstemp replaces the X
  // characters in the string itself, so tmp then holds the real name.
  std::string tmp = (dir.empty() ? std::string("./") : dir) + "." + ExtractFileName(target) + ".XXXXXX";
  const int out = ::mkstemp(tmp.data());
  if (out < 0) throw EFCreateError(Format("Cannot create file %s", {target}));
  ::fchmod(out, NewFileMode(target));

  // Takes the error number as an argument because close and unlink may change errno before the
  // message is built. It always throws, so no caller continues after it.
  auto failWrite = [&](int err) {
    ::close(out);
    ::unlink(tmp.c_str());
    throw EInOutError(target + ": " + std::strerror(err));
  };

  std::vector<char> buffer(8192);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      failWrite(errno);
    }
    if (n == 0) break;
    const char* p = buffer.data();
    std::size_t left = static_cast<std::size_t>(n);
    // write may accept fewer bytes than asked, so the rest of the block is offered again until
    // nothing is left.
    while (left > 0) {
      const ssize_t w = ::write(out, p, left);
      if (w < 0) {
        if (errno == EINTR) continue;
        failWrite(errno);
      }
      p += w;
      left -= static_cast<std::size_t>(w);
    }
  }
  // The data must reach the disk before the rename, or a crash could leave the target name on a
  // file with missing contents.
  if (::fsync(out) != 0) failWrite(errno);
  // close can still report a write error. failWrite is not used here because it would close the
  // descriptor a second time.
  if (::close(out) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    throw EInOutError(target + ": " + std::strerror(err));
  }

  int rc;
  if (exclusive) {
    // The stat near the start refuses an existing target early; this call also refuses one that
    // appeared during the copy, checking and renaming in one step.
    rc = ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // The file system cannot refuse a replacement itself.
      struct stat again {};
      if (::stat(target.c_str(), &again) == 0) {
        errno = EEXIST;
        rc = -1;
      } else {
        rc = ::rename(tmp.c_str(), target.c_str());
      }
    }
  } else {
    rc = ::rename(tmp.c_str(), target.c_str());
  }
  if (rc != 0) {
    ::unlink(tmp.c_str());
    throw EFCreateError(Format("Cannot create file %s", {target}));
  }
}

constexpr std::string_view kConfigBase = "QUILLDEX";

bool IsLayoutFileName(std::string_view name) {
  // Eight digits and ".TPL", such as "00000012.TPL". "QUILLDEX.TPL" has the same length but fails
  // the digit test, so the layout list is not taken for a layout.
  if (name.size() != 12 || name.substr(8) != ".TPL") return false;
  return std::all_of(name.begin(), name.begin() + 8, [](char c) { return c >= '0' && c <= '9'; });
}

struct TMRUState {
  std::array<TMRUItem, kMRUCount> items;
};

// A static local is built on first use, so the state is ready even when another file's static
// initialisation asks for it.
TMRUState& MRUState() {
  static TMRUState s;
  return s;
}

struct TVersionState {
  std::string product, file, text = "N/A";
};

TVersionState& VersionState() {
  static TVersionState s;
  return s;
}

TEventPump& EventPump() {
  static TEventPump pump;
  return pump;
}

bool g_delayRunning = false;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Directories

void SetProgramFile(const std::string& path) { ProgramFileStore() = path; }

const std::string& ProgramFileName() { return ProgramFileStore(); }

std::string ProgramDirectory() { return ExtractFilePath(ProgramFileStore()); }

// HOME counts only when it is an absolute path; otherwise the user's password entry supplies the
// directory, and "/" is the last resort. The result has no trailing slash apart from the root
// itself, so callers add their own.
std::string DefaultDataDirectory() {
  const char* home = std::getenv("HOME");
  std::string dir = (home && *home == '/') ? std::string(home) : std::string();
  if (dir.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) dir = pw->pw_dir;
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir.empty() ? std::string("/") : dir;
}

// The per-user configuration directory, created on demand. A relative XDG_CONFIG_HOME is ignored
// in favour of ".config" in the home directory, and a base of "/" is emptied so that the result
// does not begin with two slashes.
std::string WindowsDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base = (xdg && *xdg == '/') ? std::string(xdg) : DefaultDataDirectory() + "/.config";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::string dir = (base == "/" ? std::string() : base) + "/quilldex";
  MakeDirectories(dir);
  return dir;
}

// Keeps the final slash: "/a/b.txt" gives "/a/" and "b.txt" gives an empty string. Joined to the
// result of ExtractFileName it always yields the input again.
std::string ExtractFilePath(std::string_view fileName) {
  const auto slash = fileName.find_last_of('/');
  return slash == std::string_view::npos ? std::string() : std::string(fileName.substr(0, slash + 1));
}

std::string ExtractFileName(std::string_view fileName) {
  const auto slash = fileName.find_last_of('/');
  return std::string(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
}

std::string IncludeTrailingSlash(std::string_view dir) {
  std::string r(dir);
  // An empty directory stays empty; a slash added to it would turn a relative name into one at the
  // root.
  if (!r.empty() && r.back() != '/') r += '/';
  return r;
}

// ---------------------------------------------------------------------------------------------
// Settings

bool WriteDirectorySetting(TIniFile& ini, std::string_view section, std::string_view key, std::string_view fileName) {
  return ini.WriteString(section, key, ExtractFilePath(fileName));
}

std::string ReadDirectorySetting(const TIniFile& ini, std::string_view section, std::string_view key) {
  return ini.ReadString(section, key, IncludeTrailingSlash(DefaultDataDirectory()));
}

// Each missing value falls back separately to its default. The bounds are returned for a maximised
// or minimised state too, as the size to go back to.
TFormPlacement RestoreFormPlacement(const TIniFile& ini, std::string_view section, int defTop, int defLeft,
                                    int defWidth, int defHeight) {
  TFormPlacement p;
  p.State = static_cast<int>(ini.ReadInteger(section, "State", kStateNormal));
  p.Top = static_cast<int>(ini.ReadInteger(section, "Top", defTop));
  p.Left = static_cast<int>(ini.ReadInteger(section, "Left", defLeft));
  p.Width = static_cast<int>(ini.ReadInteger(section, "Width", defWidth));
  p.Height = static_cast<int>(ini.ReadInteger(section, "Height", defHeight));
  return p;
}

bool SaveFormPlacement(TIniFile& ini, std::string_view section, const TFormPlacement& placement) {
  // Only the state is written here, so the bounds saved from the last normal window stay in the
  // file for RestoreFormPlacement.
  if (placement.State == kStateMaximised || placement.State == kStateMinimised)
    return ini.WriteInteger(section, "State", placement.State);
  bool ok = ini.WriteInteger(section, "State", kStateNormal);
  // The write stands left of && so that it is carried out even when an earlier one failed;
  // SaveFont does the same.
  ok = ini.WriteInteger(section, "Top", placement.Top) && ok;
  ok = ini.WriteInteger(section, "Left", placement.Left) && ok;
  ok = ini.WriteInteger(section, "Width", placement.Width) && ok;
  ok = ini.WriteInteger(section, "Height", placement.Height) && ok;
  return ok;
}

bool SaveFont(TIniFile& ini, std::string_view section, const TFontSettings& font) {
  bool ok = ini.WriteString(section, "Font Name", font.Name);
  ok = ini.WriteInteger(section, "Font Size", font.Size) && ok;
  ok = ini.WriteInteger(section, "Font Color", font.Color) && ok;
  ok = ini.WriteBool(section, "Font Bold", font.Bold) && ok;
  ok = ini.WriteBool(section, "Font Italic", font.Italic) && ok;
  ok = ini.WriteBool(section, "Font Underline", font.Underline) && ok;
  ok = ini.WriteBool(section, "Font StrikeOut", font.StrikeOut) && ok;
  return ok;
}

// Missing name, size and colour fall back to the defaults of TFontSettings, missing styles to
// false.
TFontSettings LoadFont(const TIniFile& ini, std::string_view section) {
  TFontSettings f;
  f.Name = ini.ReadString(section, "Font Name", f.Name);
  f.Size = static_cast<int>(ini.ReadInteger(section, "Font Size", f.Size));
  f.Color = static_cast<std::int32_t>(ini.ReadInteger(section, "Font Color", f.Color));
  f.Bold = ini.ReadBool(section, "Font Bold", false);
  f.Italic = ini.ReadBool(section, "Font Italic", false);
  f.Underline = ini.ReadBool(section, "Font Underline", false);
  f.StrikeOut = ini.ReadBool(section, "Font StrikeOut", false);
  return f;
}

// ---------------------------------------------------------------------------------------------
// Version text

void SetVersionResource(std::string productVersion, std::string fileVersion) {
  VersionState().product = std::move(productVersion);
  VersionState().file = std::move(fileVersion);
}

void ReadVersionInfo() {
  TVersionState& v = VersionState();
  v.text = "N/A";
  if (v.product.empty() && v.file.empty()) return;
  v.text = "Version: " + v.product + " Build: " + v.file;
}

const std::string& VersionText() { return VersionState().text; }

// ---------------------------------------------------------------------------------------------
// Recently used files

std::array<TMRUItem, kMRUCount>& MRUList() { return MRUState().items; }

int IndexOfMRU(std::string_view fileName) {
  // Unused slots have an empty name, so an empty search would otherwise find the first free slot.
  if (fileName.empty()) return -1;
  const auto& items = MRUState().items;
  for (int i = 0; i < kMRUCount; ++i)
    if (items[i].Name == fileName) return i;
  return -1;
}

void UpdateMRU(std::string_view fileName, std::string_view type, bool add) {
  if (fileName.empty()) return;
  auto& items = MRUState().items;
  const int i = IndexOfMRU(fileName);
  if (add) {
    // A name already listed keeps its place and its type; it is not moved to the front.
    if (i >= 0) return;
    // Runs from the end so that each item is moved on before its slot is overwritten. The last
    // item drops out.
    for (int k = kMRUCount - 1; k > 0; --k) items[k] = std::move(items[k - 1]);
    items[0] = TMRUItem{std::string(fileName), std::string(type)};
  } else {
    if (i < 0) return;
    // Closes the gap from the removed slot upwards and blanks the last one, so used slots stay
    // together at the front.
    for (int k = i; k < kMRUCount - 1; ++k) items[k] = std::move(items[k + 1]);
    items[kMRUCount - 1] = TMRUItem{};
  }
}

std::string MRUMenuCaption(int i) {
  // An index out of range or an unused slot gives an empty caption. Index 0 gives "&1 " and the
  // file name, the ampersand marking the digit as the menu shortcut.
  if (i < 0 || i >= kMRUCount || MRUState().items[i].Name.empty()) return std::string();
  return "&" + IntToStr(i + 1) + " " + MRUState().items[i].Name;
}

// ---------------------------------------------------------------------------------------------
// Files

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
  // Every attribute in the mask must be present, so a mask of 0 is true for any file that stat can
  // reach.
  return (attrs & mask) == mask;
}

// The modification time in local time, packed as a DOS date and time; -1 for a missing file or a
// directory. Times outside the packed range become its first or last moment instead of an error,
// so the file still counts as present.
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
  // tm_sec can be 60 in a leap second, which is held at 59.
  return static_cast<std::int32_t>(
      dosdatetime::Pack(year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59)));
}

// No real date packs to -1, since that would need a month of 15. Directories count as not
// existing.
bool FileExists(const std::string& fileName) { return FileDateOem(fileName) != -1; }

// Device and inode together identify a file, so links and different spellings match. Two equal
// names of a missing file do not.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Judges the name alone, without looking at the disk. A name ending in a slash has an empty title
// and is refused, and each part between slashes may have at most 255 bytes, the usual Linux limit.
bool IsValidFileName(const std::string& fileName) {
  if (fileName.empty() || fileName.find('\0') != std::string::npos) return false;
  const std::string title = ExtractFileName(fileName);
  if (title.empty() || title == "." || title == "..") return false;
  std::size_t start = 0;
  while (start <= fileName.size()) {
    std::size_t end = fileName.find('/', start);
    if (end == std::string::npos) end = fileName.size();
    if (end - start > 255) return false;
    start = end + 1;
  }
  return true;
}

void CopyFile(const std::string& source, const std::string& target) { CopyFileImpl(source, target, false); }

bool CopyFileIfPresent(const std::string& source, const std::string& target) {
  // A missing source counts as success, with the target left as it is.
  if (!FileExists(source)) return true;
  try {
    CopyFile(source, target);
    return FileExists(target);
  } catch (...) {
    return false;
  }
}

// Stops at the first copy that fails; files copied before it stay in the target. Existing targets
// are replaced.
bool CopyFilesByExtension(const std::string& sourceDir, const std::string& targetDir, std::string_view ext) {
  const auto names = ListFiles(sourceDir, [&](std::string_view n) { return HasExtension(n, ext); });
  for (const std::string& name : names) {
    try {
      CopyFile(JoinPath(sourceDir, name), JoinPath(targetDir, name));
    } catch (...) {
      return false;
    }
  }
  return true;
}

void DeleteFilesByExtension(const std::string& dir, std::string_view ext) {
  // An empty extension would match every name and so delete all regular files of the directory.
  if (ext.empty()) return;
  const auto names = ListFiles(dir, [&](std::string_view n) { return HasExtension(n, ext); });
  for (const std::string& name : names) ::unlink(JoinPath(dir, name).c_str());
}

bool IsConfigFileName(std::string_view name) {
  static constexpr std::string_view kExts[] = {".TPE", ".TPI", ".TPW", ".DEF", ".TPQ", ".TPL", ".TPP"};
  if (name.size() == kConfigBase.size() + 4 && name.substr(0, kConfigBase.size()) == kConfigBase) {
    for (std::string_view e : kExts)
      if (name.substr(kConfigBase.size()) == e) return true;
  }
  return IsLayoutFileName(name);
}

bool AnyConfigFileExists(const std::string& dir) {
  return !ListFiles(dir, [](std::string_view n) { return IsConfigFileName(n); }).empty();
}

bool MoveConfigFiles(const std::string& targetDir, const std::string& sourceDir) {
  // 1. The target must be an existing directory other than the root.
  if (targetDir.empty() || !IsDirectory(targetDir)) return false;
  // Resolved paths are compared from here on, so a link or a ".." part cannot disguise the root or
  // the source directory.
  const std::string target = CanonicalPath(targetDir);
  if (target.empty() || target == "/") return false;
  // 2. The same directory on disk: nothing to do.
  const std::string source = CanonicalPath(sourceDir);
  if (!source.empty() && source == target) return true;
  // 3. The move never overwrites.
  if (AnyConfigFileExists(target)) return false;
  if (source.empty()) return true;  // no source directory: nothing to move

  // 4. The order of the copies: the single files, the layout list and layouts, the paper sizes.
  std::vector<std::string> names;
  for (std::string_view e : {".TPE", ".TPI", ".TPW", ".DEF", ".TPQ"})
    names.push_back(std::string(kConfigBase) + std::string(e));
  names.push_back(std::string(kConfigBase) + ".TPL");
  for (const std::string& n : ListFiles(source, [](std::string_view n) { return IsLayoutFileName(n); }))
    names.push_back(n);
  names.push_back(std::string(kConfigBase) + ".TPP");

  std::vector<std::string> copied;  // names this move created in the target
  for (const std::string& name : names) {
    const std::string from = JoinPath(source, name);
    if (!IsRegularFile(from)) continue;
    try {
      // The exclusive copy refuses a file that has appeared in the target since the check above.
      // The name is recorded only after success, so the cleanup never deletes a file this move did
      // not create.
      CopyFileImpl(from, JoinPath(target, name), true);
      copied.push_back(name);
    } catch (...) {
      // 6. Remove only what this move created; the source stays complete.
      for (const std::string& c : copied) ::unlink(JoinPath(target, c).c_str());
      return false;
    }
  }
  // 5. All copied: the originals go.
  for (const std::string& c : copied) ::unlink(JoinPath(source, c).c_str());
  return true;
}

std::string FileTimeText(const std::string& fileName) {
  // Opening the file means that one the user may not read gives message 315 too, just like a
  // missing file or a directory.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  const bool ok = fd >= 0 && ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  if (fd >= 0) ::close(fd);
  if (!ok) return FmtLoadStr(315, {fileName});
  return FormatDateTime("dddddd \"at\" t", DateTimeFromUnix(st.st_mtim.tv_sec, static_cast<int>(st.st_mtim.tv_nsec)));
}

// ---------------------------------------------------------------------------------------------
// Guard for actions on an address book

bool CheckBookLocked(const TRecord* entry, const TReminders* /*reminder*/, const IBookLockState* owner,
                     bool checkReadOnly) {
  // True means the action must not go on and the user has been told why. Without an entry or an
  // owner there is nothing to block. The update check comes first, so a book that is both updating
  // and read-only shows one message.
  if (!entry || !owner) return false;
  if (owner->IsBookUpdating()) {
    ShowMessageDlg(1000, FmtLoadStr(318, {owner->BookFileTitle()}), mkError, bsOK);
    return true;
  }
  if (checkReadOnly && owner->IsBookReadOnly()) {
    ShowMessageDlg(1000, FmtLoadStr(319, {owner->BookFileTitle()}), mkError, bsOK);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Waiting

void SetEventPump(TEventPump pump) { EventPump() = std::move(pump); }

bool DelayInProgress() { return g_delayRunning; }

bool DelaySeconds(int n) {
  // The pump may handle events that ask for another delay; such a nested call returns false at
  // once instead of waiting inside the first.
  if (g_delayRunning) return false;
  g_delayRunning = true;
  // The destructor clears the flag on every way out, also when the pump throws; otherwise all
  // later delays would be refused.
  struct Reset {
    ~Reset() { g_delayRunning = false; }
  } reset;
  // A monotonic clock keeps the wait unaffected by changes to the system time. A negative n counts
  // as 0 and returns true without waiting.
  const std::int64_t deadline = MonotonicMs() + static_cast<std::int64_t>(std::max(n, 0)) * 1000;
  for (std::int64_t now = MonotonicMs(); now < deadline; now = MonotonicMs()) {
    // Short slices keep the program responsive: with 250 ms left the pump is given about 100, 100
    // and 50. The remaining time is measured anew each round, so a slow pump call does not
    // lengthen the wait by more than its own overrun.
    const int slice = static_cast<int>(std::min<std::int64_t>(deadline - now, 100));
    if (EventPump())
      EventPump()(slice);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(slice, 20)));
  }
  return true;
}
