// board_text.h: test support that reads and writes a board as 81 characters in reading order.
#pragma once

#include "board.h"

#include <string>
#include <string_view>

namespace corvane::test {

// A well-known puzzle with 30 givens that GET alone solves layer by layer, and its
// solution, in the notation below.
inline const std::string kPuzzle =
    "53..7...."
    "6..195..."
    ".98....6."
    "8...6...3"
    "4..8.3..1"
    "7...2...6"
    ".6....28."
    "...419..5"
    "....8..79";
inline const std::string kSolution =
    "534678912"
    "672195348"
    "198342567"
    "859761423"
    "426853791"
    "713924856"
    "961537284"
    "287419635"
    "345286179";

// Rows top to bottom, each left to right; '1'..'9' is a digit and '.' or '0' an empty
// cell. Whitespace is skipped so puzzles can be laid out in rows.
void loadCells(Board &board, std::string_view text);
Board boardFrom(std::string_view text);
// The cell texts in the same layout, '.' for an empty cell and '?' for anything that
// is not a single digit.
std::string cellsOf(const Board &board);

} // namespace corvane::test
