// board_on_screen.h: what each cell of Corvane's board shows in a screenshot, at 96 dpi.
#pragma once

#include "board.h"
#include "screenshot.h"
#include "x_window.h"

namespace corvane::e2e {

enum class Print { Blank, Large, Small };

const char *toString(Print print);

// What a cell must show for the board's state: candidates in small print while it has
// some and is not a given, else its text in large print, else nothing.
Print expectedPrint(const Board &board, int aCol, int aRow);

// The board's geometry on screen, from the window's client area as the window lays it out
// at 96 dpi: the grid right of the 134-pixel left bar and above the 24-pixel bottom bar,
// inside its 2-pixel border, its cells as the window computes them.
struct BoardOnScreen {
    int x0 = 0; // root position of the grid's client area
    int y0 = 0;
    int colW = 0;
    int rowH = 0;

    static BoardOnScreen forClient(const Rect &client);

    int left(int aCol) const { return x0 + aCol * (colW + 1); }
    int top(int aRow) const { return y0 + aRow * (rowH + 1); }

    // Dark pixels of a horizontal band of a cell, rows [from, to) of the cell, three
    // pixels clear of its left and right edges and their heavy lines.
    int darkPixels(const Screenshot &shot, int aCol, int aRow, int from, int to) const;
    // The large print sits around the middle; the candidate strip is the bottom third,
    // its line starting at the strip's top.
    Print print(const Screenshot &shot, int aCol, int aRow) const;
    // Whether every cell shows what `board` says it must.
    bool shows(const Screenshot &shot, const Board &board) const;
};

} // namespace corvane::e2e
