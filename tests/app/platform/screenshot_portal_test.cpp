// screenshot_portal_test.cpp: the screenshot portal's request and answer against a stand-in portal on a private session bus.
#include "screenshot_portal.h"
#include "stand_in_portal.h"

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace corvane;
using corvane::test::PortalAnswer;
using corvane::test::StandInPortal;

namespace {

struct Result {
    ScreenshotPortal::Outcome outcome;
    QString path;
};

} // namespace

class ScreenshotPortalTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void answersAsThePortalDoes_data();
    void answersAsThePortalDoes();
    void withoutAPortalSaysSo();

private:
    std::optional<Result> request();

    // Members go in reverse order, so the daemon's process object is gone before the directory
    // that holds its socket is removed.
    QTemporaryDir m_dir;
    QProcess m_bus;
};

void ScreenshotPortalTest::initTestCase()
{
    // A session bus of the test's own, which QDBusConnection::sessionBus() takes from
    // the environment when it first connects.
    QVERIFY(m_dir.isValid());
    const QString address = QStringLiteral("unix:path=%1").arg(m_dir.filePath(QStringLiteral("bus")));
    // With --nofork the daemon stays the very process that m_bus started, so terminate() reaches
    // it later.
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                 QStringLiteral("--address=") + address});
    QVERIFY(m_bus.waitForStarted());
    // A started process need not be listening yet: the socket file appears only once the daemon
    // has bound its address, and connecting sooner would fail.
    QTRY_VERIFY(QFile::exists(m_dir.filePath(QStringLiteral("bus"))));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void ScreenshotPortalTest::cleanupTestCase()
{
    m_bus.terminate();
    m_bus.waitForFinished();
}

// Turns the callback into a return value; nullopt means that no answer came within ten seconds.
std::optional<Result> ScreenshotPortalTest::request()
{
    // Declared before the portal, so it outlives it: the callback writes here by reference.
    std::optional<Result> result;
    ScreenshotPortal portal;
    portal.start([&](ScreenshotPortal::Outcome outcome, const QString &path) { result = Result{outcome, path}; });
    // The portal answers from the event loop; the test's verdict is on what came.
    QDeadlineTimer deadline(10000);
    // An answer given within start() ends the loop before its first wait.
    while (!result && !deadline.hasExpired())
        QTest::qWait(10);
    return result;
}

void ScreenshotPortalTest::answersAsThePortalDoes_data()
{
    QTest::addColumn<PortalAnswer>("answer");
    QTest::addColumn<ScreenshotPortal::Outcome>("outcome");
    QTest::newRow("screenshot taken") << PortalAnswer::Screenshot << ScreenshotPortal::Outcome::Picture;
    QTest::newRow("dialog cancelled") << PortalAnswer::Cancel << ScreenshotPortal::Outcome::Cancelled;
    // A portal that is there but fails is reported like one that is missing.
    QTest::newRow("portal failed") << PortalAnswer::Fail << ScreenshotPortal::Outcome::NoPortal;
}

void ScreenshotPortalTest::answersAsThePortalDoes()
{
    QFETCH(PortalAnswer, answer);
    QFETCH(ScreenshotPortal::Outcome, outcome);
    const QString file = m_dir.filePath(QStringLiteral("Screenshot.png"));
    // A named connection apart from the shared sessionBus(), so the request crosses the bus as it
    // would between two programs.
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
                                                        QStringLiteral("stand-in portal"));
    {
        StandInPortal portal(bus, answer, file);
        QVERIFY(portal.claim());

        const std::optional<Result> result = request();
        QVERIFY(result.has_value());
        QCOMPARE(result->outcome, outcome);
        QCOMPARE(result->path, outcome == ScreenshotPortal::Outcome::Picture ? file : QString());
        QCOMPARE(portal.requests(), 1);
        // The desktop's own dialog lets the user choose what to take.
        QCOMPARE(portal.lastOptions().value(QStringLiteral("interactive")).toBool(), true);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("stand-in portal"));
}

void ScreenshotPortalTest::withoutAPortalSaysSo()
{
    const std::optional<Result> result = request();
    QVERIFY(result.has_value());
    QCOMPARE(result->outcome, ScreenshotPortal::Outcome::NoPortal);
}

QTEST_MAIN(ScreenshotPortalTest)
#include "screenshot_portal_test.moc"
