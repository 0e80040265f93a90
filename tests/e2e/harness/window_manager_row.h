// window_manager_row.h: one row per window manager the tests run under: how it starts, and what it lets a test do.
#pragma once

#include "font_set.h"
#include "x_window.h"

#include <array>
#include <ostream>

namespace corvane::e2e {

// One window manager as Debian 12 installs it, with its default theme and settings: how
// a session starts it, where it puts what a user clicks, and why it cannot do what a
// test needs. Title-bar positions are the centres of buttons, in pixels left of the
// outer rectangle's right edge, on the title bar's middle line. A "why not" text that is
// not empty says why the window manager does not allow what a test (or a row of one)
// needs: that test is then skipped with that text.
struct WindowManagerRow {
    const char *name; // in test names
    // What CORVANE_E2E_WINDOW_MANAGERS calls it.
    const char *key;

    // -- How it starts.
    const char *program;
    // After the program's name; the first empty one ends the list.
    std::array<const char *, 3> arguments;
    // One more variable for the window manager alone, "NAME=value"; empty for none.
    const char *environment;
    // It runs with a D-Bus session bus of its own, which the programs started on its
    // desktop share.
    bool sessionBus;
    // It composites every frame in software, taking a core of its own while a window
    // maps or moves: sessions under such window managers take turns machine-wide.
    bool composites;
    // Empty: it runs on Xvfb. Otherwise it is the display server itself, a Wayland
    // compositor whose X display is the XWayland it starts, on a screen of one virtual
    // monitor this option sizes ("WxH" follows it).
    const char *screenOption;
    // A root property it sets once its frames' sizes are known; empty: it is ready once
    // it has framed a probe window.
    const char *readyProperty;

    // -- Where it puts what a user clicks.
    int closeButton;
    int maximizeButton; // on an ordinary window; 0 when there is none
    // A left-button drag from here resizes from the bottom-right corner: an offset from
    // the outer rectangle's bottom-right corner (its last pixel is at -1, -1).
    Point cornerGrip;
    // The frame window is exactly the outer rectangle (no invisible borders around it).
    bool frameWindowIsOuter;
    // The frame window shows the moment it is mapped. A compositing manager (mutter,
    // kwin) maps it before it has sized it and shows the window once it is drawn.
    bool showsFrameAtMap;
    // The fonts of the desktop: openbox as the install script leaves it, GNOME and KDE
    // Plasma with the fonts they bring, so that the window tests meet title bars of
    // both sets.
    FontSet fonts;

    // -- Why not.
    const char *noMaximizeButton;
    // The window cannot have its outer size when first framed.
    const char *frameUnknownBeforeMap;
    // Windows cannot be moved above the top of the screen.
    const char *keepsTitleBarOnScreen;
    // No X client can read what the screen shows.
    const char *noScreenPicture;
    // Input from the tests (XTest) never reaches the window manager itself: its title
    // bar, its frame, the moves it runs for a window and its shortcuts.
    const char *noInputToTheWindowManager;
    // The screen cannot be split into monitors of a test's own.
    const char *noMonitorsOfATest;
};

inline void PrintTo(const WindowManagerRow &row, std::ostream *os)
{
    *os << row.name;
}

// openbox: the theme's title bar ends with iconify, maximize and close, 16 pixels apart,
// and its bottom handle has grips at both ends; it publishes its theme (_OB_THEME) once
// decorations, and so frame extents, are known.
inline constexpr WindowManagerRow kOpenbox{
    .name = "Openbox",
    .key = "openbox",
    .program = "openbox",
    .arguments = {"--sm-disable", "", ""},
    .environment = "",
    .sessionBus = false,
    .composites = false,
    .screenOption = "",
    .readyProperty = "_OB_THEME",
    .closeButton = 11,
    .maximizeButton = 27,
    .cornerGrip = {-3, -2},
    .frameWindowIsOuter = true,
    .showsFrameAtMap = true,
    .fonts = FontSet::Installed,
    .noMaximizeButton = "",
    .frameUnknownBeforeMap = "",
    .keepsTitleBarOnScreen = "",
    .noScreenPicture = "",
    .noInputToTheWindowManager = "",
    .noMonitorsOfATest = "",
};

// mutter on X11, as GNOME's X11 session starts it, with GNOME's default settings read
// from memory (nothing is written to dconf, no settings service starts). Its default
// layout ("appmenu:close") shows only the close button; the frame window reaches 10
// invisible pixels beyond the visible frame to be dragged by.
inline constexpr WindowManagerRow kMutter{
    .name = "Mutter",
    .key = "mutter",
    .program = "mutter",
    .arguments = {"--x11", "--sm-disable", ""},
    .environment = "GSETTINGS_BACKEND=memory",
    .sessionBus = true,
    .composites = true,
    .screenOption = "",
    .readyProperty = "",
    .closeButton = 19,
    .maximizeButton = 0,
    .cornerGrip = {4, 4},
    .frameWindowIsOuter = false,
    .showsFrameAtMap = false,
    .fonts = FontSet::Desktop,
    .noMaximizeButton = "GNOME's default title bar has no maximize button "
                        "(org.gnome.desktop.wm.preferences button-layout is 'appmenu:close')",
    .frameUnknownBeforeMap = "",
    .keepsTitleBarOnScreen =
        "mutter keeps every window's title bar on the screen: a window asked to go above the "
        "top edge (_NET_MOVERESIZE_WINDOW or ConfigureRequest, from the program or a pager) "
        "stops at the top edge, e.g. the frame asked for top -50 stays at top 0",
    .noScreenPicture = "",
    .noInputToTheWindowManager = "",
    .noMonitorsOfATest = "",
};

// kwin_x11 with Plasma's defaults (it finds no kwinrc in the session's empty
// XDG_CONFIG_HOME). Breeze shows minimize, maximize and close, 34 pixels apart (also a
// maximize button on Corvane: kwin ignores the Motif hint that takes maximizing away);
// windows have no visible border, and the resize area lies just outside the window.
inline constexpr WindowManagerRow kKWin{
    .name = "KWin",
    .key = "kwin_x11",
    .program = "kwin_x11",
    .arguments = {"", "", ""},
    .environment = "",
    .sessionBus = true,
    .composites = true,
    .screenOption = "",
    .readyProperty = "",
    .closeButton = 20,
    .maximizeButton = 55,
    .cornerGrip = {2, 2},
    .frameWindowIsOuter = true,
    .showsFrameAtMap = false,
    .fonts = FontSet::Desktop,
    .noMaximizeButton = "",
    .frameUnknownBeforeMap =
        "kwin_x11 neither lists _NET_REQUEST_FRAME_EXTENTS in _NET_SUPPORTED nor answers it (an "
        "unmapped window that asks has no _NET_FRAME_EXTENTS after 3 s): the frame is known only "
        "once kwin has framed the mapped window, which is then framed with the client sized for "
        "no frame and corrected when kwin sets _NET_FRAME_EXTENTS",
    .keepsTitleBarOnScreen = "",
    .noScreenPicture = "",
    .noInputToTheWindowManager = "",
    .noMonitorsOfATest = "",
};

// GNOME's own session, Debian's default desktop: mutter as the Wayland compositor on its
// headless backend with one virtual monitor, and Corvane on X11 through the XWayland
// mutter starts (Corvane's own choice, with both displays set). mutter frames X11 windows
// as on X11, with the same settings and title bar.
inline constexpr WindowManagerRow kGnomeWayland = [] {
    WindowManagerRow row = kMutter;
    row.name = "GnomeWayland";
    row.key = "gnome-wayland";
    row.arguments = {"--wayland", "--headless", ""};
    row.screenOption = "--virtual-monitor";
    row.noScreenPicture =
        "mutter runs XWayland rootless: the root window has no pixels (XGetImage on it fails "
        "with BadMatch) and what the screen shows is mutter's own picture, which no X client "
        "can read; a window's own pixels can be read";
    row.noInputToTheWindowManager =
        "XTest input stays inside XWayland: X clients get it, mutter's own seat never does, so "
        "a click on a title bar or its buttons, a drag of a frame's edge, a move mutter runs "
        "for a window (_NET_WM_MOVERESIZE, as the bottom bar's drag asks) and mutter's "
        "shortcuts (Alt+F4) do nothing";
    row.noMonitorsOfATest =
        "the monitors are mutter's: xrandr --setmonitor adds a monitor to XWayland's list "
        "alone, which mutter neither knows nor places windows by";
    return row;
}();

} // namespace corvane::e2e
