// key_editing.h: the program's key handlers on the board grid: digits, Backspace, Delete, Enter.
#pragma once

#include <cstdint>

namespace corvane {

class BoardGrid;

// Key-down step, run before the grid's own key handling with a virtual-key code; a key
// left at 0 is consumed. In this order: Enter moves the selection one row down (not past
// row 8, never to another column) and is consumed; Delete empties the selected cell,
// repaints the grid and is consumed; Right in the last column and Down in the last row are
// consumed so that the grid does nothing. Modifiers make no difference. Every other key
// passes unchanged.
// Returns whether a cell text was written.
bool boardKeyDown(BoardGrid &grid, std::uint16_t &key);

// Character step for one UTF-16 unit: "1".."9" replaces the selected cell's text with that
// digit, Backspace (8) empties the cell; both repaint the grid. Every character, these
// and all others alike, is consumed (left at 0). Only cell texts are ever written.
// Returns whether a cell text was written.
bool boardKeyPress(BoardGrid &grid, char16_t &key);

} // namespace corvane
