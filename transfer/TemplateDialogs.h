// The two template dialogs, "Export Templates" and "Import Templates", opened by the wizards'
// Templates buttons. Each edits the program's list in place from its first showing, with a
// backup copy that Cancel puts back; OK writes the list to its file. After OK `selected` is the
// name chosen in "Selected Template" and the answer is true.
#pragma once

#include <string>

class QWidget;
class TBookData;
class TDiaryData;

bool RunExportTemplates(QWidget* parent, TBookData* book, TDiaryData* diary, int exportType, const std::string& name,
                        std::string& selected);
bool RunImportTemplates(QWidget* parent, TBookData* book, TDiaryData* diary, int importType,
                        const std::string& fileName, const std::string& name, std::string& selected);
