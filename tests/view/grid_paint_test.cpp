// grid_paint_test.cpp: the board's pixels: backgrounds, thin and heavy lines, margin, print, repaints.
#include "grid_harness.h"

#include "cell_painter.h"
#include "key_editing.h"

#include <QPainter>

using namespace corvane;
using namespace corvane::testing;

namespace {

using Cells = std::vector<GridCell>;

const QRgb kBlue = qRgb(176, 224, 255);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
// Only 15 steps per channel from white, but the comparisons below are exact, so a stray thin line
// still counts as ink.
const QRgb kThin = qRgb(240, 240, 240);

// Cells of 47 x 43 pixels in a 441 x 402 client area.
constexpr int kPitchX = 48;
// A pitch is the cell plus its one-pixel line: column i covers x = 48i to 48i + 46 and its line
// lies at 48i + 47.
constexpr int kPitchY = 44;

// Bounding box of the pixels inside `area` that differ from `background`.
QRect inkBox(const QImage &image, const QRect &area, QRgb background)
{
    // Starts as a null rectangle and grows by one pixel at a time, so it stays invalid when
    // nothing differs; callers use isValid() to ask whether there is any ink.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// An area without pixels passes too, so the caller must hand in a rectangle that really covers
// something.
bool allPixels(const QImage &image, const QRect &area, QRgb colour)
{
    return !inkBox(image, area, colour).isValid();
}

QRect cellOf(BoardGrid &grid, int aCol, int aRow)
{
    return grid.cellRect(aCol, aRow);
}

// What a cell shows: nothing, small print in its bottom third, or one large digit. The ink checks
// tell the last two apart by position and height.
enum class Look { Blank, Strip, Large };

} // namespace

// Lets Look serve as a test data column. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Look)

class GridPaintTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two must be renamed together.
    void selectedCellIsBlueWithoutFocusMark_data();
    void selectedCellIsBlueWithoutFocusMark();
    void thinLines_data();
    void thinLines();
    void heavyLines_data();
    void heavyLines();
    void marginIsWhite();
    void candidateStripSitsInBottomThird_data();
    void candidateStripSitsInBottomThird();
    void wideCandidatesAreCutOnBothSides();
    void largeDigitIsCentred();
    void cellFaces_data();
    void cellFaces();
    void editsShowAtOnce_data();
    void editsShowAtOnce();
    void movingSelectionRepaintsTwoCellsAndKeepsHeavyLines();
    void editorModeKeepsPixels();
    void focusChangesRepaintOnlyCurrentCell();
    void tinyClients_data();
    void tinyClients();
    void focusedStateLooksLikeSelected();
};

void GridPaintTest::selectedCellIsBlueWithoutFocusMark_data()
{
    // The strings select the branch in the test. "grid" has no branch of its own, because the
    // harness leaves the focus on the grid.
    QTest::addColumn<QString>("focus");
    QTest::newRow("grid focused") << "grid";
    QTest::newRow("button focused") << "button";
    QTest::newRow("window inactive") << "other window";
}

void GridPaintTest::selectedCellIsBlueWithoutFocusMark()
{
    QFETCH(QString, focus);
    GridHarness h;
    h.grid().setCol(1);
    h.grid().setRow(1);
    // Declared outside the branch so that it is still open, and still the active window, when the
    // screen is captured.
    QWidget other;
    if (focus == "button") {
        h.button().setFocus();
    } else if (focus == "other window") {
        other.resize(50, 50);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    const QImage image = h.screen();
    QVERIFY(allPixels(image, cellOf(h.grid(), 1, 1), kBlue));
    QVERIFY(allPixels(image, cellOf(h.grid(), 4, 4), kWhite));
    // Cell (0, 1) begins under the two black frame columns x = 0 and 1, so the check starts two
    // pixels in.
    QVERIFY(allPixels(image, cellOf(h.grid(), 0, 1).adjusted(2, 0, 0, 0), kWhite));
}

void GridPaintTest::thinLines_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("index");
    // Columns and rows 2 and 5 are followed by heavy lines and 8 by the frame, so they have no
    // thin line to test.
    for (int i : {0, 1, 3, 4, 6, 7}) {
        QTest::addRow("after column %d", i) << true << i;
        QTest::addRow("below row %d", i) << false << i;
    }
}

void GridPaintTest::thinLines()
{
    QFETCH(bool, vertical);
    QFETCH(int, index);
    GridHarness h;
    h.grid().update(); // a second paint, with the pen left 3 pixels wide by the first
    const QImage image = h.screen();
    if (vertical) {
        // For column 3 this is 3 * 48 + 47 = 191: the cell's last pixel is 190 and column 4 starts
        // at 192.
        const int x = index * kPitchX + 47;
        // The heights 181, 206 and 372 lie inside rows 4 and 8, away from any horizontal line that
        // would change the colours.
        for (int y : {4 * kPitchY + 5, 4 * kPitchY + 30, 8 * kPitchY + 20}) {
            QCOMPARE(image.pixel(x, y), kThin);
            QCOMPARE(image.pixel(x - 1, y), kWhite);
            QCOMPARE(image.pixel(x + 1, y), kWhite);
        }
    } else {
        const int y = index * kPitchY + 43;
        for (int x : {4 * kPitchX + 5, 4 * kPitchX + 30, 8 * kPitchX + 20}) {
            QCOMPARE(image.pixel(x, y), kThin);
            QCOMPARE(image.pixel(x, y - 1), kWhite);
            QCOMPARE(image.pixel(x, y + 1), kWhite);
        }
    }
}

void GridPaintTest::heavyLines_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("black");
    // W = 47: frame x = 0, 1 and 9W+7, 9W+8; box borders c*(W+1)-1 .. c*(W+1)+1 for c = 3, 6.
    for (int x : {0, 1, 143, 144, 145, 287, 288, 289, 430, 431})
        QTest::addRow("column x=%d", x) << true << x << true;
    // The pixels just outside each line: 142 and 146 flank 143 to 145. Together with the black
    // rows they fix the line's width as well as its place.
    for (int x : {2, 142, 146, 286, 290, 429})
        QTest::addRow("beside, x=%d", x) << true << x << false;
    // H = 43: frame y = 0, 1 and 9H+7, 9H+8; box borders r*(H+1)-1 .. r*(H+1)+1 for r = 3, 6.
    for (int y : {0, 1, 131, 132, 133, 263, 264, 265, 394, 395})
        QTest::addRow("row y=%d", y) << false << y << true;
    for (int y : {2, 130, 134, 262, 266, 393})
        QTest::addRow("beside, y=%d", y) << false << y << false;
}

void GridPaintTest::heavyLines()
{
    QFETCH(bool, vertical);
    QFETCH(int, at);
    QFETCH(bool, black);
    GridHarness h;
    h.grid().setCol(4); // keep the blue cell away from the lines
    h.grid().setRow(4);
    const QImage image = h.screen();
    if (black) {
        // The full extent of the block, 9 * 48 = 432 by 9 * 44 = 396, so a heavy line must stay
        // black where thin lines cross it too.
        const QRect line = vertical ? QRect(at, 0, 1, 396) : QRect(0, at, 432, 1);
        QVERIFY(allPixels(image, line, kBlack));
    } else {
        // Beside a heavy line, in the middle of a cell: background.
        const QPoint p = vertical ? QPoint(at, 4 * kPitchY + 20) : QPoint(4 * kPitchX + 20, at);
        // These points lie in row 4 or column 4, but none falls in the blue cell (4, 4), which
        // covers x = 192 to 238 and y = 176 to 218.
        QCOMPARE(image.pixel(p), kWhite);
    }
}

void GridPaintTest::marginIsWhite()
{
    GridHarness h;
    h.grid().update();
    const QImage image = h.screen();
    // The block ends at 9 * 48 = 432 and 9 * 44 = 396, which leaves 9 columns and 6 rows of margin
    // in a 441 x 402 client.
    QVERIFY(allPixels(image, QRect(432, 0, 9, 402), kWhite)); // x = 9W+9 included
    QVERIFY(allPixels(image, QRect(0, 396, 441, 6), kWhite));
}

void GridPaintTest::candidateStripSitsInBottomThird_data()
{
    QTest::addColumn<QSize>("client");
    // A third of the cell height, rounded down: 43 / 3 = 14 and 30 / 3 = 10.
    QTest::addColumn<int>("stripRows");
    QTest::addColumn<int>("minHeight"); // of the digits' ink
    QTest::addColumn<int>("maxHeight");
    // Digits of a 13-pixel font (10 points at 96 dpi) fit a strip of 14 rows.
    QTest::newRow("row height 43") << QSize(441, 402) << 14 << 8 << 11;
    // A 13-pixel line would reach past the cell's foot: the print steps down to fit.
    QTest::newRow("row height 30") << QSize(441, 280) << 10 << 4 << 7;
}

void GridPaintTest::candidateStripSitsInBottomThird()
{
    QFETCH(QSize, client);
    QFETCH(int, stripRows);
    QFETCH(int, minHeight);
    QFETCH(int, maxHeight);
    GridHarness h(client);
    h.grid().board().setAtai(2, 2, u"1379");
    h.grid().setCells(2, 2, QStringLiteral("4")); // hidden behind the candidates
    const QImage image = h.screen();
    // Cell (2, 2) ends just before the heavy lines on its right and below, so no line pixel is
    // taken for ink.
    const QRect cell = cellOf(h.grid(), 2, 2);
    const QRect ink = inkBox(image, cell, kWhite);
    QVERIFY(ink.isValid());
    // QRect::bottom() is the last row inside, so bottom() + 1 is the cell's end. In a cell 43 high
    // the print may start 29 rows down at the earliest.
    QVERIFY2(ink.top() >= cell.bottom() + 1 - stripRows, qPrintable(QString::number(ink.top())));
    // Strictly less: the last row of the cell has to stay free of print.
    QVERIFY2(ink.bottom() < cell.bottom(), "the print reaches the cell's foot");
    QVERIFY(qAbs(ink.center().x() - cell.center().x()) <= 2);
    QVERIFY2(ink.height() >= minHeight && ink.height() <= maxHeight, qPrintable(QString::number(ink.height())));
}

void GridPaintTest::wideCandidatesAreCutOnBothSides()
{
    // Nine columns of 20 pixels, each with its line, take 9 * 21 = 189 and leave one pixel of
    // margin.
    GridHarness h(QSize(190, 402)); // cells 20 pixels wide
    QCOMPARE(h.grid().defaultColWidth(), 20);
    h.grid().board().setAtai(4, 4, u"123456789");
    h.grid().setCells(4, 4, QString());
    const QImage image = h.screen();
    const QRect cell = cellOf(h.grid(), 4, 4);
    const QRect ink = inkBox(image, cell, kWhite);
    // Ink close to both edges shows that the overlong print is centred and cut; print aligned to
    // one side would fail here or at the other edge.
    QVERIFY(ink.left() <= cell.left() + 1);
    QVERIFY(ink.right() >= cell.right() - 1);
    QVERIFY(ink.top() >= cell.bottom() + 1 - 14); // one line, in the strip
    // Nothing spills into the neighbours.
    QVERIFY(allPixels(image, cellOf(h.grid(), 3, 4).adjusted(2, 0, 0, 0), kWhite)); // past its heavy left edge
    // Column 5 ends just before the heavy line ahead of column 6, so this cell needs no trimming.
    QVERIFY(allPixels(image, cellOf(h.grid(), 5, 4), kWhite));
}

void GridPaintTest::largeDigitIsCentred()
{
    GridHarness h;
    h.grid().setCells(4, 4, QStringLiteral("7"));
    const QImage image = h.screen();
    const QRect cell = cellOf(h.grid(), 4, 4);
    const QRect ink = inkBox(image, cell, kWhite);
    QVERIFY(qAbs(ink.center().x() - cell.center().x()) <= 3);
    QVERIFY(qAbs(ink.center().y() - cell.center().y()) <= 3);
    // A digit of a 28-pixel font (21 points at 96 dpi).
    QVERIFY2(ink.height() >= 17 && ink.height() <= 23, qPrintable(QString::number(ink.height())));
}

void GridPaintTest::cellFaces_data()
{
    QTest::addColumn<QString>("atai");
    QTest::addColumn<int>("mon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Look>("look");
    // The rows pin down which content wins: candidates show as a strip while mon is 0, even a
    // single one that equals the text. With mon at -1 they are ignored and the text alone decides
    // between a large digit and a blank cell.
    QTest::newRow("placed by GET") << "5" << 0 << "5" << Look::Strip;
    QTest::newRow("typed after GET") << "1379" << 0 << "4" << Look::Strip;
    QTest::newRow("given with old candidates") << "1379" << -1 << "4" << Look::Large;
    QTest::newRow("given emptied") << "1379" << -1 << "" << Look::Blank;
    QTest::newRow("typed before GET") << "" << 0 << "7" << Look::Large;
    QTest::newRow("empty") << "" << 0 << "" << Look::Blank;
}

void GridPaintTest::cellFaces()
{
    QFETCH(QString, atai);
    QFETCH(int, mon);
    QFETCH(QString, text);
    QFETCH(Look, look);
    GridHarness h;
    h.grid().board().setAtai(7, 4, atai.toStdU16String());
    h.grid().board().setMon(7, 4, mon);
    h.grid().setCells(7, 4, text);
    const QImage image = h.screen();
    // Cell (7, 4) has only thin lines around it, and they lie outside its rectangle, so any ink
    // found is print.
    const QRect cell = cellOf(h.grid(), 7, 4);
    const QRect ink = inkBox(image, cell, kWhite);
    switch (look) {
    case Look::Blank: QVERIFY(!ink.isValid()); break;
    case Look::Strip: QVERIFY(ink.isValid() && ink.top() >= cell.bottom() + 1 - 14); break;
    // The strip is 14 rows high, so ink of 17 rows or more cannot come from candidate print.
    case Look::Large: QVERIFY(ink.isValid() && ink.height() >= 17); break;
    }
}

// What the user types or deletes is on screen as soon as the grid repaints, whatever the
// cell showed before: a candidate strip never hides a typed digit or keeps a deleted one.
void GridPaintTest::editsShowAtOnce_data()
{
    QTest::addColumn<QString>("atai");
    QTest::addColumn<int>("mon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<Look>("look");
    QTest::newRow("digit typed over candidates") << "123456789" << 0 << "" << int(Qt::Key_5) << Look::Large;
    QTest::newRow("digit typed over a placed digit") << "5" << 0 << "5" << int(Qt::Key_3) << Look::Large;
    QTest::newRow("placed digit deleted") << "5" << 0 << "5" << int(Qt::Key_Delete) << Look::Blank;
    QTest::newRow("placed digit erased") << "5" << 0 << "5" << int(Qt::Key_Backspace) << Look::Blank;
    QTest::newRow("given deleted") << "1379" << -1 << "4" << int(Qt::Key_Delete) << Look::Blank;
    QTest::newRow("digit typed over a given") << "1379" << -1 << "4" << int(Qt::Key_8) << Look::Large;
}

void GridPaintTest::editsShowAtOnce()
{
    QFETCH(QString, atai);
    QFETCH(int, mon);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(Look, look);
    GridHarness h;
    wireKeyEditing(h.grid());
    // The keys act on the current cell, so the selection must be on (7, 4) before the key is sent.
    h.grid().setCol(7);
    h.grid().setRow(4);
    h.grid().board().setAtai(7, 4, atai.toStdU16String());
    h.grid().board().setMon(7, 4, mon);
    h.grid().setCells(7, 4, text);
    // Puts the old face on screen first. Without this capture the first paint could come after the
    // edit and would hide a missing repaint.
    h.screen();

    QTest::keyClick(&h.grid(), Qt::Key(key));
    const QImage image = h.screen();
    const QRect cell = cellOf(h.grid(), 7, 4);
    // The edited cell is still selected, so its background is blue here, not white.
    const QRect ink = inkBox(image, cell, kBlue);
    switch (look) {
    case Look::Blank: QVERIFY2(!ink.isValid(), "something is left in the cell"); break;
    case Look::Large: QVERIFY2(ink.isValid() && ink.height() >= 17, "no digit in large print"); break;
    case Look::Strip: QFAIL("not a look an edit leaves"); break;
    }
}

void GridPaintTest::movingSelectionRepaintsTwoCellsAndKeepsHeavyLines()
{
    GridHarness h;
    h.grid().setCol(2);
    h.grid().setRow(4);
    h.screen();
    // Forgets the cells drawn while the starting position was set up, so that the log below holds
    // only the move.
    h.settle();
    h.grid().setCol(1);
    const QImage moved = h.screen();
    // Exactly the new and the old cell, in column order and not in the order of the move; a
    // repaint of any further cell fails.
    QCOMPARE(h.drawnCells, (Cells{{1, 4}, {2, 4}}));
    // The heavy line at x = 143 to 145 touches the right side of the deselected cell (2, 4), so
    // repainting that cell could damage it.
    QVERIFY(allPixels(moved, QRect(143, 4 * kPitchY, 3, kPitchY), kBlack));
    QVERIFY(allPixels(moved, cellOf(h.grid(), 1, 4), kBlue));
    QVERIFY(allPixels(moved, cellOf(h.grid(), 2, 4), kWhite));
    // The partial repaint leaves exactly what a full one shows.
    h.grid().update();
    // Both pictures must match pixel for pixel, over the whole client and not just the two cells.
    QCOMPARE(h.screen(), moved);
}

void GridPaintTest::editorModeKeepsPixels()
{
    GridHarness h;
    wireKeyEditing(h.grid());
    h.grid().setCol(4);
    h.grid().setRow(4);
    const QRect cell = cellOf(h.grid(), 4, 4);
    const QImage before = h.screen().copy(cell);

    QTest::keyClick(&h.grid(), Qt::Key_F2);
    QTest::keyClick(&h.grid(), Qt::Key_6);
    // Proves that the key arrived: the unchanged pixels checked next would otherwise also fit a
    // lost key press.
    QCOMPARE(h.grid().cells(4, 4), QStringLiteral("6"));
    QCOMPARE(h.screen().copy(cell), before);

    // Moving away is what brings the typed digit on screen, now on white, since the blue goes to
    // (5, 4).
    QTest::keyClick(&h.grid(), Qt::Key_Right);
    const QImage after = h.screen();
    QVERIFY(inkBox(after, cell, kWhite).height() >= 17); // the 6, on white now
    QVERIFY(allPixels(after, cellOf(h.grid(), 5, 4), kBlue));
}

void GridPaintTest::focusChangesRepaintOnlyCurrentCell()
{
    GridHarness h;
    h.grid().setCol(3);
    h.grid().setRow(5);
    h.settle();
    h.button().setFocus();
    // Called for its repaint only; unlike settle() it keeps the draw log, which is checked next.
    h.screen();
    QCOMPARE(h.drawnCells, (Cells{{3, 5}}));

    h.settle();
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    h.screen();
    // The button already has the focus, so the grid may have nothing to redraw when the window
    // goes inactive. Either outcome is accepted, as long as no other cell is drawn.
    QVERIFY(h.drawnCells.empty() || h.drawnCells == (Cells{{3, 5}}));
}

void GridPaintTest::tinyClients_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("cellsDrawn");
    QTest::newRow("0 x 0") << QSize(0, 0) << false;
    QTest::newRow("1 x 1") << QSize(1, 1) << false;
    QTest::newRow("5 x 5") << QSize(5, 5) << false;
    // One short side is enough to leave no cells, however much room the other side has.
    QTest::newRow("12 x 300") << QSize(12, 300) << false;
    // Nine one-pixel cells with their lines take 9 * 2 = 18 pixels, and 19 leaves one for the
    // margin.
    QTest::newRow("19 x 19") << QSize(19, 19) << true;
}

void GridPaintTest::tinyClients()
{
    QFETCH(QSize, client);
    QFETCH(bool, cellsDrawn);
    GridHarness h(client);
    h.grid().setCells(8, 8, QStringLiteral("9"));
    // A large digit in one cell and candidates in another send both kinds of print through the
    // painter at one-pixel cells.
    h.grid().board().setAtai(7, 7, u"123");
    h.grid().setCol(8);
    h.grid().setRow(8);
    h.grid().update();
    const QImage image = h.screen();
    // For an empty client screen() returns a null image, which stands for 0 x 0 here.
    QCOMPARE(image.isNull() ? QSize(0, 0) : image.size(), client);
    // The harness cleared the log when it was built, so this counts only the paints since then.
    QCOMPARE(!h.drawnCells.empty(), cellsDrawn);
}

void GridPaintTest::focusedStateLooksLikeSelected()
{
    const auto paint = [](DrawState state) {
        QImage image(60, 60, QImage::Format_RGB32);
        // A new QImage holds undefined pixels. The fill makes the images comparable where the
        // painter draws nothing.
        image.fill(Qt::gray);
        Board board;
        board.setCell(4, 4, u"8");
        CanvasState canvasState(96);
        QPainter painter(&image);
        Canvas canvas(painter, canvasState);
        // The 47 x 43 cell sits 5 pixels in, so the 60 x 60 image also catches differences drawn
        // just outside it.
        paintCell(canvas, CellPaintInput{board, false, 43, 10}, 4, 4, QRect(5, 5, 47, 43), state);
        return image;
    };
    QCOMPARE(paint({true, true}), paint({true, false}));
    // Guards the comparison above: a painter that ignored the state altogether would pass that one
    // but fail here.
    QVERIFY(paint({true, false}) != paint({false, false}));
}

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in a source file, not a header.
QTEST_MAIN(GridPaintTest)
#include "grid_paint_test.moc"
