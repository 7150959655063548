#include "platform/instance/ui/instance_guard.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace tw {

namespace {

constexpr int kKnockTimeoutMs = 1000;

QString RuntimePath(const QString& fileName) {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(fileName);
}

}  // namespace

InstanceGuard::InstanceGuard(const QString& name, QObject* parent)
    : QObject(parent), lock_(RuntimePath(name + QStringLiteral(".lock"))) {
    const QString socket = RuntimePath(name + QStringLiteral(".instance"));
    // A lock is kept for as long as its process runs, however long that is; one left by a crash
    // is taken over at once. QLockFile knows the holder by its process id and program name.
    lock_.setStaleLockTime(0);
    first_ = lock_.tryLock();
    if (!first_) {
        QLocalSocket knock;
        knock.connectToServer(socket);
        knock.waitForConnected(kKnockTimeoutMs);
        return;
    }
    // Holding the lock, any socket file there is a dead instance's.
    QLocalServer::removeServer(socket);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        // A knock carries nothing: it is not read, only answered by coming forward.
        while (QLocalSocket* knock = server_.nextPendingConnection()) knock->deleteLater();
        emit AnotherStarted();
    });
    server_.listen(socket);
}

}  // namespace tw
