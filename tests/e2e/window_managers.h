// window_managers.h: the window managers the window tests run under, and where each puts what a user clicks.
#pragma once

// GoogleTest (through corvane_fixture.h) before any Xlib header.
#include "corvane_fixture.h"

#include <array>
#include <ostream>
#include <string>
#include <tuple>

namespace corvane::e2e {

// One window manager as Debian 12 installs it, with its default theme and settings.
// Title-bar positions are the centres of buttons, in pixels left of the outer
// rectangle's right edge, on the title bar's middle line. A text field that is not
// empty says why the window manager does not allow what a row of a test needs: the row
// is then skipped with that reason.
struct WindowManagerRow {
    const char *name; // in test names
    WindowManager manager;
    int closeButton;
    int maximizeButton; // on an ordinary window; 0 when there is none
    const char *noMaximizeButton;
    // A left-button drag from here resizes from the bottom-right corner: an offset from
    // the outer rectangle's bottom-right corner (its last pixel is at -1, -1).
    Point cornerGrip;
    // The frame window is exactly the outer rectangle (no invisible borders around it).
    bool frameWindowIsOuter;
    // The frame window shows the moment it is mapped. A compositing manager (mutter,
    // kwin) maps it before it has sized it and shows the window once it is drawn.
    bool showsFrameAtMap;
    // The window cannot have its outer size when first framed.
    const char *frameUnknownBeforeMap;
    // Windows cannot be moved above the top of the screen.
    const char *keepsTitleBarOnScreen;
    // The fonts of the desktop: openbox as the install script leaves it, GNOME and KDE
    // Plasma with the fonts they bring, so that the window tests meet title bars of
    // both sets.
    FontSet fonts;
};

inline void PrintTo(const WindowManagerRow &row, std::ostream *os)
{
    *os << row.name;
}

// openbox: the theme's title bar ends with iconify, maximize and close, 16 pixels apart,
// and its bottom handle has grips at both ends. mutter: GNOME's default layout
// ("appmenu:close") shows only the close button; the frame window reaches 10 invisible
// pixels beyond the visible frame to be dragged by. kwin: Breeze shows minimize,
// maximize and close, 34 pixels apart (also a maximize button on Corvane: kwin ignores
// the Motif hint that takes maximizing away); windows have no visible border, and the
// resize area lies just outside the window.
inline constexpr std::array<WindowManagerRow, 3> kWindowManagers{{
    {.name = "Openbox",
     .manager = WindowManager::Openbox,
     .closeButton = 11,
     .maximizeButton = 27,
     .noMaximizeButton = "",
     .cornerGrip = {-3, -2},
     .frameWindowIsOuter = true,
     .showsFrameAtMap = true,
     .frameUnknownBeforeMap = "",
     .keepsTitleBarOnScreen = "",
     .fonts = FontSet::Installed},
    {.name = "Mutter",
     .manager = WindowManager::Mutter,
     .closeButton = 19,
     .maximizeButton = 0,
     .noMaximizeButton = "GNOME's default title bar has no maximize button (org.gnome.desktop.wm."
                         "preferences button-layout is 'appmenu:close')",
     .cornerGrip = {4, 4},
     .frameWindowIsOuter = false,
     .showsFrameAtMap = false,
     .frameUnknownBeforeMap = "",
     .keepsTitleBarOnScreen = "mutter keeps every window's title bar on the screen: a window "
                              "asked to go above the top edge (_NET_MOVERESIZE_WINDOW or "
                              "ConfigureRequest, from the program or a pager) stops at the top "
                              "edge, e.g. the frame asked for top -50 stays at top 0",
     .fonts = FontSet::Desktop},
    {.name = "KWin",
     .manager = WindowManager::KWin,
     .closeButton = 20,
     .maximizeButton = 55,
     .noMaximizeButton = "",
     .cornerGrip = {2, 2},
     .frameWindowIsOuter = true,
     .showsFrameAtMap = false,
     .frameUnknownBeforeMap = "kwin_x11 neither lists _NET_REQUEST_FRAME_EXTENTS in _NET_SUPPORTED "
                              "nor answers it (an unmapped window that asks has no "
                              "_NET_FRAME_EXTENTS after 3 s): the frame is known only once kwin "
                              "has framed the mapped window, which is then framed with the client "
                              "sized for no frame and corrected when kwin sets _NET_FRAME_EXTENTS",
     .keepsTitleBarOnScreen = "",
     .fonts = FontSet::Desktop},
}};

// The window manager of a test parameter: the row itself, or the first of a tuple.
inline const WindowManagerRow &windowManagerOf(const WindowManagerRow &row)
{
    return row;
}
template <typename... Rest>
const WindowManagerRow &windowManagerOf(const std::tuple<WindowManagerRow, Rest...> &param)
{
    return std::get<0>(param);
}

// A test fixture run under each window manager: the test is skipped, saying why, where
// the runner left its window manager out (CORVANE_E2E_WINDOW_MANAGERS) or it cannot
// start on this machine. Param is a WindowManagerRow, or a
// tuple of one and a row of the test's own (::testing::Combine).
template <typename Fixture, typename Param>
class UnderEachWindowManager : public Fixture, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        if (const auto why = leftOut(wm().manager))
            GTEST_SKIP() << *why;
        if (const auto why = cannotStart(wm().manager))
            GTEST_SKIP() << *why;
    }
    const WindowManagerRow &wm() const { return windowManagerOf(this->GetParam()); }
    // A session like `options` under this test's window manager.
    XSession &startSessionUnderIt(const SessionOptions &options = {})
    {
        return this->startSession(options.withWindowManager(wm().manager).withFonts(wm().fonts));
    }
};

// Test names: "KWin", or "KWin_<the row's name>" for a tuple.
struct WindowManagerName {
    std::string operator()(const ::testing::TestParamInfo<WindowManagerRow> &info) const
    {
        return info.param.name;
    }
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<std::tuple<WindowManagerRow, Row>> &info) const
    {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    }
};

} // namespace corvane::e2e
