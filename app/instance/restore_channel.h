// restore_channel.h: the local socket over which a refused start asks the running instance to come forward.
#pragma once

#include "unique_fd.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <sys/types.h>

#include <chrono>
#include <functional>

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
// Works on a plain Unix stream socket so that starting Corvane loads no network stack.
class RestoreServer : public QObject {
    Q_OBJECT
public:
    explicit RestoreServer(std::function<void()> restore, QObject *parent = nullptr);
    // Closes every connection and removes the socket file, unless another server has
    // put its own file at that path since.
    ~RestoreServer() override;

    // Listens on the socket file `path`, replacing a file left there by an instance that
    // died. Call only while holding the single-instance marker as its creator, so that
    // no living instance's socket can be taken away. Fails, creating nothing, when the
    // path does not fit a Unix socket address.
    bool listen(const QString &path);

private:
    class Client;

    void acceptClients();
    void readRequest(Client *client);
    void answer(Client *client);
    void drop(Client *client);
    void stopListening();

    UniqueFd m_listener;
    QSocketNotifier m_incoming{QSocketNotifier::Read, this};
    // The socket file this server made, known by its identity so that a file another
    // server has put in its place since is never removed.
    QByteArray m_socketPath;
    dev_t m_socketDevice = 0;
    ino_t m_socketInode = 0;
    int m_openClients = 0;
    std::function<void()> m_restore;
};

// Asks the instance serving `path` to restore its window and waits, at most `timeout`,
// until it answers that it did. A server not listening yet is retried within the
// timeout, unless `noServerWillCome` (when given) says that none is starting either.
// Blocks the calling thread; returns whether the answer came.
bool requestRestore(const QString &path, std::chrono::milliseconds timeout,
                    const std::function<bool()> &noServerWillCome = {});

} // namespace corvane
