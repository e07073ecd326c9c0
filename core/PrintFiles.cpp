/*
 * Finds, reads and writes the printing configuration files, leaving their contents to callbacks. A
 * file's bytes pass through ReadPrintImage, which wraps the caller's readBody in signature and
 * version checks; BuildPrintFile writes the same frame around writeBody. Reading hands its outcome
 * back in the result, while SavePrintFile reports failures itself.
 */
#include "core/PrintFiles.h"

#include <sys/stat.h>

#include <cerrno>

#include "core/AtomicFile.h"
#include "core/CommonFiles.h"
#include "core/Format.h"
#include "core/ProgramSettings.h"

std::string PrintConfigDirectory() {
  std::string dir = Options().ConfigDirectory;
  if (dir.empty()) dir = WindowsDirectory();
  return IncludeTrailingSlash(dir);
}

std::string PrintConfigFileName(std::string_view extension) {
  return PrintConfigDirectory() + "QUILLDEX" + std::string(extension);
}

std::string LayoutObjectFileName(int layoutId) { return PrintConfigDirectory() + Format("%.8d%s", {layoutId, ".TPL"}); }

TPrintFileResult ReadPrintFile(const std::string& fileName,
                               const std::function<bool(TStream&, int version)>& readBody) {
  TPrintFileResult result;
  struct stat st {};
  // Only "no such file" counts as Missing, the state a result starts with. Any other stat failure
  // goes on as Damaged, so that callers do not take an unreadable file for an absent one.
  if (::stat(fileName.c_str(), &st) != 0 && errno == ENOENT) return result;
  result.State = TPrintFileState::Damaged;
  std::string bytes;
  if (!ReadWholeFile(fileName, bytes, &result.Reason)) return result;
  return ReadPrintImage(std::move(bytes), readBody);
}

TPrintFileResult ReadPrintImage(std::string bytes, const std::function<bool(TStream&, int version)>& readBody) {
  TPrintFileResult result;
  result.State = TPrintFileState::Damaged;
  TStream s(std::move(bytes));
  int status = kBookStatusInvalid;
  if (!CheckBookSignature(s, result.Reason, true, status)) return result;
  const int version = s.ReadWord();
  // The order matters: the closing signature is looked for where readBody stopped, so a body that
  // reads too little or too much fails as well.
  if (s.Failed() || !readBody(s, version) || s.Failed() || !CheckBookSignature(s, result.Reason, false, status)) {
    if (result.Reason.empty()) result.Reason = std::string(kReasonBookCorrupt);
    return result;
  }
  result.State = TPrintFileState::Ok;
  result.Reason.clear();
  return result;
}

std::string BuildPrintFile(const std::function<void(TStream&)>& writeBody) {
  TStream s;
  WriteSignature(s, kBookSignature);
  s.WriteWord(kPrintFileVersion);
  writeBody(s);
  WriteSignature(s, kBookSignature);
  return s.TakeBytes();
}

void ReportDamagedPrintFile(const std::string& fileName, const TPrintFileResult& result) {
  ReportFileError(fileName, result.Reason.empty() ? std::string(kReasonBookCorrupt) : result.Reason);
}

bool SavePrintFile(const std::string& fileName, const std::function<void(TStream&)>& writeBody) {
  std::string image;
  try {
    // The image is complete in memory before the file is touched; an exception from writeBody
    // leaves the file on disk as it was.
    image = BuildPrintFile(writeBody);
  } catch (const TStreamError& e) {
    ReportFileError(fileName, e.what());
    return false;
  }
  return SaveFileReported(fileName, image);
}
