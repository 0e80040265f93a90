// cell_look_test.cpp: the pure decisions of a cell's look: face, strip, print sizes, colours.
#include "cell_painter.h"

#include <gtest/gtest.h>

#include <tuple>

namespace corvane {
namespace {

using FaceRow = std::tuple<const char16_t *, GivenMark, CellFace>;

class Face : public ::testing::TestWithParam<FaceRow> {};

TEST_P(Face, CandidatesOnlyWhenPresentAndNotGiven)
{
    const auto [atai, mon, expected] = GetParam();
    EXPECT_EQ(cellFace(atai, mon), expected);
}

// The text and the mark decide together: a non-empty text gives the Candidates face only while the
// mark is clear. The last row passes a bare 1 instead of a named mark, and it counts as given too.
INSTANTIATE_TEST_SUITE_P(Table, Face,
                         ::testing::Values(FaceRow{u"", kMarkClear, CellFace::Text},
                                           FaceRow{u"", kMarkSet, CellFace::Text},
                                           FaceRow{u"5", kMarkClear, CellFace::Candidates},
                                           FaceRow{u"1379", kMarkClear, CellFace::Candidates},
                                           FaceRow{u"1379", kMarkSet, CellFace::Text},
                                           FaceRow{u"1379", 1, CellFace::Text}));

using StripRow = std::tuple<QRect, QRect>;

class Strip : public ::testing::TestWithParam<StripRow> {};

TEST_P(Strip, IsTheBottomThirdRoundedDown)
{
    const auto [cell, strip] = GetParam();
    EXPECT_EQ(candidateStrip(cell), strip);
}

// The strip's height is the cell's height / 3 in whole numbers and its top is what remains above
// it: 43 / 3 = 14, so the top is 43 - 14 = 29, or 88 + 29 = 117 for the cell at y 88. A cell 2
// pixels high gets a strip of height 0 on its bottom edge.
INSTANTIATE_TEST_SUITE_P(Table, Strip,
                         ::testing::Values(StripRow{QRect(0, 0, 47, 43), QRect(0, 29, 47, 14)},
                                           StripRow{QRect(96, 88, 47, 43), QRect(96, 117, 47, 14)},
                                           StripRow{QRect(0, 0, 20, 30), QRect(0, 20, 20, 10)},
                                           StripRow{QRect(5, 5, 9, 2), QRect(5, 7, 9, 0)}));

// On a 96-dpi screen, where a point is 4/3 of a pixel: the large print is two thirds of
// its cell's height, whatever that height, and the candidate print's 13 pixels fit the
// strip of the design's 43-pixel cells.
class PrintSize : public ::testing::TestWithParam<int> {};

TEST_P(PrintSize, LargePrintIsTwoThirdsOfTheCellHeight)
{
    const int rowH = GetParam();
    const int pixels = fontPixelSize(cellTextPoints(rowH), 96);
    // The tolerance leaves room for rounding on the way through points: a row of 43 aims at 28.67
    // pixels, so 28, 29 and 30 pass.
    EXPECT_NEAR(pixels, rowH * 2 / 3.0, 1.5) << "row height " << rowH;
    EXPECT_LT(pixels, rowH);
}

INSTANTIATE_TEST_SUITE_P(RowHeights, PrintSize, ::testing::Values(24, 43, 60, 87, 101, 120));

// A plain TEST does not use the fixture of the same name. The parameterised runs are registered as
// RowHeights/PrintSize, so the two suites stay apart.
TEST(PrintSize, CandidatePrintFitsTheStripOfTheDesignCell)
{
    EXPECT_LE(fontPixelSize(10, 96), candidateStrip(QRect(0, 0, 47, 43)).height());
}

using PixelRow = std::tuple<int, int, int>; // points, dpi, pixels

class FontPixels : public ::testing::TestWithParam<PixelRow> {};

TEST_P(FontPixels, RoundHalvesUp)
{
    const auto [points, dpi, pixels] = GetParam();
    EXPECT_EQ(fontPixelSize(points, dpi), pixels);
}

// The size is points * dpi / 72: 10 points at 120 dpi make 16.67, so 17. The 36-dpi rows land
// exactly on halves, and -0.5 has to become 0, where rounding away from zero would give -1.
INSTANTIATE_TEST_SUITE_P(Table, FontPixels,
                         ::testing::Values(PixelRow{10, 96, 13}, PixelRow{21, 96, 28},
                                           PixelRow{10, 120, 17}, PixelRow{15, 96, 20},
                                           PixelRow{1, 36, 1},  // 0.5
                                           PixelRow{3, 36, 2},  // 1.5
                                           PixelRow{0, 96, 0},
                                           PixelRow{-1, 36, 0})); // -0.5

// Red sits in the lowest byte of the platform value. The grey reads the same in either order, so
// the other two checks pin the order down. qRgb sets alpha to 255, so opacity is compared as well.
TEST(Colour, PlatformValuesAreBlueGreenRed)
{
    EXPECT_EQ(rgbFromBgr(kSelectionColour), qRgb(176, 224, 255));
    EXPECT_EQ(rgbFromBgr(0xF0F0F0), qRgb(240, 240, 240));
    EXPECT_EQ(rgbFromBgr(0x0000FF), qRgb(255, 0, 0));
}

} // namespace
} // namespace corvane
