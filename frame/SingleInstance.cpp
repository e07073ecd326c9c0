/*
 * Decides whether a start becomes the running program and carries file names from later starts to
 * it. IsAnotherInstanceRunning first acts as a client: if it can connect, it sends one encoded
 * request and answers true. Otherwise it tries to become the server and answers false. There
 * Accept gives each connection its own TOpenRequestReader, and a complete request leaves as the
 * OpenRequest signal. Both sides must compute the same directory and socket name to meet.
 */
#include "frame/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <QtEndian>
#include <memory>

#include "core/CommonFiles.h"
#include "frame/MainForm.h"

namespace {

constexpr int kConnectMs = 1000;
constexpr int kDeliverMs = 3000;
constexpr int kLockMs = 10000;
constexpr int kRequestTimeoutMs = 5000;
constexpr int kMaxConnections = 8;

}  // namespace

QByteArray EncodeOpenRequest(const QByteArray& fileName) {
  // "/a/b" becomes the bytes 0, 0, 0, 4 and then its four characters.
  QByteArray r(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(fileName.size()), r.data());
  return r + fileName;
}

TOpenRequestReader::TState TOpenRequestReader::Feed(const QByteArray& bytes) {
  if (state_ != TState::Incomplete) return state_;
  buffer_ += bytes;
  if (buffer_.size() < 4) return state_;
  const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
  // Checked as soon as the length is known, so an oversized request is refused without collecting
  // its body.
  if (length > static_cast<quint32>(kMaxOpenRequestBytes)) return state_ = TState::Invalid;
  // A length of 4 makes a total of 8: with 6 bytes the state stays Incomplete, with 9 it becomes
  // Invalid.
  const qsizetype total = 4 + static_cast<qsizetype>(length);
  if (buffer_.size() < total) return state_;
  if (buffer_.size() > total) return state_ = TState::Invalid;  // more than one request
  name_ = buffer_.mid(4);
  buffer_.clear();
  if (name_.contains('\0') || (!name_.isEmpty() && !name_.startsWith('/'))) {
    name_.clear();
    return state_ = TState::Invalid;
  }
  return state_ = TState::Complete;
}

std::string HandOverFileName(const std::string& argument) {
  if (argument.empty()) return {};
  const std::string name = NormaliseFileName(argument);
  if (name.size() > static_cast<std::size_t>(kMaxOpenRequestBytes) || name.find('\0') != std::string::npos) return {};
  return name;
}

QString PrivateInstanceDirectory(const QString& temporaryDirectory) {
  const QByteArray dir = QFile::encodeName(temporaryDirectory) + "/quilldex-" + QByteArray::number(::getuid());
  ::mkdir(dir.constData(), 0700);
  // mkdir also fails when the directory is already there, so its result is not used and these
  // checks decide in both cases. lstat does not follow a link, which therefore fails the directory
  // test; a mode such as 0750 fails the last one.
  struct stat st {};
  if (::lstat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 0077) != 0)
    return QString();
  return QFile::decodeName(dir);
}

QString InstanceDirectory() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.startsWith('/')) return QFile::decodeName(runtime);
  return PrivateInstanceDirectory(QDir::tempPath());
}

QString InstanceSocketName() {
  QByteArray display = qgetenv("WAYLAND_DISPLAY");
  if (display.isEmpty()) {
    display = qgetenv("DISPLAY");
    // ":0" and ":0.1" are screens of one display.
    const qsizetype colon = display.lastIndexOf(':');
    const qsizetype dot = display.lastIndexOf('.');
    // ":0.1" has its dot after the colon and becomes ":0"; in "a.b:0" the dot belongs to the host
    // and stays.
    if (colon >= 0 && dot > colon) display.truncate(dot);
  }
  if (display.isEmpty()) return QStringLiteral("quilldex.socket");
  QString safe;
  // Limited to 64 bytes because a Unix socket path has room for little more than 100. ":0" gives
  // "quilldex-_0.socket".
  for (const char c : display.left(64)) {
    const bool plain =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    safe += plain ? QChar::fromLatin1(c) : QChar(u'_');
  }
  return QStringLiteral("quilldex-") + safe + QStringLiteral(".socket");
}

TSingleInstance::TSingleInstance(const QString& directory, QObject* parent, const QString& socketName)
    : QObject(parent), directory_(directory), socketPath_(directory + QLatin1Char('/') + socketName) {}

TSingleInstance::~TSingleInstance() {
  if (server_) server_->close();
}

bool TSingleInstance::IsAnotherInstanceRunning(const std::string& handOverFile) {
  if (directory_.isEmpty() || !QDir().mkpath(directory_)) return false;
  // Held until the function returns, so that looking for a server, removing a stale socket and
  // listening are one step to other starts.
  QLockFile lock(socketPath_ + QLatin1String(".lock"));
  lock.tryLock(kLockMs);  // without it the start goes on unserialised

  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (socket.waitForConnected(kConnectMs)) {
    socket.write(EncodeOpenRequest(QByteArray::fromStdString(handOverFile)));
    socket.waitForBytesWritten(kDeliverMs);
    // The running program closes the connection once it has the request.
    if (socket.state() == QLocalSocket::ConnectedState) socket.waitForDisconnected(kDeliverMs);
    // True once the connection stood, even if the delivery ran into its time limit.
    return true;
  }
  // Just these two errors show that nobody listens. After a timeout a busy program may still own
  // the socket, so it is not removed.
  const QLocalSocket::LocalSocketError error = socket.error();
  if (error == QLocalSocket::ConnectionRefusedError || error == QLocalSocket::ServerNotFoundError)
    QLocalServer::removeServer(socketPath_);  // left behind by a program that ended abnormally

  auto server = std::make_unique<QLocalServer>();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  server->setMaxPendingConnections(kMaxConnections);
  // When listening fails, the program still starts as a first one but receives no requests.
  if (!server->listen(socketPath_)) return false;
  server_ = std::move(server);
  connect(server_.get(), &QLocalServer::newConnection, this, &TSingleInstance::Accept);
  return false;
}

void TSingleInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    // The read lambda is copied into its connection, so the copies share one reader on the heap.
    auto reader = std::make_shared<TOpenRequestReader>();
    auto finish = [socket] {
      socket->disconnectFromServer();
      socket->deleteLater();
    };
    auto read = [this, socket, reader, finish] {
      if (reader->State() != TOpenRequestReader::TState::Incomplete) return;
      // One byte more than the largest request, 4 + 4096 + 1 = 4101, so that a surplus byte
      // reaches the reader and makes the request Invalid.
      const qint64 room = 4 + kMaxOpenRequestBytes + 1;
      const auto state = reader->Feed(socket->read(room));
      if (state == TOpenRequestReader::TState::Incomplete) return;
      if (state == TOpenRequestReader::TState::Complete) emit OpenRequest(reader->FileName());
      finish();
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // With the socket as context the timer lapses if the socket is deleted first. Otherwise abort
    // ends a connection that never completed its request, and the disconnected signal deletes it.
    QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
    // Bytes that arrived before readyRead was connected would otherwise wait for more to come.
    if (socket->bytesAvailable() > 0) read();
  }
}
