// guarded_application.cpp: catches what an event handler throws and shows it in a message box.
#include "guarded_application.h"

#include <QMessageBox>

#include <exception>

namespace corvane {

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The display name follows the application name. Setting it explicitly would make
    // Qt append " — Corvane" to the title of every other window on X11, the message of
    // a refused start included.
    setApplicationName(QStringLiteral("Corvane"));
    // Lets the desktop match the window to its menu entry and icon.
    setDesktopFileName(QStringLiteral("io.github.corvane.Corvane"));
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showError(tr("An unknown error occurred."));
    }
    // The handler did not finish; report the event as not handled.
    return false;
}

void GuardedApplication::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, applicationDisplayName(), text, QMessageBox::Ok);
    box.exec();
}

} // namespace corvane
