// corvane_fixture.h: the GoogleTest fixture of the end-to-end tests: a private desktop with Corvane on it.
#pragma once

// GoogleTest before Xlib: Xlib's macros (None, Bool, Status) break GoogleTest's headers.
#include <gtest/gtest.h>

#include "launch.h"
#include "process.h"
#include "screenshot.h"
#include "skip.h"
#include "x_input.h"
#include "x_session.h"
#include "x_window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane::e2e {

// Usage:
//   TEST_F(CorvaneE2E, Something) {
//       startSession(SessionOptions::screen(1600, 1200));
//       launchCorvane();                               // waits for the main window
//       const Point get = clientPoint(kGet.centre());  // buttons.h
//       input().click(get.x, get.y);
//       EXPECT_EQ(outer(), (Rect{0, 0, 910, 780}));
//   }
// TearDown stops Corvane and the session; when the test failed it first saves a
// screenshot as <suite>.<test>.ppm in the working directory (the build's test folder).
class CorvaneE2E : public ::testing::Test {
protected:
    // How long a rectangle must stay put to count as where the window manager left it.
    static constexpr std::chrono::milliseconds kSettleTime = 300ms;

    void TearDown() override;

    // A fresh display with openbox (see SessionOptions); one at a time.
    XSession &startSession(const SessionOptions &options = {});
    // Stops Corvane and the display, for a test that compares two desktops one after
    // the other.
    void endSession();
    XSession &session();
    Display *display() { return session().display(); }
    XInput &input();

    // Starts the real corvane binary on the session as `launch` asks, and waits until the
    // window manager manages its main window and the window shows on screen (fails the
    // test otherwise).
    void launchCorvane(const Launch &launch = {});
    Process &corvane() { return *m_corvane; }
    Window mainWindow() const { return m_mainWindow; }

    // The main window's outer rectangle (frame and title bar included) and client area,
    // root coordinates.
    Rect outer();
    Rect client();
    // A point of the client area (device pixels from its top-left corner) in root
    // coordinates, for clicks.
    Point clientPoint(int x, int y);
    Point clientPoint(Point p) { return clientPoint(p.x, p.y); }

    // Types an 81-character puzzle (digits, '.' for an empty cell, row by row) into the
    // focused board from its top-left cell, as a user would from the keyboard.
    void typePuzzle(const std::string &puzzle);

    // Waits until the outer rectangle equals `expected` and stays so for kSettleTime, so
    // that a late correction by the program or the window manager cannot slip by.
    ::testing::AssertionResult settlesAt(const Rect &expected,
                                         std::chrono::milliseconds timeout = 5s);

    // Moves the frame's corner to (x, y) as a pager would, to start a test from there,
    // and waits until it settles there.
    void placeFrameAt(int x, int y);

    // Drags the frame's bottom-right corner, taken at `grip` (the window manager row's
    // cornerGrip), so that the outer size becomes width x height, and lets go once the
    // window has followed the pointer to its end: to that size (mutter lets a drag pass
    // the caps, which the window takes back once the button is up) or to `kept`, that
    // size within the minimum and the caps (where the window manager keeps to them while
    // dragging). A window manager follows the pointer late under load, stalling for
    // longer than any quiet spell a wait could take for the end, and ends the resize
    // where it got to; openbox now and then, and kwin_x11 often, leave the resize at an
    // earlier motion's size while the pointer rests at the end, until it moves again. A
    // hand holding the button never rests that still: a pointer that has waited a second
    // moves one pixel out and back. Where the window never gets there, the test's check
    // after the release says so.
    void dragCornerTo(Point grip, int width, int height, const Rect &kept);

private:
    std::unique_ptr<XSession> m_session;
    std::unique_ptr<XInput> m_input;
    std::optional<Process> m_corvane;
    Window m_mainWindow = 0;
};

// For a test that has failed: saves what `take` shows as <suite>.<test>.ppm in the working
// directory, a help for its report; a screenshot that cannot be taken is left out.
void saveFailureShot(const std::function<Screenshot()> &take);

} // namespace corvane::e2e
