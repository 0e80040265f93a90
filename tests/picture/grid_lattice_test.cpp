// grid_lattice_test.cpp: which arrangements of cell-shaped regions make a Sudoku grid, and where its cells are.
#include "grid_lattice.h"

#include "table_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace corvane;

namespace {

// Regions of `side` pixels laid out as a lattice of `columns` x `rows` at (x0, y0), a line
// of 1 pixel between cells and of `boxLine` pixels after every third; `keep` says which
// (column, row) places have a region.
std::vector<cv::Rect> lattice(int columns, int rows, int side, int boxLine, int x0, int y0,
                              const std::function<bool(int, int)> &keep = [](int, int) { return true; })
{
    std::vector<cv::Rect> regions;
    const auto start = [&](int k) { return k * (side + 1) + (k / 3) * (boxLine - 1); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (keep(c, r))
                regions.emplace_back(x0 + start(c), y0 + start(r), side, side);
    return regions;
}

std::vector<cv::Rect> joined(std::vector<cv::Rect> a, const std::vector<cv::Rect> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct LatticeRow {
    const char *name;
    std::vector<cv::Rect> regions;
    bool isGrid;
    int found;        // isGrid: regions of the grid among them
    cv::Rect topLeft; // isGrid: where its first cell is
};

const LatticeRow kRows[] = {
    {"whole grid of thin lines", lattice(9, 9, 30, 1, 10, 20), true, 81, {10, 20, 30, 30}},
    {"whole grid with box lines of 4", lattice(9, 9, 30, 4, 0, 0), true, 81, {0, 0, 30, 30}},
    {"box lines of most of a cell", lattice(9, 9, 20, 16, 5, 5), true, 81, {5, 5, 20, 20}},
    {"a fifth of the cells missing", lattice(9, 9, 24, 3, 7, 7, [](int c, int r) { return (c * 7 + r * 3) % 5 != 0; }),
     true, 64, {7, 7, 24, 24}},
    {"first cell missing, placed by its row and column",
     lattice(9, 9, 24, 3, 40, 50, [](int c, int r) { return c + r > 0; }), true, 80, {40, 50, 24, 24}},
    {"too few cells", lattice(9, 9, 24, 3, 0, 0, [](int c, int r) { return (c + r) % 2 == 0; }), false, 0, {}},
    {"an empty row", lattice(9, 9, 24, 3, 0, 0, [](int, int r) { return r != 4; }), false, 0, {}},
    {"8 x 8", lattice(8, 8, 30, 3, 0, 0), false, 0, {}},
    {"9 x 8", lattice(9, 8, 30, 3, 0, 0), false, 0, {}},
    {"10 x 10", lattice(10, 10, 30, 1, 0, 0), false, 0, {}},
    {"9 x 9 with a row of keys just below", lattice(9, 10, 30, 1, 0, 0), false, 0, {}},
    {"smaller grid beside a larger one", joined(lattice(9, 9, 12, 1, 0, 0), lattice(9, 9, 40, 3, 200, 0)), true, 81,
     {200, 0, 40, 40}},
    {"nothing", {}, false, 0, {}},
};

class GridLatticeTest : public ::testing::TestWithParam<LatticeRow> {};

TEST_P(GridLatticeTest, FindsTheGridAndItsCells)
{
    const LatticeRow &row = GetParam();
    const std::optional<GridLattice> grid = findLattice(row.regions);
    ASSERT_EQ(grid.has_value(), row.isGrid);
    if (!grid)
        return;
    EXPECT_EQ(grid->found, row.found);
    EXPECT_EQ(grid->cells[0], row.topLeft);
    EXPECT_EQ(grid->cellSide, row.topLeft.width);
    // Every cell lies right of its left neighbour and below its upper one, one side wide.
    for (int i = 1; i < kCellCount; ++i) {
        const cv::Rect &cell = grid->cells[static_cast<std::size_t>(i)];
        EXPECT_EQ(cell.size(), row.topLeft.size()) << "cell " << i;
        if (i % 9 > 0) {
            EXPECT_GE(cell.x, grid->cells[static_cast<std::size_t>(i - 1)].br().x) << "cell " << i;
        }
        if (i >= 9) {
            EXPECT_GE(cell.y, grid->cells[static_cast<std::size_t>(i - 9)].br().y) << "cell " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GridLatticeTest, ::testing::ValuesIn(kRows), test::RowName());

} // namespace
