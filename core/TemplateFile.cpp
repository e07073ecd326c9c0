/*
 * Reads and writes template files as a signature, a version word, an item count, the items and the
 * signature again, leaving the items themselves to the caller's callbacks.
 */
#include "core/TemplateFile.h"

#include "core/AtomicFile.h"
#include "core/CommonFiles.h"

std::string TemplateFileName(const std::string& configDir, std::string_view fileName) {
  return IncludeTrailingSlash(configDir) + std::string(fileName);
}

bool ReadTemplateFile(const std::string& bytes, std::size_t minItemBytes,
                      const std::function<void(TStream&, int, std::size_t)>& readItems) {
  TStream s(bytes);
  std::string reason;
  int status = 0;
  if (!CheckBookSignature(s, reason, false, status)) return false;
  const int version = s.ReadWord();
  const std::size_t count = s.ReadCount(minItemBytes);
  // Tested before readItems because a count too large for the remaining bytes reads as 0 and would
  // pass for an empty list.
  if (s.Failed()) return false;
  readItems(s, version, count);
  if (s.Failed()) return false;
  // The closing signature follows the last item directly, so readItems must consume exactly the
  // items' bytes.
  return CheckBookSignature(s, reason, false, status) && !s.Failed();
}

std::string TemplateFileBytes(std::size_t count, const std::function<void(TStream&)>& writeItems) {
  TStream s;
  WriteSignature(s, kBookSignature);
  s.WriteWord(kTemplateFileVersion);
  s.WriteCount(count);
  writeItems(s);
  WriteSignature(s, kBookSignature);
  return s.TakeBytes();
}

bool SaveTemplateFile(const std::string& path, std::size_t count, const std::function<void(TStream&)>& writeItems) {
  std::string bytes;
  // The bytes are complete before saving starts, so a count above 32767 fails without touching the
  // file.
  try {
    bytes = TemplateFileBytes(count, writeItems);
  } catch (const TStreamError& e) {
    ReportFileError(path, e.what());
    return false;
  }
  return SaveFileReported(path, bytes);
}
