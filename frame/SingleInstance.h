// One running program per user and display. The first start listens on a local socket in the
// user's runtime directory (accessible to the user only), named after the display it shows on; a
// later start on the same display connects to it, hands over the file named on its command line
// and ends. A start on another display is a first start there. A lock file beside the socket serialises starts that
// happen at the same moment, and a socket left behind by a program that ended abnormally is
// removed before listening.
//
// A request is a 4-byte big-endian length followed by that many bytes (at most 4096, no zero
// byte): an absolute, normalised path, or nothing at all (the running program only comes to the
// front). Anything else is ignored. The running program opens the path with its own checks, so
// that a missing file or a folder is reported as a first start reports it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

class QLocalServer;
class QLocalSocket;

inline constexpr int kMaxOpenRequestBytes = 4096;

// The request for a file name (which must fit the rules above).
QByteArray EncodeOpenRequest(const QByteArray& fileName);

// Collects the bytes of one request as they arrive.
class TOpenRequestReader {
 public:
  enum class TState { Incomplete, Complete, Invalid };
  // Takes more bytes; once Complete or Invalid further bytes are not looked at.
  TState Feed(const QByteArray& bytes);
  TState State() const { return state_; }
  // The file name of a complete request (empty: only come to the front).
  const QByteArray& FileName() const { return name_; }

 private:
  QByteArray buffer_;
  QByteArray name_;
  TState state_ = TState::Incomplete;
};

// What a second start hands over for its first command-line argument: the argument made
// absolute and normalised; nothing for no argument or one that no request can carry (longer
// than a request may be, or holding a zero byte).
std::string HandOverFileName(const std::string& argument);

// The directory of the socket: the user's runtime directory (XDG_RUNTIME_DIR, when it is an
// absolute path), otherwise a directory of the program's own in the system's temporary
// directory ("quilldex-" and the user number), created with mode 0700. A directory that is not
// the user's own, is a link, or is open to others is never used: the empty text (every start is
// then a first start).
QString InstanceDirectory();
// The private directory of the program's own in the temporary directory, created and checked as
// above; the empty text when it cannot be used.
QString PrivateInstanceDirectory(const QString& temporaryDirectory);

// The name of the socket for the display that the environment names (WAYLAND_DISPLAY, else
// DISPLAY without its screen number): "quilldex-" and the display, made safe for a file name,
// and ".socket"; "quilldex.socket" without a display.
QString InstanceSocketName();

class TSingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit TSingleInstance(const QString& directory = InstanceDirectory(), QObject* parent = nullptr,
                           const QString& socketName = InstanceSocketName());
  ~TSingleInstance() override;

  QString SocketPath() const { return socketPath_; }

  // True when another instance runs: the file (may be empty) was handed over to it. False when
  // this is the first instance: it now listens for requests.
  bool IsAnotherInstanceRunning(const std::string& handOverFile);

 signals:
  // A later start asked to open this file (empty: only to come to the front).
  void OpenRequest(const QByteArray& fileName);

 private:
  void Accept();

  QString directory_;
  QString socketPath_;
  std::unique_ptr<QLocalServer> server_;  // while this program is the one instance
};
