// screenshot_portal_test.cpp: the screenshot portal's request and answer against a stand-in portal on a private session bus.
#include "screenshot_portal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace corvane;

namespace {

// How the stand-in answers a request: as a portal whose user took a screenshot, or
// cancelled its dialog, or as one that failed.
enum class Answer { Screenshot, Cancel, Fail };

// The stand-in portal: org.freedesktop.portal.Screenshot on its own connection, which
// answers each request on the request's object, as the portal does, after taking it.
class StandInPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    StandInPortal(QDBusConnection bus, Answer answer, QString file)
        : m_bus(std::move(bus))
        , m_answer(answer)
        , m_file(std::move(file))
    {
    }

    int requests = 0;
    QVariantMap lastOptions;

public slots:
    QDBusObjectPath Screenshot(const QString &, const QVariantMap &options, const QDBusMessage &message)
    {
        ++requests;
        lastOptions = options;
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        QTimer::singleShot(10, this, [this, path] { respond(path); });
        return QDBusObjectPath(path);
    }

private:
    void respond(const QString &path)
    {
        QDBusMessage response = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                           QStringLiteral("Response"));
        const uint code = m_answer == Answer::Screenshot ? 0 : m_answer == Answer::Cancel ? 1 : 2;
        QVariantMap results;
        if (m_answer == Answer::Screenshot)
            results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(m_file).toString());
        response << code << results;
        m_bus.send(response);
    }

    QDBusConnection m_bus;
    Answer m_answer;
    QString m_file;
};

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

    QTemporaryDir m_dir;
    QProcess m_bus;
};

void ScreenshotPortalTest::initTestCase()
{
    // A session bus of the test's own, which QDBusConnection::sessionBus() takes from
    // the environment when it first connects.
    QVERIFY(m_dir.isValid());
    const QString address = QStringLiteral("unix:path=%1").arg(m_dir.filePath(QStringLiteral("bus")));
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                 QStringLiteral("--address=") + address});
    QVERIFY(m_bus.waitForStarted());
    QTRY_VERIFY(QFile::exists(m_dir.filePath(QStringLiteral("bus"))));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void ScreenshotPortalTest::cleanupTestCase()
{
    m_bus.terminate();
    m_bus.waitForFinished();
}

std::optional<Result> ScreenshotPortalTest::request()
{
    std::optional<Result> result;
    ScreenshotPortal portal;
    portal.start([&](ScreenshotPortal::Outcome outcome, const QString &path) { result = Result{outcome, path}; });
    // The portal answers from the event loop; the test's verdict is on what came.
    QDeadlineTimer deadline(10000);
    while (!result && !deadline.hasExpired())
        QTest::qWait(10);
    return result;
}

void ScreenshotPortalTest::answersAsThePortalDoes_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<ScreenshotPortal::Outcome>("outcome");
    QTest::newRow("screenshot taken") << Answer::Screenshot << ScreenshotPortal::Outcome::Picture;
    QTest::newRow("dialog cancelled") << Answer::Cancel << ScreenshotPortal::Outcome::Cancelled;
    QTest::newRow("portal failed") << Answer::Fail << ScreenshotPortal::Outcome::NoPortal;
}

void ScreenshotPortalTest::answersAsThePortalDoes()
{
    QFETCH(Answer, answer);
    QFETCH(ScreenshotPortal::Outcome, outcome);
    const QString file = m_dir.filePath(QStringLiteral("Screenshot.png"));
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
                                                        QStringLiteral("stand-in portal"));
    StandInPortal portal(bus, answer, file);
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    const std::optional<Result> result = request();
    QVERIFY(result.has_value());
    QCOMPARE(result->outcome, outcome);
    QCOMPARE(result->path, outcome == ScreenshotPortal::Outcome::Picture ? file : QString());
    QCOMPARE(portal.requests, 1);
    // The desktop's own dialog lets the user choose what to take.
    QCOMPARE(portal.lastOptions.value(QStringLiteral("interactive")).toBool(), true);

    bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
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
