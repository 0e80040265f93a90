// native_wayland_test.cpp: Corvane with only a Wayland display: Qt's Wayland platform, one instance per display, END.
#include "wayland_fixture.h"

#include "sanitizer_report.h"

#include <ostream>
#include <string>
#include <vector>

namespace corvane::e2e {
namespace {

constexpr const char *kEnd = "END: quit Corvane";

struct SecondStartRow {
    const char *name;
    bool sameCompositor; // else another weston of the same user, in the same runtime directory
};

void PrintTo(const SecondStartRow &row, std::ostream *os)
{
    *os << row.name;
}

class SecondStart : public WaylandE2E, public ::testing::WithParamInterface<SecondStartRow> {};

TEST_P(SecondStart, IsRefusedExactlyOnTheSameWaylandDisplay)
{
    START_WESTON_OR_SKIP(WestonOptions::output(1280, 1000));
    const WestonSession &other =
        GetParam().sameCompositor ? weston() : startWeston(WestonOptions::output(1280, 1000), &weston());
    Started first = launchCorvane();
    ASSERT_FALSE(statusLineOf(first).empty()) << first.stderrText();

    Started second = launchCorvane({}, &other);
    if (GetParam().sameCompositor) {
        // The refused start's message: its one button, OK, ends it.
        const auto ok = accessibility().waitFor(second.pid(), "push button", "OK");
        ASSERT_TRUE(ok.has_value()) << "no message box; stderr:\n" << second.stderrText();
        EXPECT_EQ(accessibility().namesOf(second.pid(), "push button"), std::vector<std::string>{"OK"});
        EXPECT_TRUE(accessibility().waitFor(second.pid(), "label", "既に起動しています。\r\nAlready Running.", 1s))
            << "labels: " << ::testing::PrintToString(accessibility().namesOf(second.pid(), "label"));
        ASSERT_TRUE(accessibility().press(*ok));
        EXPECT_EQ(second.process.wait(10s), std::optional<int>(0)) << second.stderrText();
    } else {
        // A main window of its own on the other compositor.
        EXPECT_FALSE(statusLineOf(second).empty()) << second.stderrText();
        EXPECT_TRUE(second.process.running());
        EXPECT_EQ(accessibility().namesOf(second.pid(), "push button").size(), 5u);
        ASSERT_TRUE(pressButton(second, kEnd));
        EXPECT_EQ(second.process.wait(30s), std::optional<int>(0)) << second.stderrText();
    }
    EXPECT_TRUE(first.process.running()) << first.stderrText();
    ASSERT_TRUE(pressButton(first, kEnd));
    EXPECT_EQ(first.process.wait(30s), std::optional<int>(0)) << first.stderrText();
    EXPECT_EQ(sanitizerReportIn(first.stderrText() + second.stderrText()), "")
        << first.stderrText() << second.stderrText();
}

INSTANTIATE_TEST_SUITE_P(Displays, SecondStart,
                         ::testing::Values(SecondStartRow{"SameCompositor", true},
                                           SecondStartRow{"AnotherCompositorOfTheSameUser", false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane::e2e
