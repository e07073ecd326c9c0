// What the export and import wizards share on their file page: the file list filled from the INI
// section Export MRU, the chosen file name, the warning labels and the file dialog's settings.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <string>
#include <vector>

#include "platform/FileDialogs.h"

inline constexpr char kTransferFileFilter[] = "CSV Files (*.CSV)|*.CSV|Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*";

enum : int {
  kStrFileWarningError = 261,    // "Error"
  kStrFileWarningWarning = 262,  // "Warning"
  kStrFileInvalid = 263,         // "The file name specified is invalid. ..."
  kStrFileExists = 264,          // "The file specified already exists. ..."
  kStrFileNotFound = 275,        // "The file specified could not be located. ..."
};

// The recently used files of Export MRU; the one equal to "Last" (letter case ignored) selected,
// else none (an empty text).
void FillFileList(QComboBox& files);
// The items of the list, in order (native paths).
std::vector<std::string> FileListItems(const QComboBox& files);
// The text of the box as a native path, blanks around it removed.
std::string ChosenFileName(const QComboBox& files);
// Shows the two warning labels with strings heading and text, with the default beep.
void ShowFileWarning(QLabel& heading, QLabel& text, int headingId, int textId);
// The names into the template list, the one equal to select (letter case ignored) selected, else
// the first.
void FillTemplateList(QComboBox& templates, const std::vector<std::string>& names, const std::string& select);
// Beeps and focuses the list when no template is chosen; else remembers the chosen one for type in
// Export MRU.
bool RememberChosenTemplate(QComboBox& templates, int type);
// Remembers the chosen file (first in the file list) and template for type in Export MRU.
void RememberChosenFile(const QComboBox& files, int type, const std::string& templateName);
// The file dialog's settings for the wizards' Browse buttons: CSV files in Export Directory.
TFileDialogRequest TransferFileRequest(const QString& title);
// The setting Export Directory of section File Management (the program's directory when unset).
std::string ExportDirectory();
