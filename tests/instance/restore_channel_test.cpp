// restore_channel_test.cpp: the restore socket serves the one request and shrugs off everything else.
#include "restore_channel.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <future>

using namespace std::chrono_literals;

namespace {

// Returns a connected, blocking descriptor that the caller must close, or -1 with nothing left
// open. The zeroed address supplies the terminator after the copied path.
int connectTo(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What a hand-made client saw: whether the server closed the connection within the
// wait, how long that took, and any bytes it answered.
struct Outcome {
    bool closedByServer = false;
    qint64 closedAfterMs = 0;
    QByteArray answer;
};

// Sends `payload` (stopping quietly when the server hangs up), optionally shuts down
// its own sending side, then reads until the server closes or `wait` ends.
Outcome talk(const QString &path, const QByteArray &payload, bool halfClose, std::chrono::milliseconds wait)
{
    Outcome outcome;
    const int fd = connectTo(path);
    if (fd < 0)
        return outcome;
    // One send may take only part of the payload, so the loop goes on from the first unsent byte.
    // MSG_NOSIGNAL turns a hang-up into an error return instead of a SIGPIPE that would end the
    // test program.
    for (qsizetype sent = 0; sent < payload.size();) {
        const ssize_t n = ::send(fd, payload.constData() + sent,
                                 static_cast<std::size_t>(payload.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += n;
    }
    if (halfClose)
        ::shutdown(fd, SHUT_WR);
    // The clock starts once sending is over, so closedAfterMs leaves out the time a huge payload
    // took to send.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Each poll gets only what is left of the wait: with 3000 ms allowed and 1200 gone, it may
        // sleep 1800. Answer bytes therefore cannot prolong the total.
        const qint64 left = wait.count() - clock.elapsed();
        pollfd ready{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0)
            break;
        char buffer[256];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        // Zero is an orderly close and a negative result an error such as a reset, which a server
        // causes by closing with unread bytes. Both count as closed; running out of time leaves
        // closedByServer false.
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

} // namespace

// The servers need the test thread's event loop, while requestRestore and talk block their caller.
// Tests therefore run those clients through std::async and keep the loop turning in
// serveUntilReady; calling one directly on the test thread would starve the server it waits for.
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

private:
    // Waits for `future` while the event loop runs; returns the longest time the loop
    // went without running a 10 ms timer, i.e. how long the server blocked it.
    template<typename T>
    qint64 serveUntilReady(std::future<T> &future);

    QTemporaryDir m_dir;
    QString m_path;
    int m_restores = 0;
};

// Qt Test calls this before every test function and every data row, so the count restarts at zero
// while the socket path stays the same.
void RestoreChannelTest::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("Rosqa-test.sock"));
    m_restores = 0;
}

template<typename T>
qint64 RestoreChannelTest::serveUntilReady(std::future<T> &future)
{
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longestGap = 0;
    QTimer ticker;
    // restart() returns the time since the previous tick and begins the next gap, so the maximum
    // is the longest stretch without a tick.
    connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    // Ten seconds bound the loop, not the client: a later get() on the future still waits for it
    // to finish.
    while (future.wait_for(0s) != std::future_status::ready && clock.elapsed() < 10000)
        QTest::qWait(5);
    // The gap still open at the end counts too. If the last tick was followed by 400 ms of
    // blocking, no further tick would have recorded it.
    return std::max(longestGap, sinceTick.elapsed());
}

void RestoreChannelTest::exactRequestRunsTheActionAndIsAnswered()
{
    corvane::RestoreServer server([this] { ++m_restores; });
    QVERIFY(server.listen(m_path));

    // The second round shows that one served request does not use up the server. The count is
    // never reset between rounds, so it must equal the round number.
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
    // A fixed formula gives the same bytes on every run, beginning 19, 92, 165. As 73 is odd, the
    // 64 values are all different.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 73 + 19) % 256);
    const QByteArray request = corvane::kRestoreRequest;

    QTest::newRow("random bytes") << noise << false << false;
    QTest::newRow("one wrong byte, then silence") << QByteArray("X") << false << false;
    QTest::newRow("request with a byte more") << request + 'x' << false << false;
    QTest::newRow("request twice") << request + request << false << false;
    QTest::newRow("request in capitals") << request.toUpper() << false << false;
    // A proper prefix could still become the request, so only the deadline settles it. In the next
    // row the client shuts down its sending side, and the end of the stream settles it at once.
    QTest::newRow("request without its newline") << request.chopped(1) << false << true;
    QTest::newRow("half a request then closed") << request.left(5) << true << false;
    QTest::newRow("huge payload") << QByteArray(32 * 1024 * 1024, 'A') << false << false;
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

    // The client waits longer than the server's own deadline, so a connection that is never
    // dropped shows up as closedByServer being false instead of hanging the test.
    const auto wait = corvane::kRequestTimeout + 2s;
    auto outcome = std::async(std::launch::async, [&] { return talk(m_path, payload, halfClose, wait); });
    const qint64 blocked = serveUntilReady(outcome);
    const Outcome seen = outcome.get();

    QCOMPARE(m_restores, 0);
    QVERIFY2(seen.answer.isEmpty(), seen.answer.constData());
    QVERIFY2(seen.closedByServer, "the server kept a bad or silent client");
    // The 100 ms of slack is needed because the client starts its clock after connecting and
    // sending, when the server's deadline may already be running.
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
    // The event loop does not run between connecting and closing, so the connection, the request
    // and the hang-up all queue in the kernel. The server meets them together once QTRY_COMPARE
    // below processes events, and the action must still run.
    QVERIFY(fd >= 0);
    QCOMPARE(::send(fd, corvane::kRestoreRequest.constData(),
                    static_cast<std::size_t>(corvane::kRestoreRequest.size()), MSG_NOSIGNAL),
             static_cast<ssize_t>(corvane::kRestoreRequest.size()));
    ::close(fd);
    QTRY_COMPARE(m_restores, 1);

    auto reply = std::async(std::launch::async, [this] { return corvane::requestRestore(m_path, 3s); });
    serveUntilReady(reply);
    QVERIFY(reply.get());
    QCOMPARE(m_restores, 2);
}

void RestoreChannelTest::staleSocketFileDoesNotStopServing()
{
    // A socket file whose server is gone, as a killed instance leaves it.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = m_path.toLocal8Bit();
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    // Binding creates the file, and closing the descriptor does not remove it. A plain bind to the
    // same path would then fail with EADDRINUSE, which listen() has to get past.
    QCOMPARE(::bind(stale, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(stale);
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
    QVERIFY(!corvane::requestRestore(m_path, 300ms));
    // Returning at once because nobody answers would also be wrong: the call must use up its 300
    // ms, give or take timer slack, before it reports failure.
    QVERIFY(clock.elapsed() >= 250);
    QVERIFY(clock.elapsed() < 1500);
}

QTEST_GUILESS_MAIN(RestoreChannelTest)
#include "restore_channel_test.moc"
