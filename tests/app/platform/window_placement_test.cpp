// window_placement_test.cpp: the outer geometry of a window through WindowPlacement, on the offscreen platform.
#include "window_placement.h"

#include <QApplication>
#include <QResizeEvent>
#include <QTest>
#include <QWidget>

using namespace corvane;

namespace {

// A window wired to its placement as the main window is: the caps end every resize
// handling, and a state change goes to the placement.
class PlacedWindow : public QWidget {
public:
    // Neither side matches a start size of the tests, so placeAtStart() has both a height and a
    // width to change and each shows up as a resize event.
    PlacedWindow()
        : m_placement(*this)
    {
        resize(579, 430);
    }
    WindowPlacement &placement() { return m_placement; }
    QSize outer() const
    {
        const OuterSize o = m_placement.outerSize();
        return {o.width, o.height};
    }
    // The outer size at every resize event, nested ones included.
    QList<QSize> sizes;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Has to come before the caps: applySizeCaps() resizes again and so re-enters this handler
        // before it returns. Recorded afterwards, a request for 1300 x 1100 would show the final
        // 1200 x 1000 every time instead of the steps towards it.
        sizes.push_back(outer());
        m_placement.applySizeCaps();
    }
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        // Other changes, such as fonts or activation, also arrive here and do not concern the
        // placement.
        if (event->type() == QEvent::WindowStateChange)
            m_placement.windowStateChanged();
    }

private:
    WindowPlacement m_placement;
};

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startPlacesAtTheOriginHeightFirst_data();
    void startPlacesAtTheOriginHeightFirst();
    void resizesStopAtTheMinimum_data();
    void resizesStopAtTheMinimum();
    void resizesAreCappedHeightThenWidth_data();
    void resizesAreCappedHeightThenWidth();
    void movesKeepTheSize_data();
    void movesKeepTheSize();
    void sizedStatesAreLeft_data();
    void sizedStatesAreLeft();

private:
    std::unique_ptr<PlacedWindow> m_window;
};

// Runs before every data row, so each starts with a fresh window and no row inherits a size,
// position or state.
void WindowPlacementTest::init()
{
    m_window = std::make_unique<PlacedWindow>();
    // Away from 0,0, so that a start at the origin is a real move.
    m_window->move(123, 45);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Showing the window brings resize events of its own; from here on the list holds only what
    // the test causes.
    m_window->sizes.clear();
}

void WindowPlacementTest::cleanup()
{
    m_window.reset();
}

void WindowPlacementTest::startPlacesAtTheOriginHeightFirst_data()
{
    QTest::addColumn<QSize>("start");
    QTest::addRow("%dx%d", 700, 600) << QSize(700, 600);
    QTest::addRow("%dx%d", 910, 780) << QSize(910, 780);
    QTest::addRow("%dx%d", 1050, 900) << QSize(1050, 900);
}

void WindowPlacementTest::startPlacesAtTheOriginHeightFirst()
{
    QFETCH(QSize, start);
    // Taken before the placement, because the first of the two resizes still has the old width.
    const QSize before = m_window->outer();
    m_window->placement().placeAtStart({start.width(), start.height()});
    QCOMPARE(m_window->placement().outerTopLeft(), QPoint(0, 0));
    QCOMPARE(m_window->outer(), start);
    // The height changes first, each a resize of its own.
    QCOMPARE(m_window->sizes, (QList<QSize>{{before.width(), start.height()}, start}));
}

// Each side is held on its own: 650 x 800 is widened to 700 and keeps its 800.
void WindowPlacementTest::resizesStopAtTheMinimum_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("outer");
    QTest::newRow("both below") << QSize(400, 300) << QSize(700, 600);
    QTest::newRow("width below") << QSize(650, 800) << QSize(700, 800);
    QTest::newRow("height below") << QSize(800, 599) << QSize(800, 600);
    QTest::newRow("at the minimum") << QSize(700, 600) << QSize(700, 600);
}

void WindowPlacementTest::resizesStopAtTheMinimum()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, outer);
    m_window->placement().placeAtStart({910, 780});
    // Requests are outer sizes but resize() takes the widget's own, so the difference between the
    // two comes off. With a frame of 4 x 24 around it, a request for 400 x 300 would resize the
    // widget to 396 x 276.
    m_window->resize(requested - m_window->outer() + m_window->size());
    QCOMPARE(m_window->outer(), outer);
}

// The first size seen is the request itself, since the caps act only after the resize has
// happened. At exactly 1200 x 1000 a single entry shows that no further resize follows.
void WindowPlacementTest::resizesAreCappedHeightThenWidth_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QList<QSize>>("seen");
    QTest::newRow("both cut, height first")
        << QSize(1300, 1100) << QList<QSize>{{1300, 1100}, {1300, 1000}, {1200, 1000}};
    QTest::newRow("height only") << QSize(800, 1001) << QList<QSize>{{800, 1001}, {800, 1000}};
    QTest::newRow("width only") << QSize(1201, 700) << QList<QSize>{{1201, 700}, {1200, 700}};
    QTest::newRow("at the caps") << QSize(1200, 1000) << QList<QSize>{{1200, 1000}};
}

void WindowPlacementTest::resizesAreCappedHeightThenWidth()
{
    QFETCH(QSize, requested);
    QFETCH(QList<QSize>, seen);
    // The offscreen platform draws no frame but reports one: the outer size is the
    // widget's size plus whatever it reports around it.
    m_window->resize(requested - m_window->outer() + m_window->size());
    // Comparing the whole list checks the number and order of the resizes, not just where they
    // end.
    QCOMPARE(m_window->sizes, seen);
    QCOMPARE(m_window->outer(), seen.last());
}

// Positions partly off the screen have to be taken as given, not pushed back into view.
void WindowPlacementTest::movesKeepTheSize_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::newRow("on screen") << QPoint(100, 50);
    QTest::newRow("above the screen's top") << QPoint(0, -150);
    QTest::newRow("left of the screen") << QPoint(-40, 10);
}

void WindowPlacementTest::movesKeepTheSize()
{
    QFETCH(QPoint, to);
    const QSize size = m_window->outer();
    m_window->placement().moveOuterTo(to);
    // Polled, since a window system may report a move only later through the event loop.
    QTRY_COMPARE(m_window->placement().outerTopLeft(), to);
    QCOMPARE(m_window->outer(), size);
    // Even a resize that ended at the old size would leave an entry here.
    QVERIFY(m_window->sizes.isEmpty());
}

void WindowPlacementTest::sizedStatesAreLeft_data()
{
    QTest::addColumn<Qt::WindowStates>("state");
    QTest::newRow("maximized") << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("full screen") << Qt::WindowStates(Qt::WindowFullScreen);
    // Dropping just one of the two flags would leave the other set and fail the test.
    QTest::newRow("both") << (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void WindowPlacementTest::sizedStatesAreLeft()
{
    QFETCH(Qt::WindowStates, state);
    const QSize before = m_window->size();
    m_window->setWindowState(state);
    // The way back runs through changeEvent() and windowStateChanged(), so state and size are
    // polled until they have settled. Checking the size as well catches a window that leaves the
    // state but keeps the large size it had there.
    QTRY_COMPARE(m_window->windowState(), Qt::WindowNoState);
    QTRY_COMPARE(m_window->size(), before);
}

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
