/*
 * Reads a regular file by position through one descriptor, held from construction to destruction;
 * a source that did not open has size 0 and reads 0 bytes.
 */
#include "core/FileStreamSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

TFileStreamSource::TFileStreamSource(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  // Taken once at opening; later changes to the file do not show.
  size_ = static_cast<std::size_t>(st.st_size);
}

TFileStreamSource::~TFileStreamSource() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t TFileStreamSource::ReadAt(std::size_t offset, void* dst, std::size_t n) {
  if (fd_ < 0) return 0;
  std::size_t got = 0;
  while (got < n) {
    // pread may deliver less than asked, so the loop goes on behind the bytes already read.
    const ssize_t r = ::pread(fd_, static_cast<char*>(dst) + got, n - got, static_cast<off_t>(offset + got));
    if (r < 0) {
      if (errno == EINTR) continue;
      readFailed_ = true;
      break;
    }
    if (r == 0) break;  // the file became shorter meanwhile
    got += static_cast<std::size_t>(r);
  }
  return got;
}
