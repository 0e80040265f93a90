// board_text.h: test helper that reads and writes a board as 81 characters in reading order.
#pragma once

#include "board.h"

#include <string>
#include <string_view>

namespace corvane::test {

// Rows top to bottom, each left to right; '1'..'9' is a digit and '.' or '0' an empty
// cell. Whitespace is skipped so puzzles can be laid out in rows.
void loadCells(Board &board, std::string_view text);
Board boardFrom(std::string_view text);
// The cell texts in the same layout, '.' for an empty cell and '?' for anything that
// is not a single digit.
std::string cellsOf(const Board &board);

} // namespace corvane::test
