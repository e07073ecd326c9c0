/*
 * Copies files through the atomic writer. One shared routine checks source and target, moves the
 * bytes and commits; the public single copies differ only in whether an existing target may be
 * replaced, and they raise exceptions. The optional copy and the copy by extension turn those
 * exceptions into false.
 */
#include "core/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/AtomicFile.h"
#include "core/FileHandle.h"
#include "core/FileNames.h"
#include "core/FileSystem.h"
#include "core/Format.h"

namespace {

// The copy behind CopyFile. exclusive: the target must not exist; it is never replaced.
void CopyFileImpl(const std::string& source, const std::string& target, bool exclusive) {
  const TFileHandle in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat src {};
  // The type is tested on the open descriptor, so the file checked is the very file that is read.
  if (!in.IsOpen() || ::fstat(in.Get(), &src) != 0 || !S_ISREG(src.st_mode))
    throw EFOpenError(Format("Cannot open file %s", {source}));
  struct stat dst {};
  // Device and inode together identify a file, so a hard or symbolic link that leads back to the
  // source is caught even though the paths differ.
  if (::stat(target.c_str(), &dst) == 0) {
    // Never write a file onto itself, and never over anything in an exclusive copy.
    if (exclusive || (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) || S_ISDIR(dst.st_mode))
      throw EFCreateError(Format("Cannot create file %s", {target}));
  }

  // The copy is the source's: it takes the source's permission bits and group.
  TAtomicWriter out;
  if (!out.Begin(target, source, exclusive)) throw EFCreateError(Format("Cannot create file %s", {target}));
  std::vector<char> buffer(8192);
  for (;;) {
    const ssize_t n = ::read(in.Get(), buffer.data(), buffer.size());
    if (n < 0) {
      // A signal interrupted the read before data arrived, so it is repeated.
      if (errno == EINTR) continue;
      throw EInOutError(target + ": " + std::strerror(errno));
    }
    if (n == 0) break;
    if (!out.Write(std::string_view(buffer.data(), static_cast<std::size_t>(n))))
      throw EInOutError(target + ": " + out.Reason());
  }
  if (!out.Commit()) {
    // A failed rename is reported as a target that cannot be created; failures at other stages
    // carry the writer's reason.
    if (out.FailedStage() == TAtomicWriter::TStage::Rename)
      throw EFCreateError(Format("Cannot create file %s", {target}));
    throw EInOutError(target + ": " + out.Reason());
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
  // Copies made before a failure stay in the target directory; the remaining names are not tried.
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
  // The result of unlink is not looked at, so a file that cannot be removed stays and the loop
  // goes on.
  for (const std::string& name : names) ::unlink(JoinPath(dir, name).c_str());
}

void CopyFileNew(const std::string& source, const std::string& target) { CopyFileImpl(source, target, true); }
