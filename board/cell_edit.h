// cell_edit.h: what the user's own edit of one cell does to its three stores.
#pragma once

#include "board.h"

namespace corvane {

// The user types a digit into a cell or empties it. The text is the user's, so what the
// cell showed before no longer holds: its candidate entry goes, and the cell shows the new
// text in large print at once (a candidate strip kept would hide a typed digit, or keep a
// deleted digit on screen). An emptied cell is an empty cell again: its given mark goes
// too, so that the next GET works it out like any other. A typed digit keeps the mark,
// which changes nothing on screen and is set again by the next GET anyway.
//
// The entry and mark are cleared before the text is written, so that the board's cell
// report finds the cell as it ends.
void editCell(Board &board, int aCol, int aRow, CellText text);

} // namespace corvane
