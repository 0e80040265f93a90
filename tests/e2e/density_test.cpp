// density_test.cpp: design sizes follow the screen's pixel density, the program's own sizes do not.
#include "corvane_fixture.h"

#include <cstdlib>
#include <ostream>
#include <string>

namespace corvane::e2e {
namespace {

struct DensityRow {
    const char *name;
    int dpi;
    int leftBar;   // device pixels
    int bottomBar; // device pixels
    int border;    // the board's sunken border, device pixels
};

void PrintTo(const DensityRow &row, std::ostream *os)
{
    *os << row.name;
}

class Density : public CorvaneE2E, public ::testing::WithParamInterface<DensityRow> {};

constexpr std::uint32_t kWhite = 0xffffff;

TEST_P(Density, ScalesTheBarsButNotTheOuterSize)
{
    const DensityRow row = GetParam();
    startSession(SessionOptions::screen(1280, 1000).withDpi(row.dpi));
    launchCorvane();

    // Qt's logical pixels cannot express every device size at a ratio of 1.5, so the outer
    // size may miss by a pixel there; a scaled 700 x 600 would be 1050 x 900.
    ASSERT_TRUE(waitUntil(
        [&] {
            const Rect o = outer();
            return o.x == 0 && o.y == 0 && std::abs(o.width - 700) <= 1
                && std::abs(o.height - 600) <= 1;
        },
        5s))
        << toString(outer());

    // The board's inside is white: its left edge lies past the left bar and the board's
    // border. The window is measured once it shows both the left bar and the board.
    int firstWhiteX = -1;
    int barHeight = -1; // up to the bar's white top edge
    const bool painted = waitUntil(
        [&] {
            const Rect c = client();
            const Screenshot shot = Screenshot::take(display(), c);
            const int midY = c.y + c.height / 2;
            if (shot.pixel(c.x + 4, midY) == kWhite || shot.pixel(c.x + c.width - 20, midY) != kWhite)
                return false;
            // The bars' raised bevels have white edges of their own, one pixel wide; the
            // board's inside is the first white run of some length.
            const auto whiteRun = [&](int x, int y, int dx, int dy) {
                for (int i = 0; i < 8; ++i)
                    if (shot.pixel(x + i * dx, y + i * dy) != kWhite)
                        return false;
                return true;
            };
            firstWhiteX = barHeight = -1;
            for (int x = c.x; x < c.x + c.width && firstWhiteX < 0; ++x)
                if (whiteRun(x, midY, 1, 0))
                    firstWhiteX = x - c.x;
            // Right of the caption the bottom bar is plain until its white top edge.
            const int barX = c.x + c.width - 20;
            for (int y = c.y + c.height - 1; y >= c.y && barHeight < 0; --y)
                if (shot.pixel(barX, y) == kWhite)
                    barHeight = c.y + c.height - 1 - y;
            return true;
        },
        5s);
    ASSERT_TRUE(painted);
    // The board begins with its frame, two device pixels of heavy black line at any density.
    EXPECT_EQ(firstWhiteX, row.leftBar + row.border + 2);
    // The bar's top edge is its bevel, one logical pixel that Qt draws one to three device
    // pixels wide; 24 and 36 stay far apart.
    EXPECT_NEAR(barHeight, row.bottomBar, 3);
}

INSTANTIATE_TEST_SUITE_P(Dpi, Density,
                         ::testing::Values(DensityRow{"Dpi96", 96, 134, 24, 2},
                                           DensityRow{"Dpi144", 144, 201, 36, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane::e2e
