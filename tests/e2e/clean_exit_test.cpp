// clean_exit_test.cpp: Corvane used and then ended with END exits with code 0 and writes no sanitizer report.
#include "corvane_fixture.h"
#include "buttons.h"
#include "sanitizer_report.h"
#include "temp_file.h"

#include <string>

namespace corvane::e2e {
namespace {

class CleanExit : public CorvaneE2E {
protected:
    void click(Window window, const Button &button)
    {
        const Rect c = clientGeometry(display(), window);
        input().click(c.x + button.centre().x, c.y + button.centre().y);
    }

    TempFile m_stderr{"corvane-stderr"};
};

TEST_F(CleanExit, EndAfterEditsAndGetLeavesNoReport)
{
    startSession(SessionOptions::screen(1600, 1200));
    // The shell only opens the file; exec leaves corvane with the shell's process id.
    Process program = startCorvane(session(), {.stderrPath = m_stderr.path()});
    const auto window = waitForWindowOf(display(), program.pid(), 20s);
    ASSERT_TRUE(window.has_value()) << "no window; stderr:\n" << m_stderr.text();
    ASSERT_TRUE(waitUntil([&] { return frameExtents(display(), *window).has_value(); }, 5s));

    // Digits into the first cells, two layers of GET, CLR: the board's tables and the
    // status line all change hands before the end.
    const Rect c = clientGeometry(display(), *window);
    input().click(c.x + 200, c.y + 40);
    for (const char *digit : {"5", "Right", "3", "Down", "7"})
        input().key(digit);
    click(*window, kGet);
    click(*window, kGet);
    click(*window, kClr);
    click(*window, kGet);
    ASSERT_TRUE(program.running()) << m_stderr.text();

    click(*window, kEnd);
    // A sanitizer build checks for leaks on the way out, which takes a moment.
    EXPECT_EQ(program.wait(30s), std::optional<int>(0)) << m_stderr.text();
    const std::string err = m_stderr.text();
    // Only a sanitizer build can write a report; any other build must simply exit with 0.
    EXPECT_EQ(sanitizerReportIn(err), "") << "stderr:\n" << err;
}

} // namespace
} // namespace corvane::e2e
