#include "core/ConfigFiles.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "core/FileCopy.h"
#include "core/FileSystem.h"

namespace {

constexpr std::string_view kConfigBase = "QUILLDEX";

bool IsLayoutFileName(std::string_view name) {
  if (name.size() != 12 || name.substr(8) != ".TPL") return false;
  return std::all_of(name.begin(), name.begin() + 8, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsConfigFileName(std::string_view name) {
  static constexpr std::string_view kExts[] = {".TPE", ".TPI", ".TPW", ".DEF", ".TPQ", ".TPL", ".TPP"};
  if (name.size() == kConfigBase.size() + 4 && name.substr(0, kConfigBase.size()) == kConfigBase) {
    for (std::string_view e : kExts)
      if (name.substr(kConfigBase.size()) == e) return true;
  }
  return IsLayoutFileName(name);
}

bool AnyConfigFileExists(const std::string& dir) {
  return !ListFiles(dir, [](std::string_view n) { return IsConfigFileName(n); }).empty();
}

bool MoveConfigFiles(const std::string& targetDir, const std::string& sourceDir) {
  // 1. The target must be an existing directory other than the root.
  if (targetDir.empty() || !IsDirectory(targetDir)) return false;
  const std::string target = CanonicalPath(targetDir);
  if (target.empty() || target == "/") return false;
  // 2. The same directory on disk: nothing to do.
  const std::string source = CanonicalPath(sourceDir);
  if (!source.empty() && source == target) return true;
  // 3. The move never overwrites.
  if (AnyConfigFileExists(target)) return false;
  if (source.empty()) return true;  // no source directory: nothing to move

  // 4. The order of the copies: the single files, the layout list and layouts, the paper sizes.
  std::vector<std::string> names;
  for (std::string_view e : {".TPE", ".TPI", ".TPW", ".DEF", ".TPQ"})
    names.push_back(std::string(kConfigBase) + std::string(e));
  names.push_back(std::string(kConfigBase) + ".TPL");
  for (const std::string& n : ListFiles(source, [](std::string_view n) { return IsLayoutFileName(n); }))
    names.push_back(n);
  names.push_back(std::string(kConfigBase) + ".TPP");

  std::vector<std::string> copied;  // names this move created in the target
  for (const std::string& name : names) {
    const std::string from = JoinPath(source, name);
    if (!IsRegularFile(from)) continue;
    try {
      CopyFileNew(from, JoinPath(target, name));
      copied.push_back(name);
    } catch (...) {
      // 6. Remove only what this move created; the source stays complete.
      for (const std::string& c : copied) ::unlink(JoinPath(target, c).c_str());
      return false;
    }
  }
  // 5. All copied: the originals go.
  for (const std::string& c : copied) ::unlink(JoinPath(source, c).c_str());
  return true;
}
