// form_layout_test.cpp: where the bars and the board sit for a client size.
#include "form_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace corvane {
namespace {

// Checks how formLayoutFor divides a client area among three rectangles, written as x, y, width
// and height. The bottom bar takes the full width and 24 pixels of height, the left bar up to 134
// pixels of the width above it, and the board what remains. Each row gives a client size and the
// three results.
struct LayoutRow {
    const char *name;
    QSize client;
    QRect bottomBar;
    QRect leftBar;
    QRect board;
};

void PrintTo(const LayoutRow &row, std::ostream *os)
{
    *os << row.name;
}

class FormLayoutFor : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(FormLayoutFor, BottomBarFirstThenLeftBarThenBoard)
{
    const LayoutRow row = GetParam();
    const FormLayout layout = formLayoutFor(row.client);
    EXPECT_EQ(layout.bottomBar, row.bottomBar);
    EXPECT_EQ(layout.leftBar, row.leftBar);
    EXPECT_EQ(layout.board, row.board);
}

// For 908 x 755 the bars leave 755 - 24 = 731 in height and 908 - 134 = 774 in width. In a client
// only 10 high the bottom bar keeps its 24 and starts at 10 - 24 = -14, while the other heights
// stop at 0. In one 100 wide the left bar shrinks to 100 and the board's width is 0.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FormLayoutFor,
    ::testing::Values(
        // The design: the board's border leaves it a 441 x 402 client area.
        LayoutRow{"Design", {579, 430}, {0, 406, 579, 24}, {0, 0, 134, 406}, {134, 0, 445, 406}},
        LayoutRow{"Openbox910x780", {908, 755}, {0, 731, 908, 24}, {0, 0, 134, 731},
                  {134, 0, 774, 731}},
        LayoutRow{"NarrowerThanLeftBar", {100, 200}, {0, 176, 100, 24}, {0, 0, 100, 176},
                  {100, 0, 0, 176}},
        LayoutRow{"LowerThanBottomBar", {300, 10}, {0, -14, 300, 24}, {0, 0, 134, 0},
                  {134, 0, 166, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane
