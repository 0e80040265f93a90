// drawn_grid.h: Sudoku pictures drawn with QPainter in many looks, with the cells they show known from the drawing.
#pragma once

#include "puzzle_text.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace corvane::test {

// How a program or a page draws its grid. Lengths are logical pixels.
struct GridLook {
    const char *name;
    QColor page;
    QColor cell;
    QColor shade;       // the cells of every other box; invalid: none
    QColor line;
    QColor boxLine;
    double lineWidth;   // 0: no lines, the cells are tiles apart by the gaps below
    double boxLineWidth;
    double tileGap;
    double boxGap;
    QColor given;
    QColor entered;     // the digits the user entered
    QColor pencil;      // candidates in small print
    QColor highlight;   // the selected cell's row, column and box; invalid: none
    QColor selected;    // the selected cell
    QString family;
    bool italicEntered = false;
    bool boldGivens = false;
    // Brush strokes along a column and a row, as a hand-drawn style paints a highlight,
    // translucent, with rounded ends inside cells; invalid: none.
    QColor columnBand{};
    QColor rowBand{};
    // Empty cells show no candidates, as before the player writes notes.
    bool noNotes = false;
};

struct DrawnGrid {
    QImage image;
    PuzzleCells shown{}; // the large digits drawn, givens and entered, in reading order
};

// What every test picture shows, whoever draws it: the well-known puzzle's givens
// (board_text.h), every fifth other cell entered from its solution (these cells, in
// reading order), and in each remaining cell some candidates in small print, differing
// from cell to cell.
PuzzleCells enteredCells();
bool showsCandidate(int index, int digit);
// The large digits every test picture shows: the givens and the entered cells.
PuzzleCells shownCells();
// Cells as 81 characters, '.' for an empty one, for a failing test's message.
QString cellsText(const PuzzleCells &cells);

// The well-known 30-given puzzle with some cells entered from its solution and the other
// empty cells showing candidates, in `look`, at `cellSide` logical pixels a cell and
// `scale` device pixels a logical one, with a title above and a number pad below as
// pages have them.
DrawnGrid drawGrid(const GridLook &look, int cellSide, double scale);

// `image` scaled by `factor`, smoothly; and after a round trip through JPEG at `quality`.
QImage scaled(const QImage &image, double factor);
QImage jpegCopy(const QImage &image, int quality);

} // namespace corvane::test
