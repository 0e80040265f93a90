// grid_lattice.h: a Sudoku grid among cell-shaped regions: 9 x 9 of them side by side, each next to its neighbours.
#pragma once

#include "board.h"

#include <opencv2/core.hpp>

#include <array>
#include <optional>
#include <vector>

namespace corvane {

struct GridLattice {
    // The cells in reading order (row by row from the top), each the area inside its
    // lines, in the regions' pixels.
    std::array<cv::Rect, kCellCount> cells;
    // How many of the 81 were among the regions; the others are placed by their row and
    // column.
    int found = 0;
    // The median side of the cells found, pixels.
    double cellSide = 0;
};

// Links each region to its neighbours right, below and diagonally (a region of about its
// size one cell side or a little more away each way, allowing thicker box lines), numbers the regions so
// linked by column and row, and looks for a window of 9 x 9 numbers that holds most of a
// grid's cells, every row and column of it some, and little beside it (so that 8 x 8 or
// 10 x 10 lattices are no Sudoku). Of several grids, the one of the largest cells.
std::optional<GridLattice> findLattice(const std::vector<cv::Rect> &regions);

} // namespace corvane
