#include "frame/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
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
  QByteArray r(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(fileName.size()), r.data());
  return r + fileName;
}

TOpenRequestReader::TState TOpenRequestReader::Feed(const QByteArray& bytes) {
  if (state_ != TState::Incomplete) return state_;
  buffer_ += bytes;
  if (buffer_.size() < 4) return state_;
  const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
  if (length > static_cast<quint32>(kMaxOpenRequestBytes)) return state_ = TState::Invalid;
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
  if (name.size() > static_cast<std::size_t>(kMaxOpenRequestBytes) || name.find('\0') != std::string::npos ||
      !FileExists(name))
    return {};
  return name;
}

QString InstanceDirectory() { return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); }

TSingleInstance::TSingleInstance(const QString& directory, QObject* parent)
    : QObject(parent), directory_(directory), socketPath_(directory + QLatin1String("/quilldex.socket")) {}

TSingleInstance::~TSingleInstance() {
  if (server_) server_->close();
}

bool TSingleInstance::IsAnotherInstanceRunning(const std::string& handOverFile) {
  if (directory_.isEmpty() || !QDir().mkpath(directory_)) return false;
  QLockFile lock(directory_ + QLatin1String("/quilldex.lock"));
  lock.tryLock(kLockMs);  // without it the start goes on unserialised

  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (socket.waitForConnected(kConnectMs)) {
    socket.write(EncodeOpenRequest(QByteArray::fromStdString(handOverFile)));
    socket.waitForBytesWritten(kDeliverMs);
    // The running program closes the connection once it has the request.
    if (socket.state() == QLocalSocket::ConnectedState) socket.waitForDisconnected(kDeliverMs);
    return true;
  }
  const QLocalSocket::LocalSocketError error = socket.error();
  if (error == QLocalSocket::ConnectionRefusedError || error == QLocalSocket::ServerNotFoundError)
    QLocalServer::removeServer(socketPath_);  // left behind by a program that ended abnormally

  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->setMaxPendingConnections(kMaxConnections);
  if (!server_->listen(socketPath_)) {
    delete server_;
    server_ = nullptr;
    return false;
  }
  connect(server_, &QLocalServer::newConnection, this, &TSingleInstance::Accept);
  return false;
}

void TSingleInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    auto reader = std::make_shared<TOpenRequestReader>();
    auto finish = [socket] {
      socket->disconnectFromServer();
      socket->deleteLater();
    };
    auto read = [this, socket, reader, finish] {
      if (reader->State() != TOpenRequestReader::TState::Incomplete) return;
      const qint64 room = 4 + kMaxOpenRequestBytes + 1;
      const auto state = reader->Feed(socket->read(room));
      if (state == TOpenRequestReader::TState::Incomplete) return;
      if (state == TOpenRequestReader::TState::Complete) emit OpenRequest(reader->FileName());
      finish();
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
    if (socket->bytesAvailable() > 0) read();
  }
}
