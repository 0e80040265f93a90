// board_checks.h: what is wrong with a board and how far it is filled, for the status line.
#pragma once

#include "board.h"

#include <optional>
#include <variant>

namespace corvane {

// A cell counts as filled when its text is exactly one digit "1".."9".
bool holdsDigit(const Board &board, int aCol, int aRow);
int filledCount(const Board &board);

// Boxes are numbered 0..8 in reading order: 0 top left, 4 centre, 8 bottom right.
enum class Unit { Row, Column, Box };

struct Repeat {
    Unit unit;
    int index;     // row, column or box number, 0..8
    char16_t digit;
    int count;     // how often the digit stands in that unit, at least 2

    friend bool operator==(const Repeat &, const Repeat &) = default;
};

struct DeadCell {
    int aCol;
    int aRow;

    friend bool operator==(const DeadCell &, const DeadCell &) = default;
};

// The first problem of a board, looked for in this order: a digit repeated in a row
// (rows top to bottom, digits 1 to 9), in a column, in a box; then an empty cell whose
// row, column and box already hold all nine digits (cells in reading order).
using Problem = std::variant<Repeat, DeadCell>;
std::optional<Problem> firstProblem(const Board &board);

// All 81 cells hold digits and no digit repeats in any row, column or box.
bool isSolved(const Board &board);

} // namespace corvane
