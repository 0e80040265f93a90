// drawn_grid.cpp: the grid's geometry from its look, then cells, lines and print painted in that order.
#include "drawn_grid.h"

#include "board_text.h"

#include <QBuffer>
#include <QPainter>

#include <array>

namespace corvane::test {

namespace {

// Paints a synthetic Sudoku picture and records which large digits it put in which cell, so a
// reader's result can be compared with known values. Column and row starts are computed once from
// the look, and backgrounds, bands, digits and lines all take their places from them. The puzzle
// text, the entered cells and the candidate rule depend only on the cell index, so pictures in
// different looks show the same digits. Scaling and JPEG copies are made afterwards from the
// finished image.
constexpr int kMargin = 24; // logical pixels around everything

// Where each column (or row) begins, and where the grid ends, from the left edge.
std::array<double, 10> cellStarts(const GridLook &look, int cellSide)
{
    // With lines, starts[0] already lies past the left border and starts[9] past the closing one:
    // cells of 40, lines of 1 and box lines of 3 give 3, 44, 85, 128 and at last 9 * 40 + 4 * 3 +
    // 6 * 1 = 378. Tiles have no outer gap, so they begin at 0 and end at the last cell's edge.
    std::array<double, 10> starts{};
    double at = 0;
    for (int k = 0; k <= 9; ++k) {
        if (look.lineWidth > 0)
            at += k % 3 == 0 ? look.boxLineWidth : look.lineWidth;
        else if (k > 0 && k < 9)
            at += k % 3 == 0 ? look.boxGap : look.tileGap;
        starts[static_cast<std::size_t>(k)] = at;
        at += cellSide;
    }
    return starts;
}

// The order of the tests is the precedence: selected cell, then its row, column and box, then
// shading. A look without a highlight has no selected cell either.
QColor cellColour(const GridLook &look, int row, int column)
{
    constexpr int kSelectedRow = 4, kSelectedColumn = 6;
    if (look.highlight.isValid()) {
        if (row == kSelectedRow && column == kSelectedColumn)
            return look.selected;
        if (row == kSelectedRow || column == kSelectedColumn
            || (row / 3 == kSelectedRow / 3 && column / 3 == kSelectedColumn / 3))
            return look.highlight;
    }
    // An odd sum of box row and box column shades the four boxes at the middles of the sides; the
    // corners and the centre stay plain.
    if (look.shade.isValid() && (row / 3 + column / 3) % 2 == 1)
        return look.shade;
    return look.cell;
}

// The bands are half a cell wide and about two thirds of the grid long: their sharp edges
// cut the cells they cross apart, and the grid is found where at most a fifth of its
// cells are. Each begins and ends inside a blank cell, where a stroke of the brush would,
// and they cross in one.
void drawBands(QPainter &painter, const GridLook &look, int cellSide, const std::array<double, 10> &starts,
               QPointF origin)
{
    constexpr int kBandColumn = 3, kBandRow = 2;
    const auto middle = [&](int k) { return starts[static_cast<std::size_t>(k)] + cellSide / 2.0; };
    const auto stroke = [&](QColor colour, QPointF from, QPointF to) {
        if (!colour.isValid())
            return;
        painter.setPen(QPen(colour, cellSide * 0.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(origin + from, origin + to);
    };
    // A round cap reaches a quarter of a cell past each end, so this stroke covers from 0.15 of
    // the cell in row 0 to 0.95 of the one in row 5, still inside both.
    stroke(look.columnBand, QPointF(middle(kBandColumn), starts[0] + cellSide * 0.4),
           QPointF(middle(kBandColumn), starts[5] + cellSide * 0.7));
    stroke(look.rowBand, QPointF(starts[0] + cellSide * 0.3, middle(kBandRow)),
           QPointF(starts[6] + cellSide * 0.6, middle(kBandRow)));
}

// Each line fills the strip just before its cell start, which is the space cellStarts left for it,
// so no cell is covered. For k = 0 that strip begins at 0, and for k = 9 it ends at the grid's
// edge.
void drawLines(QPainter &painter, const GridLook &look, const std::array<double, 10> &starts, QPointF origin)
{
    const double end = starts[9];
    for (int k = 0; k <= 9; ++k) {
        const bool box = k % 3 == 0;
        const double width = box ? look.boxLineWidth : look.lineWidth;
        const double at = starts[static_cast<std::size_t>(k)] - width;
        const QColor colour = box ? look.boxLine : look.line;
        painter.fillRect(QRectF(origin.x() + at, origin.y(), width, end), colour);
        painter.fillRect(QRectF(origin.x(), origin.y() + at, end, width), colour);
    }
}

void drawCandidates(QPainter &painter, const GridLook &look, QRectF cell, int index)
{
    QFont font(look.family);
    // A quarter of the cell keeps the print well below the large digits, 10 against 26 pixels in a
    // cell of 40; the floor of 6 holds for cells under 24.
    font.setPixelSize(std::max(6, static_cast<int>(cell.height() / 4)));
    painter.setFont(font);
    painter.setPen(look.pencil);
    const double third = cell.width() / 3;
    for (int d = 1; d <= 9; ++d) {
        if (!showsCandidate(index, d))
            continue;
        // Digits fill a 3 x 3 arrangement in reading order: 6 gives column 5 % 3 = 2 and row 5 / 3
        // = 1, the right end of the middle row.
        const QRectF place(cell.left() + ((d - 1) % 3) * third, cell.top() + ((d - 1) / 3) * third, third, third);
        painter.drawText(place, Qt::AlignCenter, QString::number(d));
    }
}

void drawDigit(QPainter &painter, const GridLook &look, QRectF cell, int digit, bool entered)
{
    QFont font(look.family);
    font.setPixelSize(static_cast<int>(cell.height() * 0.65));
    font.setItalic(entered && look.italicEntered);
    font.setBold(!entered && look.boldGivens);
    painter.setFont(font);
    painter.setPen(entered ? look.entered : look.given);
    painter.drawText(cell, Qt::AlignCenter, QString::number(digit));
}

// These digits lie outside the grid and are not recorded in `shown`; a reader must not take them
// for cells.
void drawPad(QPainter &painter, const GridLook &look, int cellSide, QPointF at)
{
    QFont font(look.family);
    font.setPixelSize(cellSide / 2);
    painter.setFont(font);
    for (int d = 1; d <= 9; ++d) {
        const QRectF key(at.x() + (d - 1) * cellSide * 1.2, at.y(), cellSide, cellSide * 0.8);
        painter.fillRect(key, look.shade.isValid() ? look.shade : look.cell);
        painter.setPen(look.given);
        painter.drawText(key, Qt::AlignCenter, QString::number(d));
    }
}

} // namespace

// The test is on the index in the whole grid, not on a count of blanks: 2, 7, 12 and so on,
// skipped where a given stands. Other cells stay 0.
PuzzleCells enteredCells()
{
    PuzzleCells entered{};
    for (int i = 0; i < 81; ++i)
        if (kPuzzle[static_cast<std::size_t>(i)] == '.' && i % 5 == 2)
            entered[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(kSolution[static_cast<std::size_t>(i)] - '0');
    return entered;
}

bool showsCandidate(int index, int digit)
{
    // Leaves out the digits for which index + digit is a multiple of 4: cell 0 lacks 4 and 8, cell
    // 3 lacks 1, 5 and 9. Each cell thus shows six or seven, whether or not they fit the puzzle.
    return (index * 7 + digit * 3) % 4 != 0;
}

// Givens and entered cells never overlap, since only blanks are entered, so the order of merging
// does not matter. The result must agree with what drawGrid records in `shown`.
PuzzleCells shownCells()
{
    PuzzleCells shown = enteredCells();
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (kPuzzle[i] != '.')
            shown[i] = static_cast<std::uint8_t>(kPuzzle[i] - '0');
    return shown;
}

QString cellsText(const PuzzleCells &cells)
{
    QString text;
    for (const std::uint8_t v : cells)
        text += v == 0 ? u'.' : QChar(u'0' + v);
    return text;
}

DrawnGrid drawGrid(const GridLook &look, int cellSide, double scale)
{
    const std::array<double, 10> starts = cellStarts(look, cellSide);
    const double side = starts[9];
    const double titleHeight = cellSide;
    const QPointF origin(kMargin, kMargin + titleHeight);
    // The height holds the title, the grid and two cells for the gap and the pad. Cells of 40 with
    // a side of 378 make 426 x 546 logical pixels, or 852 x 1092 at scale 2.
    const QSizeF logical(side + 2 * kMargin, side + 2 * kMargin + titleHeight + 2 * cellSide);
    DrawnGrid drawn;
    drawn.image = QImage((logical * scale).toSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The page colour also stays visible between tiles, as
    // only the cells are filled later.
    drawn.image.fill(look.page);
    QPainter painter(&drawn.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on all lengths are logical pixels, fonts and pen widths included.
    painter.scale(scale, scale);

    QFont titleFont(look.family);
    titleFont.setPixelSize(cellSide / 2);
    painter.setFont(titleFont);
    painter.setPen(look.given);
    painter.drawText(QRectF(kMargin, kMargin / 2.0, side, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Daily Sudoku — medium, no. 123"));

    const PuzzleCells entered = enteredCells();
    const auto cellAt = [&](int row, int column) {
        return QRectF(origin.x() + starts[static_cast<std::size_t>(column)],
                      origin.y() + starts[static_cast<std::size_t>(row)], cellSide, cellSide);
    };
    // All backgrounds come before the bands, which run across many cells; filling each cell
    // together with its digit would paint over them.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            painter.fillRect(cellAt(row, column), cellColour(look, row, column));
    // Under the print, as a highlight is.
    drawBands(painter, look, cellSide, starts, origin);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const auto i = static_cast<std::size_t>(row * 9 + column);
            const QRectF cell = cellAt(row, column);
            const char given = kPuzzle[i];
            if (given != '.') {
                drawn.shown[i] = static_cast<std::uint8_t>(given - '0');
                drawDigit(painter, look, cell, given - '0', false);
            } else if (entered[i] != 0) {
                drawn.shown[i] = entered[i];
                drawDigit(painter, look, cell, entered[i], true);
            } else if (!look.noNotes) {
                // Candidates leave `shown` at 0, so a cell with only small print counts as empty.
                drawCandidates(painter, look, cell, static_cast<int>(i));
            }
        }
    }
    // After the bands, so that their translucent colour does not tint the lines.
    if (look.lineWidth > 0)
        drawLines(painter, look, starts, origin);
    drawPad(painter, look, cellSide, origin + QPointF(0, side + cellSide));
    painter.end();
    return drawn;
}

// Each side is rounded by itself, and the picture is stretched to exactly that size: 426 x 546 at
// 0.75 becomes 320 x 410.
QImage scaled(const QImage &image, double factor)
{
    return image.scaled((QSizeF(image.size()) * factor).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Works in memory, without a temporary file. If encoding or decoding fails, the copy is a null
// image.
QImage jpegCopy(const QImage &image, int quality)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    QImage copy;
    copy.loadFromData(buffer.data(), "JPG");
    return copy;
}

} // namespace corvane::test
