// The association of address-book files (".ADR", any letter case) with the program, the way the
// Linux desktop keeps it: a MIME type "application/x-velmoaddress" ("Velmo Address Books") in a
// shared-mime-info package and a desktop entry that opens such files with the program. Both live
// in the user's data directory ($XDG_DATA_HOME, default ~/.local/share); nothing outside it is
// touched. They are refreshed at every start.
#pragma once

#include <QString>
#include <functional>

inline constexpr const char* kAddressBookMimeType = "application/x-velmoaddress";

// The user's data directory: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share.
QString UserDataDirectory();

// The files written, under the data directory.
QString DesktopEntryPath(const QString& dataDir);  // applications/quilldex.desktop
QString MimePackagePath(const QString& dataDir);   // mime/packages/quilldex.xml

// The Exec line value for a program: the path quoted by the desktop-entry rules (inside double
// quotes, with `"`, "`", "$" and "\" escaped by a backslash, "%" doubled, then "\" escaped again
// as the entry's values require), followed by " %f" (the file as one argument). Empty when the
// path cannot be written into a desktop entry (not absolute, not valid UTF-8, or holding a
// control character).
QString DesktopExecLine(const QByteArray& programPath);

// The two files' contents for a program.
QByteArray DesktopEntryContents(const QByteArray& programPath);
QByteArray MimePackageContents();

struct TFileTypeRegistration {
  bool ok = false;       // both files hold what they should
  bool changed = false;  // at least one file was (re)written
};

// Writes the MIME package and the desktop entry under the data directory, each atomically and
// only when its contents differ. Fails (ok false, nothing written) for a program path that a
// desktop entry cannot hold.
TFileTypeRegistration WriteFileTypeRegistration(const QByteArray& programPath, const QString& dataDir);

// How the desktop's caches under a data directory are rebuilt after a change (default: the
// tools update-mime-database and update-desktop-database when installed); answers the one it
// replaces. Tests install one that does nothing.
using TDesktopCacheRefresher = std::function<void(const QString& dataDir)>;
TDesktopCacheRefresher SetDesktopCacheRefresher(TDesktopCacheRefresher refresher);

// At start-up: the registration for the running program in the user's data directory; when a
// file changed, the desktop's MIME and desktop-entry caches under that directory are rebuilt
// (by the tools started in the background, never waited for).
bool RegisterFileType();
