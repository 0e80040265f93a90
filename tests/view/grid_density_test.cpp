// grid_density_test.cpp: the grid at a device pixel ratio of 1.5: a press on any device pixel selects the cell painted there.
#include "grid_harness.h"

#include "grid_geometry.h"

#include <QApplication>

using namespace corvane;
using namespace corvane::testing;

namespace {

// As on a desktop at 144 dpi. The grid's inside then starts on a whole device pixel (its
// 2-pixel border is 3 device pixels), so device pixel p of the grid is client pixel p - 3
// for the paint and must be for the pointer too.
constexpr double kRatio = 1.5;

// A press and release of the left button where the pointer is on device pixel (x, y) of
// the grid (at the window's corner), as Qt delivers it from the window system: the
// position in the window is the device position over the ratio, the widget's own position
// is that rounded to whole 96-dpi pixels.
void clickDevicePixel(BoardGrid &grid, int x, int y)
{
    const QPointF inWindow(x / kRatio, y / kRatio);
    const QPointF rounded(inWindow.toPoint());
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, rounded, inWindow, grid.mapToGlobal(inWindow), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&grid, &event);
    }
}

} // namespace

class GridDensityTest : public QObject {
    Q_OBJECT
private slots:
    void runsAtTheRatio();
    void everyDevicePixelSelectsTheCellPaintedThere_data();
    void everyDevicePixelSelectsTheCellPaintedThere();
};

void GridDensityTest::runsAtTheRatio()
{
    GridHarness h;
    QCOMPARE(h.grid().devicePixelRatioF(), kRatio);
    QCOMPARE(h.grid().pos(), QPoint(0, 0));
    QCOMPARE(h.grid().contentsRect().topLeft() * kRatio, QPoint(3, 3));
}

void GridDensityTest::everyDevicePixelSelectsTheCellPaintedThere_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("columns");
    // Cells 47 x 43 and 61 x 60 (the 700 x 600 window's at 144 dpi): pitches of 72,
    // 66, 93 and 91.5 device pixels.
    for (const QSize client : {QSize(441, 402), QSize(559, 550)}) {
        const QByteArray size =
            QByteArray::number(client.width()) + "x" + QByteArray::number(client.height());
        QTest::newRow(size + ", across row 4") << client << true;
        QTest::newRow(size + ", down column 4") << client << false;
    }
}

void GridDensityTest::everyDevicePixelSelectsTheCellPaintedThere()
{
    QFETCH(QSize, client);
    QFETCH(bool, columns);
    GridHarness h(client);
    const DeviceGrid cells = h.grid().deviceGrid();
    const int inside = 3; // device pixels of the border
    const int across = inside + (columns ? cells.rowStart(4) + 5 : cells.colStart(4) + 5);
    const int end = columns ? cells.blockWidth() : cells.blockHeight();
    int wrong = 0;
    QString first;
    for (int p = 0; p < end; ++p) {
        const int x = columns ? inside + p : across;
        const int y = columns ? across : inside + p;
        clickDevicePixel(h.grid(), x, y);
        const int expected = *(columns ? cells.colAt(p) : cells.rowAt(p));
        const int got = columns ? h.grid().col() : h.grid().row();
        if (got != expected && wrong++ == 0)
            first = QStringLiteral("device pixel %1 selected %2, painted is %3")
                        .arg(p)
                        .arg(got)
                        .arg(expected);
    }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pixels, first: %2").arg(wrong).arg(first)));
}

int main(int argc, char **argv)
{
    // Before the application: Qt reads the factor once, as it starts.
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    GridDensityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "grid_density_test.moc"
