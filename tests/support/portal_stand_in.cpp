// portal_stand_in.cpp: the stand-in screenshot portal as a program, on the session bus its environment names, for the end-to-end tests.
//
//   portal_stand_in --picture FILE | --cancel | --fail
//
// Prints "ready" once it holds org.freedesktop.portal.Desktop, then one line
// "request interactive=<true|false>" for each screenshot asked of it; runs until stopped.
#include "stand_in_portal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QStringList>

#include <cstdio>

using corvane::test::PortalAnswer;
using corvane::test::StandInPortal;

namespace {

void say(const char *line)
{
    // Line by line: the test reads the file while the program runs.
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    PortalAnswer answer = PortalAnswer::Fail;
    QString file;
    if (args.size() == 2 && args[0] == QLatin1String("--picture")) {
        answer = PortalAnswer::Screenshot;
        file = args[1];
    } else if (args == QStringList{QStringLiteral("--cancel")}) {
        answer = PortalAnswer::Cancel;
    } else if (args != QStringList{QStringLiteral("--fail")}) {
        std::fprintf(stderr, "usage: portal_stand_in --picture FILE | --cancel | --fail\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    StandInPortal portal(bus, answer, file);
    if (!bus.isConnected() || !portal.claim()) {
        std::fprintf(stderr, "portal_stand_in: cannot take org.freedesktop.portal.Desktop on the session bus\n");
        return 1;
    }
    QObject::connect(&portal, &StandInPortal::requested, [](const QVariantMap &options) {
        say(options.value(QStringLiteral("interactive")).toBool() ? "request interactive=true"
                                                                  : "request interactive=false");
    });
    say("ready");
    return app.exec();
}
