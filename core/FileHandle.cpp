/*
 * Closes a descriptor at most once and keeps its error number.
 */
#include "core/FileHandle.h"

#include <cerrno>

int TFileHandle::Close() {
  if (fd_ < 0) return 0;
  // The member becomes -1 before the close, so a later Close, Reset or destructor finds nothing to
  // close, even after a failure.
  const int rc = ::close(std::exchange(fd_, -1));
  return rc == 0 ? 0 : errno;
}
