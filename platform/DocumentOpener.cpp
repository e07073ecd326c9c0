/*
 * Finds the program that the desktop associates with a document, and opens documents. The built-in
 * lookup goes from the file to its MIME type, through the mimeapps.list and mimeinfo.cache files
 * to a desktop entry, and from its Exec line to a program. The icon, check and open functions
 * reach this through DocumentShell(), so a shell set by SetDocumentShell replaces the lookup for
 * them all. OpenDocument tries the book handler first, then asks about runnable files, and only
 * then passes the file to the shell.
 */
#include "platform/DocumentOpener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <utility>

#include "core/CommonFiles.h"
#include "core/Format.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "platform/TextCodec.h"

namespace {

// ---------------------------------------------------------------------------------------------
// freedesktop.org base directories and key files

QString EnvDir(const char* name, const QString& fallback) {
  // The base directory rules demand absolute paths, so a relative value is treated like an unset
  // one.
  const QString v = qEnvironmentVariable(name);
  return (!v.isEmpty() && v.startsWith(QLatin1Char('/'))) ? v : fallback;
}

QStringList EnvDirs(const char* name, const QString& fallback) {
  QStringList dirs;
  const QString v = qEnvironmentVariable(name);
  // The fallback stands in only for an unset or empty variable. Relative entries are dropped
  // singly: "/a:b:/c" gives "/a" and "/c".
  for (const QString& d : (v.isEmpty() ? fallback : v).split(QLatin1Char(':'), Qt::SkipEmptyParts))
    if (d.startsWith(QLatin1Char('/'))) dirs << d;
  return dirs;
}

QString Home() { return QDir::homePath(); }

QStringList ApplicationDirs() {
  QStringList dirs;
  // The user's own directory comes first, so that an entry there wins over a system-wide one of
  // the same id.
  dirs << EnvDir("XDG_DATA_HOME", Home() + QLatin1String("/.local/share")) + QLatin1String("/applications");
  for (const QString& d : EnvDirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
    dirs << d + QLatin1String("/applications");
  return dirs;
}

// The mimeapps.list files in the order of precedence.
QStringList MimeAppsLists() {
  QStringList desktops;
  for (const QString& d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
    desktops << d.toLower();
  QStringList dirs;
  dirs << EnvDir("XDG_CONFIG_HOME", Home() + QLatin1String("/.config"));
  dirs << EnvDirs("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
  dirs << ApplicationDirs();
  QStringList files;
  for (const QString& dir : dirs) {
    // Within a directory the desktop's own files precede the general one: "ubuntu:GNOME" gives
    // ubuntu-mimeapps.list, gnome-mimeapps.list, then mimeapps.list.
    for (const QString& desktop : desktops) files << dir + QLatin1Char('/') + desktop + QLatin1String("-mimeapps.list");
    files << dir + QLatin1String("/mimeapps.list");
  }
  return files;
}

// A key file (desktop entries, mimeapps.list, mimeinfo.cache): group -> key -> value. Localised
// keys are left out.
using TKeyFile = QHash<QString, QHash<QString, QString>>;

TKeyFile ReadKeyFile(const QString& path) {
  TKeyFile groups;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return groups;
  QString group;
  // Desktop files are small; a bound keeps a damaged one from costing much.
  const QByteArray data = f.read(1 << 20);
  for (const QByteArray& raw : data.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      group = line.mid(1, line.size() - 2);
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // This drops lines without "=" and lines with nothing before it.
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    if (key.contains(QLatin1Char('['))) continue;
    auto& keys = groups[group];
    // The first value of a key wins, even when its group appears again further down.
    if (!keys.contains(key)) keys.insert(key, line.mid(eq + 1).trimmed());
  }
  return groups;
}

QStringList ListValue(const QString& value) { return value.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

// The desktop entry file of an application id ("org.gnome.gedit.desktop"; "kde-foo.desktop" may
// also be "kde/foo.desktop").
QString FindDesktopFile(const QString& id) {
  for (const QString& dir : ApplicationDirs()) {
    const QString direct = dir + QLatin1Char('/') + id;
    if (QFileInfo(direct).isFile()) return direct;
    // Only the first dash becomes a directory: "kde-foo-bar.desktop" is also sought as
    // "kde/foo-bar.desktop". Both forms are tried in one directory before the next is searched.
    const qsizetype dash = id.indexOf(QLatin1Char('-'));
    if (dash > 0) {
      const QString nested = dir + QLatin1Char('/') + id.left(dash) + QLatin1Char('/') + id.mid(dash + 1);
      if (QFileInfo(nested).isFile()) return nested;
    }
  }
  return QString();
}

// The first argument of an Exec line, unquoted by the desktop-entry rules, skipping a leading
// "env" with its assignments.
QString ExecProgram(const QString& exec) {
  QStringList args;
  QString current;
  // "any" remembers that the argument had quotes, so that an empty quoted argument still counts as
  // one.
  bool quoted = false, any = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (quoted) {
      if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
        current += exec[++i];
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        current += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
      any = true;
    } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
      if (any || !current.isEmpty()) args << current;
      current.clear();
      any = false;
    } else {
      current += c;
    }
  }
  if (any || !current.isEmpty()) args << current;
  qsizetype k = 0;
  // For "env LANG=C /usr/bin/foo %f" this stops at /usr/bin/foo. A word starting with "/" is taken
  // as the program even if its path contains "=".
  if (k < args.size() && args[k] == QLatin1String("env")) {
    ++k;
    while (k < args.size() && args[k].contains(QLatin1Char('=')) && !args[k].startsWith(QLatin1Char('/'))) ++k;
  }
  return k < args.size() ? args[k] : QString();
}

std::optional<TAssociatedProgram> ReadApplication(const QString& id) {
  const QString path = FindDesktopFile(id);
  if (path.isEmpty()) return std::nullopt;
  const TKeyFile file = ReadKeyFile(path);
  const auto entry = file.value(QStringLiteral("Desktop Entry"));
  // Hidden marks an entry as deleted. FindDesktopFile returns the first match only, so a hidden
  // entry in the user's directory also conceals the system's entry of that id.
  if (entry.value(QStringLiteral("Hidden")) == QLatin1String("true")) return std::nullopt;
  const QString exec = entry.value(QStringLiteral("Exec"));
  if (exec.isEmpty()) return std::nullopt;
  TAssociatedProgram p;
  p.DesktopFile = ToNativePath(path);
  p.Name = ToAnsi(entry.value(QStringLiteral("Name")));
  p.IconName = ToNativePath(entry.value(QStringLiteral("Icon")));
  QString program = ExecProgram(exec);
  // A bare command name is searched in PATH. If it is not found, Program stays empty but the
  // application is still returned, and GetDocumentIcon then reports the desktop file instead.
  if (!program.isEmpty() && !program.startsWith(QLatin1Char('/'))) program = QStandardPaths::findExecutable(program);
  p.Program = ToNativePath(program);
  return p;
}

// The default application of one MIME type.
std::optional<TAssociatedProgram> DefaultApplication(const QString& mime) {
  QStringList removed;
  QStringList added;
  for (const QString& list : MimeAppsLists()) {
    const TKeyFile f = ReadKeyFile(list);
    // Removals gather as the lists are read, and before the defaults of the same list are tried.
    // They therefore block defaults in this list and later ones, but not those of a list with
    // higher precedence.
    removed << ListValue(f.value(QStringLiteral("Removed Associations")).value(mime));
    for (const QString& id : ListValue(f.value(QStringLiteral("Default Applications")).value(mime))) {
      if (removed.contains(id)) continue;
      if (auto app = ReadApplication(id)) return app;
    }
    added << ListValue(f.value(QStringLiteral("Added Associations")).value(mime));
  }
  for (const QString& dir : ApplicationDirs())
    added << ListValue(
        ReadKeyFile(dir + QLatin1String("/mimeinfo.cache")).value(QStringLiteral("MIME Cache")).value(mime));
  // Added and cached associations count only when no list gave a usable default, and by now the
  // removals of all lists apply to them.
  for (const QString& id : added) {
    if (removed.contains(id)) continue;
    if (auto app = ReadApplication(id)) return app;
  }
  return std::nullopt;
}

QMimeType MimeTypeOf(const std::string& fileName) {
  static const QMimeDatabase db;
  return db.mimeTypeForFile(FromNativePath(fileName));
}

class TDesktopShell : public IDocumentShell {
 public:
  bool FindAssociatedProgram(const std::string& fileName, TAssociatedProgram& program) override {
    const QMimeType mime = MimeTypeOf(fileName);
    if (!mime.isValid()) return false;
    // The answers are kept a little while: a document list asks once for every row.
    if (!age_.isValid() || age_.elapsed() > 30000) {
      // All answers expire together, 30 seconds after the first one was stored, so a changed
      // association shows up after that time at the latest.
      cache_.clear();
      age_.start();
    }
    auto it = cache_.find(mime.name());
    if (it == cache_.end()) {
      std::optional<TAssociatedProgram> found;
      // The exact type is tried first, then its aliases, then its ancestors, so C source without a
      // program of its own can fall back to the one for text/plain.
      QStringList types{mime.name()};
      types << mime.aliases() << mime.allAncestors();
      for (const QString& t : types)
        if ((found = DefaultApplication(t))) break;
      // An empty result is stored too, which spares repeated searches for types that have no
      // program.
      it = cache_.insert(mime.name(), found);
    }
    if (!*it) return false;
    program = **it;
    return true;
  }

  int OpenWithAssociatedProgram(const std::string& fileName) override {
    const QFileInfo info(FromNativePath(fileName));
    if (!info.exists()) return kOpenFileNotFound;
    // openUrl reports only success or failure, so any failure on an existing file is returned as a
    // missing association.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? 0 : kOpenNoAssociation;
  }

  QIcon ProgramIcon(const TAssociatedProgram& program) override {
    const QString name = FromNativePath(program.IconName);
    if (name.isEmpty()) return QIcon();
    // An Icon value is either an absolute path or a name to look up in the icon theme.
    if (name.startsWith(QLatin1Char('/'))) return QFileInfo(name).isFile() ? QIcon(name) : QIcon();
    return QIcon::fromTheme(name);
  }

 private:
  QHash<QString, std::optional<TAssociatedProgram>> cache_;
  QElapsedTimer age_;
};

// Null stands for the built-in shell. The pointer is not owned: an installed shell must outlive
// its use here, and SetDocumentShell returns the previous one so that a caller can restore it.
IDocumentShell*& InstalledShell() {
  static IDocumentShell* shell = nullptr;
  return shell;
}

TOpenBookHandler& OpenBookHandler() {
  static TOpenBookHandler handler;
  return handler;
}

// A path in the Windows-1252 form of the message texts.
std::string AnsiPath(const std::string& path) { return ToAnsi(FromNativePath(path)); }

}  // namespace

IDocumentShell& DesktopDocumentShell() {
  static TDesktopShell shell;
  return shell;
}

IDocumentShell* SetDocumentShell(IDocumentShell* shell) { return std::exchange(InstalledShell(), shell); }

IDocumentShell& DocumentShell() { return InstalledShell() ? *InstalledShell() : DesktopDocumentShell(); }

TOpenBookHandler SetOpenBookHandler(TOpenBookHandler handler) {
  return std::exchange(OpenBookHandler(), std::move(handler));
}

bool GetDocumentIcon(const std::string& fileName, QIcon& icon, std::string& programPath) {
  // The path is cleared even on failure, whereas the icon is only assigned on success.
  programPath.clear();
  TAssociatedProgram program;
  if (!DocumentShell().FindAssociatedProgram(fileName, program)) return false;
  const QIcon found = DocumentShell().ProgramIcon(program);
  if (found.isNull()) return false;
  icon = found;
  programPath = program.Program.empty() ? program.DesktopFile : program.Program;
  return true;
}

bool HasAssociatedProgram(const std::string& fileName) {
  TAssociatedProgram program;
  return DocumentShell().FindAssociatedProgram(fileName, program);
}

bool CheckAssociatedProgram(const std::string& fileName) {
  if (HasAssociatedProgram(fileName)) return true;
  ShowMessageDlg(1001, LoadStr(324), mkError, bsOK);
  return false;
}

bool CheckDocumentFile(const std::string& fileName) {
  if (FileExists(fileName)) return CheckAssociatedProgram(fileName);
  if (ShowMessageDlg(1002, LoadStr(325), mkConfirmation, bsYesNo) != mrYes) return false;
  // O_EXCL makes the call fail if something has appeared at this path since the check above, so an
  // existing file is never taken over. An empty name goes straight to the error message.
  const int fd = fileName.empty() ? -1 : ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    ShowMessageDlg(1003, LoadStr(263), mkError, bsOK);
    return false;
  }
  ::close(fd);
  const bool ok = CheckAssociatedProgram(fileName);
  // The file was created just above, so removing it loses no earlier document; nothing is left
  // behind when no program can edit it.
  if (!ok) ::unlink(fileName.c_str());
  return ok;
}

bool IsRunnableDocument(const std::string& fileName) {
  struct stat st {};
  // stat follows symbolic links, so a link to a program is judged by its target. Directories and
  // missing files are not runnable.
  if (::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The current user must actually be allowed to execute the file; otherwise the name and type
  // tests below still decide.
  if ((st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 && ::access(fileName.c_str(), X_OK) == 0) return true;
  const std::string title = ExtractFileName(fileName);
  if (title.size() > 8 && SameText(std::string_view(title).substr(title.size() - 8), ".desktop")) return true;
  const QMimeType mime = MimeTypeOf(fileName);
  // inherits also accepts derived types, and a shell script counts here even without an execute
  // bit.
  for (const char* kind : {"application/x-desktop", "application/x-executable", "application/x-pie-executable",
                           "application/x-sharedlib", "application/x-shellscript", "application/x-ms-dos-executable",
                           "application/vnd.microsoft.portable-executable"})
    if (mime.inherits(QLatin1String(kind))) return true;
  return false;
}

bool OpenDocument(const std::string& fileName, int /*showCommand*/) {
  // 1-2. A book of this program opens in this program.
  TAssociatedProgram program;
  if (OpenBookHandler() && DocumentShell().FindAssociatedProgram(fileName, program) &&
      SameFile(program.Program, ProgramFileName())) {
    // The handler returns nothing that is checked here, so handing the book over counts as
    // success.
    OpenBookHandler()(fileName);
    return true;
  }
  const std::string title = AnsiPath(ExtractFileName(fileName));
  if (IsRunnableDocument(fileName) && ShowMessageDlg(1011, FmtLoadStr(4001, {title}), mkConfirmation, bsYesNo) != mrYes)
    return false;
  // 3. The desktop opens it.
  const int error = DocumentShell().OpenWithAssociatedProgram(fileName);
  if (error == 0) return true;
  // 4.
  const std::string text = FmtLoadStr(321, {title, AnsiPath(ExtractFilePath(fileName)), error}) +
                           LoadStr(error == kOpenNoAssociation ? 322 : 323);
  ShowMessageDlg(1001, text, mkError, bsOK);
  return false;
}
