#include "core/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/UIServices.h"

namespace {

// A regular file read in one go into a buffer of its size (books reach tens of megabytes).
// Answers false, with nothing read, for what is not a regular file that can be opened.
bool ReadRegularFile(const std::string& path, std::string& contents, std::string* reason, bool& done) {
  done = false;
  const TFileHandle fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  done = true;
  std::string buffer(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  for (;;) {
    char more[4096];
    const bool full = got == buffer.size();
    char* dst = full ? more : buffer.data() + got;
    const std::size_t room = full ? sizeof more : buffer.size() - got;
    const ssize_t n = ::read(fd.Get(), dst, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (reason) *reason = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    if (full) buffer.append(more, static_cast<std::size_t>(n));  // the file grew meanwhile
    got += static_cast<std::size_t>(n);
  }
  buffer.resize(got);
  contents = std::move(buffer);
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& contents, std::string* reason) {
  bool done = false;
  const bool ok = ReadRegularFile(path, contents, reason, done);
  if (done) return ok;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (reason) *reason = std::strerror(errno);
    return false;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) {
    if (reason) *reason = "read error";
    return false;
  }
  contents = std::move(buf).str();
  return true;
}

namespace {

// Longest part of a file name that a temporary file's name repeats (names stay below 255 bytes).
constexpr std::size_t kTempBaseMax = 200;
constexpr std::string_view kTempSuffix = ".tmp";
constexpr int kUniqueLength = 6;

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "." + the file's name (cut) + "."; what every temporary file of this file starts with.
std::string TempPrefix(const std::string& base) { return "." + base.substr(0, kTempBaseMax) + "."; }

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Gives the new file the bits and group of the reference file, or the bits of a new file.
void ApplyFileMode(int fd, const std::string& reference) {
  struct stat ref {};
  if (reference.empty() || ::stat(reference.c_str(), &ref) != 0) {
    ::fchmod(fd, 0666 & ~CurrentUmask());
    return;
  }
  mode_t mode = ref.st_mode & 07777;
  struct stat self {};
  if (::fstat(fd, &self) == 0 && self.st_gid != ref.st_gid && ::fchown(fd, static_cast<uid_t>(-1), ref.st_gid) != 0)
    mode &= ~static_cast<mode_t>(S_IRWXG | S_ISGID);
  ::fchmod(fd, mode);
}

// The process number that a temporary file's name holds, or -1 when the name is not one of the
// file's temporary files.
long TempFileOwner(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() + kTempSuffix.size() || name.substr(0, prefix.size()) != prefix) return -1;
  if (name.substr(name.size() - kTempSuffix.size()) != kTempSuffix) return -1;
  std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - kTempSuffix.size());
  const auto dot = middle.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot > 10 || middle.size() - dot - 1 != kUniqueLength) return -1;
  long pid = 0;
  for (char c : middle.substr(0, dot)) {
    if (c < '0' || c > '9') return -1;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

bool ProcessRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

}  // namespace

bool TAtomicWriter::Fail(TStage stage, int error) {
  stage_ = stage;
  error_ = error;
  Abandon();
  return false;
}

std::string TAtomicWriter::Reason() const { return std::strerror(error_); }

bool TAtomicWriter::Begin(const std::string& path, const std::string& modeFrom, bool noReplace) {
  Abandon();
  error_ = 0;
  stage_ = TStage::None;
  noReplace_ = noReplace;
  target_ = ResolveSaveTarget(path);
  std::string tmpl = DirectoryOf(target_) + "/" + TempPrefix(BaseOf(target_)) + std::to_string(::getpid()) + "." +
                     std::string(kUniqueLength, 'X') + std::string(kTempSuffix);
  const int fd = ::mkostemps(tmpl.data(), static_cast<int>(kTempSuffix.size()), O_CLOEXEC);
  if (fd < 0) return Fail(TStage::Create, errno);
  fd_ = TFileHandle(fd);
  temp_ = std::move(tmpl);
  // The lock tells a cleaner in another process that this file is being written.
  ::flock(fd, LOCK_EX | LOCK_NB);
  ApplyFileMode(fd, modeFrom.empty() ? target_ : modeFrom);
  return true;
}

bool TAtomicWriter::Write(std::string_view bytes) {
  if (!fd_.IsOpen()) return Fail(TStage::Write, EBADF);
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_.Get(), p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(TStage::Write, errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool TAtomicWriter::Commit() {
  if (!fd_.IsOpen()) return Fail(TStage::Write, EBADF);
  if (::fsync(fd_.Get()) != 0) return Fail(TStage::Sync, errno);
  int rc;
  if (noReplace_) {
    rc = ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // The file system cannot refuse a replacement in a rename: a new link can.
      rc = ::link(temp_.c_str(), target_.c_str());
      if (rc == 0) ::unlink(temp_.c_str());
    }
  } else {
    rc = ::rename(temp_.c_str(), target_.c_str());
  }
  if (rc != 0) return Fail(TStage::Rename, errno);
  temp_.clear();
  // The data is synced and in place; a failing close cannot take it back any more.
  fd_.Reset();
  if (const TFileHandle dir(::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.IsOpen())
    ::fsync(dir.Get());
  RemoveStaleTempFiles(target_);
  return true;
}

void TAtomicWriter::Abandon() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  fd_.Reset();
}

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* reason) {
  TAtomicWriter writer;
  if (writer.Begin(path) && writer.Write(contents) && writer.Commit()) return true;
  if (reason) *reason = writer.Reason();
  return false;
}

std::string ResolveSaveTarget(const std::string& path) {
  std::string current = path;
  // As many links as the system itself follows in one name.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
    const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return current;
    link.resize(static_cast<std::size_t>(n));
    if (link[0] != '/') {
      const auto slash = current.rfind('/');
      if (slash != std::string::npos) link = current.substr(0, slash + 1) + link;
    }
    current = std::move(link);
  }
  return current;
}

bool CanReplaceFile(const std::string& path) {
  return ::access(DirectoryOf(ResolveSaveTarget(path)).c_str(), W_OK | X_OK) == 0;
}

bool HasOtherHardLinks(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

int RemoveStaleTempFiles(const std::string& path) {
  const std::string target = ResolveSaveTarget(path);
  const std::string dir = DirectoryOf(target);
  const std::string prefix = TempPrefix(BaseOf(target));
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  std::vector<std::string> candidates;
  while (const dirent* e = ::readdir(d)) {
    const long pid = TempFileOwner(e->d_name, prefix);
    // A process that still runs may be between creating and locking its file.
    if (pid >= 0 && (pid == ::getpid() || !ProcessRuns(pid))) candidates.emplace_back(e->d_name);
  }
  ::closedir(d);
  int removed = 0;
  for (const std::string& name : candidates) {
    const std::string file = dir + "/" + name;
    TFileHandle fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;  // being written
    struct stat again {};
    if (::lstat(file.c_str(), &again) != 0 || again.st_ino != st.st_ino || again.st_dev != st.st_dev) continue;
    if (::unlink(file.c_str()) == 0) ++removed;
  }
  return removed;
}

void ReportFileError(const std::string& path, const std::string& reason) {
  MessageBeep();
  ShowMessageDlg(1001, path + "\n\n" + reason, mkError, bsOK);
}

bool SaveFileReported(const std::string& path, std::string_view contents) {
  std::string reason;
  if (WriteFileAtomically(path, contents, &reason)) return true;
  ReportFileError(path, reason);
  return false;
}
