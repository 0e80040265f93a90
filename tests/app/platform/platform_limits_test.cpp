// platform_limits_test.cpp: which promises of the window each platform and window manager keep it from.
#include "platform_limits.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string_view>

namespace corvane {
namespace {

// What weston's XWayland window manager and openbox announce.
constexpr X11WindowManager kWeston{.announced = true, .keepsAbove = false, .movesWindows = false};
constexpr X11WindowManager kOpenbox{.announced = true, .keepsAbove = true, .movesWindows = true};

constexpr PlatformLimits kNone{};
constexpr PlatformLimits kBoth{.cannotStayOnTop = true, .cannotPlaceItself = true};
constexpr PlatformLimits kOnTopOnly{.cannotStayOnTop = true, .cannotPlaceItself = false};
constexpr PlatformLimits kPlacementOnly{.cannotStayOnTop = false, .cannotPlaceItself = true};

struct LimitsRow {
    const char *name;
    std::string_view platform;
    std::optional<X11WindowManager> windowManager;
    PlatformLimits expected;
};

void PrintTo(const LimitsRow &row, std::ostream *os)
{
    *os << row.name;
}

class Limits : public ::testing::TestWithParam<LimitsRow> {};

TEST_P(Limits, FollowThePlatformAndWhatTheWindowManagerAnnounces)
{
    const PlatformLimits limits = platformLimits(GetParam().platform, GetParam().windowManager);
    EXPECT_EQ(limits.cannotStayOnTop, GetParam().expected.cannotStayOnTop);
    EXPECT_EQ(limits.cannotPlaceItself, GetParam().expected.cannotPlaceItself);
    EXPECT_EQ(limits.any(), GetParam().expected != kNone);
}

const LimitsRow kRows[] = {
    {"Wayland", "wayland", std::nullopt, kBoth},
    {"Wayland EGL", "wayland-egl", std::nullopt, kBoth},
    {"Wayland whatever X11 says", "wayland", kOpenbox, kBoth},
    {"X11 with openbox", "xcb", kOpenbox, kNone},
    {"XWayland with weston", "xcb", kWeston, kBoth},
    {"X11 manager without above", "xcb",
     X11WindowManager{.announced = true, .keepsAbove = false, .movesWindows = true}, kOnTopOnly},
    {"X11 manager placing windows itself", "xcb",
     X11WindowManager{.announced = true, .keepsAbove = true, .movesWindows = false}, kPlacementOnly},
    // The X server itself places a window where it asks, but keeps none above another.
    {"X11 without a window manager", "xcb", X11WindowManager{}, kOnTopOnly},
    {"X11 unreadable", "xcb", std::nullopt, kNone},
    {"Offscreen", "offscreen", std::nullopt, kNone},
    {"Minimal", "minimal", std::nullopt, kNone},
    // Only Qt's own platform names count: "xwayland" is none of them.
    {"Name merely containing wayland", "xwayland", kWeston, kNone},
};

INSTANTIATE_TEST_SUITE_P(Platforms, Limits, ::testing::ValuesIn(kRows), test::RowName());

} // namespace
} // namespace corvane
