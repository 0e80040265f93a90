// refused_start_test.cpp: a refused start shows its message first, then brings the running window forward.
#include "refused_start.h"
#include "restore_channel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

// A running instance stand-in: a restore server on its own thread, as the refused
// start's request blocks this one.
class RunningInstance {
public:
    // Returns only once the server has tried to listen, so listening() is final from then on and a
    // refused start cannot run ahead of it.
    explicit RunningInstance(const QString &path)
    {
        m_thread.start();
        // The context object carries calls over to the new thread: a functor invoked on it runs in
        // that thread's event loop. The blocking connection would deadlock if the object still
        // belonged to the calling thread.
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context,
            [this, path] {
                // Created on the thread that will run it, so its socket events are handled there
                // while the test's own thread is blocked.
                m_server = new corvane::RestoreServer([this] { ++m_restores; });
                m_listening = m_server->listen(path);
            },
            Qt::BlockingQueuedConnection);
    }
    ~RunningInstance()
    {
        // The server must be deleted on its own thread and before quit(): once the event loop has
        // ended, this blocking call would never return.
        QMetaObject::invokeMethod(&m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    bool listening() const { return m_listening; }
    int restores() const { return m_restores; }

private:
    QThread m_thread;
    QObject m_context;
    corvane::RestoreServer *m_server = nullptr;
    bool m_listening = false;
    // Atomic because the server's thread raises it while the test's thread reads it.
    std::atomic<int> m_restores{0};
};

} // namespace

class RefusedStartTest : public QObject {
    Q_OBJECT

private slots:
    void messageFirstThenRestore_data();
    void messageFirstThenRestore();
};

void RefusedStartTest::messageFirstThenRestore_data()
{
    QTest::addColumn<bool>("instanceServes");
    QTest::newRow("running instance answers") << true;
    QTest::newRow("nobody answers") << false;
}

void RefusedStartTest::messageFirstThenRestore()
{
    QFETCH(bool, instanceServes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Rosqa-test.sock"));
    std::optional<RunningInstance> running;
    if (instanceServes) {
        running.emplace(path);
        QVERIFY(running->listening());
    }

    // Looks at the box after a while, then dismisses it like the user would.
    bool seen = false;
    // Starts at -1 so that a look that never happened cannot pass for a count of 0. The icon
    // starts as Critical for the same reason, as NoIcon is the expected value.
    int restoresWhileShown = -1;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::Critical;
    QList<QAbstractButton *> buttons;
    // Set before the blocking call below, since it has to fire inside the message box's own event
    // loop. The 300 ms also give a restore request sent too early time to be counted.
    QTimer::singleShot(300, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        restoresWhileShown = running ? running->restores() : 0;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons();
        box->button(QMessageBox::Ok)->click();
    });

    // The caller's step between message and restore request comes after the one and
    // before the other.
    bool afterMessageSawBox = false;
    int restoresBeforeAfterMessage = -1;
    const auto afterMessage = [&] {
        afterMessageSawBox = seen;
        restoresBeforeAfterMessage = running ? running->restores() : 0;
    };

    QElapsedTimer clock;
    clock.start();
    corvane::runRefusedStart(path, std::nullopt, afterMessage);
    const qint64 afterBox = clock.elapsed();

    QVERIFY2(seen, "no modal message box was shown");
    QCOMPARE(title, QStringLiteral("メッセージ"));
    QCOMPARE(text, QStringLiteral("既に起動しています。\r\nAlready Running."));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(restoresWhileShown, 0);
    QVERIFY(afterMessageSawBox);
    QCOMPARE(restoresBeforeAfterMessage, 0);
    // Read without polling, so the request must have been served by the time runRefusedStart
    // returns. With no instance there is nothing to count, and 1 is compared with 1.
    QCOMPARE(running ? running->restores() : 1, 1);
    // The limit is the 300 ms the box stays up, the longest wait for an answer and a second of
    // slack, so a start that nobody answers must still end.
    QVERIFY(afterBox < 300 + corvane::kRestoreWait.count() + 1000);
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), "a refused start left a window on screen");
}

QTEST_MAIN(RefusedStartTest)
#include "refused_start_test.moc"
