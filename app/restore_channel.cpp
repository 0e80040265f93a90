// restore_channel.cpp: a bounded, non-blocking restore server and its blocking one-shot client.
#include "restore_channel.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace corvane {

namespace {

constexpr std::chrono::milliseconds kConnectRetry{50};

// The private directory already keeps other users out; the peer's credentials make
// sure of it even if the socket file were reachable some other way.
bool peerIsSameUser(const QLocalSocket *client)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    const auto fd = static_cast<int>(client->socketDescriptor());
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && peer.uid == ::geteuid();
}

int remainingMs(const QDeadlineTimer &deadline)
{
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

} // namespace

RestoreServer::RestoreServer(std::function<void()> restore, QObject *parent)
    : QObject(parent)
    , m_restore(std::move(restore))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &RestoreServer::acceptClients);
}

bool RestoreServer::listen(const QString &path)
{
    QLocalServer::removeServer(path);
    return m_server.listen(path);
}

void RestoreServer::acceptClients()
{
    while (QLocalSocket *client = m_server.nextPendingConnection()) {
        // Accepted clients are children of the server until they are deleted.
        const auto open = m_server.findChildren<QLocalSocket *>(Qt::FindDirectChildrenOnly).size();
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        if (open > kMaxRestoreClients || !peerIsSameUser(client)) {
            client->abort();
            continue;
        }
        // Qt reads from the socket only into this much buffer, so a flood stays in the
        // kernel and costs us nothing; one byte past the request shows it is too long.
        client->setReadBufferSize(kRestoreRequest.size() + 1);
        QTimer::singleShot(kRequestTimeout, client, [client] { client->abort(); });
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readRequest(client); });
        readRequest(client);
    }
}

void RestoreServer::readRequest(QLocalSocket *client)
{
    const qint64 available = client->bytesAvailable();
    if (available < kRestoreRequest.size()) {
        if (!kRestoreRequest.startsWith(client->peek(available)))
            client->abort();
        return;
    }
    // The read buffer holds at most one byte more than the request, so this reads it all.
    if (client->read(available) != kRestoreRequest) {
        client->abort();
        return;
    }
    answer(client);
}

void RestoreServer::answer(QLocalSocket *client)
{
    // One request per connection: whatever the client sends after it is not read.
    disconnect(client, &QLocalSocket::readyRead, this, nullptr);
    m_restore();
    client->write(kRestoreAnswer);
    client->disconnectFromServer();
}

bool requestRestore(const QString &path, std::chrono::milliseconds timeout)
{
    if (path.isEmpty())
        return false;
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(remainingMs(deadline)))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(kConnectRetry.count()));
    }
    socket.write(kRestoreRequest);
    if (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(remainingMs(deadline)))
        return false;
    QByteArray reply;
    while (reply.size() < kRestoreAnswer.size()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(remainingMs(deadline)))
            return false;
        reply += socket.read(kRestoreAnswer.size() - reply.size());
    }
    return reply == kRestoreAnswer;
}

} // namespace corvane
