// restore_channel_test.cpp: the restore socket serves the one request and shrugs off everything else.
#include "restore_channel.h"
#include "unique_fd.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The address of a socket file whose path is known to fit.
sockaddr_un addressOf(const QString &path)
{
    // The braces zero the whole struct. The copy below leaves out the name's terminating NUL, so
    // that zero byte is what ends sun_path.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    // Nothing here compares the size with sun_path, so a caller must pass a path shorter than that
    // array, as m_path is expected to be.
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    return address;
}

// Returns a blocking connection that the caller must close, or -1 where nobody listens at `path`.
int connectTo(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    // A Unix stream connection completes once it is queued at the listener, before the server
    // accepts it. A test can therefore connect from the thread whose event loop serves the other
    // end.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What a hand-made client saw: whether the server closed the connection within the
// wait, how long that took, and any bytes it answered.
struct Outcome {
    // Stays false when the connection could not be made at all, so a test that checks it also
    // notices a failed connect.
    bool closedByServer = false;
    // In talk(), counted from the end of sending; it means something only with closedByServer.
    // drain() leaves it at 0.
    qint64 closedAfterMs = 0;
    QByteArray answer;
};

// Sends `payload` (stopping quietly when the server hangs up), optionally shuts down
// its own sending side, then reads until the server closes or `wait` ends. A `piece`
// size above 0 sends the payload in pieces of that many bytes, a little apart.
Outcome talk(const QString &path, const QByteArray &payload, bool halfClose, std::chrono::milliseconds wait,
             qsizetype piece = 0)
{
    // Every call here blocks, so this runs on a thread of its own while the test's thread runs the
    // event loop.
    Outcome outcome;
    const int fd = connectTo(path);
    if (fd < 0)
        return outcome;
    // send() may take less than it was offered, so `sent` advances by what the kernel accepted. An
    // empty payload skips the loop and leaves a client that merely connected.
    for (qsizetype sent = 0; sent < payload.size();) {
        // The pause comes before each piece but the first, so that the server tends to see them as
        // separate reads: 12 bytes in pieces of 5 go as 5, 5 and 2 with two pauses.
        if (piece > 0 && sent > 0)
            std::this_thread::sleep_for(20ms);
        const qsizetype left = payload.size() - sent;
        // Without MSG_NOSIGNAL, a server hanging up in mid-payload would end the test program with
        // SIGPIPE instead of an error from send().
        const ssize_t n = ::send(fd, payload.constData() + sent,
                                 static_cast<std::size_t>(piece > 0 ? std::min(piece, left) : left), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += n;
    }
    // The server then reads end of file, while this side can still receive an answer; a full close
    // would lose it.
    if (halfClose)
        ::shutdown(fd, SHUT_WR);
    // Started after the payload is out, so the pauses between pieces and a slow send count neither
    // towards `wait` nor in closedAfterMs.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Worked out anew each round, so that several partial answers together cannot stretch the
        // total beyond `wait`.
        const qint64 left = wait.count() - clock.elapsed();
        pollfd ready{fd, POLLIN, 0};
        // The check of `left` has to come first: poll() takes a negative timeout as "wait for
        // ever".
        if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0)
            break;
        char buffer[256];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        // 0 is an orderly close; an error counts as one too, since a server that closes with
        // unread bytes in its queue gives the client a connection reset.
        if (got <= 0) {
            outcome.closedByServer = true;
            outcome.closedAfterMs = clock.elapsed();
            break;
        }
        outcome.answer.append(buffer, got);
    }
    ::close(fd);
    return outcome;
}

// A socket bound to `path` and, if asked, listening, but never accepting or answering.
corvane::UniqueFd boundSocket(const QString &path, bool listening)
{
    // bind() creates the socket file, and closing the descriptor does not remove it. The
    // stale-file test relies on that.
    corvane::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_un address = addressOf(path);
    // With `listening` false, listen() is not called and connections are refused. With it true,
    // the backlog takes a client in although nobody accepts it. A failure gives an invalid
    // descriptor, which callers check.
    if (::bind(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || (listening && ::listen(fd.get(), 8) != 0))
        fd.reset();
    return fd;
}

// The directory being read is itself open during the count, so the number means something only
// when compared with another call's.
int openFdCount()
{
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return static_cast<int>(std::distance(begin(entries), end(entries)));
}

// Whether the server has closed this connection: its end reads as finished, not as
// "nothing yet".
bool closedByPeer(int fd)
{
    // Peeking leaves a waiting byte for drain() to read. A connection with an unread answer
    // therefore counts as open, even if the server has closed its end already.
    char byte;
    const ssize_t got = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// What the server left on a connection it has finished with: the bytes it sent, and
// whether it closed the connection after them.
Outcome drain(int fd)
{
    Outcome outcome;
    for (;;) {
        char buffer[256];
        // Takes what has arrived and does not wait for more, so a caller must first wait until the
        // server is done. An open connection with nothing left ends the loop with closedByServer
        // false.
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got <= 0) {
            outcome.closedByServer = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            return outcome;
        }
        outcome.answer.append(buffer, got);
    }
}

int closedCount(const std::vector<corvane::UniqueFd> &clients)
{
    return static_cast<int>(std::count_if(clients.begin(), clients.end(),
                                          [](const corvane::UniqueFd &fd) { return closedByPeer(fd.get()); }));
}

} // namespace

// The servers run on the test thread's event loop. Blocking clients run through std::async, and
// serveUntilReady() keeps the loop turning until they finish; calling get() on one straight away
// would stop the server it waits for.
class RestoreChannelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void exactRequestRunsTheActionAndIsAnswered();
    void otherClientsAreDroppedWithoutBlocking_data();
    void otherClientsAreDroppedWithoutBlocking();
    void clientHangingUpBeforeTheAnswerDoesNotHurt();
    void staleSocketFileDoesNotStopServing();
    void requestWithoutServerGivesUpInTime();
    void completeRequestIsAnsweredHoweverItArrives_data();
    void completeRequestIsAnsweredHoweverItArrives();
    void socketPathMustFitWhole_data();
    void socketPathMustFitWhole();
    void socketFileIsPrivateWhateverTheUmask_data();
    void socketFileIsPrivateWhateverTheUmask();
    void connectionBurstIsBoundedAndLeavesNoDescriptor_data();
    void connectionBurstIsBoundedAndLeavesNoDescriptor();
    void serverRemovesOnlyItsOwnSocketFile_data();
    void serverRemovesOnlyItsOwnSocketFile();
    void requestKeepsItsDeadline_data();
    void requestKeepsItsDeadline();

private:
    // Waits for `future` while the event loop runs; returns the longest time the loop
    // went without running a 10 ms timer, i.e. how long the server blocked it.
    template<typename T>
    qint64 serveUntilReady(std::future<T> &future);

    // One folder for all the tests; init() clears the socket file in it between them.
    QTemporaryDir m_dir;
    QString m_path;
    // How often a server's action has run since init(); tests compare it exactly, so a request
    // served twice fails as well.
    int m_restores = 0;
};

// Qt Test calls this before every test function and again before each of its data rows, so no row
// sees the last one's count or socket file.
void RestoreChannelTest::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("Rosqa-test.sock"));
    // A socket made by boundSocket() leaves its file behind, which would otherwise turn the next
    // test's empty path into a stale one.
    QFile::remove(m_path);
    m_restores = 0;
}

template<typename T>
qint64 RestoreChannelTest::serveUntilReady(std::future<T> &future)
{
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longestGap = 0;
    QTimer ticker;
    // restart() returns the time since the last tick and begins the next measurement. If a handler
    // holds the loop for 300 ms, the next tick comes late and records a gap of at least 300.
    connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    // qWait() runs the event loop in short turns, so that the future is looked at again soon after
    // it is ready; the 10 s bound ends the wait on a client that hangs.
    while (future.wait_for(0s) != std::future_status::ready && clock.elapsed() < 10000)
        QTest::qWait(5);
    // The time since the last tick counts too, or a block just before the future became ready
    // would go unseen.
    return std::max(longestGap, sinceTick.elapsed());
}

void RestoreChannelTest::exactRequestRunsTheActionAndIsAnswered()
{
    corvane::RestoreServer server([this] { ++m_restores; });
    QVERIFY(server.listen(m_path));

    // The second round shows that the server goes on listening after an answer, and comparing with
    // `round` that each request runs the action once.
    for (int round = 1; round <= 2; ++round) {
        auto reply = std::async(std::launch::async, [this] { return corvane::requestRestore(m_path, 3s); });
        serveUntilReady(reply);
        QVERIFY(reply.get());
        QCOMPARE(m_restores, round);
    }
}

void RestoreChannelTest::otherClientsAreDroppedWithoutBlocking_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("halfClose");
    // Whether the server can only tell by the request deadline that nothing good comes.
    QTest::addColumn<bool>("untilDeadline");

    QByteArray noise(64, '\0');
    // A fixed pattern gives the same bytes on every run: 19, 92, 165, 238, then 311 - 256 = 55. As
    // 73 is odd, the 64 values all differ.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 73 + 19) % 256);
    const QByteArray request = corvane::kRestoreRequest;

    QTest::newRow("random bytes") << noise << false << false;
    QTest::newRow("one wrong byte, then silence") << QByteArray("X") << false << false;
    QTest::newRow("request with a byte more") << request + 'x' << false << false;
    QTest::newRow("request twice") << request + request << false << false;
    QTest::newRow("request in capitals") << request.toUpper() << false << false;
    // What has arrived is still a correct beginning, so the server cannot rule the client out
    // before the deadline. The wrong byte in the rows above settles it at once.
    QTest::newRow("request without its newline") << request.chopped(1) << false << true;
    // Also a correct beginning, but the end of file shows that the rest will not come, so a quick
    // close is expected.
    QTest::newRow("half a request then closed") << request.left(5) << true << false;
    // Far more than a socket buffer holds, so the client is still sending when it is turned away;
    // this is where talk() stops early.
    QTest::newRow("huge payload") << QByteArray(32 * 1024 * 1024, 'A') << false << false;
    // The first bytes are a whole request, yet no restore is expected: what follows them has to
    // count as well.
    QTest::newRow("huge payload starting with the request") << request + QByteArray(8 * 1024 * 1024, '\n') << false << false;
    QTest::newRow("connects and closes") << QByteArray() << true << false;
    QTest::newRow("connects and stays silent") << QByteArray() << false << true;
}

void RestoreChannelTest::otherClientsAreDroppedWithoutBlocking()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, halfClose);
    QFETCH(bool, untilDeadline);
    corvane::RestoreServer server([this] { ++m_restores; });
    QVERIFY(server.listen(m_path));

    // Longer than the server's own deadline, so that a client kept until then still sees the
    // connection close.
    const auto wait = corvane::kRequestTimeout + 2s;
    auto outcome = std::async(std::launch::async, [&] { return talk(m_path, payload, halfClose, wait); });
    const qint64 blocked = serveUntilReady(outcome);
    const Outcome seen = outcome.get();

    QCOMPARE(m_restores, 0);
    QVERIFY2(seen.answer.isEmpty(), seen.answer.constData());
    QVERIFY2(seen.closedByServer, "the server kept a bad or silent client");
    // The client's clock starts a little after the server took the connection, so it may read
    // slightly less than the full deadline; 100 ms allow for that.
    if (untilDeadline)
        QVERIFY(seen.closedAfterMs >= corvane::kRequestTimeout.count() - 100);
    else
        QVERIFY2(seen.closedAfterMs < 500, "a client that cannot be sending the request was kept waiting");
    QVERIFY2(blocked < 250, qPrintable(QStringLiteral("event loop blocked for %1 ms").arg(blocked)));

    // The server is still there for a proper request.
    auto reply = std::async(std::launch::async, [this] { return corvane::requestRestore(m_path, 3s); });
    serveUntilReady(reply);
    QVERIFY(reply.get());
    QCOMPARE(m_restores, 1);
}

void RestoreChannelTest::clientHangingUpBeforeTheAnswerDoesNotHurt()
{
    corvane::RestoreServer server([this] { ++m_restores; });
    QVERIFY(server.listen(m_path));

    // Writing the answer to a closed socket must not kill the server (SIGPIPE).
    const int fd = connectTo(m_path);
    QVERIFY(fd >= 0);
    QCOMPARE(::send(fd, corvane::kRestoreRequest.constData(),
                    static_cast<std::size_t>(corvane::kRestoreRequest.size()), MSG_NOSIGNAL),
             static_cast<ssize_t>(corvane::kRestoreRequest.size()));
    ::close(fd);
    // The request and the hang-up are both queued before the event loop turns. Bytes sent before a
    // close can still be read, so the action runs although nobody waits for the answer.
    QTRY_COMPARE(m_restores, 1);

    auto reply = std::async(std::launch::async, [this] { return corvane::requestRestore(m_path, 3s); });
    serveUntilReady(reply);
    QVERIFY(reply.get());
    QCOMPARE(m_restores, 2);
}

void RestoreChannelTest::staleSocketFileDoesNotStopServing()
{
    // A socket file whose server is gone, as a killed instance leaves it.
    QVERIFY(boundSocket(m_path, false).valid());
    QVERIFY(QFileInfo::exists(m_path));

    corvane::RestoreServer server([this] { ++m_restores; });
    QVERIFY(server.listen(m_path));
    auto reply = std::async(std::launch::async, [this] { return corvane::requestRestore(m_path, 3s); });
    serveUntilReady(reply);
    QVERIFY(reply.get());
    QCOMPARE(m_restores, 1);
}

void RestoreChannelTest::requestWithoutServerGivesUpInTime()
{
    QElapsedTimer clock;
    clock.start();
    // init() removed the file, so there is nothing at all to connect to. The bounds below ask that
    // the request neither give up at the first failure nor run far past its 300 ms.
    QVERIFY(!corvane::requestRestore(m_path, 300ms));
    QVERIFY(clock.elapsed() >= 250);
    QVERIFY(clock.elapsed() < 1500);
}

void RestoreChannelTest::completeRequestIsAnsweredHoweverItArrives_data()
{
    QTest::addColumn<qsizetype>("piece");
    QTest::addColumn<bool>("halfClose");

    QTest::newRow("in one piece, then write side closed") << qsizetype(0) << true;
    // With 20 ms between bytes, a request of n bytes takes about (n - 1) x 20 ms to arrive, and
    // the server has to put it together from many reads.
    QTest::newRow("byte by byte") << qsizetype(1) << false;
    QTest::newRow("in pieces of five, then write side closed") << qsizetype(5) << true;
}

void RestoreChannelTest::completeRequestIsAnsweredHoweverItArrives()
{
    QFETCH(qsizetype, piece);
    QFETCH(bool, halfClose);
    corvane::RestoreServer server([this] { ++m_restores; });
    QVERIFY(server.listen(m_path));

    auto outcome = std::async(std::launch::async, [&] {
        return talk(m_path, corvane::kRestoreRequest, halfClose, 3s, piece);
    });
    const qint64 blocked = serveUntilReady(outcome);
    const Outcome seen = outcome.get();

    QCOMPARE(seen.answer, corvane::kRestoreAnswer);
    QVERIFY(seen.closedByServer);
    QCOMPARE(m_restores, 1);
    QVERIFY2(blocked < 250, qPrintable(QStringLiteral("event loop blocked for %1 ms").arg(blocked)));
}

void RestoreChannelTest::socketPathMustFitWhole_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("fits");

    // sun_path holds the name and its terminating NUL.
    const int room = static_cast<int>(sizeof(sockaddr_un::sun_path));
    // On Linux sun_path has 108 bytes, so the rows are 107, 108 and 324 bytes long.
    QTest::newRow("longest that fits") << room - 1 << true;
    QTest::newRow("one byte too long") << room << false;
    QTest::newRow("far too long") << 3 * room << false;
}

void RestoreChannelTest::socketPathMustFitWhole()
{
    QFETCH(int, length);
    QFETCH(bool, fits);
    // A short folder name: TMPDIR may be a long path itself.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/rc-XXXXXX"));
    QVERIFY(dir.isValid());
    const QString base = dir.path() + QLatin1Char('/');
    if (base.toLocal8Bit().size() >= length)
        QSKIP("the temporary folder's path is as long as the socket path to make");
    // Padded to the exact length: a base of 15 characters and a length of 107 give 92 times 's'.
    const QString path = base + QString(length - base.size(), QLatin1Char('s'));
    // The padding counts characters but the limit is in bytes. A folder name with multi-byte
    // characters would make the two differ, and the test stops here instead of trying a wrong
    // length.
    QCOMPARE(path.toLocal8Bit().size(), length);

    // Where a server or client that cut the name short to fit would end up instead.
    const int room = static_cast<int>(sizeof(sockaddr_un::sun_path));
    int decoyRestores = 0;
    corvane::RestoreServer decoy([&decoyRestores] { ++decoyRestores; });
    // The decoy listens at the first room - 1 bytes of the path. In the row that fits, that would
    // be the path itself, so there it stays idle.
    if (!fits)
        QVERIFY(decoy.listen(path.left(room - 1)));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    corvane::RestoreServer server([this] { ++m_restores; });
    QCOMPARE(server.listen(path), fits);
    if (!fits)
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);

    auto reply = std::async(std::launch::async, [&path] { return corvane::requestRestore(path, 1s); });
    serveUntilReady(reply);
    QCOMPARE(reply.get(), fits);
    QCOMPARE(m_restores, fits ? 1 : 0);
    // A client that shortened the name would have reached the decoy and raised this count.
    QCOMPARE(decoyRestores, 0);
}

void RestoreChannelTest::socketFileIsPrivateWhateverTheUmask_data()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("umask 000") << 0000;
    QTest::newRow("umask 022") << 0022;
    QTest::newRow("umask 077") << 0077;
}

void RestoreChannelTest::socketFileIsPrivateWhateverTheUmask()
{
    QFETCH(int, mask);
    corvane::RestoreServer server([this] { ++m_restores; });
    // The umask belongs to the whole process, so it is put back before any check can leave the
    // function; that is why the result of listen() is kept and verified afterwards.
    const mode_t previous = ::umask(static_cast<mode_t>(mask));
    const bool listening = server.listen(m_path);
    ::umask(previous);
    QVERIFY(listening);

    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(m_path).constData(), &st), 0);
    QVERIFY(S_ISSOCK(st.st_mode));
    QCOMPARE(st.st_uid, ::geteuid());
    // On Linux, bind() alone would give 0777, 0755 and 0700 under the three masks, so none of the
    // rows can reach 0600 by the umask alone.
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
}

void RestoreChannelTest::connectionBurstIsBoundedAndLeavesNoDescriptor_data()
{
    // How the clients the server keeps end their connections.
    QTest::addColumn<QString>("ending");
    QTest::newRow("they hang up") << QStringLiteral("hang up");
    QTest::newRow("they stay silent past the deadline") << QStringLiteral("silent");
    QTest::newRow("they each send the request") << QStringLiteral("request");
}

void RestoreChannelTest::connectionBurstIsBoundedAndLeavesNoDescriptor()
{
    QFETCH(QString, ending);
    corvane::RestoreServer server([this] { ++m_restores; });
    QVERIFY(server.listen(m_path));
    // Gives the event loop a turn first, so that descriptors it may open when it starts running
    // are part of the count below.
    QTest::qWait(10);
    const int fdsBefore = openFdCount();

    // Three times the limit, so two thirds must be turned away: a limit of 4 would mean 12
    // clients, 8 of them closed and 4 kept.
    constexpr int burst = 3 * corvane::kMaxRestoreClients;
    constexpr int turnedAway = burst - corvane::kMaxRestoreClients;
    std::vector<corvane::UniqueFd> clients;
    // The event loop does not run during this loop, so the connections queue at the listener. The
    // server's backlog must have room for them all, or a blocking connect would wait here for
    // good.
    for (int i = 0; i < burst; ++i) {
        clients.emplace_back(connectTo(m_path));
        QVERIFY(clients.back().valid());
    }
    QTRY_COMPARE_WITH_TIMEOUT(closedCount(clients), turnedAway, 3000);
    // The ones kept wait for their request; closed ones stay closed.
    QTest::qWait(200);
    // Holds only while the waits so far stay below kRequestTimeout; past it, the kept clients
    // would be dropped for their silence too.
    QCOMPARE(closedCount(clients), turnedAway);
    std::vector<corvane::UniqueFd> kept;
    for (auto &client : clients)
        if (!closedByPeer(client.get()))
            kept.push_back(std::move(client));
    // The kept descriptors have been moved out, so this closes just the client ends of the
    // connections turned away.
    clients.clear();
    QCOMPARE(int(kept.size()), corvane::kMaxRestoreClients);

    if (ending == QLatin1String("hang up")) {
        kept.clear();
    } else if (ending == QLatin1String("silent")) {
        QTRY_COMPARE_WITH_TIMEOUT(closedCount(kept), corvane::kMaxRestoreClients,
                                  int(corvane::kRequestTimeout.count()) + 2000);
        kept.clear();
    } else {
        for (const auto &client : kept)
            QCOMPARE(::send(client.get(), corvane::kRestoreRequest.constData(),
                            static_cast<std::size_t>(corvane::kRestoreRequest.size()), MSG_NOSIGNAL),
                     static_cast<ssize_t>(corvane::kRestoreRequest.size()));
        QTRY_COMPARE(m_restores, corvane::kMaxRestoreClients);
        for (const auto &client : kept) {
            // drain() does not wait, so the server must have answered and closed by the time the
            // last restore is counted.
            const Outcome seen = drain(client.get());
            QCOMPARE(seen.answer, corvane::kRestoreAnswer);
            QVERIFY(seen.closedByServer);
        }
        // Both ends of each connection are open in this process, so the clients' have to go as
        // well before the count can return to fdsBefore.
        kept.clear();
    }
    // Every connection the server accepted is closed again, and it has room once more.
    QTRY_COMPARE(openFdCount(), fdsBefore);
    // 0 or kMaxRestoreClients by now, depending on the ending, so the last request is measured
    // against it.
    const int restoresBefore = m_restores;
    auto reply = std::async(std::launch::async, [this] { return corvane::requestRestore(m_path, 3s); });
    serveUntilReady(reply);
    QVERIFY(reply.get());
    QCOMPARE(m_restores, restoresBefore + 1);
}

void RestoreChannelTest::serverRemovesOnlyItsOwnSocketFile_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::newRow("its own file") << false;
    QTest::newRow("a later server's file in its place") << true;
}

void RestoreChannelTest::serverRemovesOnlyItsOwnSocketFile()
{
    QFETCH(bool, replaced);
    // Held by pointer so that it can be destroyed in mid-test while `later` goes on serving.
    auto first = std::make_unique<corvane::RestoreServer>([] {});
    QVERIFY(first->listen(m_path));
    // As when the marker was lost and a later start became the one that serves.
    corvane::RestoreServer later([this] { ++m_restores; });
    if (replaced)
        QVERIFY(later.listen(m_path));
    // Both servers were given the same path, so the name alone cannot tell `first` whether the
    // file there is still its own.
    first.reset();

    QCOMPARE(QFileInfo::exists(m_path), replaced);
    if (replaced) {
        // The file's presence is not enough; a request shows that it still leads to the later
        // server.
        auto reply = std::async(std::launch::async, [this] { return corvane::requestRestore(m_path, 3s); });
        serveUntilReady(reply);
        QVERIFY(reply.get());
        QCOMPARE(m_restores, 1);
    }
}

void RestoreChannelTest::requestKeepsItsDeadline_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("answered");

    QTest::newRow("stale socket file, nobody listening") << QStringLiteral("stale") << false;
    // Here the connection succeeds and the silence comes afterwards, so the deadline must also
    // cover the wait for the answer.
    QTest::newRow("listening, never answering") << QStringLiteral("mute") << false;
    QTest::newRow("server starts listening late") << QStringLiteral("late") << true;
}

void RestoreChannelTest::requestKeepsItsDeadline()
{
    QFETCH(QString, server);
    QFETCH(bool, answered);
    constexpr auto timeout = 1500ms;
    corvane::UniqueFd raw;
    // `raw` stays open to the end of the test. In the "mute" row that keeps the listener's queue
    // there for the client to connect to.
    if (server != QLatin1String("late"))
        QVERIFY((raw = boundSocket(m_path, server == QLatin1String("mute"))).valid());
    corvane::RestoreServer restoreServer([this] { ++m_restores; });
    // The timer fires inside serveUntilReady(), while the client is already trying on its own
    // thread. 400 of its 1500 ms are gone by then, so it succeeds only by trying again after its
    // first failure.
    if (server == QLatin1String("late"))
        QTimer::singleShot(400ms, &restoreServer, [&] { QVERIFY(restoreServer.listen(m_path)); });

    QElapsedTimer clock;
    clock.start();
    auto reply = std::async(std::launch::async, [this, timeout] { return corvane::requestRestore(m_path, timeout); });
    serveUntilReady(reply);
    const qint64 took = clock.elapsed();
    QCOMPARE(reply.get(), answered);
    QCOMPARE(m_restores, answered ? 1 : 0);
    if (answered) {
        // The timer was armed just before the clock started, so an answer may come at slightly
        // under 400 ms; one well below that could not be from this server.
        QVERIFY2(took >= 350, qPrintable(QStringLiteral("answered after %1 ms").arg(took)));
    } else {
        // A refused or silent connection must use up the whole time, less 50 ms of tolerance, and
        // the next check limits the overrun to a second.
        QVERIFY2(took >= timeout.count() - 50, qPrintable(QStringLiteral("gave up after %1 ms").arg(took)));
        QVERIFY2(took < timeout.count() + 1000, qPrintable(QStringLiteral("gave up after %1 ms").arg(took)));
    }
}

// Starts the tests under a QCoreApplication, which gives them the event loop for timers and
// sockets without needing a display.
QTEST_GUILESS_MAIN(RestoreChannelTest)
#include "restore_channel_test.moc"
