#include "platform/FileDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QRegularExpression>
#include <utility>

#include "core/UIServices.h"
#include "platform/ModalSeam.h"

namespace {

IFileDialogs* g_dialogs = nullptr;

QWidget* DialogOwner() {
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  if (!owner) owner = MainFormWidget();
  return owner;
}

bool IsPattern(const QString& name) { return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')); }

// QFileDialog with the checks of the program's dialogs on the chosen name.
class TFileDialog : public QFileDialog {
 public:
  TFileDialog(QWidget* owner, const QString& title) : QFileDialog(owner, title) {
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::HideNameFilterDetails);
  }

  bool pathMustExist = false;
  bool refuseReadOnly = false;

  void accept() override {
    const QStringList files = selectedFiles();
    if (!files.isEmpty() && fileMode() != QFileDialog::Directory) {
      const QFileInfo info(files.first());
      if (!info.isDir()) {
        if (pathMustExist && !QFileInfo(info.absolutePath()).isDir()) {
          Refuse(tr("%1\nThe folder does not exist.\nCheck the name and try again.").arg(info.absolutePath()));
          return;
        }
        if (refuseReadOnly && info.exists() && !info.isWritable()) {
          Refuse(tr("%1\nThis file is read-only.\nUse a different file name.").arg(info.absoluteFilePath()));
          return;
        }
      }
    }
    QFileDialog::accept();
  }

 private:
  void Refuse(const QString& text) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("FileDialogRefusal"));
    ExecModal(box, TModalPlacement::AsPlaced);
  }
};

// Settings shared by the open and the save dialog.
void Prepare(TFileDialog& dlg, const TFileDialogRequest& request) {
  dlg.pathMustExist = request.pathMustExist;
  QStringList filters = QtNameFilters(request.filter);
  QString startName = request.fileName;
  QString startDir = request.initialDir;
  if (!startName.isEmpty()) {
    const QFileInfo info(startName);
    if (startName.contains(QLatin1Char('/'))) startDir = info.path();  // a folder in the name wins
    startName = info.fileName();
  }
  int selected = request.filterIndex;
  if (IsPattern(startName)) {
    // A pattern as the file name lists those files first.
    filters.prepend(startName + QLatin1String(" (") + BothCasePatterns(startName) + QLatin1Char(')'));
    selected = 1;
    startName.clear();
  }
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    if (selected >= 1 && selected <= filters.size()) dlg.selectNameFilter(filters.at(selected - 1));
  }
  if (!startDir.isEmpty() && QFileInfo(startDir).isDir()) dlg.setDirectory(startDir);
  if (!request.defaultExt.isEmpty()) dlg.setDefaultSuffix(request.defaultExt);
  if (!startName.isEmpty()) dlg.selectFile(startName);
}

std::optional<QString> Chosen(TFileDialog& dlg) {
  const QStringList files = dlg.selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
  return QFileInfo(files.first()).absoluteFilePath();
}

}  // namespace

IFileDialogs& FileDialogs() {
  static TQtFileDialogs qt;
  return g_dialogs ? *g_dialogs : qt;
}

IFileDialogs* SetFileDialogs(IFileDialogs* dialogs) { return std::exchange(g_dialogs, dialogs); }

QString BothCasePatterns(const QString& patterns) {
  static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
  QStringList out;
  const auto add = [&out](const QString& p) {
    if (!out.contains(p)) out.append(p);
  };
  for (const QString& p : patterns.split(separators, Qt::SkipEmptyParts)) {
    if (p == QLatin1String("*.*") || p == QLatin1String("*")) {
      add(QStringLiteral("*"));
      continue;
    }
    add(p.toUpper());
    add(p.toLower());
    add(p);
  }
  return out.join(QLatin1Char(' '));
}

QStringList QtNameFilters(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = BothCasePatterns(parts.at(i + 1));
    if (patterns.isEmpty()) continue;
    out.append(parts.at(i) + QLatin1String(" (") + patterns + QLatin1Char(')'));
  }
  return out;
}

std::optional<TFileChoice> TQtFileDialogs::OpenFile(const TFileDialogRequest& request) {
  TFileDialog dlg(DialogOwner(), request.title);
  dlg.setObjectName(QStringLiteral("OpenDialog"));
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  Prepare(dlg, request);
  QCheckBox* readOnly = nullptr;
  if (request.showReadOnly) {
    readOnly = new QCheckBox(QObject::tr("&Read Only"), &dlg);
    readOnly->setObjectName(QStringLiteral("ReadOnlyCheck"));
    readOnly->setChecked(request.readOnly);
    if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout()))
      grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
  }
  if (ExecModal(dlg) != mrOK) return std::nullopt;
  const std::optional<QString> path = Chosen(dlg);
  if (!path) return std::nullopt;
  return TFileChoice{*path, readOnly ? readOnly->isChecked() : false};
}

std::optional<QString> TQtFileDialogs::SaveFile(const TFileDialogRequest& request) {
  TFileDialog dlg(DialogOwner(), request.title);
  dlg.setObjectName(QStringLiteral("SaveDialog"));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  dlg.refuseReadOnly = request.refuseReadOnly;
  Prepare(dlg, request);
  if (ExecModal(dlg) != mrOK) return std::nullopt;
  return Chosen(dlg);
}

std::optional<QString> TQtFileDialogs::ChooseDirectory(const QString& title, const QString& startDir) {
  TFileDialog dlg(DialogOwner(), title);
  dlg.setObjectName(QStringLiteral("DirectoryDialog"));
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setOption(QFileDialog::ShowDirsOnly);
  if (!startDir.isEmpty() && QFileInfo(startDir).isDir()) dlg.setDirectory(startDir);
  if (ExecModal(dlg) != mrOK) return std::nullopt;
  return Chosen(dlg);
}
