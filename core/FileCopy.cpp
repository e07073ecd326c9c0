#include "core/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/FileNames.h"
#include "core/FileSystem.h"
#include "core/Format.h"

namespace {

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
  if (::fstat(in, &src) != 0 || !S_ISREG(src.st_mode)) throw EFOpenError(Format("Cannot open file %s", {source}));
  struct stat dst {};
  if (::stat(target.c_str(), &dst) == 0) {
    // Never write a file onto itself, and never over anything in an exclusive copy.
    if (exclusive || (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) || S_ISDIR(dst.st_mode))
      throw EFCreateError(Format("Cannot create file %s", {target}));
  }

  const std::string dir = ExtractFilePath(target);
  std::string tmp = (dir.empty() ? std::string("./") : dir) + "." + ExtractFileName(target) + ".XXXXXX";
  const int out = ::mkstemp(tmp.data());
  if (out < 0) throw EFCreateError(Format("Cannot create file %s", {target}));
  ::fchmod(out, NewFileMode(target));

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
  if (::fsync(out) != 0) failWrite(errno);
  if (::close(out) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    throw EInOutError(target + ": " + std::strerror(err));
  }

  int rc;
  if (exclusive) {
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

}  // namespace

void CopyFile(const std::string& source, const std::string& target) { CopyFileImpl(source, target, false); }

bool CopyFileIfPresent(const std::string& source, const std::string& target) {
  if (!FileExists(source)) return true;
  try {
    CopyFile(source, target);
    return FileExists(target);
  } catch (...) {
    return false;
  }
}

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
  if (ext.empty()) return;
  const auto names = ListFiles(dir, [&](std::string_view n) { return HasExtension(n, ext); });
  for (const std::string& name : names) ::unlink(JoinPath(dir, name).c_str());
}

void CopyFileNew(const std::string& source, const std::string& target) { CopyFileImpl(source, target, true); }
