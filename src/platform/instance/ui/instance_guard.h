#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace tw {

// One instance of a program per user. The first instance holds a lock file in the user's
// runtime folder and listens on a socket beside it (mode 0600); a later one finds the lock
// taken, knocks on the socket so that the first comes forward, and is refused. The lock of an
// instance that died is taken over.
class InstanceGuard : public QObject {
    Q_OBJECT

public:
    // `name` tells the programs apart: "tidewell" keeps its lock in "tidewell.lock".
    explicit InstanceGuard(const QString& name, QObject* parent = nullptr);

    // False when another instance runs; it has been asked to come forward.
    bool IsFirst() const { return first_; }

signals:
    // A later instance was started and refused: this one should come forward.
    void AnotherStarted();

private:
    QLockFile lock_;
    QLocalServer server_;
    bool first_ = false;
};

}  // namespace tw
