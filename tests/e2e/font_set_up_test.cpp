// font_set_up_test.cpp: a start of Corvane reads the font configuration exactly once; every test desktop's font set is in force.
#include "corvane_fixture.h"
#include "temp_file.h"

#include <sstream>
#include <string>

namespace corvane::e2e {
namespace {

// With this debug flag fontconfig prints one line per configuration file it parses.
constexpr const char *kConfigDebug = "1024";

// Counts the times the main configuration file was parsed. A second read means that two
// threads asked for the configuration at once and each built its own, which costs as much
// as the whole font set-up again.
int mainConfigReads(const std::string &log)
{
    std::istringstream in(log);
    int reads = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("Loading config file from ") != std::string::npos
            && line.ends_with("/fonts.conf"))
            ++reads;
    }
    return reads;
}

class FontSetUp : public CorvaneE2E {
protected:
    TempFile m_log{"corvane-fcdebug"};
};

TEST_F(FontSetUp, WindowWithTextReadsTheConfigurationOnce)
{
    startSession(SessionOptions::screen(1600, 1200));
    Process program =
        startCorvane(session(), {.env = {{"FC_DEBUG", kConfigDebug}}, .stdoutPath = m_log.path()});
    const auto window = waitForWindowOf(display(), program.pid(), 20s);
    ASSERT_TRUE(window.has_value());
    // The window loads the fonts of its first paint while it is being shown, before it
    // handles any event: by the time the window manager has framed it, all are loaded.
    ASSERT_TRUE(waitUntil([&] { return frameExtents(display(), *window).has_value(); }, 5s));
    program.stop();
    EXPECT_EQ(mainConfigReads(m_log.text()), 1);
}

// The test desktops' font sets reach every program there: a desktop's tests would
// otherwise pass on the runner's fonts alone.
class FontSets : public CorvaneE2E, public ::testing::WithParamInterface<FontSet> {};

TEST_P(FontSets, GiveTheirSansSerifToEveryProgram)
{
    startSession(SessionOptions::screen(800, 600).withFonts(GetParam()));
    TempFile family{"corvane-fcmatch"};
    const auto code = runToEnd({"/bin/sh", "-c", "exec fc-match -f '%{family[0]}' sans-serif >\"$0\"",
                                family.path()},
                               session().environment());
    ASSERT_EQ(code, 0);
    EXPECT_EQ(family.text(), sansSerifOf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Sets, FontSets, ::testing::Values(FontSet::Installed, FontSet::Desktop),
                         [](const auto &info) { return std::string(fontSetName(info.param)); });

} // namespace
} // namespace corvane::e2e
