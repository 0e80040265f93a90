// picture_test.cpp: a puzzle read from a picture on the desktop: an image on the clipboard or the selection, a file or image data dropped on the board, the window of another program beside Corvane, the desktop's screenshot.
#include "corvane_fixture.h"

#include "accessibility.h"
#include "board_on_screen.h"
#include "board_text.h"
#include "launch.h"
#include "sudoku_picture_file.h"
#include "temp_file.h"
#include "wait_until.h"
#include "window_managers.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace corvane::e2e {
namespace {

class Picture : public CorvaneE2E {
protected:
    // Corvane on the session, settled and active, its keys going to the board.
    void launchActive(const Launch &launch = {})
    {
        launchCorvane(launch);
        ASSERT_TRUE(waitUntilSteady([this] { return outer(); }, kSettleTime, 5s));
        ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == mainWindow(); }, 10s));
    }

    // Runs the picture helper on the display with `args`, its standard output into `out`.
    Process picture(std::vector<std::string> args, const TempFile &out)
    {
        args.insert(args.begin(), SUDOKU_PICTURE);
        return session().launch(withOutputs(std::move(args), out.path()));
    }

    // The cells the helper printed: 81 of them, once it has printed them.
    static std::string shownCells(const TempFile &out)
    {
        std::string cells;
        waitUntil(
            [&] {
                cells = out.text();
                return cells.size() > 81;
            },
            10s);
        return cells.substr(0, 81);
    }

    // Writes the helper's picture to `png`.png; the cells it shows.
    std::string writePicture(const TempFile &png)
    {
        return writeSudokuPicture(SUDOKU_PICTURE, png.path() + ".png",
                                  session().environment({{"QT_QPA_PLATFORM", "offscreen"}}));
    }

    // Drags from the middle of `source`'s window to the middle of the board, as a user drags
    // a file or a picture from another program.
    ::testing::AssertionResult dragOntoBoard(const Process &source)
    {
        const std::optional<Window> window = waitForWindowOf(display(), source.pid());
        if (!window || !waitUntil([&] { return outerGeometry(display(), *window).width > 0; }, 5s))
            return ::testing::AssertionFailure() << "the program to drag from shows no window";
        const Rect from = outerGeometry(display(), *window);
        const Rect board = client();
        input().drag(from.x + from.width / 2, from.y + from.height / 2, board.x + board.width / 2,
                     board.y + board.height / 2, 1, 20);
        return ::testing::AssertionSuccess();
    }

    // The board shows `cells` (as board_text.h writes them), within a while: the first
    // read trains the digit reader.
    // The first read of a program trains its digit reader on the installed fonts: about a
    // second as built for use, many times that under the sanitizers on a loaded machine.
    ::testing::AssertionResult boardShows(const std::string &cells) { return boardShows(test::boardFrom(cells), 60s); }

    // The board shows `board` within `timeout`: read from the screen, or where the screen
    // has no pixels (a rootless XWayland's root), from Corvane's window itself.
    ::testing::AssertionResult boardShows(const Board &board, std::chrono::milliseconds timeout)
    {
        const Rect c = client();
        const BoardOnScreen onScreen = BoardOnScreen::forClient(c);
        if (waitUntil(
                [&] {
                    const std::optional<Screenshot> shot = Screenshot::ofScreenOrWindow(display(), mainWindow(), c);
                    return shot && onScreen.shows(*shot, board);
                },
                timeout))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the board on screen does not show " << test::cellsOf(board);
    }
};

// A screenshot tool's clipboard or selection: the picture as image/png and no text;
// read with each key and button that pastes.
struct PasteWay {
    const char *name;
    const char *selection; // xclip's name of it
    const char *keys;      // nullptr: the middle button on the board
};

void PrintTo(const PasteWay &way, std::ostream *os)
{
    *os << way.name;
}

class PicturePaste : public Picture, public ::testing::WithParamInterface<PasteWay> {};

TEST_P(PicturePaste, ImageIsRead)
{
    const PasteWay &way = GetParam();
    startSession(SessionOptions::screen(1600, 1200));
    launchActive();
    TempFile png("corvane-picture");
    const std::string shown = writePicture(png);
    ASSERT_EQ(shown.size(), 81U);
    Process owner = session().launch({"xclip", "-selection", way.selection, "-t", "image/png", "-i", png.path() + ".png"});
    TempFile targets("corvane-targets");
    ASSERT_TRUE(waitUntil(
        [&] {
            runToEnd({"sh", "-c", "xclip -o -selection \"$0\" -t TARGETS > \"$1\"", way.selection, targets.path()},
                     session().environment(), 5s);
            return targets.text().find("image/png") != std::string::npos;
        },
        10s));
    if (way.keys) {
        input().key(way.keys);
    } else {
        const Rect board = client();
        input().click(board.x + board.width / 2, board.y + board.height / 2, 2);
    }
    EXPECT_TRUE(boardShows(shown));
    std::remove((png.path() + ".png").c_str());
}

INSTANTIATE_TEST_SUITE_P(Ways, PicturePaste,
                         ::testing::Values(PasteWay{"CtrlV", "clipboard", "ctrl+v"},
                                           PasteWay{"ShiftInsert", "clipboard", "shift+Insert"},
                                           PasteWay{"MiddleButton", "primary", nullptr}),
                         [](const ::testing::TestParamInfo<PasteWay> &info) { return info.param.name; });

TEST_F(Picture, FileDroppedOnTheBoardIsRead)
{
    startSession(SessionOptions::screen(1600, 1200));
    launchActive();
    TempFile png("corvane-picture");
    const std::string shown = writePicture(png);
    ASSERT_EQ(shown.size(), 81U);
    TempFile unused("corvane-drag");
    Process files = picture({"drag", png.path() + ".png"}, unused);
    ASSERT_TRUE(dragOntoBoard(files));
    EXPECT_TRUE(boardShows(shown));
    std::remove((png.path() + ".png").c_str());
}

TEST_F(Picture, ImageDataDroppedOnTheBoardIsRead)
{
    startSession(SessionOptions::screen(1600, 1200));
    launchActive();
    TempFile cells("corvane-cells");
    Process viewer = picture({"drag-image"}, cells);
    const std::string shown = shownCells(cells);
    ASSERT_EQ(shown.size(), 81U);
    ASSERT_TRUE(dragOntoBoard(viewer));
    EXPECT_TRUE(boardShows(shown));
}

// Ctrl+R under each window manager: the frame it draws around Corvane is left out of the
// screen's picture, wherever its edges lie.
class ScreenBeside : public UnderEachWindowManager<Picture, WindowManagerRow> {};

TEST_P(ScreenBeside, PuzzleBesideTheWindowIsReadWithCtrlR)
{
    SKIP_WHEN(wm().noScreenPicture);
    startSessionUnderIt(SessionOptions::screen(1600, 1200));
    launchActive();
    TempFile cells("corvane-cells");
    Process peer = picture({"show", "950", "60"}, cells);
    const std::string shown = shownCells(cells);
    ASSERT_EQ(shown.size(), 81U);
    const std::optional<Window> window = waitForWindowOf(display(), peer.pid());
    ASSERT_TRUE(window.has_value());
    // Beside the window, not under it, and painted: its client area has the grid's black
    // print on its white page.
    ASSERT_TRUE(waitUntil([&] { return outerGeometry(display(), *window).x >= outer().x + outer().width; }, 10s))
        << "the puzzle's window is at " << toString(outerGeometry(display(), *window));
    ASSERT_TRUE(waitUntil(
        [&] { return showsBlackOnWhite(Screenshot::take(display(), clientGeometry(display(), *window)), 100); }, 10s));
    // The keys go to Corvane again, as after a click on its board. A compositing window
    // manager then draws both frames anew (one active, one not), and the screen holds no
    // picture of the puzzle until it has: Ctrl+R reads the screen as it stands once that
    // has settled, as a user sees it.
    const Rect board = client();
    input().click(board.x + board.width / 2, board.y + board.height / 2);
    ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == mainWindow(); }, 10s));
    const Rect puzzle = clientGeometry(display(), *window);
    ASSERT_TRUE(waitUntilSteady([&] { return Screenshot::take(display(), puzzle); }, kSettleTime, 10s,
                                [](const Screenshot &shot) { return showsBlackOnWhite(shot, 100); }));
    input().key("ctrl+r");
    EXPECT_TRUE(boardShows(shown));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ScreenBeside, ::testing::ValuesIn(kAllWindowManagers),
                         WindowManagerName());

// What the desktop's screenshot portal does when Ctrl+R asks it: the stand-in portal takes
// the screenshot (the puzzle's picture) or has its dialog cancelled, or no portal is on
// the session's bus at all.
struct PortalRow {
    const char *name;
    const char *answer; // portal_stand_in's first argument; nullptr: no portal runs
    const char *status; // nullptr: the line for the picture's digits read from the screen
};

void PrintTo(const PortalRow &row, std::ostream *os)
{
    *os << row.name;
}

// Ctrl+R where the X11 read of the screen gives no picture (XWayland run rootless, as in
// GNOME's Wayland session): the desktop's screenshot portal is asked, as on Wayland; where
// it gives no screenshot the status line says why and the board stays as it was. The
// status line is read as a screen reader reads it, on a session bus that Corvane and the
// portal share.
class ScreenBesideThroughPortal
    : public UnderEachWindowManager<Picture, std::tuple<WindowManagerRow, PortalRow>> {
protected:
    void TearDown() override
    {
        Picture::TearDown();
        m_bus.reset();
    }

    std::string statusLine() { return m_bus->statusLineOf(corvane().pid()); }

    std::unique_ptr<AccessibilityBus> m_bus;
};

TEST_P(ScreenBesideThroughPortal, CtrlRAsksTheDesktopWhereTheScreenHasNoPixels)
{
    const PortalRow &row = std::get<1>(GetParam());
    SKIP_WHEN(*wm().noScreenPicture ? "" : "an X client reads the screen here: Ctrl+R never asks the portal");
    startSessionUnderIt(SessionOptions::screen(1600, 1200));
    m_bus = std::make_unique<AccessibilityBus>(session().runtimeDir(), session().environment());
    launchActive({.env = m_bus->environment()});
    // A digit typed first: a read that fails leaves it, one that succeeds replaces it. The
    // window may be active before XWayland has handed it the keyboard: a key then is lost.
    ASSERT_TRUE(waitUntil([&] { return inputFocus(display()) == mainWindow(); }, 10s))
        << "the keyboard focus is on " << inputFocus(display());
    input().key("5");
    Board typed;
    typed.setCell(0, 0, u"5");
    ASSERT_TRUE(boardShows(typed, 10s));

    TempFile png("corvane-picture");
    const std::string shown = writePicture(png);
    ASSERT_EQ(shown.size(), 81U);
    TempFile portalLog("corvane-portal");
    std::optional<Process> portal;
    if (row.answer) {
        std::vector<std::string> command{PORTAL_STAND_IN, row.answer};
        if (std::string(row.answer) == "--picture")
            command.push_back(png.path() + ".png");
        portal = session().launch(withOutputs(std::move(command), portalLog.path()), m_bus->environment());
        ASSERT_TRUE(waitUntil([&] { return portalLog.text().find("ready\n") != std::string::npos; }, 10s))
            << "the stand-in portal did not take the portal's name";
    }

    input().key("ctrl+r");
    const auto digits = std::count_if(shown.begin(), shown.end(), [](char cell) { return cell != '.'; });
    const std::string status =
        row.status ? row.status
                   : "Read the puzzle beside Corvane from the screen: " + std::to_string(digits) + " digits";
    EXPECT_TRUE(waitUntil([&] { return statusLine() == status; }, 20s)) << statusLine();
    EXPECT_TRUE(row.status ? boardShows(typed, 0ms) : boardShows(shown)) << statusLine();
    if (portal) {
        EXPECT_EQ(portalLog.text(), "ready\nrequest interactive=true\n") << "the portal was not asked once, in its dialog";
        EXPECT_TRUE(portal->running());
    }
    std::remove((png.path() + ".png").c_str());
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagers, ScreenBesideThroughPortal,
    ::testing::Combine(
        ::testing::ValuesIn(kAllWindowManagers),
        ::testing::Values(PortalRow{"PortalTakesTheScreenshot", "--picture", nullptr},
                          PortalRow{"PortalDialogCancelled", "--cancel", "Nothing read: the screenshot was cancelled"},
                          PortalRow{"NoPortal", nullptr,
                                    "This desktop lets no program read the screen: take a screenshot with the "
                                    "desktop's tool, then press Ctrl+V"})),
    WindowManagerName());

} // namespace
} // namespace corvane::e2e
