// restore_channel.cpp: a bounded, non-blocking restore server and its blocking one-shot client.
#include "restore_channel.h"

#include <QFile>
#include <QTimer>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace corvane {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kConnectRetry{50};
// How long the server stops accepting when the process is out of file descriptors,
// rather than spin on a listening socket that stays readable.
constexpr std::chrono::milliseconds kAcceptPause{100};

// The address of the socket file `path`, or nothing when the path cannot be one whole:
// empty, holding a NUL byte, or too long for sun_path with its terminating NUL.
std::optional<sockaddr_un> socketAddress(const QByteArray &path)
{
    sockaddr_un address{};
    if (path.isEmpty() || path.contains('\0')
        || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

const sockaddr *asSockaddr(const sockaddr_un &address)
{
    return reinterpret_cast<const sockaddr *>(&address);
}

// The private directory already keeps other users out; the peer's credentials make
// sure of it even if the socket file were reachable some other way.
bool peerIsSameUser(int fd)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// Whole milliseconds left until `deadline`, rounded up so that a wait never ends just
// short of it and spins; 0 once it has passed.
int msUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

// Waits until `fd` is ready for `events` or `deadline` passes; false on timeout or error.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd ready{fd, events, 0};
        const int result = ::poll(&ready, 1, msUntil(deadline));
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

void sleepUntil(Clock::time_point until)
{
    while (Clock::now() < until)
        ::poll(nullptr, 0, msUntil(until));
}

// A connected client socket, retried while the server is not listening yet; invalid
// once `deadline` passes, once `giveUp` says no server is coming, or on any other failure.
UniqueFd connectBefore(const sockaddr_un &address, Clock::time_point deadline,
                       const std::function<bool()> &giveUp)
{
    for (;;) {
        UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!fd.valid())
            return {};
        if (::connect(fd.get(), asSockaddr(address), sizeof address) == 0)
            return fd;
        // No socket file yet, nobody listening on it yet, or its backlog full for now.
        const bool notYet = errno == ENOENT || errno == ECONNREFUSED || errno == EAGAIN || errno == EINTR;
        if (!notYet || Clock::now() >= deadline || (giveUp && giveUp()))
            return {};
        sleepUntil(std::min(deadline, Clock::now() + kConnectRetry));
    }
}

bool sendAll(int fd, const QByteArray &bytes, Clock::time_point deadline)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.constData() + sent,
                                 static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT, deadline))
            continue;
        else
            return false;
    }
    return true;
}

} // namespace

// One accepted connection: its socket, what it has sent so far, and its deadline.
// Deleted later rather than at once, as it is dropped from inside its own signals.
class RestoreServer::Client : public QObject {
public:
    Client(UniqueFd socket, QObject *parent)
        : QObject(parent)
        , fd(std::move(socket))
    {
        readable.setSocket(fd.get());
        deadline.setSingleShot(true);
    }

    UniqueFd fd;
    QSocketNotifier readable{QSocketNotifier::Read, this};
    QTimer deadline{this};
    QByteArray received;
};

RestoreServer::RestoreServer(std::function<void()> restore, QObject *parent)
    : QObject(parent)
    , m_restore(std::move(restore))
{
    connect(&m_incoming, &QSocketNotifier::activated, this, &RestoreServer::acceptClients);
}

RestoreServer::~RestoreServer()
{
    stopListening();
}

void RestoreServer::stopListening()
{
    m_incoming.setEnabled(false);
    m_listener.reset();
    struct stat st {};
    if (!m_socketPath.isEmpty() && ::lstat(m_socketPath.constData(), &st) == 0 && S_ISSOCK(st.st_mode)
        && st.st_dev == m_socketDevice && st.st_ino == m_socketInode)
        ::unlink(m_socketPath.constData());
    m_socketPath.clear();
}

bool RestoreServer::listen(const QString &path)
{
    stopListening();
    const QByteArray name = QFile::encodeName(path);
    const auto address = socketAddress(name);
    if (!address)
        return false;
    UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener.valid())
        return false;
    // A file left by an instance that died; only the marker's creator gets here, so it
    // is never a living instance's socket.
    ::unlink(name.constData());
    if (::bind(listener.get(), asSockaddr(*address), sizeof *address) != 0)
        return false;
    // Nobody can connect before listen(), so the file is private before it is reachable.
    struct stat st {};
    if (::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::lstat(name.constData(), &st) != 0
        || ::listen(listener.get(), SOMAXCONN) != 0) {
        ::unlink(name.constData());
        return false;
    }
    m_listener = std::move(listener);
    m_socketPath = name;
    m_socketDevice = st.st_dev;
    m_socketInode = st.st_ino;
    m_incoming.setSocket(m_listener.get());
    m_incoming.setEnabled(true);
    return true;
}

void RestoreServer::acceptClients()
{
    for (;;) {
        UniqueFd fd(::accept4(m_listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!fd.valid()) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                m_incoming.setEnabled(false);
                QTimer::singleShot(kAcceptPause, this, [this] { m_incoming.setEnabled(m_listener.valid()); });
            }
            return;
        }
        if (m_openClients >= kMaxRestoreClients || !peerIsSameUser(fd.get()))
            continue; // closed as `fd` goes
        auto *client = new Client(std::move(fd), this);
        ++m_openClients;
        connect(&client->readable, &QSocketNotifier::activated, client, [this, client] { readRequest(client); });
        connect(&client->deadline, &QTimer::timeout, client, [this, client] { drop(client); });
        client->deadline.start(kRequestTimeout);
        client->readable.setEnabled(true);
        readRequest(client);
    }
}

void RestoreServer::readRequest(Client *client)
{
    for (;;) {
        // Never more than one byte past the request in all, so a flood stays in the
        // kernel and that one byte is enough to tell a message is too long.
        char buffer[64];
        const auto room = static_cast<std::size_t>(kRestoreRequest.size() + 1 - client->received.size());
        const ssize_t got = ::recv(client->fd.get(), buffer, std::min(room, sizeof buffer), 0);
        if (got > 0) {
            client->received.append(buffer, got);
            // One byte past the request also fails here, so reading stops at the limit.
            if (!kRestoreRequest.startsWith(client->received)) {
                drop(client);
                return;
            }
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // Nothing more for now, or the client has closed its side: a whole request
        // is answered either way, anything short of it waits or is dropped.
        const bool waiting = got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        if (client->received == kRestoreRequest)
            answer(client);
        else if (!waiting)
            drop(client);
        return;
    }
}

void RestoreServer::answer(Client *client)
{
    // One request per connection: whatever the client sends after it is not read, and
    // the deadline cannot drop the client while the restore action runs.
    client->readable.setEnabled(false);
    client->deadline.stop();
    m_restore();
    // The answer fits any socket buffer; should it not go at once the client is not
    // waited for and simply sees the connection close.
    [[maybe_unused]] const ssize_t sent = ::send(client->fd.get(), kRestoreAnswer.constData(),
                                                 static_cast<std::size_t>(kRestoreAnswer.size()),
                                                 MSG_NOSIGNAL | MSG_DONTWAIT);
    drop(client);
}

void RestoreServer::drop(Client *client)
{
    if (!client->fd.valid())
        return;
    client->readable.setEnabled(false);
    client->deadline.stop();
    client->fd.reset();
    --m_openClients;
    client->deleteLater();
}

bool requestRestore(const QString &path, std::chrono::milliseconds timeout,
                    const std::function<bool()> &noServerWillCome)
{
    const auto address = socketAddress(QFile::encodeName(path));
    if (!address)
        return false;
    const auto deadline = Clock::now() + timeout;
    const UniqueFd fd = connectBefore(*address, deadline, noServerWillCome);
    if (!fd.valid() || !sendAll(fd.get(), kRestoreRequest, deadline))
        return false;
    QByteArray reply;
    while (reply.size() < kRestoreAnswer.size()) {
        char buffer[64];
        const auto room = static_cast<std::size_t>(kRestoreAnswer.size() - reply.size());
        const ssize_t got = ::recv(fd.get(), buffer, std::min(room, sizeof buffer), 0);
        if (got > 0)
            reply.append(buffer, got);
        else if (got == 0)
            return false;
        else if (errno != EINTR && !((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd.get(), POLLIN, deadline)))
            return false;
    }
    return reply == kRestoreAnswer;
}

} // namespace corvane
