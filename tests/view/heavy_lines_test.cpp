// heavy_lines_test.cpp: which edges of a cell are heavy, and the board-wide lines that restore them.
#include "heavy_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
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

// Pixels a segment covers with a pen `width` wide, as the canvas draws it: the segment
// widened by (width - 1) / 2 before it and the rest after it, on every side.
void cover(std::set<std::pair<int, int>> &pixels, const Segment &s, int width)
{
    const int before = (width - 1) / 2;
    const int after = width - 1 - before;
    for (int x = std::min(s.x0, s.x1) - before; x <= std::max(s.x0, s.x1) + after; ++x)
        for (int y = std::min(s.y0, s.y1) - before; y <= std::max(s.y0, s.y1) + after; ++y)
            pixels.insert({x, y});
}

std::set<std::pair<int, int>> insideBlock(const std::set<std::pair<int, int>> &pixels,
                                          const DeviceGrid &cells)
{
    std::set<std::pair<int, int>> inside;
    for (const auto &p : pixels)
        if (p.first >= 0 && p.second >= 0 && p.first < cells.blockWidth()
            && p.second < cells.blockHeight())
            inside.insert(p);
    return inside;
}

struct LinesRow {
    int colW;
    int rowH;
    double ratio;
};

class BoardLines : public ::testing::TestWithParam<LinesRow> {};

TEST_P(BoardLines, CoverWhatTheCellsCoverInsideTheBlock)
{
    const auto [colW, rowH, ratio] = GetParam();
    const DeviceGrid cells(colW, rowH, ratio);
    std::set<std::pair<int, int>> byCells;
    for (int aRow = 0; aRow < kBoardSize; ++aRow)
        for (int aCol = 0; aCol < kBoardSize; ++aCol)
            for (const Segment &s : cellHeavySegments(aCol, aRow, cells.cellRect(aCol, aRow), cells.farFrameShift()))
                cover(byCells, s, cells.heavyLine());
    std::set<std::pair<int, int>> byBoard;
    for (const Segment &s : boardHeavyLines(cells))
        cover(byBoard, s, cells.heavyLine());
    EXPECT_EQ(insideBlock(byBoard, cells), insideBlock(byCells, cells));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardLines,
                         ::testing::Values(LinesRow{47, 43, 1.0}, LinesRow{5, 4, 1.0},
                                           LinesRow{1, 1, 1.0}, LinesRow{47, 43, 1.5},
                                           LinesRow{47, 43, 2.0}, LinesRow{60, 57, 1.25},
                                           LinesRow{60, 57, 1.75}));

TEST(BoardLines, RunAlongBoxBordersAndFrame)
{
    const auto lines = boardHeavyLines(DeviceGrid(47, 43, 1.0));
    EXPECT_EQ(lines[0], (Segment{0, 0, 0, 395}));
    EXPECT_EQ(lines[1], (Segment{144, 0, 144, 395}));
    EXPECT_EQ(lines[2], (Segment{288, 0, 288, 395}));
    EXPECT_EQ(lines[3], (Segment{431, 0, 431, 395}));
    EXPECT_EQ(lines[5], (Segment{0, 132, 431, 132}));
    EXPECT_EQ(lines[7], (Segment{0, 395, 431, 395}));
}

// The frame shows as one line of one width, frameLine() pixels, on all four sides, for
// every cell size a window from the smallest to the caps gives and at any ratio Qt may
// give: across the middle of the block, from each edge inward, what the heavy lines cover.
class FrameWidth : public ::testing::TestWithParam<double> {};

TEST_P(FrameWidth, IsTheSameOnEverySideForEveryCellSize)
{
    const double ratio = GetParam();
    for (int extent = 40; extent <= 120; ++extent) {
        const int colW = extent;
        const int rowH = extent - 7;
        const DeviceGrid cells(colW, rowH, ratio);
        std::set<std::pair<int, int>> covered;
        for (const Segment &s : boardHeavyLines(cells))
            cover(covered, s, cells.heavyLine());
        const auto run = [&](int x, int y, int dx, int dy) {
            int length = 0;
            for (; covered.count({x, y}); x += dx, y += dy)
                ++length;
            return length;
        };
        const int midX = (cells.colStart(4) + cells.colStart(5)) / 2;
        const int midY = (cells.rowStart(4) + cells.rowStart(5)) / 2;
        const int left = run(0, midY, 1, 0);
        const int right = run(cells.blockWidth() - 1, midY, -1, 0);
        const int top = run(midX, 0, 0, 1);
        const int bottom = run(midX, cells.blockHeight() - 1, 0, -1);
        ASSERT_EQ(left, cells.frameLine()) << colW << " x " << rowH;
        ASSERT_EQ(right, left) << colW << " x " << rowH;
        ASSERT_EQ(top, left) << colW << " x " << rowH;
        ASSERT_EQ(bottom, left) << colW << " x " << rowH;
        // The 96-dpi frame, 2 pixels, scaled, within a pixel.
        ASSERT_LE(std::abs(left - 2 * ratio), 1.0) << ratio;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, FrameWidth,
                         ::testing::Values(1.0, 1.1, 1.25, 1.33, 1.5, 1.67, 1.75, 2.0, 2.25,
                                           2.5, 3.0),
                         [](const ::testing::TestParamInfo<double> &info) {
                             return "Ratio" + std::to_string(static_cast<int>(info.param * 100));
                         });

// Relative to each box border the heavy line covers what it covers at 96 dpi, scaled: the
// whole thin line before the column and the rest of its width in the column's first
// pixels; the frame's right side covers the last column's edge, the line and the margin
// beyond in the same measure.
struct BandRow {
    double ratio;
    int thin;
    int heavy;
};

class HeavyBands : public ::testing::TestWithParam<BandRow> {};

TEST_P(HeavyBands, CoverTheThinLineAndTheCellsEdgeAsAt96Dpi)
{
    const BandRow row = GetParam();
    const DeviceGrid cells(47, 43, row.ratio);
    ASSERT_EQ(cells.thinLine(), row.thin);
    ASSERT_EQ(cells.heavyLine(), row.heavy);
    const auto lines = boardHeavyLines(cells);
    for (int box : {1, 2}) {
        std::set<std::pair<int, int>> band;
        cover(band, lines[box], row.heavy);
        const int column = cells.colStart(3 * box);
        int firstX = band.begin()->first;
        int lastX = band.rbegin()->first;
        EXPECT_EQ(firstX, column - row.thin) << "box border " << box;
        EXPECT_EQ(lastX, column - row.thin + row.heavy - 1) << "box border " << box;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, HeavyBands,
                         ::testing::Values(BandRow{1.0, 1, 3}, BandRow{1.25, 1, 4},
                                           BandRow{1.5, 2, 5}, BandRow{1.75, 2, 5},
                                           BandRow{2.0, 2, 6}, BandRow{2.5, 3, 8}));

} // namespace
} // namespace corvane
