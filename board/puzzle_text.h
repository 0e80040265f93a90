// puzzle_text.h: finding a puzzle in pasted text, and the board written out as text.
#pragma once

#include "board.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// Cells in reading order: row by row from the top, each row left to right (the board's
// own tables are column-major; see cellIndex). 0 is an empty cell, 1..9 a digit.
using PuzzleCells = std::array<std::uint8_t, kCellCount>;

// Only this many UTF-16 code units at the start of a text are looked at (1 Mi, 2 MiB).
// A pasted puzzle with its page around it is a few kilobytes; the limit keeps a paste of
// a huge clipboard to a few milliseconds on the GUI thread whatever it holds.
inline constexpr std::size_t kPuzzleTextReadLimit = std::size_t{1} << 20;

enum class PuzzleTextOutcome {
    Found,
    NoText,        // empty, or nothing but white space and line breaks
    NotAPuzzle,    // nothing in the text reads as cells of a puzzle
    TooShort,      // the first part that reads as cells has fewer than 81 (cellsFound)
    TooLong,       // the first part that reads as cells has more than 81 (cellsFound)
    Misshapen,     // 81 cells, but neither one line of 81 nor 9 rows of 9
    TextTooLarge,  // longer than kPuzzleTextReadLimit, and no puzzle in the part read
};

struct PuzzleTextResult {
    PuzzleTextOutcome outcome = PuzzleTextOutcome::NoText;
    PuzzleCells cells{};      // Found: the puzzle; otherwise all empty
    int digitCount = 0;       // Found: how many of the cells hold a digit
    int cellsFound = 0;       // TooShort, TooLong, Misshapen: cells of that part
    bool morePuzzles = false; // Found: a second whole puzzle follows; the first was taken
};

// Looks for the first puzzle in `text`. Accepted, with any spaces, tabs and line ends
// (LF, CR LF, CR) around and between cells:
// - one line holding a run of exactly 81 cells; text before or after the run on the same
//   line is ignored, so a label, a rating or a second field (a solution) may follow;
// - one line of 81 cells spaced out, or 81 fields separated by commas, semicolons or tabs;
// - 9 rows of 9 cells, each row on a line of its own, the rows with or without the box
//   separators | + = : and U+2500..U+257F, and between them any number of separator
//   lines and up to two blank lines at a time;
// - 9 rows of 9 fields separated by commas, semicolons or tabs, an empty field being an
//   empty cell (a spreadsheet or web table copied), quotes around fields ignored;
// - 9 rows whose blanks are empty cells where the columns show: rows that separators
//   split into 3 boxes of 3 places ("| 5 3   |   7   |       |", box drawing alike; the
//   places of a box are 1 to 3 characters apart and centred in it, as in every other box
//   of the row) or into 9 cells (a Markdown table, whose blank header row is passed
//   over), and rows without separators at most 9 characters wide ("53  7    "). A row of
//   separators and blanks alone, or of 9 spaces, is an empty row in such a grid and a
//   spacer in any other;
// - a pencil-mark grid: 9 rows of 9 cells, each cell a digit, an empty cell or 2 to 9
//   ascending digits (its candidates), read as the puzzle of its single digits with every
//   cell of candidates empty (the grid pencilMarkGrid writes gives back its digits).
// A cell is a digit 1..9, or 0 . _ * - x X or U+00B7 for an empty cell; full-width forms (U+FF01 to
// U+FF5E) count as their ASCII ones. A line with anything else (a title, "Grid 01",
// "Rating: 3.5", a comment) is not part of a grid, and neither is a line whose count of
// cells is not 9 ("2026-12-15" has 10), so such lines around a grid are passed over.
// Where more than 9 rows follow one another, the first 9 without a repeated digit in a
// row, column or box are taken, so one stray row-like line on either side is dropped.
// Time is linear in the part read, with no allocation.
PuzzleTextResult findPuzzle(std::u16string_view text);

// The 81 cells in reading order, "1".."9" for a cell whose text is that one digit and "."
// for any other, then "\n": the line puzzle sites and solvers read.
std::u16string puzzleLine(const Board &board);

// The board as 9 lines of 9 entries, boxes framed by "+---+" lines and "|" as pencil-mark
// grids are posted: a cell that shows candidates (see cellFace) gives its candidate digits
// once each, ascending; any other cell gives its digit, or "." if its text is not one
// digit. Every column is padded to its widest entry.
std::u16string pencilMarkGrid(const Board &board);

// A paste: every cell's text becomes its digit or "", every candidate entry and mark is
// cleared; each cell is written once.
void loadPuzzle(Board &board, const PuzzleCells &cells);

} // namespace corvane
