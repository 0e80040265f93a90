// draw_state.h: how the grid is showing a cell when it asks for that cell to be drawn.
#pragma once

namespace corvane {

struct DrawState {
    bool selected = false; // the cell is the grid's current cell, focused or not
    bool focused = false;  // in addition, the grid has the focus in the active window

    friend bool operator==(const DrawState &, const DrawState &) = default;
};

} // namespace corvane
