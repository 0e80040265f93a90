// stand_in_portal.h: a stand-in for the desktop's screenshot portal, for the tests of what asks it, in-process or as a program of its own.
#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QDBusMessage;

namespace corvane::test {

// How the stand-in answers a request: as a portal whose user took a screenshot, or
// cancelled its dialog, or as one that failed.
enum class PortalAnswer { Screenshot, Cancel, Fail };

// org.freedesktop.portal.Screenshot at the portal's object on `bus`, which answers each
// request on the request's own object, as the portal does, just after taking it: the
// caller may watch that object only once its call has come back.
class StandInPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    // `file` is the screenshot a Screenshot answer names.
    StandInPortal(QDBusConnection bus, PortalAnswer answer, QString file = {});
    ~StandInPortal() override;

    // Puts the object on the bus and takes org.freedesktop.portal.Desktop; false where the
    // bus refused either.
    bool claim();

    int requests() const { return m_requests; }
    QVariantMap lastOptions() const { return m_lastOptions; }

signals:
    void requested(const QVariantMap &options);

public slots:
    QDBusObjectPath Screenshot(const QString &parentWindow, const QVariantMap &options, const QDBusMessage &message);

private:
    void respond(const QString &path);

    QDBusConnection m_bus;
    PortalAnswer m_answer;
    QString m_file;
    bool m_claimed = false;
    int m_requests = 0;
    QVariantMap m_lastOptions;
};

} // namespace corvane::test
