/*
 * Turns a help file name and context number into a local HTML page and hands it to the installed
 * opener or the desktop. The current help file, directory override and opener are function-local
 * statics that persist between calls. ShowHelpTopic resets the current file before opening;
 * ShowHelpContext opens whichever file was set last.
 */
#include "platform/Help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "core/CommonFiles.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kHeadingNotSetUp = 1008;
constexpr int kStrNoBrowser = 4006;

std::string& CurrentHelpFile() {
  static std::string file = ProgramHelpFile();
  return file;
}

QString& HelpDirOverride() {
  static QString dir;
  return dir;
}

THelpOpener& Opener() {
  static THelpOpener opener;
  return opener;
}

// "QUILLDEX.HLP" -> "quilldex".
QString FolderOf(const std::string& helpFile) {
  std::string stem = ExtractFileName(helpFile);
  const auto dot = stem.rfind('.');
  if (dot != std::string::npos) stem.erase(dot);
  // Lower case, because folder names must match exactly on a case-sensitive file system.
  return FromNativePath(LowerCase(stem));
}

bool OpenPage(const std::string& helpFile, int context) {
  const QString page = HelpPagePath(helpFile, context);
  // A missing page returns false without a message; the message box below is only for an opener
  // that failed.
  if (page.isEmpty()) return false;
  const QUrl url = QUrl::fromLocalFile(page);
  if (Opener() ? Opener()(url) : QDesktopServices::openUrl(url)) return true;
  ShowMessageDlg(kHeadingNotSetUp, FmtLoadStr(kStrNoBrowser, {ToAnsi(QDir::toNativeSeparators(page))}), mkError, bsOK);
  return false;
}

}  // namespace

std::string ProgramHelpFile() { return "QUILLDEX.HLP"; }

void SetApplicationHelpFile(const std::string& helpFile) { CurrentHelpFile() = helpFile; }

const std::string& ApplicationHelpFile() { return CurrentHelpFile(); }

bool ShowHelpTopic(int context) {
  SetApplicationHelpFile(ProgramHelpFile());
  return OpenPage(ApplicationHelpFile(), context);
}

bool ShowHelpContext(int context) { return OpenPage(ApplicationHelpFile(), context); }

QString HelpPagePath(const std::string& helpFile, int context) {
  const QString folder = FolderOf(helpFile);
  if (folder.isEmpty()) return QString();
  const QDir dir(HelpDirectory() + QLatin1Char('/') + folder);
  // Context 12 looks for 12.html; context 0, or a page that does not exist, goes on to index.html.
  if (context != 0) {
    const QString page = dir.filePath(QString::number(context) + QLatin1String(".html"));
    if (QFileInfo(page).isFile()) return page;
  }
  const QString contents = dir.filePath(QLatin1String("index.html"));
  return QFileInfo(contents).isFile() ? contents : QString();
}

void SetHelpDirectory(const QString& dir) { HelpDirOverride() = dir; }

QString HelpDirectory() {
  if (!HelpDirOverride().isEmpty()) return HelpDirOverride();
  // No slash is added here, so ProgramDirectory() has to end with one.
  return FromNativePath(ProgramDirectory()) + QLatin1String("help");
}

THelpOpener SetHelpOpener(THelpOpener opener) {
  THelpOpener previous = std::move(Opener());
  Opener() = std::move(opener);
  return previous;
}
