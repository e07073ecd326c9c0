/*
 * Turns a dropped file's name into a readable description and removes linked files from the disk.
 */
#include "core/DocumentLinks.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/FileNames.h"
#include "core/WinText.h"

std::string DroppedFileDescription(std::string_view fileName) {
  const std::string title = ExtractFileName(fileName);
  std::string description = title;
  const std::size_t dot = title.rfind('.');
  // A name whose only dot comes first, such as ".profile", counts as having no extension.
  if (dot != std::string::npos && dot > 0) {
    const std::string ext = title.substr(dot);
    description = title.substr(0, title.find(ext));
    // A name that starts with its own extension ("tar.tar") keeps the part before the dot.
    if (description.empty()) description = title.substr(0, dot);
  }
  description = LowerCase(description);
  if (!description.empty()) description[0] = UpperChar(description[0]);
  return description;
}

bool DeleteLinkedFile(const std::string& fileName) {
  struct stat st {};
  // lstat looks at a link itself, so a link whose target is gone can still be removed.
  if (fileName.empty() || ::lstat(fileName.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return false;
  return ::unlink(fileName.c_str()) == 0;
}
