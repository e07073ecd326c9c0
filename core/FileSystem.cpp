/*
 * Wraps the system's path and directory calls so that failure shows as false, an empty list or an
 * empty text.
 */
#include "core/FileSystem.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "core/FileNames.h"
#include "core/WinText.h"

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  // An empty directory adds no "/", so the name stands alone.
  std::string r = IncludeTrailingSlash(dir);
  r += name;
  return r;
}

bool HasExtension(std::string_view name, std::string_view ext) {
  // The length test comes first because the subtraction would wrap for a name shorter than the
  // extension.
  return name.size() >= ext.size() && SameText(name.substr(name.size() - ext.size()), ext);
}

std::vector<std::string> ListFiles(const std::string& dir, const std::function<bool(std::string_view)>& test) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name(e->d_name);
    if (name == "." || name == "..") continue;
    if (!test(name)) continue;
    // The entry's bare name would be looked up in the current directory, so the joined path is
    // tested.
    if (IsRegularFile(JoinPath(dir, name))) names.emplace_back(name);
  }
  ::closedir(d);
  // readdir promises no order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string CanonicalPath(const std::string& path) {
  char* p = ::realpath(path.c_str(), nullptr);
  if (!p) return std::string();
  std::string r(p);
  // realpath allocated this text because it was given a null buffer.
  std::free(p);
  return r;
}
