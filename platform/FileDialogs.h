// The file dialogs of the program: open (with the read-only check box), save as, and choose a
// folder. Callers go through FileDialogs(); tests install their own IFileDialogs
// (platform/tests/support/ScriptedFileDialogs.h) to answer without a display.
//
// Filters are given in the program's form "Description|patterns|Description|patterns", e.g.
// "Address Books (*.ADR)|*.ADR|All Files (*.*)|*.*"; patterns within one entry are separated by
// ";". Extensions match without regard to case: each pattern is listed in both cases, and "*.*"
// matches every file (also one without an extension).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct TFileDialogRequest {
  QString title;
  QString filter;
  int filterIndex = 1;           // the filter selected when the dialog opens, counted from 1
  QString defaultExt;            // added to a name typed without an extension ("ADR")
  QString initialDir;            // empty: the folder of fileName, else the current directory
  QString fileName;              // the name the dialog starts with; a pattern ("*.DOC") lists those files
  bool showReadOnly = false;     // open: the "Read Only" check box is shown
  bool readOnly = false;         // its state when the dialog opens
  bool fileMustExist = true;     // open: only an existing file can be chosen
  bool pathMustExist = true;     // the chosen file's folder must exist
  bool overwritePrompt = false;  // save: asks before an existing file is replaced
  bool refuseReadOnly = false;   // save: a write-protected existing file cannot be chosen
};

struct TFileChoice {
  QString path;           // absolute
  bool readOnly = false;  // the state of the "Read Only" check box
};

class IFileDialogs {
 public:
  virtual ~IFileDialogs() = default;
  // nullopt when the user cancels.
  virtual std::optional<TFileChoice> OpenFile(const TFileDialogRequest& request) = 0;
  virtual std::optional<QString> SaveFile(const TFileDialogRequest& request) = 0;
  virtual std::optional<QString> ChooseDirectory(const QString& title, const QString& startDir) = 0;
};

// The installed dialogs (the Qt ones unless a test installed its own).
IFileDialogs& FileDialogs();
// Installs dialogs (nullptr restores the Qt ones) and answers the previous ones. The caller
// keeps ownership.
IFileDialogs* SetFileDialogs(IFileDialogs* dialogs);

// The patterns of one filter entry ("*.ADR;*.BAK") for Qt, each in both letter cases and blank
// separated ("*.ADR *.adr *.BAK *.bak"); "*.*" becomes "*".
QString BothCasePatterns(const QString& patterns);
// The filter in the program's form as Qt name filters, one per entry: "Description (patterns)"
// with the patterns of BothCasePatterns. (The dialog shows only the description.)
QStringList QtNameFilters(const QString& filter);

// The Qt dialogs: non-native QFileDialog, shown through ExecModal.
class TQtFileDialogs : public IFileDialogs {
 public:
  std::optional<TFileChoice> OpenFile(const TFileDialogRequest& request) override;
  std::optional<QString> SaveFile(const TFileDialogRequest& request) override;
  std::optional<QString> ChooseDirectory(const QString& title, const QString& startDir) override;
};
