/*
 * Carries file and template choices between the wizards' combo boxes and the program's INI
 * settings. The Fill functions load a box and select the earlier choice, and the Remember
 * functions write the current choice back. Names are converted between the box's Unicode text and
 * native or ANSI strings on each way.
 */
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
  // Without a match the edit text is emptied too, so that no file name appears as chosen.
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

void FillTemplateList(QComboBox& templates, const std::vector<std::string>& names, const std::string& select) {
  templates.clear();
  for (const std::string& name : names) templates.addItem(FromAnsi(name));
  const int found = templates.findText(FromAnsi(select), Qt::MatchFixedString);
  // With three names and no match, row 0 is selected; an empty list gives -1, which
  // RememberChosenTemplate then refuses.
  templates.setCurrentIndex(found >= 0 ? found : (templates.count() > 0 ? 0 : -1));
}

// False means that nothing was written and the user still has to choose.
bool RememberChosenTemplate(QComboBox& templates, int type) {
  if (templates.currentText().isEmpty()) {
    MessageBeep();
    templates.setFocus();
    return false;
  }
  WriteExportMRUTemplate(ProgramIni(), type, ToAnsi(templates.currentText()));
  return true;
}

void RememberChosenFile(const QComboBox& files, int type, const std::string& templateName) {
  // A copy of the items is passed on, so the box itself stays unchanged.
  std::vector<std::string> items = FileListItems(files);
  RememberExportFile(ProgramIni(), type, templateName, ChosenFileName(files), items);
}

TFileDialogRequest TransferFileRequest(const QString& title) {
  TFileDialogRequest request;
  request.title = title;
  request.filter = QString::fromLatin1(kTransferFileFilter);
  request.defaultExt = QStringLiteral("CSV");
  request.initialDir = FromNativePath(ExportDirectory());
  request.pathMustExist = true;
  return request;
}

std::string ExportDirectory() {
  return ProgramIni().ReadString("File Management", "Export Directory", ProgramDirectory());
}
