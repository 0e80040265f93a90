// grid_selection_test.cpp: how mouse, wheel, Col/Row and the view move the selected cell.
#include "grid_harness.h"

#include <QWheelEvent>

#include <optional>

using namespace corvane;
using namespace corvane::testing;

// Registers the type with Qt's meta-type system, so that leftPress_data() can use it as a column
// and leftPress() can fetch it. The macro has to stand at global scope, hence the qualified cell
// type. An empty optional means that the press hits no cell.
Q_DECLARE_METATYPE(std::optional<corvane::GridCell>)

namespace {

using Cells = std::vector<GridCell>;

void wheel(QWidget &widget, QPoint pos, int delta)
{
    // The pixel delta is left null and the turn goes into the angle delta, in eighths of a degree:
    // 120 is one notch of 15 degrees, and a negative value turns the wheel down.
    QWheelEvent event(QPointF(pos), QPointF(widget.mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with a partner ending in _data once per row
// of that table. Each test builds its own GridHarness, so no selection, focus or editor mode
// carries over. The harness's selectEvents lists the cells asked for in order, refused ones
// included, which lets a test tell no selection at all from selecting the same cell again.
class GridSelectionTest : public QObject {
    Q_OBJECT
private slots:
    void startsAtOriginWithoutEvents();
    void colAndRowSetters();
    void refusedSelectionChangesNothing();
    void leftPress_data();
    void leftPress();
    void otherButtonsOnlyTakeFocus_data();
    void otherButtonsOnlyTakeFocus();
    void middleClickOverTheBoardIsSignalled();
    void secondPressOfDoubleClickChangesNothing();
    void dragSelectsCellUnderPointer();
    void dragOutsideStepsTowardPointer_data();
    void dragOutsideStepsTowardPointer();
    void releaseStopsStepping();
    void wheel_data();
    void wheel();
    void editorModeEndsWithSelection();
    void editorModeEndsWhenFocusMovesToAnotherControl();
    void editorModeSurvivesSwitchingWindows();
    void resetScrollTakesFocus();
    void tinyClientMovesViewAndResetReturnsIt();
};

void GridSelectionTest::startsAtOriginWithoutEvents()
{
    GridHarness h;
    QCOMPARE(h.grid().col(), 0);
    QCOMPARE(h.grid().row(), 0);
    QCOMPARE(h.grid().leftCol(), 0);
    QCOMPARE(h.grid().topRow(), 0);
    QVERIFY(!h.grid().editorMode());
    QVERIFY(h.selectEvents.empty());
}

void GridSelectionTest::colAndRowSetters()
{
    GridHarness h;
    h.grid().setCol(0);
    h.grid().setRow(0);
    QVERIFY(h.selectEvents.empty()); // same values: no selection at all

    h.grid().setCol(5);
    h.grid().setRow(7);
    // Each setter changes one coordinate and keeps the other: setCol(5) from (0, 0) asks for (5,
    // 0), and setRow(7) then asks for (5, 7).
    QCOMPARE(h.selectEvents, (Cells{{5, 0}, {5, 7}}));
    QCOMPARE(h.grid().col(), 5);
    QCOMPARE(h.grid().row(), 7);

    // Columns and rows run from 0 to 8, so 9 and -1 lie just outside; neither may become a
    // selection event.
    h.grid().setRow(9);
    h.grid().setCol(-1);
    QCOMPARE(h.selectEvents.size(), size_t(2));
    QCOMPARE(h.grid().col(), 5);
}

void GridSelectionTest::refusedSelectionChangesNothing()
{
    GridHarness h;
    // Editor mode goes on first, because an accepted selection would end it; finding it still on
    // at the end shows that the refusal left it alone.
    h.grid().setEditorMode(true);
    h.allowSelection = false;
    h.grid().setCol(3);
    QTest::mouseClick(&h.grid(), Qt::LeftButton, {}, h.centreOf(6, 6));
    QCOMPARE(h.selectEvents, (Cells{{3, 0}, {6, 6}}));
    QCOMPARE(h.grid().col(), 0);
    QCOMPARE(h.grid().row(), 0);
    QVERIFY(h.grid().editorMode());
}

void GridSelectionTest::leftPress_data()
{
    QTest::addColumn<QPoint>("client");
    QTest::addColumn<std::optional<GridCell>>("cell");
    // Client area 441 x 402: cells 47 x 43, block 432 x 396.
    QTest::newRow("inside a cell") << QPoint(3 * 48 + 20, 5 * 44 + 20) << std::optional(GridCell{3, 5});
    // A column repeats every 48 pixels, 47 of cell and 1 of line, and a row every 44. Here x = 2 *
    // 48 + 47 = 143, the line itself, which counts as part of the cell before it.
    QTest::newRow("line right of a cell") << QPoint(2 * 48 + 47, 4 * 44 + 5) << std::optional(GridCell{2, 4});
    QTest::newRow("line below a cell") << QPoint(6 * 48 + 5, 1 * 44 + 43) << std::optional(GridCell{6, 1});
    QTest::newRow("last pixel of the block") << QPoint(431, 395) << std::optional(GridCell{8, 8});
    // Unlike setCol() with the present value, a press on the selected cell does select it again
    // and gives an event.
    QTest::newRow("the selected cell") << QPoint(10, 10) << std::optional(GridCell{0, 0});
    QTest::newRow("right margin") << QPoint(433, 10) << std::optional<GridCell>();
    QTest::newRow("bottom margin") << QPoint(10, 398) << std::optional<GridCell>();
}

void GridSelectionTest::leftPress()
{
    QFETCH(QPoint, client);
    QFETCH(std::optional<GridCell>, cell);
    GridHarness h;
    // Focus starts on the button and editor mode is on, so the checks below can see the press take
    // the one and end the other.
    h.button().setFocus();
    h.grid().setEditorMode(true);
    QTest::mousePress(&h.grid(), Qt::LeftButton, {}, h.at(client.x(), client.y()));

    QVERIFY(h.grid().hasFocus());
    if (cell) {
        QCOMPARE(h.selectEvents, Cells{*cell});
        QCOMPARE(GridCell(h.grid().col(), h.grid().row()), *cell);
        QVERIFY(!h.grid().editorMode());
    } else {
        QVERIFY(h.selectEvents.empty());
        QCOMPARE(GridCell(h.grid().col(), h.grid().row()), GridCell(0, 0));
    }
    QTest::mouseRelease(&h.grid(), Qt::LeftButton, {}, h.at(client.x(), client.y()));
}

void GridSelectionTest::otherButtonsOnlyTakeFocus_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void GridSelectionTest::otherButtonsOnlyTakeFocus()
{
    QFETCH(Qt::MouseButton, button);
    GridHarness h;
    h.button().setFocus();
    QTest::mouseClick(&h.grid(), button, {}, h.centreOf(4, 4));
    QVERIFY(h.grid().hasFocus());
    QVERIFY(h.selectEvents.empty());
    QCOMPARE(h.grid().col(), 0);
}

// The window pastes the selection on it; the grid selects no cell for it.
void GridSelectionTest::middleClickOverTheBoardIsSignalled()
{
    GridHarness h;
    QSignalSpy clicks(&h.grid(), &BoardGrid::middleClicked);
    QTest::mouseClick(&h.grid(), Qt::MiddleButton, {}, h.centreOf(4, 4));
    QCOMPARE(clicks.size(), 1);
    // Released off the board, the click is taken back.
    sendMouse(h.grid(), QEvent::MouseButtonPress, h.centreOf(4, 4), Qt::MiddleButton, Qt::MiddleButton);
    // The release lies 4 pixels left of the widget, at the height of the same cell, so only the
    // column side takes it off the board.
    sendMouse(h.grid(), QEvent::MouseButtonRelease, QPoint(-4, h.centreOf(4, 4).y()), Qt::MiddleButton, Qt::NoButton);
    QCOMPARE(clicks.size(), 1);
    QTest::mouseClick(&h.grid(), Qt::LeftButton, {}, h.centreOf(4, 4));
    QTest::mouseClick(&h.grid(), Qt::RightButton, {}, h.centreOf(4, 4));
    QCOMPARE(clicks.size(), 1);
}

void GridSelectionTest::secondPressOfDoubleClickChangesNothing()
{
    GridHarness h;
    const QPoint first = h.centreOf(3, 3);
    sendMouse(h.grid(), QEvent::MouseButtonPress, first, Qt::LeftButton, Qt::LeftButton);
    sendMouse(h.grid(), QEvent::MouseButtonRelease, first, Qt::LeftButton, Qt::NoButton);
    // The double-click event stands in for the second press; even elsewhere it selects nothing.
    sendMouse(h.grid(), QEvent::MouseButtonDblClick, h.centreOf(5, 5), Qt::LeftButton, Qt::LeftButton);
    // The button is held during this move, as in a drag, but a double click starts no drag, so (6,
    // 6) must not turn up in the events.
    sendMouse(h.grid(), QEvent::MouseMove, h.centreOf(6, 6), Qt::NoButton, Qt::LeftButton);
    sendMouse(h.grid(), QEvent::MouseButtonRelease, h.centreOf(6, 6), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(h.selectEvents, (Cells{{3, 3}}));
    QCOMPARE(GridCell(h.grid().col(), h.grid().row()), GridCell(3, 3));
}

void GridSelectionTest::dragSelectsCellUnderPointer()
{
    GridHarness h;
    sendMouse(h.grid(), QEvent::MouseButtonPress, h.centreOf(2, 2), Qt::LeftButton, Qt::LeftButton);
    // A move event names no button as its cause and lists the held ones separately; the held left
    // button is what makes this a drag. The offset of 3 pixels stays inside cell (2, 2).
    sendMouse(h.grid(), QEvent::MouseMove, h.centreOf(2, 2) + QPoint(3, 3), Qt::NoButton, Qt::LeftButton);
    sendMouse(h.grid(), QEvent::MouseMove, h.centreOf(4, 2), Qt::NoButton, Qt::LeftButton);
    sendMouse(h.grid(), QEvent::MouseMove, h.centreOf(4, 5), Qt::NoButton, Qt::LeftButton);
    sendMouse(h.grid(), QEvent::MouseButtonRelease, h.centreOf(4, 5), Qt::LeftButton, Qt::NoButton);
    // A move within the selected cell selects nothing anew.
    QCOMPARE(h.selectEvents, (Cells{{2, 2}, {4, 2}, {4, 5}}));
    // Without the button held, moving selects nothing.
    sendMouse(h.grid(), QEvent::MouseMove, h.centreOf(7, 7), Qt::NoButton, Qt::NoButton);
    QCOMPARE(h.grid().col(), 4);
}

// A row gives the pressed cell, the place the pointer is then dragged to and the cells expected
// after the press. An axis on which the pointer lies off the block moves one cell per step; an
// axis on which it is level with the selected cell stands still.
void GridSelectionTest::dragOutsideStepsTowardPointer_data()
{
    QTest::addColumn<GridCell>("start");
    QTest::addColumn<QPoint>("client");
    QTest::addColumn<Cells>("steps");
    QTest::newRow("left of the client") << GridCell{3, 4} << QPoint(-5, 4 * 44 + 10)
                                        << Cells{{2, 4}, {1, 4}, {0, 4}};
    QTest::newRow("above the client") << GridCell{5, 2} << QPoint(5 * 48 + 10, -3)
                                      << Cells{{5, 1}, {5, 0}};
    QTest::newRow("in the right margin") << GridCell{6, 1} << QPoint(436, 1 * 44 + 10)
                                         << Cells{{7, 1}, {8, 1}};
    QTest::newRow("below, in the bottom margin") << GridCell{2, 7} << QPoint(2 * 48 + 10, 399)
                                                 << Cells{{2, 8}};
    QTest::newRow("beyond a corner") << GridCell{6, 6} << QPoint(460, 430)
                                     << Cells{{7, 7}, {8, 8}};
}

void GridSelectionTest::dragOutsideStepsTowardPointer()
{
    QFETCH(GridCell, start);
    QFETCH(QPoint, client);
    QFETCH(Cells, steps);
    GridHarness h;
    const QPoint press = h.centreOf(start.aCol, start.aRow);
    sendMouse(h.grid(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    sendMouse(h.grid(), QEvent::MouseMove, h.at(client.x(), client.y()), Qt::NoButton, Qt::LeftButton);

    Cells expected{start};
    expected.insert(expected.end(), steps.begin(), steps.end());
    QTRY_COMPARE_WITH_TIMEOUT(h.selectEvents, expected, 3000);
    // The comparison above passes as soon as the list matches, even if another step were to
    // follow, so the list is compared again after three more intervals.
    QTest::qWait(3 * BoardGrid::kDragStepMs); // stops at the board's edge
    QCOMPARE(h.selectEvents, expected);
    sendMouse(h.grid(), QEvent::MouseButtonRelease, h.at(client.x(), client.y()), Qt::LeftButton,
              Qt::NoButton);
}

void GridSelectionTest::releaseStopsStepping()
{
    GridHarness h;
    sendMouse(h.grid(), QEvent::MouseButtonPress, h.centreOf(4, 4), Qt::LeftButton, Qt::LeftButton);
    // y = 200 is in row 4, whose pixels run from 176 to 219, so the drag steps through the columns
    // alone.
    sendMouse(h.grid(), QEvent::MouseMove, h.at(-5, 200), Qt::NoButton, Qt::LeftButton);
    // Released at whichever step the drag has reached: a loaded machine may run two
    // steps between two looks. Nothing steps between the look and the release, which
    // runs on this thread.
    QTRY_VERIFY_WITH_TIMEOUT(h.grid().col() < 4, 3000);
    const int reached = h.grid().col();
    sendMouse(h.grid(), QEvent::MouseButtonRelease, h.at(-5, 200), Qt::LeftButton, Qt::NoButton);
    QTest::qWait(4 * BoardGrid::kDragStepMs);
    QCOMPARE(h.grid().col(), reached);
}

void GridSelectionTest::wheel_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<Cells>("events");
    QTest::newRow("notch down") << 4 << QList<int>{-120} << Cells{{2, 5}};
    QTest::newRow("notch up") << 4 << QList<int>{120} << Cells{{2, 3}};
    QTest::newRow("down at row 8") << 8 << QList<int>{-120} << Cells{};
    QTest::newRow("up at row 0") << 0 << QList<int>{120} << Cells{};
    // Turns smaller than a notch add up: -60 and -60 make -120, one row down. The next row shows
    // that -60 alone moves nothing.
    QTest::newRow("two half notches") << 4 << QList<int>{-60, -60} << Cells{{2, 5}};
    QTest::newRow("half a notch") << 4 << QList<int>{-60} << Cells{};
    QTest::newRow("two notches at once") << 6 << QList<int>{-240} << Cells{{2, 7}, {2, 8}};
    QTest::newRow("three notches, two rows left") << 6 << QList<int>{-360} << Cells{{2, 7}, {2, 8}};
}

void GridSelectionTest::wheel()
{
    QFETCH(int, startRow);
    QFETCH(QList<int>, deltas);
    QFETCH(Cells, events);
    GridHarness h;
    h.grid().setCol(2);
    h.grid().setRow(startRow);
    h.selectEvents.clear();
    // The pointer is over (6, 6) while the selection is in column 2: the wheel moves the selected
    // cell and ignores the one under the pointer. The leading :: is needed because the member
    // function wheel() hides the free one.
    for (int delta : deltas)
        ::wheel(h.grid(), h.centreOf(6, 6), delta);
    QCOMPARE(h.selectEvents, events);
    QCOMPARE(h.grid().col(), 2);
}

void GridSelectionTest::editorModeEndsWithSelection()
{
    GridHarness h;
    QTest::keyClick(&h.grid(), Qt::Key_F2);
    QVERIFY(h.grid().editorMode());
    QTest::keyClick(&h.grid(), Qt::Key_Right);
    QVERIFY(!h.grid().editorMode());

    QTest::keyClick(&h.grid(), Qt::Key_F2);
    QTest::mouseClick(&h.grid(), Qt::LeftButton, {}, h.centreOf(1, 0)); // the selected cell
    QVERIFY(!h.grid().editorMode());
}

void GridSelectionTest::editorModeEndsWhenFocusMovesToAnotherControl()
{
    GridHarness h;
    QTest::keyClick(&h.grid(), Qt::Key_F2);
    QTest::keyClick(&h.grid(), Qt::Key_Tab);
    QVERIFY(h.button().hasFocus());
    QVERIFY(!h.grid().editorMode());

    h.grid().setFocus();
    QTest::keyClick(&h.grid(), Qt::Key_F2);
    h.button().setFocus();
    QVERIFY(!h.grid().editorMode());
}

void GridSelectionTest::editorModeSurvivesSwitchingWindows()
{
    GridHarness h;
    QTest::keyClick(&h.grid(), Qt::Key_F2);
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    // Window activation is asynchronous, so the focus checks must wait for it. The grid loses the
    // focus here because its window is no longer active, not because another control of that
    // window took it.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!h.grid().hasFocus());
    QVERIFY(h.grid().editorMode());
}

void GridSelectionTest::resetScrollTakesFocus()
{
    GridHarness h;
    h.button().setFocus();
    h.grid().resetScroll();
    QVERIFY(h.grid().hasFocus());
}

void GridSelectionTest::tinyClientMovesViewAndResetReturnsIt()
{
    GridHarness h(QSize(5, 5)); // cells of no extent: five 1-pixel columns and rows fit
    QCOMPARE(h.grid().defaultColWidth(), 0);
    h.grid().setCol(8);
    h.grid().setRow(6);
    // Five columns are visible, so column 8 needs columns 4 to 8 in view: 8 - 5 + 1 = 4. Likewise
    // row 6 needs 6 - 5 + 1 = 2.
    QCOMPARE(h.grid().leftCol(), 4);
    QCOMPARE(h.grid().topRow(), 2);
    h.grid().setRow(3); // visible from the present view: no move
    QCOMPARE(h.grid().topRow(), 2);
    h.grid().resetScroll();
    QCOMPARE(h.grid().leftCol(), 0);
    QCOMPARE(h.grid().topRow(), 0);
    QCOMPARE(h.grid().col(), 8);
    h.screen(); // paints without trouble

    // A client big enough again brings the whole board back into view.
    h.grid().setCol(8);
    // Setting column 8 while it is selected does nothing, so the selection steps to 7 and back to
    // pull the view to the right again.
    h.grid().setCol(7);
    h.grid().setCol(8);
    QVERIFY(h.grid().leftCol() > 0);
    h.grid().resize(445, 406);
    fitCells(h.grid());
    QCOMPARE(h.grid().leftCol(), 0);
}

QTEST_MAIN(GridSelectionTest)
#include "grid_selection_test.moc"
