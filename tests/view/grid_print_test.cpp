// grid_print_test.cpp: at the device pixel ratio QT_SCALE_FACTOR gives, the frame is one line of one width and every candidate shows whole.
#include "grid_harness.h"

#include "grid_geometry.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace corvane;
using namespace corvane::testing;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kSelection = qRgb(176, 224, 255);

bool isBlack(QRgb pixel)
{
    return qGray(pixel) < 64;
}

// Any shade of print on a white or a selected cell: a glyph's faint edge counts where it
// must keep off the lines.
bool isShade(QRgb pixel)
{
    return pixel != kSelection && qGray(pixel) < 224;
}

// The glyphs along a line of print, read as a reader's eye splits them: runs of columns
// that hold a dark pixel, the columns between two digits holding at most a faint edge.
int glyphsAlong(const QImage &image, const QRect &area)
{
    int glyphs = 0;
    bool inGlyph = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool dark = false;
        for (int y = area.top(); y <= area.bottom() && !dark; ++y)
            dark = qGray(image.pixel(x, y)) < 160;
        glyphs += dark && !inGlyph ? 1 : 0;
        inGlyph = dark;
    }
    return glyphs;
}

// The grid as the window system shows it, border included, in device pixels.
QImage grabGrid(BoardGrid &grid)
{
    return grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where a client position of the grid (device pixels) is on its grab.
QPoint onGrab(const BoardGrid &grid, QPoint client)
{
    const double ratio = grid.devicePixelRatioF();
    return client + QPoint(qRound(grid.contentsRect().left() * ratio),
                           qRound(grid.contentsRect().top() * ratio));
}

// From the edge of the grab inward along one line: what lies before the first black
// pixel, and how long that black run is.
struct FromEdge {
    bool allWhiteBefore = true;
    int black = 0;
};

FromEdge scanFromEdge(const QImage &image, QPoint start, QPoint step)
{
    FromEdge seen;
    QPoint p = start;
    while (image.rect().contains(p) && !isBlack(image.pixel(p))) {
        seen.allWhiteBefore = seen.allWhiteBefore && image.pixel(p) == kWhite;
        p += step;
    }
    while (image.rect().contains(p) && isBlack(image.pixel(p))) {
        ++seen.black;
        p += step;
    }
    return seen;
}

// The box around every shade of print inside `area`.
QRect inkBox(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isShade(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// A harness whose grid has its inside on whole device pixels at the ratios tested, as in
// the window (the grid there starts 134 pixels in): its border then starts 2 pixels in.
struct PrintHarness : GridHarness {
    explicit PrintHarness(QSize client)
        : GridHarness(client)
    {
        window().resize(window().size() + QSize(2, 2));
        grid().move(2, 2);
    }
};

// Grid client sizes, 96-dpi pixels, from the board of the smallest window (700 x 600
// outer, whatever the window manager's frame) through the 910 x 780 one to the caps'.
const QSize kClients[] = {{556, 530}, {562, 572}, {600, 560}, {640, 600},
                          {770, 732}, {800, 760}, {912, 852}, {1062, 952}};

} // namespace

class GridPrintTest : public QObject {
    Q_OBJECT
private slots:
    void frameIsOneLineOfOneWidth_data();
    void frameIsOneLineOfOneWidth();
    void everyCandidateShowsWhole_data();
    void everyCandidateShowsWhole();
    void printThatFitsKeepsItsSize();
    void linesFollowTheRuleAtEverySize();
};

void GridPrintTest::frameIsOneLineOfOneWidth_data()
{
    QTest::addColumn<QSize>("client");
    for (const QSize client : kClients)
        QTest::addRow("%dx%d", client.width(), client.height()) << client;
}

// Along lines through the first, middle and last rows and columns: from each edge of the
// grid inward only white (border and margin) comes before the frame, and the frame is as
// wide on all four sides.
void GridPrintTest::frameIsOneLineOfOneWidth()
{
    QFETCH(QSize, client);
    PrintHarness h(client);
    h.grid().setCol(4); // the selection away from the frame's cells
    h.grid().setRow(4);
    const QImage image = grabGrid(h.grid());
    const int width = h.grid().deviceGrid().frameLine();
    // The 96-dpi frame, 2 pixels, scaled: within a pixel of it.
    QVERIFY2(std::abs(width - 2 * h.grid().devicePixelRatioF()) < 1.0, qPrintable(QString::number(width)));
    for (const int index : {0, 4, 8}) {
        const QRect cell = h.grid().cellRect(index, index);
        const QPoint middle = onGrab(h.grid(), cell.center());
        const struct {
            const char *side;
            QPoint start;
            QPoint step;
        } sides[] = {{"left", {0, middle.y()}, {1, 0}},
                     {"right", {image.width() - 1, middle.y()}, {-1, 0}},
                     {"top", {middle.x(), 0}, {0, 1}},
                     {"bottom", {middle.x(), image.height() - 1}, {0, -1}}};
        for (const auto &side : sides) {
            const FromEdge seen = scanFromEdge(image, side.start, side.step);
            const QByteArray where = QByteArray(side.side) + " side at " + QByteArray::number(index);
            QVERIFY2(seen.allWhiteBefore, where + ": a line or a shade outside the frame");
            QVERIFY2(seen.black == width,
                     where + ": " + QByteArray::number(seen.black) + " pixels, not " + QByteArray::number(width));
        }
    }
}

void GridPrintTest::everyCandidateShowsWhole_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QString>("candidates");
    for (const QSize client : kClients) {
        for (const char *candidates : {"123456789", "12345678", "1234567"})
            QTest::addRow("%dx%d, %s", client.width(), client.height(), candidates)
                << client << QString::fromLatin1(candidates);
    }
}

// Every cell of a board of candidate cells, read back from the pixels: each digit a glyph
// of its own, inside the cell's bottom third, clear of the heavy lines and the cell's foot.
void GridPrintTest::everyCandidateShowsWhole()
{
    QFETCH(QSize, client);
    QFETCH(QString, candidates);
    PrintHarness h(client);
    for (int aCol = 0; aCol < kBoardSize; ++aCol)
        for (int aRow = 0; aRow < kBoardSize; ++aRow)
            h.grid().board().setAtai(aCol, aRow, candidates.toStdU16String());
    h.grid().update();
    const QImage image = grabGrid(h.grid());
    const DeviceGrid cells = h.grid().deviceGrid();
    // What a heavy line covers of the cell beside it.
    const int reach = cells.frameLine();
    const int clear = std::max(1, qRound(h.grid().devicePixelRatioF()));
    for (int aRow = 0; aRow < kBoardSize; ++aRow) {
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            const CellRect c = cells.cellRect(aCol, aRow);
            const QRect cell = QRect(onGrab(h.grid(), {c.left, c.top}),
                                     QSize(c.right - c.left, c.bottom - c.top));
            // The part of the cell no line covers, less a clear margin all round.
            const QRect inside = cell.adjusted(aCol % 3 == 0 ? reach + clear : clear,
                                               aRow % 3 == 0 ? reach + clear : clear,
                                               aCol == kLastIndex ? -reach - clear : -clear,
                                               aRow == kLastIndex ? -reach - clear : -clear);
            const QByteArray where = "cell (" + QByteArray::number(aCol) + ", " + QByteArray::number(aRow) + ")";
            const QRect ink = inkBox(image, cell.adjusted(aCol % 3 == 0 ? reach : 0, aRow % 3 == 0 ? reach : 0,
                                                          aCol == kLastIndex ? -reach : 0,
                                                          aRow == kLastIndex ? -reach : 0));
            QVERIFY2(ink.isValid(), where + ": no print");
            QVERIFY2(inside.contains(ink), where + ": the print touches the cell's edge or a line");
            QVERIFY2(ink.top() >= cell.bottom() + 1 - cell.height() / 3 - 1, where + ": above the bottom third");
            QCOMPARE(glyphsAlong(image, inside), int(candidates.size()));
        }
    }
}

// In the 910 x 780 window and larger ones the full print fits: it keeps its 10 points.
void GridPrintTest::printThatFitsKeepsItsSize()
{
    PrintHarness big(QSize(770, 732));
    PrintHarness other(QSize(1062, 952));
    for (PrintHarness *h : {&big, &other})
        h->grid().board().setAtai(4, 4, u"123456789");
    const auto inkOf = [](PrintHarness &h) {
        const QImage image = grabGrid(h.grid());
        const CellRect c = h.grid().deviceGrid().cellRect(4, 4);
        return inkBox(image, QRect(onGrab(h.grid(), {c.left, c.top}), QSize(c.right - c.left, c.bottom - c.top)));
    };
    const QRect inBig = inkOf(big);
    QCOMPARE(inBig.size(), inkOf(other).size());
    // Nine digits of the 13-pixel font, 10 points at 96 dpi, scaled.
    QVERIFY2(inBig.width() >= 68 * big.grid().devicePixelRatioF(), qPrintable(QString::number(inBig.width())));
}

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kThin = qRgb(240, 240, 240);

// The board's rule along one axis of an empty board, device pixels from the client's
// start: the 96-dpi board scaled. Column (row) i starts at round(i * (cell + 1) * ratio);
// a thin line of max(1, round(ratio)) pixels ends where the next one starts; a heavy line
// max(1, round(3 * ratio)) wide covers the thin line before columns 3 and 6 and the rest
// of its width in them; the frame shows `frame` pixels at both ends of the block; the
// margin beyond the block is white.
QRgb ruleAt(int pos, int cell, double ratio, int frame)
{
    const auto start = [&](int i) { return static_cast<int>(std::lround(i * (cell + 1) * ratio)); };
    const int thin = std::max(1, static_cast<int>(std::lround(ratio)));
    const int heavy = std::max(1, static_cast<int>(std::lround(3 * ratio)));
    const int end = start(kBoardSize);
    if (pos >= end)
        return kWhite;
    if (pos < frame || pos >= end - frame)
        return kBlack;
    for (int i = 1; i < kBoardSize; ++i) {
        const int line = start(i) - thin;
        if (i % 3 == 0 && pos >= line && pos < line + heavy)
            return kBlack;
        if (pos >= line && pos < start(i))
            return kThin;
    }
    return kWhite;
}

} // namespace

// Every cell size from the smallest window's board to the caps', each with the smallest
// and the largest margin (a client size then only widens the margin), not only the sizes a
// window manager happens to give: across row 4 and down column 4 of an empty board every
// device pixel is what the rule says.
void GridPrintTest::linesFollowTheRuleAtEverySize()
{
    PrintHarness h(QSize(556, 530));
    h.grid().setCol(8);
    h.grid().setRow(8);
    const double ratio = h.grid().devicePixelRatioF();
    const auto differenceAlong = [&](bool columns, const QSize &client) -> QString {
        const QImage image = grabGrid(h.grid());
        const DeviceGrid cells = h.grid().deviceGrid();
        const QSize device = h.grid().deviceClientSize();
        const QPoint origin = onGrab(h.grid(), {0, 0});
        const int cell = columns ? h.grid().defaultColWidth() : h.grid().defaultRowHeight();
        const int across = columns ? origin.y() + (cells.rowStart(4) + cells.rowStart(5)) / 2
                                   : origin.x() + (cells.colStart(4) + cells.colStart(5)) / 2;
        for (int pos = 0; pos < (columns ? device.width() : device.height()); ++pos) {
            const QRgb seen = columns ? image.pixel(origin.x() + pos, across)
                                      : image.pixel(across, origin.y() + pos);
            const QRgb expected = ruleAt(pos, cell, ratio, cells.frameLine());
            if (seen != expected) {
                return QStringLiteral("client %1x%2: %3 pixel %4 is %5, the rule says %6")
                    .arg(client.width())
                    .arg(client.height())
                    .arg(columns ? "column" : "row")
                    .arg(pos)
                    .arg(seen, 0, 16)
                    .arg(expected, 0, 16);
            }
        }
        return QString();
    };
    for (int colW = 60; colW <= 116; ++colW) {
        for (const int margin : {1, 9}) {
            // Rows get the other margin, so that both extents meet both.
            const QSize client(9 * (colW + 1) + margin, 9 * (colW - 2) + 10 - margin);
            const int border = 2 * h.grid().frameWidth();
            h.window().resize(client + QSize(border + 72, border + 2));
            h.grid().resize(client + QSize(border, border));
            fitCells(h.grid());
            for (const bool columns : {true, false}) {
                const QString wrong = differenceAlong(columns, client);
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            }
        }
    }
}

int main(int argc, char **argv)
{
    // The ratio comes from QT_SCALE_FACTOR, which ctest sets for each run of this program.
    QApplication app(argc, argv);
    GridPrintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "grid_print_test.moc"
