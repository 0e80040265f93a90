// bench_boards.h: the sample puzzle the benchmarks share, and a board made from it.
#pragma once

#include "board.h"

#include <string_view>

namespace corvane::bench {

// 25 givens, a typical newspaper puzzle; rows top to bottom, '.' for an empty cell.
inline constexpr std::string_view kTypical =
    "..3.2.6.."
    "9..3.5..1"
    "..18.64.."
    "..81.29.."
    "7.......8"
    "..67.82.."
    "..26.95.."
    "8..2.3..9"
    "..5.1.3..";

inline Board boardFrom(std::string_view cells)
{
    Board board;
    for (int i = 0; i < kCellCount; ++i) {
        if (cells[i] != '.')
            board.setCell(i % 9, i / 9, CellText(1, static_cast<char16_t>(cells[i])));
    }
    return board;
}

} // namespace corvane::bench
