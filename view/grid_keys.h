// grid_keys.h: the grid's own selection keys, as a pure function of key, Ctrl and current cell.
#pragma once

#include "grid_geometry.h"

#include <cstdint>

namespace corvane {

// What the grid does with a virtual-key code that the program's key-down handler passed on.
struct GridKeyEffect {
    enum class Kind {
        None,       // nothing at all, also for a move onto the current cell
        Select,     // select `target` through the selection steps
        EditorMode, // turn the editor-mode flag on
    };
    Kind kind = Kind::None;
    GridCell target;

    friend bool operator==(const GridKeyEffect &, const GridKeyEffect &) = default;
};

// The whole board is always in view, so a page is 8 rows (columns) and every move stops
// at the board's edge. Shift never matters: the selection stays one cell. With Ctrl:
// Left/Right jump 8 columns, Home/End go to (0, 0)/(8, 8), Page Up/Down to row 0/8 of the
// same column, Up/Down would scroll the view by a row, which never can, and F2 does nothing.
GridKeyEffect gridKeyEffect(std::uint16_t key, bool ctrl, GridCell current);

} // namespace corvane
