// restore_channel.h: the local socket over which a refused start asks the running instance to come forward.
#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

class QLocalSocket;

namespace corvane {

// The whole conversation: the client sends exactly kRestoreRequest, the server runs its
// restore action and answers kRestoreAnswer, then closes. Anything else is dropped.
inline const QByteArray kRestoreRequest = QByteArrayLiteral("corvane:restore\n");
inline const QByteArray kRestoreAnswer = QByteArrayLiteral("corvane:restored\n");
// A client gets this long to send its request before it is dropped.
inline constexpr std::chrono::milliseconds kRequestTimeout{1000};
// More clients than this at once are turned away as soon as they connect.
inline constexpr int kMaxRestoreClients = 8;

// Serves restore requests from inside the event loop without ever blocking it: each
// client is read a few bytes at a time as they arrive, with a deadline, and a client of
// another user, a wrong or oversized message, or silence ends only that connection.
class RestoreServer : public QObject {
    Q_OBJECT
public:
    explicit RestoreServer(std::function<void()> restore, QObject *parent = nullptr);

    // Listens on the socket file `path`, replacing a file left there by an instance that
    // died. Call only while holding the single-instance marker as its creator, so that
    // no living instance's socket can be taken away.
    bool listen(const QString &path);

private:
    void acceptClients();
    void readRequest(QLocalSocket *client);
    void answer(QLocalSocket *client);

    QLocalServer m_server;
    std::function<void()> m_restore;
};

// Asks the instance serving `path` to restore its window and waits, at most `timeout`,
// until it answers that it did. A server not listening yet is retried within the
// timeout. Blocks the calling thread; returns whether the answer came.
bool requestRestore(const QString &path, std::chrono::milliseconds timeout);

} // namespace corvane
