// board_grid_accessible.h: the board grid as a 9 x 9 table for screen readers, and its events.
#pragma once

#include "board.h"

namespace corvane {

class BoardGrid;

// Screen readers see the grid as a table named "Sudoku board" whose 81 children are its
// cells, each named by its position and valued by what it shows (cell_speech.h): the
// value is the cell's text and its Value text; cells have no description. The
// selected cell is the selected child and, while the grid has the focus, the focused one.
// Children are numbered row by row, unlike the board's column-major tables.
constexpr int accessibleCellIndex(int aCol, int aRow)
{
    return aRow * kBoardSize + aCol;
}

// Makes Qt's accessibility build the table for every BoardGrid. Installs once however
// often it is called; BoardGrid's constructor calls it.
void installBoardGridAccessibility();

// Tells an active screen reader that the selected cell changed: focus moves to it while
// the grid has the focus, otherwise the table's selection changed. Does nothing, and
// costs nothing, while no screen reader is listening.
void announceSelectedCell(BoardGrid &grid);

// Tells an active screen reader that a cell was written: its text (the spoken value)
// changed.
void announceCellValue(BoardGrid &grid, int aCol, int aRow);

} // namespace corvane
