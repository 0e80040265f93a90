// board_on_screen.cpp: reading the board's cells from a screenshot.
#include "board_on_screen.h"

namespace corvane::e2e {

// Classifies each cell of a screenshot as a Print and compares it with what the Board's state
// calls for. forClient derives the cell geometry, darkPixels counts dark pixels in a band, print
// judges two such bands, and shows stops at the first cell that differs.
const char *toString(Print print)
{
    switch (print) {
    case Print::Blank: return "blank";
    case Print::Large: return "large print";
    case Print::Small: return "small print";
    }
    return "?";
}

Print expectedPrint(const Board &board, int aCol, int aRow)
{
    if (!board.atai(aCol, aRow).empty() && !board.isGiven(aCol, aRow))
        return Print::Small;
    return board.cell(aCol, aRow).empty() ? Print::Blank : Print::Large;
}

BoardOnScreen BoardOnScreen::forClient(const Rect &c)
{
    // The 10 stands for one-pixel lines around nine cells: a client 607 wide gives (607 - 148) / 9
    // = 51. Division drops any remainder.
    return {c.x + 134 + 2, c.y + 2, (c.width - 134 - 4 - 10) / 9, (c.height - 24 - 4 - 10) / 9};
}

int BoardOnScreen::darkPixels(const Screenshot &shot, int aCol, int aRow, int from, int to) const
{
    int dark = 0;
    for (int y = top(aRow) + from; y < top(aRow) + to; ++y)
        for (int x = left(aCol) + 3; x < left(aCol) + colW - 3; ++x)
            dark += (shot.pixel(x, y) & 0xFF) < 0x60 ? 1 : 0;
    return dark;
}

Print BoardOnScreen::print(const Screenshot &shot, int aCol, int aRow) const
{
    // With rowH 40 the strip starts at 27, so the bands are rows 3 to 24 and 28 to 36.
    const int stripTop = rowH - rowH / 3;
    const bool upper = darkPixels(shot, aCol, aRow, 3, stripTop - 2) > 0;
    const bool strip = darkPixels(shot, aCol, aRow, stripTop + 1, rowH - 3) > 0;
    if (upper)
        return Print::Large;
    return strip ? Print::Small : Print::Blank;
}

bool BoardOnScreen::shows(const Screenshot &shot, const Board &board) const
{
    for (int aCol = 0; aCol < kBoardSize; ++aCol)
        for (int aRow = 0; aRow < kBoardSize; ++aRow)
            if (print(shot, aCol, aRow) != expectedPrint(board, aCol, aRow))
                return false;
    return true;
}

} // namespace corvane::e2e
