// bring_forward_test.cpp: the running window comes back un-minimized, in its former state, and active.
#include "bring_forward.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// Shows a window in one of four states, gives the focus to a second one, then calls bringForward
// and checks state, visibility, activation and geometry. The data function supplies the state
// before and the state expected after, and the test body runs once for each row. Only the
// minimized flag may go: a window minimized from maximized must come back maximized.
class BringForwardTest : public QObject {
    Q_OBJECT

private slots:
    void restoresFormerStateAndActivates_data();
    void restoresFormerStateAndActivates();
};

void BringForwardTest::restoresFormerStateAndActivates_data()
{
    QTest::addColumn<Qt::WindowStates>("before");
    QTest::addColumn<Qt::WindowStates>("after");

    QTest::newRow("normal") << Qt::WindowStates(Qt::WindowNoState) << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("minimized") << Qt::WindowStates(Qt::WindowMinimized) << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("maximized") << Qt::WindowStates(Qt::WindowMaximized) << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("minimized from maximized") << (Qt::WindowMaximized | Qt::WindowMinimized)
                                              << Qt::WindowStates(Qt::WindowMaximized);
}

void BringForwardTest::restoresFormerStateAndActivates()
{
    QFETCH(Qt::WindowStates, before);
    QFETCH(Qt::WindowStates, after);

    QWidget window;
    window.setGeometry(40, 50, 300, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect normalGeometry = window.geometry();
    window.setWindowState(before);

    // Another window has the focus, as when the user works elsewhere.
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);

    corvane::bringForward(&window);
    QCOMPARE(window.windowState(), after);
    QVERIFY(window.isVisible());
    // The window system grants activation some time after the request, so this is polled, while
    // the window state must be right as soon as bringForward returns.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    // A maximized window takes its size from the screen, so the old geometry is compared only
    // where the window ends in no special state.
    if (after == Qt::WindowNoState)
        QCOMPARE(window.geometry(), normalGeometry);
}

QTEST_MAIN(BringForwardTest)
#include "bring_forward_test.moc"
