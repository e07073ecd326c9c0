/*
 * Keeps the export history in one INI section: the readers fetch single values or the numbered
 * file names, and the function that records a run rebuilds the whole section. Both the list reader
 * and the recorder take the size from that same section.
 */
#include "core/ExportMRU.h"

#include <algorithm>

#include "core/IniFile.h"
#include "core/WinText.h"

namespace {

std::string TemplateKey(int type) { return "Template " + IntToStr(type); }

int MRUSize(const TIniFile& ini) {
  return static_cast<int>(ini.ReadInteger(kExportMRUSection, "Size", kDefaultExportMRUSize));
}

}  // namespace

std::vector<std::string> ReadExportMRUFiles(const TIniFile& ini) {
  std::vector<std::string> files;
  const int size = MRUSize(ini);
  for (int i = 1; i <= size; ++i) {
    std::string name = ini.ReadString(kExportMRUSection, IntToStr(i), "");
    if (name.empty()) break;
    files.push_back(std::move(name));
  }
  return files;
}

std::string ReadExportMRULast(const TIniFile& ini) { return ini.ReadString(kExportMRUSection, "Last", ""); }

std::string ReadExportMRUTemplate(const TIniFile& ini, int type) {
  return ini.ReadString(kExportMRUSection, TemplateKey(type), "");
}

bool WriteExportMRUTemplate(TIniFile& ini, int type, std::string_view name) {
  return ini.WriteString(kExportMRUSection, TemplateKey(type), name);
}

void RememberExportFile(TIniFile& ini, int type, std::string_view templateName, const std::string& fileName,
                        std::vector<std::string>& items) {
  // Read before the section is erased, since the size lives in it and is written back at the end.
  const int size = MRUSize(ini);
  ini.EraseSection(kExportMRUSection);
  WriteExportMRUTemplate(ini, type, templateName);
  ini.WriteString(kExportMRUSection, "Last", fileName);
  if (std::find(items.begin(), items.end(), fileName) == items.end()) items.insert(items.begin(), fileName);
  // With Size 10 the loop writes at most nine names, under keys 1 to 9; items itself is not
  // shortened.
  for (int i = 0; i < static_cast<int>(items.size()) && i < size - 1; ++i)
    ini.WriteString(kExportMRUSection, IntToStr(i + 1), items[static_cast<std::size_t>(i)]);
  ini.WriteInteger(kExportMRUSection, "Size", size);
}
