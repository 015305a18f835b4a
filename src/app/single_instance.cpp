#include "app/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace kivane {

namespace {

constexpr int kAnswerMs = 1000;
const QByteArray kRaise = "raise\n";

}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent) {
  // A per-user folder: two users of one machine each run their own copy, and nobody else can
  // reach (or remove) this user's socket.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  path_ = name.contains(u'/') ? name : QDir(folder).filePath(name);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
      connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
        if (peer->readAll().contains(kRaise.trimmed())) Q_EMIT raiseRequested();
      });
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    }
  });
}

bool SingleInstance::claim() {
  QLocalSocket running;
  running.connectToServer(path_);
  if (running.waitForConnected(kAnswerMs)) {
    running.write(kRaise);
    running.waitForBytesWritten(kAnswerMs);
    running.disconnectFromServer();
    return false;
  }
  // Nobody answered: a socket file left by a copy that crashed is stale and in the way.
  QLocalServer::removeServer(path_);
  // Should the socket not open, this copy still runs; it only cannot be found by later starts.
  if (!server_.listen(path_))
    qWarning("kivane: cannot listen on %s: %s", qPrintable(path_),
             qPrintable(server_.errorString()));
  return true;
}

}  // namespace kivane
