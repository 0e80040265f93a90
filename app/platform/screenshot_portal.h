// screenshot_portal.h: a screenshot asked of the desktop through org.freedesktop.portal.Screenshot, for Wayland and for X11 without the screen's pixels, where no program may read the screen itself.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace corvane {

// One interactive request at a time: the desktop shows its own screenshot dialog, and
// answers with the file it saved, or that the user cancelled. A request made while another
// waits replaces it.
class ScreenshotPortal : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Picture,   // `path` is the screenshot's file
        Cancelled, // the user closed the dialog
        NoPortal,  // no session bus, no portal service, or it failed
    };
    using Done = std::function<void(Outcome outcome, const QString &path)>;

    explicit ScreenshotPortal(QObject *parent = nullptr);

    // `done` runs once, from the event loop.
    void start(Done done);

private slots:
    void response(uint code, const QVariantMap &results);

private:
    void watch(const QString &requestPath);
    void finish(Outcome outcome, const QString &path = {});

    Done m_done;
    QString m_requestPath;
    int m_requests = 0;
};

} // namespace corvane
