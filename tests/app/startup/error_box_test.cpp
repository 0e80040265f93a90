// error_box_test.cpp: an error escaping an event handler is shown in a "Corvane" box and the program goes on.
#include "guarded_application.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

// Runs the given action for every QEvent::User it receives.
class Handler : public QObject {
public:
    explicit Handler(std::function<void()> action) : m_action(std::move(action)) {}

    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

// What the box on screen looked like when the watcher found it.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

} // namespace

Q_DECLARE_METATYPE(std::function<void()>)

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void displayNameFollowsTheApplicationName();
    void escapingErrorIsShownAndTheLoopGoesOn_data();
    void escapingErrorIsShownAndTheLoopGoesOn();

private:
    // Closes the first message box that becomes modal, after noting how it looked.
    void watchForBox(SeenBox &seen, QTimer &watcher);
};

void ErrorBoxTest::watchForBox(SeenBox &seen, QTimer &watcher)
{
    connect(&watcher, &QTimer::timeout, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || seen.shown)
            return;
        seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        box->button(QMessageBox::Ok)->click();
    });
    watcher.start(20);
}

// An explicitly set display name would be appended by Qt to every other window's title
// on X11 (the refused start's "メッセージ" among them), so it must only follow the name.
void ErrorBoxTest::displayNameFollowsTheApplicationName()
{
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Corvane"));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Probe"));
    const QString followed = QApplication::applicationDisplayName();
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QCOMPARE(followed, QStringLiteral("Probe"));
}

void ErrorBoxTest::escapingErrorIsShownAndTheLoopGoesOn_data()
{
    QTest::addColumn<std::function<void()>>("fault");
    QTest::addColumn<bool>("fromTimer");
    QTest::addColumn<QString>("text");

    const std::function<void()> runtime = [] { throw std::runtime_error("The board is on fire"); };
    const std::function<void()> japanese = [] { throw std::logic_error("盤面が壊れました"); };
    const std::function<void()> notStd = [] { throw 42; };
    QTest::newRow("std::runtime_error in an event handler") << runtime << false << QStringLiteral("The board is on fire");
    QTest::newRow("non-ASCII message") << japanese << false << QStringLiteral("盤面が壊れました");
    QTest::newRow("not a std::exception") << notStd << false << QStringLiteral("An unknown error occurred.");
    QTest::newRow("thrown from a timer slot") << runtime << true << QStringLiteral("The board is on fire");
}

void ErrorBoxTest::escapingErrorIsShownAndTheLoopGoesOn()
{
    QFETCH(std::function<void()>, fault);
    QFETCH(bool, fromTimer);
    QFETCH(QString, text);

    SeenBox seen;
    QTimer watcher;
    watchForBox(seen, watcher);
    Handler faulty(fault);
    if (fromTimer)
        QTimer::singleShot(0, &faulty, fault);
    else
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
    QTRY_VERIFY(seen.shown);

    QCOMPARE(seen.title, QStringLiteral("Corvane"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // The box is gone and later events are still delivered.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    bool delivered = false;
    Handler healthy([&delivered] { delivered = true; });
    QCoreApplication::postEvent(&healthy, new QEvent(QEvent::User));
    QTRY_VERIFY(delivered);
}

int main(int argc, char *argv[])
{
    corvane::GuardedApplication app(argc, argv);
    ErrorBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "error_box_test.moc"
