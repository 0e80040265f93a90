// key_editing.h: the edits and the selection move that a key stroke makes on the board, as plain data.
#pragma once

#include "board.h"
#include "grid_geometry.h"

#include <cstdint>
#include <optional>

namespace corvane {

// What one step of a key stroke did to the board, and what is left for the grid to do.
// The rules below write the board themselves; the grid applies the rest: it repaints
// when a cell was written, selects `select` through its selection steps, and keeps its
// own key handling out when the key was consumed.
struct KeyEdit {
    bool written = false;           // a cell text was written
    std::optional<GridCell> select; // the cell to select next
    bool consumed = false;

    // The four outcomes the rules have.
    static KeyEdit passedOn() { return {}; }
    static KeyEdit consumedOnly() { return {false, std::nullopt, true}; }
    static KeyEdit wroteCell() { return {true, std::nullopt, true}; }
    static KeyEdit selects(GridCell cell) { return {false, cell, true}; }

    friend bool operator==(const KeyEdit &, const KeyEdit &) = default;
};

// Key-down step, run before the grid's own key handling with a virtual-key code
// (key_map.h). In this order: Enter selects one row down (not past the last row, never
// another column); Delete empties the selected cell (cell_edit.h); Right in the last
// column and Down in the last row do nothing, so that the grid does nothing either. Each
// of these is consumed. Modifiers make no difference. Every other key is left to the grid.
KeyEdit boardKeyDown(Board &board, GridCell selected, std::uint16_t key);

// Character step for one UTF-16 unit: "1".."9" replaces the selected cell's text with
// that digit, Backspace (8) empties it. Every character, these and all others alike, is
// consumed. Every edit is the user's own edit of the selected cell (cell_edit.h): it
// writes that one cell and nothing else.
KeyEdit boardKeyPress(Board &board, GridCell selected, char16_t key);

} // namespace corvane
