// guarded_application.h: the application object, which reports errors escaping event handlers.
#pragma once

#include <QApplication>

namespace corvane {

// The application object names itself "Corvane" (its name, and so its display name). An exception that
// leaves an event handler ends in notify(): it is shown in a critical message box
// captioned with the title, and the event loop goes on.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    static void showError(const QString &text);
};

} // namespace corvane
