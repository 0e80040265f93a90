// stand_in_portal.cpp: the stand-in portal's answers, as org.freedesktop.portal.Request's Response signal.
#include "stand_in_portal.h"

#include <QDBusMessage>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace corvane::test {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
// After the call's reply has gone: a portal never answers inside the call.
constexpr int kAnswerDelayMs = 10;

} // namespace

StandInPortal::StandInPortal(QDBusConnection bus, PortalAnswer answer, QString file)
    : m_bus(std::move(bus))
    , m_answer(answer)
    , m_file(std::move(file))
{
}

StandInPortal::~StandInPortal()
{
    if (!m_claimed)
        return;
    m_bus.unregisterService(kService);
    m_bus.unregisterObject(kPath);
}

bool StandInPortal::claim()
{
    m_claimed = m_bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots);
    if (m_claimed && !m_bus.registerService(kService)) {
        m_bus.unregisterObject(kPath);
        m_claimed = false;
    }
    return m_claimed;
}

QDBusObjectPath StandInPortal::Screenshot(const QString &, const QVariantMap &options, const QDBusMessage &message)
{
    ++m_requests;
    m_lastOptions = options;
    // The request's object is named after the caller's unique name and its token.
    QString sender = message.service().mid(1);
    sender.replace(u'.', u'_');
    const QString path =
        QStringLiteral("%1/request/%2/%3").arg(kPath, sender, options.value(QStringLiteral("handle_token")).toString());
    QTimer::singleShot(kAnswerDelayMs, this, [this, path] { respond(path); });
    emit requested(options);
    return QDBusObjectPath(path);
}

void StandInPortal::respond(const QString &path)
{
    QDBusMessage response =
        QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    // A Response's code: 0 done, 1 cancelled by the user, 2 ended otherwise.
    const uint code = m_answer == PortalAnswer::Screenshot ? 0 : m_answer == PortalAnswer::Cancel ? 1 : 2;
    QVariantMap results;
    if (m_answer == PortalAnswer::Screenshot)
        results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(m_file).toString());
    response << code << results;
    m_bus.send(response);
}

} // namespace corvane::test
