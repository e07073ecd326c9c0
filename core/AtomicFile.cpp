#include "core/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "core/UIServices.h"

bool ReadWholeFile(const std::string& path, std::string& contents, std::string* reason) {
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
  const std::string dir = slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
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
