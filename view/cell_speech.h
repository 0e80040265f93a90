// cell_speech.h: what a screen reader says for a board cell: its position and what it shows.
#pragma once

#include "board.h"

#include <QString>

namespace corvane {

// "row R, column C", both counted from 1 as a person reads the board.
QString spokenCellPosition(int aCol, int aRow);

// What the cell shows, decided exactly as the cell painter decides it: its candidates as
// "candidates 1 3 7" (digits apart, so each is read as a digit), else its digit, else
// "empty".
QString spokenCellValue(const Board &board, int aCol, int aRow);

} // namespace corvane
