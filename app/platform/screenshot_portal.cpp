// screenshot_portal.cpp: the portal's Screenshot call and its Request's Response signal, over QtDBus.
#include "screenshot_portal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUrl>

#include <utility>

namespace corvane {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
// A request's code in its Response: 0 done, 1 cancelled by the user, 2 ended otherwise.
constexpr uint kResponseDone = 0;
constexpr uint kResponseCancelled = 1;
// How long the portal may take to take the request (not to answer it: the user may
// take their time in its dialog).
constexpr int kCallTimeoutMs = 5000;

} // namespace

ScreenshotPortal::ScreenshotPortal(QObject *parent)
    : QObject(parent)
{
}

void ScreenshotPortal::watch(const QString &requestPath)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_requestPath.isEmpty())
        bus.disconnect(kService, m_requestPath, kRequest, QStringLiteral("Response"), this,
                       SLOT(response(uint, QVariantMap)));
    m_requestPath = requestPath;
    if (!m_requestPath.isEmpty())
        bus.connect(kService, m_requestPath, kRequest, QStringLiteral("Response"), this,
                    SLOT(response(uint, QVariantMap)));
}

void ScreenshotPortal::start(Done done)
{
    m_done = std::move(done);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        finish(Outcome::NoPortal);
        return;
    }
    // The portal names the request's object after the caller and the token; watching it
    // before the call catches an answer that comes at once.
    const QString token = QStringLiteral("corvane%1").arg(++m_requests);
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    watch(QStringLiteral("%1/request/%2/%3").arg(kPath, sender, token));

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("Screenshot"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("interactive"), true}};
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs), this);
    const int request = m_requests;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, request](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        if (request != m_requests)
            return;
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            finish(Outcome::NoPortal);
            return;
        }
        // An older portal answers on a path of its own choosing.
        if (reply.value().path() != m_requestPath)
            watch(reply.value().path());
    });
}

void ScreenshotPortal::response(uint code, const QVariantMap &results)
{
    if (code == kResponseCancelled) {
        finish(Outcome::Cancelled);
        return;
    }
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (code != kResponseDone || !uri.isLocalFile()) {
        finish(Outcome::NoPortal);
        return;
    }
    finish(Outcome::Picture, uri.toLocalFile());
}

void ScreenshotPortal::finish(Outcome outcome, const QString &path)
{
    watch({});
    if (m_done)
        std::exchange(m_done, nullptr)(outcome, path);
}

} // namespace corvane
