// platform_choice_test.cpp: when Corvane asks Qt for its X11 platform instead of Wayland.
#include "platform_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks when shouldUseXcb says yes, given four environment values and the command line. It must
// do so only if the session shows a Wayland socket or the Wayland session type, an X display is
// there too, and neither the variable nor an argument picks a platform. The rows hold both inputs
// as plain data, so the test sets no environment variables of its own.
struct PlatformCase {
    const char *name;
    corvane::SessionEnvironment env;
    // The views point into string literals, which live as long as the program, so the rows can be
    // copied freely.
    std::vector<std::string_view> args;
    bool useXcb;
};

void PrintTo(const PlatformCase &c, std::ostream *out)
{
    *out << c.name;
}

class PlatformChoice : public ::testing::TestWithParam<PlatformCase> {};

// Both -platform and --platform count as the user's choice, but the bare word platform does not,
// and neither does an unrelated option such as -style: those rows still expect true.
TEST_P(PlatformChoice, XcbOnlyForWaylandWithXWaylandAndNoUserChoice)
{
    const auto &c = GetParam();
    EXPECT_EQ(corvane::shouldUseXcb(c.env, c.args), c.useXcb);
}

// Fields: QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE.
INSTANTIATE_TEST_SUITE_P(
    Startup, PlatformChoice,
    ::testing::Values(
        PlatformCase{"WaylandWithXWayland", {"", ":0", "wayland-0", "wayland"}, {}, true},
        PlatformCase{"WaylandSocketOnly", {"", ":0", "wayland-0", ""}, {}, true},
        PlatformCase{"WaylandSessionTypeOnly", {"", ":0", "", "wayland"}, {}, true},
        PlatformCase{"WaylandWithoutXWayland", {"", "", "wayland-0", "wayland"}, {}, false},
        PlatformCase{"PlainX11", {"", ":0", "", "x11"}, {}, false},
        PlatformCase{"X11NoSessionType", {"", ":0", "", ""}, {}, false},
        PlatformCase{"NoDisplayAtAll", {"", "", "", ""}, {}, false},
        PlatformCase{"UserChoseWaylandByVariable", {"wayland", ":0", "wayland-0", "wayland"}, {}, false},
        PlatformCase{"UserChoseOffscreen", {"offscreen", ":0", "wayland-0", "wayland"}, {}, false},
        PlatformCase{"UserChoseByArgument", {"", ":0", "wayland-0", "wayland"}, {"-platform", "wayland"}, false},
        PlatformCase{"UserChoseByDoubleDash", {"", ":0", "wayland-0", "wayland"}, {"--platform", "wayland"}, false},
        PlatformCase{"OtherArgumentsOnly", {"", ":0", "wayland-0", "wayland"}, {"-style", "fusion"}, true},
        PlatformCase{"PlatformAsValueNotOption", {"", ":0", "wayland-0", "wayland"}, {"platform"}, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
