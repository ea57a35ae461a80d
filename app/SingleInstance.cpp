#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr char greeting[] = "show\n";
constexpr int connectTimeoutMs = 500;

QString currentUser()
{
#ifdef Q_OS_UNIX
    return QString::number(getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

} // namespace

SingleInstance::SingleInstance(const QString &key, QObject *parent) : QObject(parent), key_(key) {}

QString SingleInstance::keyForThisSession()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    const QByteArray session = (currentUser() + QLatin1Char('\n') + display).toUtf8();
    return QStringLiteral("cms-tovix-") +
           QString::fromLatin1(
               QCryptographicHash::hash(session, QCryptographicHash::Sha256).toHex().left(24));
}

bool SingleInstance::handOverToRunning()
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(key_);
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    socket.write(greeting);
    const bool delivered = socket.waitForBytesWritten(connectTimeoutMs);
    socket.disconnectFromServer();
    return delivered;
}

bool SingleInstance::listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::AbstractNamespaceOption |
                              QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::greet);
    if (server_->listen(key_))
        return true;
    // Where sockets are files, one left by a crashed run is in the way.
    QLocalServer::removeServer(key_);
    return server_->listen(key_);
}

void SingleInstance::greet()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().startsWith(greeting))
                emit startedAgain();
        });
    }
}
