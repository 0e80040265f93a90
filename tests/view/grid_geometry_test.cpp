// grid_geometry_test.cpp: cell extents, margins, cell rectangles, hit-testing and the view.
#include "grid_geometry.h"

#include "table_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace corvane {
namespace {

struct ExtentRow {
    int client;
    int cell;
    int margin; // only meaningful for clients of 10 pixels or more
};

class CellExtent : public ::testing::TestWithParam<ExtentRow> {};

TEST_P(CellExtent, FollowsClientExtent)
{
    const ExtentRow row = GetParam();
    EXPECT_EQ(cellExtentFor(row.client), row.cell);
    if (row.client >= 10) {
        EXPECT_EQ(row.client - blockExtent(row.cell), row.margin);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CellExtent,
                         ::testing::Values(ExtentRow{441, 47, 9}, ExtentRow{402, 43, 6},
                                           ExtentRow{100, 10, 1}, ExtentRow{99, 9, 9},
                                           ExtentRow{19, 1, 1}, ExtentRow{10, 0, 1},
                                           ExtentRow{9, 0, 0}, ExtentRow{2, 0, 0},
                                           ExtentRow{1, -1, 0}, ExtentRow{0, -1, 0},
                                           ExtentRow{460, 50, 1}, ExtentRow{468, 50, 9}));

TEST(CellExtent, MarginStaysBetweenOneAndNinePixels)
{
    for (int client = 10; client <= 3000; ++client) {
        const int margin = client - blockExtent(cellExtentFor(client));
        ASSERT_GE(margin, 1) << client;
        ASSERT_LE(margin, 9) << client;
    }
}

TEST(CellRectangle, LeavesOnePixelLineAfterEachCell)
{
    EXPECT_EQ(cellRect(0, 0, 47, 43), (CellRect{0, 0, 47, 43}));
    EXPECT_EQ(cellRect(3, 6, 47, 43), (CellRect{144, 264, 191, 307}));
    EXPECT_EQ(cellRect(8, 8, 47, 43), (CellRect{384, 352, 431, 395}));
}

// The cell block at other densities: every proportion the 96-dpi one, lines whole pixels.
struct DensityRow {
    const char *name;
    int colW;
    double ratio;
    int thin;   // device pixels of every thin line
    int block;  // device width of the block: 9 * (colW + 1) * ratio, rounded
};

void PrintTo(const DensityRow &row, std::ostream *os)
{
    *os << row.name;
}

class OnDevicePixels : public ::testing::TestWithParam<DensityRow> {};

TEST_P(OnDevicePixels, ScaleThe96DpiBlockWithWholeLines)
{
    const DensityRow row = GetParam();
    const DeviceGrid cells(row.colW, row.colW, row.ratio);
    EXPECT_EQ(cells.thinLine(), row.thin);
    EXPECT_EQ(cells.blockWidth(), row.block);
    int narrowest = cells.blockWidth();
    int widest = 0;
    for (int c = 0; c < kBoardSize; ++c) {
        const CellRect r = cells.cellRect(c, c);
        // Each cell starts at its 96-dpi place scaled, within half a device pixel.
        EXPECT_NEAR(r.left, c * (row.colW + 1) * row.ratio, 0.5) << "column " << c;
        // Its line fills the rest up to the next column.
        EXPECT_EQ(cells.colStart(c + 1) - r.right, row.thin) << "column " << c;
        narrowest = std::min(narrowest, r.right - r.left);
        widest = std::max(widest, r.right - r.left);
        // A position on the cell or on its line belongs to it.
        EXPECT_EQ(cells.colAt(r.left), c);
        EXPECT_EQ(cells.colAt(cells.colStart(c + 1) - 1), c);
    }
    EXPECT_LE(widest - narrowest, 1);
    EXPECT_EQ(cells.colAt(-1), std::nullopt);
    EXPECT_EQ(cells.colAt(cells.blockWidth()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, OnDevicePixels,
    ::testing::Values(DensityRow{"96 dpi", 47, 1.0, 1, 432}, DensityRow{"120 dpi", 47, 1.25, 1, 540},
                      DensityRow{"144 dpi", 47, 1.5, 2, 648}, DensityRow{"168 dpi", 47, 1.75, 2, 756},
                      DensityRow{"192 dpi", 47, 2.0, 2, 864}, DensityRow{"192 dpi, 1050 x 900", 86, 2.0, 2, 1566},
                      DensityRow{"144 dpi, small cells", 3, 1.5, 2, 54}),
    test::RowName());

TEST(OnDevicePixels, AtRatioOneIsThe96DpiGeometry)
{
    for (const int colW : {-1, 0, 1, 47, 50, 101}) {
        const DeviceGrid cells(colW, colW, 1.0);
        for (int c = 0; c < kBoardSize; ++c) {
            EXPECT_EQ(cells.cellRect(c, c).left, cellRect(c, c, colW, colW).left);
            if (colW >= 0) {
                EXPECT_EQ(cells.cellRect(c, c), cellRect(c, c, colW, colW)) << colW;
            }
        }
        for (int x = -2; x < blockExtent(colW) + 3; ++x)
            EXPECT_EQ(cells.colAt(x), indexAt(x, colW)) << colW << " at " << x;
    }
}

using HitRow = std::tuple<int, int, int, int, std::optional<GridCell>>; // x, y, colW, rowH

class HitTest : public ::testing::TestWithParam<HitRow> {};

TEST_P(HitTest, FindsCellOrMargin)
{
    const auto [x, y, colW, rowH, expected] = GetParam();
    EXPECT_EQ(cellAt(x, y, colW, rowH), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HitTest,
    ::testing::Values(
        HitRow{0, 0, 47, 43, GridCell{0, 0}},
        HitRow{46, 42, 47, 43, GridCell{0, 0}},
        HitRow{47, 10, 47, 43, GridCell{0, 0}},  // the line right of the cell
        HitRow{10, 43, 47, 43, GridCell{0, 0}},  // the line below the cell
        HitRow{48, 44, 47, 43, GridCell{1, 1}},
        HitRow{143, 200, 47, 43, GridCell{2, 4}}, // line right of column 2
        HitRow{431, 395, 47, 43, GridCell{8, 8}}, // corner of the block
        HitRow{432, 10, 47, 43, std::nullopt},    // right margin
        HitRow{10, 396, 47, 43, std::nullopt},    // bottom margin
        HitRow{-1, 10, 47, 43, std::nullopt},
        HitRow{10, -1, 47, 43, std::nullopt},
        HitRow{3, 7, 0, 0, GridCell{3, 7}},       // cells of no extent: just their lines
        HitRow{9, 0, 0, 0, std::nullopt},
        HitRow{0, 0, -1, -1, std::nullopt}));

using ViewRow = std::tuple<int, int, int, int, int>; // index, first, client, cell, expected first

class ViewMove : public ::testing::TestWithParam<ViewRow> {};

TEST_P(ViewMove, ShowsIndexWhole)
{
    const auto [index, first, client, cell, expected] = GetParam();
    EXPECT_EQ(firstVisibleToShow(index, first, client, cell), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ViewMove,
                         ::testing::Values(ViewRow{8, 0, 441, 47, 0}, // everything fits
                                           ViewRow{8, 0, 5, 0, 4},    // five 1-pixel cells fit
                                           ViewRow{4, 0, 5, 0, 0},
                                           ViewRow{5, 0, 5, 0, 1},
                                           ViewRow{6, 4, 5, 0, 4}, // visible already
                                           ViewRow{2, 4, 5, 0, 2}, // before the view
                                           ViewRow{3, 0, 0, 0, 3}, // nothing fits
                                           ViewRow{8, 0, 0, -1, 0}));

TEST(ViewLimit, LargestFirstIndexKeepsTheLastCellAtTheEnd)
{
    EXPECT_EQ(maxFirstVisible(441, 47), 0);
    EXPECT_EQ(maxFirstVisible(5, 0), 4);
    EXPECT_EQ(maxFirstVisible(0, 0), 8);
    EXPECT_EQ(maxFirstVisible(1, -1), 0);
    EXPECT_EQ(fullyVisibleCount(7, 0), 7);
    EXPECT_EQ(fullyVisibleCount(95, 10), 8);
}

} // namespace
} // namespace corvane
