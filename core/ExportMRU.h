// The INI section "Export MRU" that the export and import wizards share: the recently used file
// names ("1", "2", ..., most recent first, as many as "Size" says, default 10), the last file
// ("Last") and the template last used for each export type (1-4) and import type (5, 6)
// ("Template " and the type number).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TIniFile;

inline constexpr std::string_view kExportMRUSection = "Export MRU";
inline constexpr int kDefaultExportMRUSize = 10;

// The file names: keys "1" to Size, up to the first empty or missing value.
std::vector<std::string> ReadExportMRUFiles(const TIniFile& ini);
std::string ReadExportMRULast(const TIniFile& ini);
std::string ReadExportMRUTemplate(const TIniFile& ini, int type);
bool WriteExportMRUTemplate(TIniFile& ini, int type, std::string_view name);
// After a run: the section is erased (the templates of the other types are forgotten), the
// template written under its type, "Last" = the file, the file inserted first into items when it
// is not among them (exactly), items written as "1", "2", ... up to Size - 1 names, and Size.
void RememberExportFile(TIniFile& ini, int type, std::string_view templateName, const std::string& fileName,
                        std::vector<std::string>& items);
