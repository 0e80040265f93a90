// main.cpp: Corvane's entry point: one instance per user and display, else a message and the running window forward.
#include "Unit1.h"
#include "bring_forward.h"
#include "command_line.h"
#include "font_warm_up.h"
#include "guarded_application.h"
#include "instance_marker.h"
#include "platform_choice.h"
#include "refused_start.h"
#include "restore_channel.h"
#include "translations.h"
#include "x11_window.h"

#include <optional>
#include <utility>

int main(int argc, char *argv[])
{
    // --help, --version and a mistyped option are answered before anything that needs a
    // display or the single-instance guard; Qt's own options go on to the application.
    if (const auto exitCode = corvane::answerCommandLine(argc, argv))
        return *exitCode;

    corvane::FontWarmUp fonts(corvane::choosePlatform(argc, argv));
    corvane::GuardedApplication app(argc, argv);
    corvane::installTranslations(app);

    // The running instance holds it until the process ends; a refused start until the
    // user has dismissed its message.
    auto marker = corvane::InstanceMarker::acquire(corvane::MarkerPlace::fromEnvironment());
    const QString channel = QString::fromStdString(marker.channelPath());
    if (marker.role() == corvane::InstanceMarker::Role::Refused) {
        fonts.wait();
        std::optional<corvane::MessageSlot> slot;
        if (const auto index = marker.takeMessageSlot())
            slot = corvane::MessageSlot{*index, [&marker] { return marker.holdsFirstMessageSlot(); }};
        corvane::runRefusedStart(channel, std::move(slot), [&marker] { marker.release(); },
                                 [&marker] { return !marker.heldElsewhere(); });
        return 0;
    }

    TForm1 form;
    form.setFontSetUpWait([&fonts] { fonts.wait(); });
    corvane::RestoreServer restoreServer([&form] { corvane::bringForward(&form); });
    if (marker.role() == corvane::InstanceMarker::Role::Creator) {
        restoreServer.listen(channel);
        // Before the window is first shown: a refused start that finds it managed must
        // find the mark on it too.
        form.winId();
        corvane::x11::markInstanceWindow(form.windowHandle(), channel.toUtf8());
    }
    form.show();
    QApplication::exec();
    return 0;
}
