// Small file-system queries that the file routines of the core share.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Whether the name leads (through links) to a directory, or to a regular file.
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
// The directory and the name joined by one "/".
std::string JoinPath(std::string_view dir, std::string_view name);
// Whether the name ends with the extension, letter case ignored.
bool HasExtension(std::string_view name, std::string_view ext);
// The regular files of a directory whose names pass the test, sorted by name.
std::vector<std::string> ListFiles(const std::string& dir, const std::function<bool(std::string_view)>& test);
// The absolute path with every link resolved; empty when the path cannot be resolved.
std::string CanonicalPath(const std::string& path);
