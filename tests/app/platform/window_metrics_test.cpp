// window_metrics_test.cpp: the start-up scale, outer sizes, caps and device/logical conversions.
#include "window_metrics.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace corvane {
namespace {

// Tables of numbers pin down the pure arithmetic behind the window's size, with no window or
// display involved. The first group goes from the height of the virtual screen to a scale factor
// and from that to an outer size, then checks the caps on it. The next finds the rectangle around
// the monitors and the monitor to start on. The last takes the frame off an outer size and
// converts between device and logical pixels, where mixing up the two units is the easiest
// mistake.
struct StartSizeRow {
    int screenHeight;
    double ritu;
    OuterSize outer;
};

void PrintTo(const StartSizeRow &row, std::ostream *os)
{
    *os << "height " << row.screenHeight;
}

class StartSize : public ::testing::TestWithParam<StartSizeRow> {};

// The computed factor, not the row's, goes on into outerSizeFor(), so a row covers both steps.
// Exact comparison of the doubles works because the factors are fixed constants, not results of a
// calculation.
TEST_P(StartSize, FollowsTheVirtualScreenHeight)
{
    const StartSizeRow row = GetParam();
    const double ritu = scaleFactorFor(row.screenHeight);
    EXPECT_EQ(ritu, row.ritu);
    EXPECT_EQ(outerSizeFor(ritu), row.outer);
}

// Each threshold belongs to the smaller size: 1000 still gives 1.0 and 1001 gives 1.3, 1200 still
// gives 1.3 and 1201 gives 1.5. Height 0, which virtualScreenHeight() returns without monitors,
// falls to the smallest size.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, StartSize,
    ::testing::Values(StartSizeRow{0, 1.0, {700, 600}}, StartSizeRow{768, 1.0, {700, 600}},
                      StartSizeRow{1000, 1.0, {700, 600}}, StartSizeRow{1001, 1.3, {910, 780}},
                      StartSizeRow{1080, 1.3, {910, 780}}, StartSizeRow{1200, 1.3, {910, 780}},
                      StartSizeRow{1201, 1.5, {1050, 900}}, StartSizeRow{2160, 1.5, {1050, 900}}));

// The product is cut to whole pixels, not rounded: 700 times the float 1.3 is about 909.99997 and
// becomes 909. A factor passed through a float would therefore lose a pixel on each side.
TEST(OuterSizeFor, MultipliesInDoublePrecision)
{
    // In single precision 1.3 is slightly below 1.3 and would give 909 x 779.
    EXPECT_EQ(outerSizeFor(1.3f), (OuterSize{909, 779}));
    EXPECT_EQ(outerSizeFor(1.3), (OuterSize{910, 780}));
}

struct CapRow {
    OuterSize outer;
    bool cutHeight;
    bool cutWidth;
};

void PrintTo(const CapRow &row, std::ostream *os)
{
    *os << row.outer.width << "x" << row.outer.height;
}

class Caps : public ::testing::TestWithParam<CapRow> {};

// The two sides are judged independently, and both can be due at once.
TEST_P(Caps, CutOnlyAboveTheLimits)
{
    const CapRow row = GetParam();
    const CapStep step = capsFor(row.outer);
    EXPECT_EQ(step.cutHeight, row.cutHeight);
    EXPECT_EQ(step.cutWidth, row.cutWidth);
}

// The limits themselves are allowed: 1200 wide and 1000 high pass, one pixel more on either side
// is cut. The largest start size, 1050 x 900, stays below both.
INSTANTIATE_TEST_SUITE_P(Limits, Caps,
                         ::testing::Values(CapRow{{1200, 1000}, false, false},
                                           CapRow{{1201, 1000}, false, true},
                                           CapRow{{1200, 1001}, true, false},
                                           CapRow{{1300, 1100}, true, true},
                                           CapRow{{1050, 900}, false, false}));

struct ScreensRow {
    const char *name;
    std::vector<ScreenRect> screens;
    int height;
};

void PrintTo(const ScreensRow &row, std::ostream *os)
{
    *os << row.name;
}

class VirtualScreen : public ::testing::TestWithParam<ScreensRow> {};

TEST_P(VirtualScreen, IsTheRectangleAroundAllMonitors)
{
    EXPECT_EQ(virtualScreenHeight(GetParam().screens), GetParam().height);
}

// The height runs from the highest top edge to the lowest bottom edge. AboveThePrimary spans -900
// to 1080, so 1980; StaggeredWithGap spans 0 to 200 + 1080, so 1280. Neither the tallest monitor
// nor the lowest bottom edge alone would give both.
INSTANTIATE_TEST_SUITE_P(
    Layouts, VirtualScreen,
    ::testing::Values(
        ScreensRow{"None", {}, 0}, ScreensRow{"One", {{0, 0, 1920, 1080}}, 1080},
        ScreensRow{"SideBySide", {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}, 1080},
        ScreensRow{"Stacked", {{0, 0, 1920, 1080}, {0, 1080, 1920, 1080}}, 2160},
        ScreensRow{"AboveThePrimary", {{0, 0, 1920, 1080}, {0, -900, 1600, 900}}, 1980},
        ScreensRow{"StaggeredWithGap", {{0, 0, 1280, 1024}, {1280, 200, 1920, 1080}}, 1280}),
    [](const auto &info) { return std::string(info.param.name); });

struct OriginRow {
    const char *name;
    std::vector<ScreenRect> screens;
    // Only x and y are compared, so the rows leave out the size.
    std::optional<ScreenRect> origin;
};

void PrintTo(const OriginRow &row, std::ostream *os)
{
    *os << row.name;
}

class Origin : public ::testing::TestWithParam<OriginRow> {};

TEST_P(Origin, IsThePrimaryMonitorElseTheFirst)
{
    const auto origin = originMonitor(GetParam().screens);
    // Has to stop the test on a mismatch: the lines below read the expected origin, which may be
    // empty.
    ASSERT_EQ(origin.has_value(), GetParam().origin.has_value());
    if (origin) {
        EXPECT_EQ(origin->x, GetParam().origin->x);
        EXPECT_EQ(origin->y, GetParam().origin->y);
    }
}

// The trailing true marks the primary monitor, which wins wherever it stands in the list. Without
// a mark the first entry counts, even if another one lies at 0,0. Negative coordinates come back
// as they are, not clamped to the root origin.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Origin,
    ::testing::Values(
        OriginRow{"None", {}, std::nullopt},
        OriginRow{"OneUnmarked", {{0, 0, 1920, 1080}}, ScreenRect{0, 0}},
        OriginRow{"PrimaryOnTheRight", {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080, true}}, ScreenRect{1920, 0}},
        OriginRow{"NoneMarkedTakesTheFirst", {{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}}, ScreenRect{1920, 0}},
        OriginRow{"PrimaryLowerThanTheRootOrigin", {{0, 0, 1280, 1080}, {1280, 80, 1920, 1000, true}},
                  ScreenRect{1280, 80}},
        OriginRow{"PrimaryAtNegativeCoordinates", {{0, 0, 1920, 1080}, {-1600, -200, 1600, 900, true}},
                  ScreenRect{-1600, -200}}),
    [](const auto &info) { return std::string(info.param.name); });

// Outer size and frame are in device pixels, the expected client size in logical ones.
struct ClientRow {
    const char *name;
    OuterSize outer;
    FrameExtents frame;
    double ratio;
    OuterSize client;
};

void PrintTo(const ClientRow &row, std::ostream *os)
{
    *os << row.name;
}

class ClientSize : public ::testing::TestWithParam<ClientRow> {};

TEST_P(ClientSize, LeavesTheFrameOutside)
{
    const ClientRow row = GetParam();
    EXPECT_EQ(clientSizeFor(row.outer, row.frame, row.ratio), row.client);
}

// The frame's first two numbers come off the width, the last two off the height, and only then is
// the rest divided by the ratio. RatioOneAndHalf: 700 - 2 = 698, divided by 1.5 is 465.3, so 465;
// 600 - 25 = 575 gives 383. A frame larger than the window yields 0, never a negative size.
INSTANTIATE_TEST_SUITE_P(
    Frames, ClientSize,
    ::testing::Values(ClientRow{"NoFrame", {700, 600}, {}, 1.0, {700, 600}},
                      ClientRow{"OpenboxLike", {910, 780}, {1, 1, 20, 5}, 1.0, {908, 755}},
                      ClientRow{"Asymmetric", {700, 600}, {3, 7, 30, 2}, 1.0, {690, 568}},
                      ClientRow{"RatioTwo", {1050, 900}, {2, 2, 40, 10}, 2.0, {523, 425}},
                      ClientRow{"RatioOneAndHalf", {700, 600}, {1, 1, 20, 5}, 1.5, {465, 383}},
                      ClientRow{"FrameLargerThanOuter", {10, 10}, {8, 8, 20, 5}, 1.0, {0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

struct MinimumRow {
    const char *name;
    FrameExtents frame;
    double ratio;
    OuterSize client; // device pixels
};

void PrintTo(const MinimumRow &row, std::ostream *os)
{
    *os << row.name;
}

class MinimumClient : public ::testing::TestWithParam<MinimumRow> {};

// The ratio applies to 700 x 600 before the frame comes off, and the result stays in device
// pixels, unlike that of clientSizeFor(). Ratio1_25: 875 - 2 = 873 and 750 - 25 = 725.
TEST_P(MinimumClient, IsThe700x600OuterSizeScaledLessTheFrame)
{
    const MinimumRow row = GetParam();
    EXPECT_EQ(minimumClientSize(row.frame, row.ratio), row.client);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, MinimumClient,
    ::testing::Values(MinimumRow{"NoFrame", {}, 1.0, {700, 600}},
                      MinimumRow{"OpenboxLike", {1, 1, 20, 5}, 1.0, {698, 575}},
                      // The frame is the window manager's own, in device pixels: not scaled.
                      MinimumRow{"Ratio1_25", {1, 1, 20, 5}, 1.25, {873, 725}},
                      MinimumRow{"Ratio1_75", {0, 0, 41, 0}, 1.75, {1225, 1009}},
                      MinimumRow{"RatioTwo", {1, 1, 20, 5}, 2.0, {1398, 1175}},
                      MinimumRow{"FrameLargerThanTheMinimum", {0, 0, 2000, 0}, 1.0, {700, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PixelConversion, RoundsToTheNearestPixel)
{
    EXPECT_EQ(toLogical(100, 1.0), 100);
    // Positions go through this conversion too, and those left of or above the origin are
    // negative.
    EXPECT_EQ(toLogical(-50, 1.0), -50);
    EXPECT_EQ(toLogical(201, 1.5), 134);
    // Undoes the line before: 201 device pixels are 134 logical ones and come back as 201.
    EXPECT_EQ(toDevice(134, 1.5), 201);
    EXPECT_EQ(toDevice(24, 1.5), 36);
    EXPECT_EQ(toDevice(465, 1.5), 698); // 697.5 rounds up
}

} // namespace
} // namespace corvane
