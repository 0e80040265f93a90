// density_test.cpp: design sizes follow the screen's pixel density, the program's own sizes do not.
#include "corvane_fixture.h"

#include <ostream>
#include <string>

namespace corvane::e2e {
namespace {

struct DensityRow {
    const char *name;
    int dpi;
    // Device pixels; at fractional ratios Qt rounds each logical edge to the nearest
    // device pixel, so the 134-pixel bar ends at 167.5 -> 168 at 1.25 and 234.5 -> 235 at
    // 1.75, and the two-pixel border runs on to the next rounded edge.
    int leftBar;
    int bottomBar;
    int border; // the board's sunken border
};

void PrintTo(const DensityRow &row, std::ostream *os)
{
    *os << row.name;
}

class Density : public CorvaneE2E, public ::testing::WithParamInterface<DensityRow> {};

constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kBlack = 0x000000;
constexpr long kResizeStepsFlag = 1 << 6; // PResizeInc in WM_NORMAL_HINTS' flags

TEST_P(Density, ScalesTheBarsButNotTheOuterSize)
{
    const DensityRow row = GetParam();
    startSession(SessionOptions::screen(1280, 1000).withDpi(row.dpi));
    launchCorvane();

    // Exactly the device size at every density, odd client heights included (the title
    // bar grows with the density): a scaled 700 x 600 would be 1050 x 900 at 144 dpi.
    ASSERT_TRUE(settlesAt({0, 0, 700, 600}));
    // Nothing may let the window manager round the client to steps of more than one
    // device pixel (words 9 and 10 of the hints).
    const auto hints = windowProperty(display(), mainWindow(), "WM_NORMAL_HINTS");
    ASSERT_GE(hints.size(), 11u);
    if (hints[0] & kResizeStepsFlag) {
        EXPECT_LE(hints[9], 1);
        EXPECT_LE(hints[10], 1);
    }

    // The board's inside is white: its left edge lies past the left bar and the board's
    // border. The window is measured once it shows both the left bar and the board.
    int firstWhiteX = -1;
    int barHeight = -1;  // up to the bar's white top edge
    int heavyLines = -1; // black runs across the board's first row of cells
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
            // A few pixels into the first row of cells: the frame's left and right sides
            // and the two box borders are black, the thin lines a light grey. The scan
            // stops short of the border's inner edge, which is black at some densities.
            heavyLines = 0;
            const int rowY = c.y + row.border + 2 + 3;
            for (int x = c.x + row.leftBar; x < c.x + c.width - row.border - 1; ++x)
                if (shot.pixel(x, rowY) == kBlack && shot.pixel(x - 1, rowY) != kBlack)
                    ++heavyLines;
            return true;
        },
        5s);
    ASSERT_TRUE(painted);
    // The board begins with its frame, two device pixels of heavy black line at any density.
    EXPECT_EQ(firstWhiteX, row.leftBar + row.border + 2);
    // The bar's top edge is its bevel, one logical pixel that Qt draws one to three device
    // pixels wide; 24 and 36 stay far apart.
    EXPECT_NEAR(barHeight, row.bottomBar, 3);
    // All nine columns fit: cells sized in device pixels twice over would push the last
    // box and the frame's right side out of the window.
    EXPECT_EQ(heavyLines, 4);
}

INSTANTIATE_TEST_SUITE_P(Dpi, Density,
                         ::testing::Values(DensityRow{"Dpi96", 96, 134, 24, 2},
                                           DensityRow{"Dpi120", 120, 168, 30, 2},
                                           DensityRow{"Dpi144", 144, 201, 36, 3},
                                           DensityRow{"Dpi168", 168, 235, 42, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

// The other start sizes and the caps, where the client heights are odd at these
// densities too; a window manager left to round the client to even steps misses each by
// one pixel.
struct ExactRow {
    const char *name;
    SessionOptions session;
    Rect start;
};

void PrintTo(const ExactRow &row, std::ostream *os)
{
    *os << row.name;
}

class ExactAtDensity : public CorvaneE2E, public ::testing::WithParamInterface<ExactRow> {};

TEST_P(ExactAtDensity, StartsAndCapsAtExactDeviceSizes)
{
    const ExactRow row = GetParam();
    startSession(row.session);
    launchCorvane();
    ASSERT_TRUE(settlesAt(row.start));
    // openbox's bottom-right grip: the last pixels of the frame's bottom handle.
    const Rect o = outer();
    const int fromX = o.x + o.width - 3;
    const int fromY = o.y + o.height - 2;
    input().drag(fromX, fromY, fromX + 1300 - o.width, fromY + 1100 - o.height, 1, 20);
    EXPECT_TRUE(settlesAt({0, 0, 1200, 1000}));
}

INSTANTIATE_TEST_SUITE_P(
    Dpi, ExactAtDensity,
    ::testing::Values(
        ExactRow{"Dpi96Height1200", SessionOptions::screen(1600, 1200), {0, 0, 910, 780}},
        ExactRow{"Dpi144Height1200", SessionOptions::screen(1600, 1200).withDpi(144),
                 {0, 0, 910, 780}},
        ExactRow{"Dpi168Height1201", SessionOptions::screen(1600, 1201).withDpi(168),
                 {0, 0, 1050, 900}}),
    [](const auto &info) { return std::string(info.param.name); });

// Not a CorvaneE2E test: the watch must be in place before the program starts. The
// window manager frames the window at its outer size at once, at any density.
class FirstMapAtDensity : public ::testing::TestWithParam<int> {};

TEST_P(FirstMapAtDensity, ShowsTheWindowAtItsOuterSizeFromTheStart)
{
    XSession session(SessionOptions::screen(1280, 1000).withDpi(GetParam()));
    MapWatch watch(session.display());
    Process corvane = session.launch({corvaneBinary()});
    const auto client = waitForWindowOf(session.display(), corvane.pid());
    ASSERT_TRUE(client.has_value());
    const ::Window frame = frameOf(session.display(), *client);
    std::optional<Rect> first;
    ASSERT_TRUE(waitUntil([&] { return (first = watch.firstMapped(frame)).has_value(); }, 5s));
    EXPECT_EQ(*first, (Rect{0, 0, 700, 600}));
}

INSTANTIATE_TEST_SUITE_P(Dpi, FirstMapAtDensity, ::testing::Values(96, 144, 168),
                         [](const auto &info) { return "Dpi" + std::to_string(info.param); });

} // namespace
} // namespace corvane::e2e
