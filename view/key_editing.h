// key_editing.h: the edit and the selection move a key stroke asks for, as plain data from the selection and the key.
#pragma once

#include "board.h"
#include "grid_geometry.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace corvane {

// What one step of a key stroke asks for, as plain data: the rules below read only the
// selection and the key and change nothing. The grid carries it out: it selects `select`
// through its selection steps, keeps its own key handling out when the key was consumed,
// and hands the stroke's writes to the one that executes them (BoardGrid::EditHandler).
struct KeyEdit {
    std::optional<CellText> write;  // the selected cell's new text: "" or one digit
    std::optional<GridCell> select; // the cell to select next
    bool consumed = false;

    // The four outcomes the rules have.
    static KeyEdit passedOn() { return {}; }
    static KeyEdit consumedOnly() { return {std::nullopt, std::nullopt, true}; }
    static KeyEdit writes(CellText text) { return {std::move(text), std::nullopt, true}; }
    static KeyEdit selects(GridCell cell) { return {std::nullopt, cell, true}; }

    friend bool operator==(const KeyEdit &, const KeyEdit &) = default;
};

// Key-down step, run before the grid's own key handling with a virtual-key code
// (key_map.h). In this order: Enter selects one row down (not past the last row, never
// another column); Delete empties the selected cell; Right in the last column and Down in
// the last row do nothing, so that the grid does nothing either. Each of these is
// consumed. Modifiers make no difference. Every other key is left to the grid.
KeyEdit boardKeyDown(GridCell selected, std::uint16_t key);

// Character step for one UTF-16 unit: "1".."9" writes that digit into the selected cell,
// Backspace (8) empties it. Every character, these and all others alike, is consumed.
// Each write is the user's own edit of the cell (cell_edit.h) once executed.
KeyEdit boardKeyPress(char16_t key);

} // namespace corvane
