#include "transfer/TransferFiles.h"

#include "core/ExportMRU.h"
#include "core/FileNames.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "platform/TextCodec.h"

void FillFileList(QComboBox& files) {
  files.clear();
  const TIniFile& ini = ProgramIni();
  for (const std::string& name : ReadExportMRUFiles(ini)) files.addItem(FromNativePath(name));
  const int last = files.findText(FromNativePath(ReadExportMRULast(ini)), Qt::MatchFixedString);
  files.setCurrentIndex(last);
  if (last < 0) files.setEditText(QString());
}

std::vector<std::string> FileListItems(const QComboBox& files) {
  std::vector<std::string> items;
  for (int i = 0; i < files.count(); ++i) items.push_back(ToNativePath(files.itemText(i)));
  return items;
}

std::string ChosenFileName(const QComboBox& files) { return ToNativePath(files.currentText().trimmed()); }

void ShowFileWarning(QLabel& heading, QLabel& text, int headingId, int textId) {
  MessageBeep();
  heading.setText(FromAnsi(LoadStr(headingId)));
  text.setText(FromAnsi(LoadStr(textId)));
  heading.show();
  text.show();
}

std::string ExportDirectory() {
  return ProgramIni().ReadString("File Management", "Export Directory", ProgramDirectory());
}
