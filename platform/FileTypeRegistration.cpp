#include "platform/FileTypeRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "core/AtomicFile.h"
#include "core/CommonFiles.h"
#include "platform/TextCodec.h"

namespace {

// Writes the file when its contents differ; creates its folder.
bool Refresh(const QString& path, const QByteArray& contents, bool& changed) {
  const std::string native = ToNativePath(path);
  std::string old;
  if (ReadWholeFile(native, old) && old == std::string_view(contents.constData(), contents.size())) return true;
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  if (!WriteFileAtomically(native, std::string_view(contents.constData(), contents.size()))) return false;
  changed = true;
  return true;
}

void StartTool(const char* tool, const QString& dir) {
  const QString exe = QStandardPaths::findExecutable(QLatin1String(tool));
  if (exe.isEmpty()) return;
  QProcess::startDetached(exe, {dir});
}

void RefreshDesktopCaches(const QString& dataDir) {
  StartTool("update-mime-database", dataDir + QLatin1String("/mime"));
  StartTool("update-desktop-database", dataDir + QLatin1String("/applications"));
}

TDesktopCacheRefresher& Refresher() {
  static TDesktopCacheRefresher refresher = &RefreshDesktopCaches;
  return refresher;
}

}  // namespace

TDesktopCacheRefresher SetDesktopCacheRefresher(TDesktopCacheRefresher refresher) {
  TDesktopCacheRefresher previous = std::move(Refresher());
  Refresher() = std::move(refresher);
  return previous;
}

QString UserDataDirectory() {
  const QByteArray xdg = qgetenv("XDG_DATA_HOME");
  if (xdg.startsWith('/')) return QDir::cleanPath(QFile::decodeName(xdg));
  return FromNativePath(DefaultDataDirectory()) + QLatin1String("/.local/share");
}

QString DesktopEntryPath(const QString& dataDir) { return dataDir + QLatin1String("/applications/quilldex.desktop"); }

QString MimePackagePath(const QString& dataDir) { return dataDir + QLatin1String("/mime/packages/quilldex.xml"); }

QString DesktopExecLine(const QByteArray& programPath) {
  if (!programPath.startsWith('/')) return QString();
  const QString path = QString::fromUtf8(programPath);
  if (path.toUtf8() != programPath) return QString();  // not valid UTF-8
  QString quoted = QStringLiteral("\"");
  for (const QChar c : path) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return QString();
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
    quoted += c;
  }
  quoted += QLatin1Char('"');
  // The entry's values escape the backslash once more.
  quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  return quoted + QLatin1String(" %f");
}

QByteArray DesktopEntryContents(const QByteArray& programPath) {
  const QString exec = DesktopExecLine(programPath);
  if (exec.isEmpty()) return QByteArray();
  QByteArray s;
  s += "[Desktop Entry]\n";
  s += "Type=Application\n";
  s += "Name=Velmo Address\n";
  s += "Comment=Velmo Address Books\n";
  s += "Exec=" + exec.toUtf8() + "\n";
  s += "Terminal=false\n";
  s += "NoDisplay=true\n";
  s += QByteArray("MimeType=") + kAddressBookMimeType + ";\n";
  return s;
}

QByteArray MimePackageContents() {
  QByteArray s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  s += QByteArray("  <mime-type type=\"") + kAddressBookMimeType + "\">\n";
  s += "    <comment>Velmo Address Books</comment>\n";
  s += "    <glob pattern=\"*.ADR\"/>\n";
  s += "    <glob pattern=\"*.adr\"/>\n";
  s += "  </mime-type>\n";
  s += "</mime-info>\n";
  return s;
}

TFileTypeRegistration WriteFileTypeRegistration(const QByteArray& programPath, const QString& dataDir) {
  TFileTypeRegistration r;
  const QByteArray entry = DesktopEntryContents(programPath);
  if (entry.isEmpty() || dataDir.isEmpty()) return r;
  const bool mime = Refresh(MimePackagePath(dataDir), MimePackageContents(), r.changed);
  const bool desktop = Refresh(DesktopEntryPath(dataDir), entry, r.changed);
  r.ok = mime && desktop;
  return r;
}

bool RegisterFileType() {
  const QString dataDir = UserDataDirectory();
  const std::string& program = ProgramFileName();
  const TFileTypeRegistration r =
      WriteFileTypeRegistration(QByteArray(program.data(), static_cast<qsizetype>(program.size())), dataDir);
  if (r.changed && Refresher()) Refresher()(dataDir);
  return r.ok;
}
