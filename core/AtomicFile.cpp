#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/UIServices.h"

namespace {

// A regular file read in one go into a buffer of its size (books reach tens of megabytes).
// Answers false, with nothing read, for what is not a regular file that can be opened.
bool ReadRegularFile(const std::string& path, std::string& contents, std::string* reason, bool& done) {
  done = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  done = true;
  std::string buffer(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  for (;;) {
    char more[4096];
    const bool full = got == buffer.size();
    char* dst = full ? more : buffer.data() + got;
    const std::size_t room = full ? sizeof more : buffer.size() - got;
    const ssize_t n = ::read(fd, dst, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      if (reason) *reason = std::strerror(err);
      return false;
    }
    if (n == 0) break;
    if (full) buffer.append(more, static_cast<std::size_t>(n));  // the file grew meanwhile
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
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

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* reason) {
  auto fail = [&](int err) {
    if (reason) *reason = std::strerror(err);
    return false;
  };
  const auto slash = path.rfind('/');
  const std::string dir =
      slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string tmpl = dir + "/." + base + ".XXXXXX";
  const int fd = mkstemp(tmpl.data());
  if (fd < 0) return fail(errno);

  struct stat st {};
  mode_t mode;
  if (stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);

  const char* p = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ::unlink(tmpl.c_str());
      return fail(err);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmpl.c_str());
    return fail(err);
  }
  if (::rename(tmpl.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmpl.c_str());
    return fail(err);
  }
  return true;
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
