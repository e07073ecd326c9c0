// Copies of files: one file, the files of a directory by extension, and their deletion.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Raised by CopyFile.
class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EFOpenError : public EFileError {
 public:
  using EFileError::EFileError;
};
class EFCreateError : public EFileError {
 public:
  using EFileError::EFileError;
};
class EInOutError : public EFileError {
 public:
  using EFileError::EFileError;
};

// Copies source to target in blocks of 8192 bytes, the program's one way of writing a file
// (core/AtomicFile.h): the copy is written beside the target (a link's target) and renamed over
// it only when complete, so a failed copy leaves an existing target as it was. The copy gets the
// current date and time and the source's permission bits and group. Raises EFOpenError "Cannot open file %s" (source),
// EFCreateError "Cannot create file %s" (target; also when the target is the source itself) and
// EInOutError for a failed read or write.
void CopyFile(const std::string& source, const std::string& target);
// A missing source counts as success; otherwise copies and answers whether the target exists
// afterwards; any failure answers false.
bool CopyFileIfPresent(const std::string& source, const std::string& target);
// Copies every regular file of the source directory whose name ends with the extension (letter
// case ignored). True when there is none or every copy succeeded; false at the first failure.
bool CopyFilesByExtension(const std::string& sourceDir, const std::string& targetDir, std::string_view ext);
// Deletes every regular file of the directory whose name ends with the extension (letter case
// ignored). An empty extension deletes nothing.
void DeleteFilesByExtension(const std::string& dir, std::string_view ext);

// As CopyFile, but never over an existing target: raises EFCreateError when the target exists.
void CopyFileNew(const std::string& source, const std::string& target);
