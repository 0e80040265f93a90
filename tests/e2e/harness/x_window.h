// x_window.h: what the X server and the window manager say about top-level windows.
#pragma once

#include "wait_until.h"

#include <X11/Xlib.h>

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace corvane::e2e {

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect &, const Rect &) = default;
};
std::string toString(const Rect &rect);
// For GoogleTest's messages: "WxH+X+Y".
void PrintTo(const Rect &rect, std::ostream *os);

struct Extents {
    long left = 0;
    long right = 0;
    long top = 0;
    long bottom = 0;

    friend bool operator==(const Extents &, const Extents &) = default;
};

Atom atom(Display *display, const char *name);
std::string atomName(Display *display, Atom atom);

// A 32-bit property (CARDINAL, ATOM, WINDOW ...) as longs; empty when it is not set.
std::vector<long> windowProperty(Display *display, Window window, const char *name);
// The window manager's _NET_SUPPORTED on the root lists `name`.
bool announces(Display *display, const char *name);
// An 8-bit property as text (STRING or UTF8_STRING).
std::string textProperty(Display *display, Window window, const char *name);

// The client windows the window manager manages (_NET_CLIENT_LIST) whose _NET_WM_PID is pid.
std::vector<Window> managedWindowsOf(Display *display, pid_t pid);
// The same for window managers that keep no _NET_CLIENT_LIST (weston's): the clients the
// window manager has taken on (they have WM_STATE), framed or not, found in the window tree.
std::vector<Window> clientWindowsOf(Display *display, pid_t pid);
// Waits for the first managed, mapped window of pid.
std::optional<Window> waitForWindowOf(Display *display, pid_t pid,
                                      std::chrono::milliseconds timeout = 10s);

// The frame window the window manager put around a client: the client's ancestor that is
// a child of the root; the client itself when it is not reparented.
Window frameOf(Display *display, Window client);
// Outer rectangle in root coordinates: the window's outer size as a user sees it, frame
// and title bar included: the client area grown by _NET_FRAME_EXTENTS, or the frame
// window with its X border when the window manager reports no extents.
Rect outerGeometry(Display *display, Window client);
// The frame window (frameOf) with its X border as the X server has it, root coordinates.
// mutter's reaches beyond the outer rectangle by its invisible resize borders.
Rect frameWindowGeometry(Display *display, Window client);
// The client area in root coordinates.
Rect clientGeometry(Display *display, Window client);
// _NET_FRAME_EXTENTS, when the window manager set it.
std::optional<Extents> frameExtents(Display *display, Window client);

// _NET_WM_STATE as atom names ("_NET_WM_STATE_ABOVE", ...).
std::vector<std::string> netWmState(Display *display, Window client);
bool hasNetWmState(Display *display, Window client, const std::string &state);
bool isMaximized(Display *display, Window client); // either maximized state
// Managed clients from bottom to top (_NET_CLIENT_LIST_STACKING).
std::vector<Window> stackingOrder(Display *display);
bool isStackedAbove(Display *display, Window upper, Window lower);
Window activeWindow(Display *display);
// The window that has the keyboard focus now (XGetInputFocus), as the X server has it:
// a program that takes the focus itself (WM_TAKE_FOCUS, as Qt does) has set it by then.
Window inputFocus(Display *display);

// Requests as a pager would send them (source indication 2), so the window manager
// applies them without focus-stealing prevention.
void requestActivate(Display *display, Window client);
void requestNetWmState(Display *display, Window client, bool add, const std::string &state1,
                       const std::string &state2 = {});
// Minimized: WM_STATE IconicState and _NET_WM_STATE_HIDDEN. The window may still be
// mapped (mutter keeps minimized windows mapped), but a user does not see it.
bool isMinimized(Display *display, Window client);
// Minimizes as a taskbar would (ICCCM WM_CHANGE_STATE to IconicState).
void requestIconify(Display *display, Window client);
// Closes as the title bar's close button would (_NET_CLOSE_WINDOW from a pager).
void requestClose(Display *display, Window client);
// Asks for a new client size as pagers and tiling tools do (xdotool windowsize): a
// ConfigureRequest of the client window's width and height, which the window manager
// applies or not.
void requestClientSize(Display *display, Window client, int width, int height);

// Mapped and on screen (its frame too): what a user can see, unlike a minimized window.
bool isViewable(Display *display, Window window);
// Shown in its normal state: viewable and without _NET_WM_STATE_HIDDEN.
bool isShownNormally(Display *display, Window client);
// The title as a user sees it (_NET_WM_NAME, UTF-8).
std::string windowTitle(Display *display, Window client);

// Watches the root window's children (window-manager frames and unframed windows) from
// construction on and remembers where each one was when it was first mapped, to tell a
// window that first appears at its final place from one corrected after it showed.
class MapWatch {
public:
    explicit MapWatch(Display *display);
    // Reads the events that have arrived; the rectangle of a root child (as
    // frameWindowGeometry) at its first map since construction, if it has been mapped.
    std::optional<Rect> firstMapped(Window rootChild);
    // Reads the events that have arrived; the rectangle of a window that was a root child
    // (a client before the window manager takes it) as the window manager reparented it
    // into its frame, if it has.
    std::optional<Rect> whenFramed(Window client);

private:
    void readEvents();

    Display *m_display;
    std::map<Window, Rect> m_last;
    std::map<Window, Rect> m_firstMapped;
    std::map<Window, Rect> m_framed;
};

// Collects the client messages of one type that programs send to the root window, the
// requests window managers act on (_NET_ACTIVE_WINDOW, _NET_WM_STATE ...), from
// construction on, on a connection of its own.
class RootMessageWatch {
public:
    RootMessageWatch(const std::string &displayName, const char *type);
    ~RootMessageWatch();
    RootMessageWatch(const RootMessageWatch &) = delete;
    RootMessageWatch &operator=(const RootMessageWatch &) = delete;

    // The windows the messages that have arrived so far were about, oldest first.
    std::vector<Window> windows();

private:
    Display *m_display;
    Atom m_type;
    std::vector<Window> m_windows;
};

// What a window manager decorates a window by, read from a window: its class, type,
// Motif hints, transient owner, states, and whether its size is fixed.
struct WindowLook {
    struct Property {
        std::string name;
        Atom type = None;
        int format = 0; // 8 or 32
        std::vector<unsigned char> bytes;
        std::vector<long> longs;
    };
    std::vector<Property> properties;
    bool fixedSize = false;
};
WindowLook lookOf(Display *display, Window window);

// A plain window of one solid colour (0xRRGGBB), as another application's window; it is
// mapped and managed by the window manager (it has WM_STATE) when this returns, and where
// the window manager frames its windows (it announces _NET_FRAME_EXTENTS) also framed and
// on screen. With a `look`, the window manager decorates it as the window the look was
// read from (a fixed size is fixed at this window's size).
Window createSolidWindow(Display *display, Rect place, unsigned long rgb,
                         const std::string &title, const WindowLook &look = {});

} // namespace corvane::e2e
