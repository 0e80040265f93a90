// heavy_lines_test.cpp: which edges of a cell are heavy, and the board-wide lines that restore them.
#include "heavy_lines.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace corvane {
namespace {

struct EdgeRow {
    int aCol;
    int aRow;
    std::vector<Segment> expected; // for a cell rectangle of (10, 20)-(30, 50)
};

class CellEdges : public ::testing::TestWithParam<EdgeRow> {};

TEST_P(CellEdges, DrawsTheBoxAndFrameEdgesInOrder)
{
    const EdgeRow row = GetParam();
    const SegmentList segments = cellHeavySegments(row.aCol, row.aRow, {10, 20, 30, 50});
    EXPECT_EQ(std::vector<Segment>(segments.begin(), segments.end()), row.expected);
}

const Segment kLeft{10, 20, 10, 50};
const Segment kTop{10, 20, 30, 20};
const Segment kRight{30, 20, 30, 50};
const Segment kBottom{10, 50, 30, 50};

INSTANTIATE_TEST_SUITE_P(Table, CellEdges,
                         ::testing::Values(EdgeRow{4, 4, {}}, EdgeRow{0, 0, {kLeft, kTop}},
                                           EdgeRow{8, 8, {kRight, kBottom}},
                                           EdgeRow{3, 7, {kLeft}}, EdgeRow{5, 6, {kTop}},
                                           EdgeRow{8, 0, {kTop, kRight}},
                                           EdgeRow{0, 8, {kLeft, kBottom}},
                                           EdgeRow{6, 3, {kLeft, kTop}},
                                           EdgeRow{7, 1, {}}));

// Pixels a 3-pixel segment covers: the segment widened by one pixel on every side.
void cover(std::set<std::pair<int, int>> &pixels, const Segment &s)
{
    for (int x = std::min(s.x0, s.x1) - 1; x <= std::max(s.x0, s.x1) + 1; ++x)
        for (int y = std::min(s.y0, s.y1) - 1; y <= std::max(s.y0, s.y1) + 1; ++y)
            pixels.insert({x, y});
}

std::set<std::pair<int, int>> insideBlock(const std::set<std::pair<int, int>> &pixels, int colW,
                                          int rowH)
{
    std::set<std::pair<int, int>> inside;
    for (const auto &p : pixels)
        if (p.first >= 0 && p.second >= 0 && p.first < blockExtent(colW)
            && p.second < blockExtent(rowH))
            inside.insert(p);
    return inside;
}

class BoardLines : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(BoardLines, CoverWhatTheCellsCoverInsideTheBlock)
{
    const auto [colW, rowH] = GetParam();
    std::set<std::pair<int, int>> byCells;
    for (int aRow = 0; aRow < 9; ++aRow)
        for (int aCol = 0; aCol < 9; ++aCol)
            for (const Segment &s : cellHeavySegments(aCol, aRow, cellRect(aCol, aRow, colW, rowH)))
                cover(byCells, s);
    std::set<std::pair<int, int>> byBoard;
    for (const Segment &s : boardHeavyLines(colW, rowH))
        cover(byBoard, s);
    EXPECT_EQ(insideBlock(byBoard, colW, rowH), insideBlock(byCells, colW, rowH));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardLines,
                         ::testing::Values(std::pair{47, 43}, std::pair{5, 4}, std::pair{1, 1}));

TEST(BoardLines, RunAlongBoxBordersAndFrame)
{
    const auto lines = boardHeavyLines(47, 43);
    EXPECT_EQ(lines[0], (Segment{0, 0, 0, 395}));
    EXPECT_EQ(lines[1], (Segment{144, 0, 144, 395}));
    EXPECT_EQ(lines[2], (Segment{288, 0, 288, 395}));
    EXPECT_EQ(lines[3], (Segment{431, 0, 431, 395}));
    EXPECT_EQ(lines[5], (Segment{0, 132, 431, 132}));
    EXPECT_EQ(lines[7], (Segment{0, 395, 431, 395}));
}

} // namespace
} // namespace corvane
