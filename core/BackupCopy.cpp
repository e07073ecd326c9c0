/*
 * Derives a backup's name from a file's name and copies the file there. An empty derived name
 * tells the copying step that there is nothing to do.
 */
#include "core/BackupCopy.h"

#include <exception>

#include "core/AtomicFile.h"
#include "core/CommonFiles.h"
#include "core/WinText.h"

std::string BackupCopyName(const std::string& fileName, std::string_view backupExtension) {
  const std::size_t slash = fileName.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = fileName.rfind('.');
  // A dot in a folder name is not an extension: /a.b/book keeps its whole path and gets the
  // extension added.
  const bool hasExt = dot != std::string::npos && dot >= nameStart;
  if (hasExt && SameText(std::string_view(fileName).substr(dot), backupExtension)) return std::string();
  return (hasExt ? fileName.substr(0, dot) : fileName) + std::string(backupExtension);
}

void MakeBackupCopy(const std::string& fileName, std::string_view backupExtension) {
  const std::string backup = BackupCopyName(fileName, backupExtension);
  if (backup.empty() || backup == fileName || SameFile(fileName, backup)) return;
  try {
    CopyFile(fileName, backup);
  } catch (const std::exception& e) {
    ReportFileError(backup, e.what());
  }
}
