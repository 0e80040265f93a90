// instance_names_test.cpp: display names become safe, distinct parts of the lock and socket names.
#include "instance_names.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks how display values from the session environment are turned into file names. One suite
// feeds sessionDisplay pairs of X11 and Wayland values, and another asks displayToken whether two
// displays count as one. Between them a plain test runs a list of awkward strings through
// displayToken and lockFileName, and the last test ties the token to the final lock and socket
// names. Each struct is one table row, and a TEST_P body runs once per row.
struct SessionCase {
    const char *name;
    // Null and "" count alike as absent: with either one here, the Wayland value is expected, and
    // with both absent the result is empty.
    const char *display;
    const char *wayland;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SessionCase; without it a failing row is printed as raw bytes.
void PrintTo(const SessionCase &c, std::ostream *out)
{
    *out << c.name;
}

class SessionDisplay : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionDisplay, PrefersX11ThenWayland)
{
    const auto &c = GetParam();
    EXPECT_EQ(corvane::sessionDisplay(c.display, c.wayland), c.expected);
}

// The lambda turns each row's name into the test's suffix, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Names, SessionDisplay,
                         ::testing::Values(SessionCase{"X11Only", ":0", nullptr, ":0"},
                                           SessionCase{"XWayland", ":1", "wayland-0", ":1"},
                                           SessionCase{"WaylandOnly", nullptr, "wayland-0", "wayland-0"},
                                           SessionCase{"EmptyDisplay", "", "wayland-1", "wayland-1"},
                                           SessionCase{"Neither", nullptr, nullptr, ""},
                                           SessionCase{"BothEmpty", "", "", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

bool onlySafeCharacters(const std::string &token)
{
    // An allow-list, so a slash, a NUL, a newline or a byte above 127 fails. An empty token would
    // pass.
    return token.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_~")
        == std::string::npos;
}

// Hostile or odd values any user can put into $DISPLAY.
const std::string kDisplays[] = {
    ":0",
    ":1",
    "_3a0", // what ":0" might naively be escaped to
    ":0_",
    "localhost:10",
    "host/../../etc:0",
    "/tmp/.X11-unix/X0",
    "..",
    ".",
    std::string("a\0b", 3),
    "a\nb:0",
    "\xff\xfe:0",
    "wayland-0",
    std::string(300, 'x') + ":0",
    std::string(300, 'x') + ":1",
    std::string(300, '/'),
};

TEST(DisplayToken, IsSafeBoundedAndDistinct)
{
    std::set<std::string> tokens;
    for (const std::string &display : kDisplays) {
        const std::string token = corvane::displayToken(display);
        EXPECT_TRUE(onlySafeCharacters(token)) << token;
        EXPECT_LE(token.size(), corvane::kMaxDisplayToken) << token;
        // The prefix keeps even "." and ".." tokens from naming a directory.
        EXPECT_EQ(corvane::lockFileName(display).rfind("Rosqa-", 0), 0u) << token;
        tokens.insert(token);
    }
    // All 16 entries need their own token; two that collided would leave 15 in the set. An added
    // entry must not differ from another only by its screen number, since ":0" and ":0.0" share a
    // token by design.
    EXPECT_EQ(tokens.size(), std::size(kDisplays));
}

struct SameDisplayCase {
    const char *a;
    const char *b;
    bool same;
};

class DisplayIdentity : public ::testing::TestWithParam<SameDisplayCase> {};

// The screen number does not make another session; everything else does.
TEST_P(DisplayIdentity, ScreenSuffixIsIgnoredNothingElse)
{
    const auto &c = GetParam();
    // Compares the two tokens with each other and not with a fixed text, so the encoding may
    // change without touching the table.
    EXPECT_EQ(corvane::displayToken(c.a) == corvane::displayToken(c.b), c.same) << c.a << " / " << c.b;
}

// The false rows mark the limits of the suffix rule: ":1.0" must not turn into ":10", the dot in
// ":0." has no number after it, "a.b" has no colon, and the dot in "host.example:0" comes before
// the colon.
INSTANTIATE_TEST_SUITE_P(Names, DisplayIdentity,
                         ::testing::Values(SameDisplayCase{":0", ":0.0", true},
                                           SameDisplayCase{":0", ":0.1", true},
                                           SameDisplayCase{"host:10.0", "host:10", true},
                                           SameDisplayCase{":0", ":1", false},
                                           SameDisplayCase{":1.0", ":10", false},
                                           SameDisplayCase{":0.", ":0", false},
                                           SameDisplayCase{"a.b", "a", false},
                                           SameDisplayCase{"host.example:0", "host:0", false}));

TEST(FileNames, CarryMarkerAndToken)
{
    // An empty display yields neither token nor dash.
    EXPECT_EQ(corvane::lockFileName(""), "Rosqa.lock");
    EXPECT_EQ(corvane::channelFileName(""), "Rosqa.sock");
    const std::string token = corvane::displayToken(":0");
    EXPECT_EQ(corvane::lockFileName(":0"), "Rosqa-" + token + ".lock");
    EXPECT_EQ(corvane::channelFileName(":0"), "Rosqa-" + token + ".sock");
}

} // namespace
