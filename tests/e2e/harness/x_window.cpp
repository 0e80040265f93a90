// x_window.cpp: property, geometry and stacking queries and window-manager requests over Xlib.
#include "x_window.h"

#include "screenshot.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <stdexcept>

namespace corvane::e2e {

// Reads window state from the X server and asks the window manager for changes, for end-to-end
// tests. Property queries go through readProperty, which splits a value into longs or bytes; the
// list, state, extents and stacking queries are built on it. Requests to the window manager are
// mostly client messages that sendToRoot addresses to the root window, so their effect has to be
// awaited by querying again. Two watchers select events on the root window and drain the queue
// when asked. createSolidWindow ties the parts together: it sets properties first, maps the
// window, then polls the queries until the window is managed, framed and drawn.
std::string toString(const Rect &rect)
{
    // The plus signs are literal, so a negative offset keeps its own sign: {-5, 20, 800, 600}
    // gives "800x600+-5+20".
    return std::to_string(rect.width) + "x" + std::to_string(rect.height) + "+"
        + std::to_string(rect.x) + "+" + std::to_string(rect.y);
}

void PrintTo(const Rect &rect, std::ostream *os)
{
    *os << toString(rect);
}

Atom atom(Display *display, const char *name)
{
    // False makes the server create the atom when no program has interned the name yet, so asking
    // for a property nobody has set finds it unset instead of failing on the name.
    return XInternAtom(display, name, False);
}

std::string atomName(Display *display, Atom value)
{
    char *name = XGetAtomName(display, value);
    // The string belongs to Xlib, hence the copy before XFree; an atom without a name gives an
    // empty string.
    if (!name)
        return {};
    std::string result(name);
    XFree(name);
    return result;
}

namespace {

// One property as read. At most one of bytes and longs is filled, chosen by format; type stays
// None when the window lacks the property.
struct RawProperty {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    std::vector<unsigned char> bytes;
    std::vector<long> longs;
};

RawProperty readProperty(Display *display, Window window, const char *name)
{
    RawProperty result;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // AnyPropertyType accepts whatever type is stored and reports it in result.type. The length
    // counts 32-bit units, so at most 65536 longs or 262144 bytes are read and a longer value is
    // cut there. An unset property still returns Success, but with no data, and leaves by the
    // early return with empty vectors.
    if (XGetWindowProperty(display, window, atom(display, name), 0, 65536, False, AnyPropertyType,
                           &result.type, &result.format, &result.count, &after, &data)
            != Success
        || !data)
        return result;
    if (result.format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto *items = reinterpret_cast<const long *>(data);
        // The count is in items, not bytes: with 64-bit longs, 3 atoms occupy 24 bytes here and
        // still count as 3.
        result.longs.assign(items, items + result.count);
    } else if (result.format == 8) {
        result.bytes.assign(data, data + result.count);
    }
    XFree(data);
    return result;
}

// Sends one EWMH or ICCCM request about client. data may hold at most five values, the size of
// data.l. The message names the client in its window field but is delivered to the root, where the
// window manager listens.
void sendToRoot(Display *display, Window client, const char *type, std::initializer_list<long> data)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = client;
    event.xclient.message_type = atom(display, type);
    event.xclient.format = 32;
    int i = 0;
    for (long value : data)
        event.xclient.data.l[i++] = value;
    // The two masks pick the receivers: the window manager holds substructure redirection on the
    // root, and watchers such as RootMessageWatch select the notification.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // Pushes the request out of Xlib's buffer without waiting for an answer; a caller that polls
    // on another connection would otherwise wait for a message not yet sent.
    XFlush(display);
}

} // namespace

std::vector<long> windowProperty(Display *display, Window window, const char *name)
{
    // A property of format 8 also gives an empty vector here, as its data lands in bytes;
    // textProperty is the counterpart.
    return readProperty(display, window, name).longs;
}

bool announces(Display *display, const char *name)
{
    const auto atoms = windowProperty(display, DefaultRootWindow(display), "_NET_SUPPORTED");
    return std::find(atoms.begin(), atoms.end(), static_cast<long>(atom(display, name))) != atoms.end();
}

std::string textProperty(Display *display, Window window, const char *name)
{
    const RawProperty raw = readProperty(display, window, name);
    // Built from the whole byte range, so embedded NULs survive, as between the two parts of
    // WM_CLASS.
    return std::string(raw.bytes.begin(), raw.bytes.end());
}

std::vector<Window> managedWindowsOf(Display *display, pid_t pid)
{
    std::vector<Window> result;
    for (long client : windowProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST")) {
        // Clients that set no _NET_WM_PID are skipped, so a window can be managed and still not be
        // found by its process.
        const auto pids = windowProperty(display, static_cast<Window>(client), "_NET_WM_PID");
        if (!pids.empty() && pids.front() == pid)
            result.push_back(static_cast<Window>(client));
    }
    return result;
}

std::vector<Window> clientWindowsOf(Display *display, pid_t pid)
{
    // Returns a copy of the direct children, bottom to top in stacking order, and frees Xlib's
    // list; a failed query or a childless window gives an empty vector.
    const auto childrenOf = [display](Window parent) {
        std::vector<Window> result;
        Window root = 0;
        Window up = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, parent, &root, &up, &children, &count) && children) {
            result.assign(children, children + count);
            XFree(children);
        }
        return result;
    };
    // The pid alone would also match windows the window manager does not manage, such as
    // override-redirect popups; WM_STATE marks those it has taken on.
    const auto isClientOf = [&](Window w) {
        const auto pids = windowProperty(display, w, "_NET_WM_PID");
        return !pids.empty() && pids.front() == pid
            && !windowProperty(display, w, "WM_STATE").empty();
    };
    // A reparenting window manager puts each client one level down, into its frame.
    std::vector<Window> result;
    for (Window top : childrenOf(DefaultRootWindow(display))) {
        if (isClientOf(top))
            result.push_back(top);
        for (Window inner : childrenOf(top)) {
            if (isClientOf(inner))
                result.push_back(inner);
        }
    }
    return result;
}

std::optional<Window> waitForWindowOf(Display *display, pid_t pid, std::chrono::milliseconds timeout)
{
    std::optional<Window> found;
    // The list is read anew on each poll because a client can be listed before it is viewable.
    // found is set just before the predicate returns true, so a timeout leaves it empty.
    waitUntil(
        [&] {
            for (Window w : managedWindowsOf(display, pid)) {
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(display, w, &attributes)
                    && attributes.map_state == IsViewable) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

// Climbs from the client until the parent is the root. With root > frame > container > client it
// passes the container and returns the frame; with root > client it returns the client at once.
Window frameOf(Display *display, Window client)
{
    Window current = client;
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        // A failed query anywhere on the way gives back the client, not the ancestor reached so
        // far.
        if (!XQueryTree(display, current, &root, &parent, &children, &count))
            return client;
        if (children)
            XFree(children);
        // A parent of 0 means that current is the root itself, which ends the climb.
        if (parent == root || parent == 0)
            return current;
        current = parent;
    }
}

Rect frameWindowGeometry(Display *display, Window client)
{
    const Window frame = frameOf(display, client);
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    // XGetGeometry reports a position relative to the parent. frameOf ends at a child of the root,
    // so these are root coordinates. A frame 800 wide with a border of 2 comes out as 804.
    XGetGeometry(display, frame, &root, &x, &y, &width, &height, &border, &depth);
    // x and y are the outer corner of the border; the size excludes it.
    return {x, y, static_cast<int>(width + 2 * border), static_cast<int>(height + 2 * border)};
}

Rect outerGeometry(Display *display, Window client)
{
    // The frame a user sees is the client with the extents the window manager reports;
    // its frame window may reach further (mutter's holds invisible resize borders).
    if (const auto extents = frameExtents(display, client)) {
        // A client at 110,130 of 800x600 with extents left 10, right 10, top 30, bottom 10 gives
        // 820x640+100+100. Extents of all zeros give the client area itself.
        const Rect c = clientGeometry(display, client);
        return {c.x - static_cast<int>(extents->left), c.y - static_cast<int>(extents->top),
                c.width + static_cast<int>(extents->left + extents->right),
                c.height + static_cast<int>(extents->top + extents->bottom)};
    }
    return frameWindowGeometry(display, client);
}

Rect clientGeometry(Display *display, Window client)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, client, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    // The x and y in attributes are relative to the parent, which is the frame once the client is
    // reparented, so the client's origin is translated to the root instead.
    XTranslateCoordinates(display, client, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::optional<Extents> frameExtents(Display *display, Window client)
{
    const auto v = windowProperty(display, client, "_NET_FRAME_EXTENTS");
    if (v.size() != 4)
        return std::nullopt;
    // EWMH orders the values left, right, top, bottom, which is also the field order of Extents;
    // reordering those fields would swap sides here.
    return Extents{v[0], v[1], v[2], v[3]};
}

std::vector<std::string> netWmState(Display *display, Window client)
{
    std::vector<std::string> names;
    for (long value : windowProperty(display, client, "_NET_WM_STATE"))
        names.push_back(atomName(display, static_cast<Atom>(value)));
    return names;
}

bool hasNetWmState(Display *display, Window client, const std::string &state)
{
    const auto states = netWmState(display, client);
    return std::find(states.begin(), states.end(), state) != states.end();
}

bool isMaximized(Display *display, Window client)
{
    // True for a window maximized in one direction only, so it does not prove that the window
    // fills the work area.
    return hasNetWmState(display, client, "_NET_WM_STATE_MAXIMIZED_VERT")
        || hasNetWmState(display, client, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

std::vector<Window> stackingOrder(Display *display)
{
    std::vector<Window> order;
    for (long w : windowProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING"))
        order.push_back(static_cast<Window>(w));
    return order;
}

bool isStackedAbove(Display *display, Window upper, Window lower)
{
    const auto order = stackingOrder(display);
    const auto u = std::find(order.begin(), order.end(), upper);
    const auto l = std::find(order.begin(), order.end(), lower);
    // The list runs from bottom to top, so the later position is the higher window: in {5, 9, 7},
    // 7 is above 5. The end checks come first because a window missing from the list would
    // otherwise compare as topmost.
    return u != order.end() && l != order.end() && u > l;
}

Window activeWindow(Display *display)
{
    const auto v = windowProperty(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW");
    // 0 stands both for an unset property and for a window manager that reports no active window.
    return v.empty() ? Window{0} : static_cast<Window>(v.front());
}

Window inputFocus(Display *display)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // Can also be None or PointerRoot, which are focus modes and not windows to query.
    return focus;
}

void requestActivate(Display *display, Window client)
{
    // The fields are source indication, timestamp and the requester's own active window, 0 for
    // none.
    sendToRoot(display, client, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
}

void requestNetWmState(Display *display, Window client, bool add, const std::string &state1,
                       const std::string &state2)
{
    // One message can change two states together, as maximizing in both directions needs; 0 in the
    // second place means there is no second state.
    const long second = state2.empty() ? 0 : static_cast<long>(atom(display, state2.c_str()));
    sendToRoot(display, client, "_NET_WM_STATE",
               {add ? 1 : 0, static_cast<long>(atom(display, state1.c_str())), second, 2});
}

bool isMinimized(Display *display, Window client)
{
    // ICCCM's WM_STATE, first field: 3 is IconicState. mutter keeps a minimized window
    // mapped, as a compositing manager may: the state, not the map, tells.
    const auto state = windowProperty(display, client, "WM_STATE");
    return !state.empty() && state.front() == IconicState
        && hasNetWmState(display, client, "_NET_WM_STATE_HIDDEN");
}

void requestIconify(Display *display, Window client)
{
    sendToRoot(display, client, "WM_CHANGE_STATE", {IconicState});
}

void requestClose(Display *display, Window client)
{
    // The timestamp comes first here and the source indication second, the reverse of
    // _NET_ACTIVE_WINDOW.
    sendToRoot(display, client, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
}

void requestClientSize(Display *display, Window client, int width, int height)
{
    // Both sizes must be positive: the cast turns a negative value into a huge one, and the X
    // protocol rejects zero.
    XResizeWindow(display, client, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display);
}

bool isViewable(Display *display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

bool isShownNormally(Display *display, Window client)
{
    return isViewable(display, client) && !hasNetWmState(display, client, "_NET_WM_STATE_HIDDEN");
}

std::string windowTitle(Display *display, Window client)
{
    return textProperty(display, client, "_NET_WM_NAME");
}

MapWatch::MapWatch(Display *display)
    : m_display(display)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, DefaultRootWindow(m_display), &attributes);
    // XSelectInput replaces this connection's whole mask on the root, so the mask already selected
    // is merged in to keep other users of the display working.
    XSelectInput(m_display, DefaultRootWindow(m_display),
                 attributes.your_event_mask | SubstructureNotifyMask);
    // Once this returns the server has handled the selection, so windows created afterwards are
    // reported.
    XSync(m_display, False);
}

// Takes every queued event off the shared connection, including those other code selected, and
// does not wait for more. Events come in server order, so m_last holds the rectangle a window had
// just before its map or reparent event.
void MapWatch::readEvents()
{
    // Adds the border on both sides, as frameWindowGeometry does, so that the two rectangles can
    // be compared.
    const auto outer = [](int x, int y, int width, int height, int border) {
        return Rect{x, y, width + 2 * border, height + 2 * border};
    };
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        switch (event.type) {
        case CreateNotify: {
            const XCreateWindowEvent &e = event.xcreatewindow;
            m_last[e.window] = outer(e.x, e.y, e.width, e.height, e.border_width);
            break;
        }
        case ConfigureNotify: {
            const XConfigureEvent &e = event.xconfigure;
            m_last[e.window] = outer(e.x, e.y, e.width, e.height, e.border_width);
            break;
        }
        case MapNotify:
            // Only the first map counts. Created at 0,0, moved to 50,60, mapped, then moved to
            // 100,100, a window keeps 50,60 here. Without an earlier create or configure event
            // there is no rectangle to store.
            if (!m_firstMapped.contains(event.xmap.window) && m_last.contains(event.xmap.window))
                m_firstMapped[event.xmap.window] = m_last[event.xmap.window];
            break;
        case ReparentNotify:
            // Away from the root: the last rectangle it had as a root child.
            if (event.xreparent.parent != DefaultRootWindow(m_display)
                && !m_framed.contains(event.xreparent.window) && m_last.contains(event.xreparent.window))
                m_framed[event.xreparent.window] = m_last[event.xreparent.window];
            break;
        default:
            break;
        }
    }
}

std::optional<Rect> MapWatch::firstMapped(Window rootChild)
{
    readEvents();
    const auto found = m_firstMapped.find(rootChild);
    if (found == m_firstMapped.end())
        return std::nullopt;
    return found->second;
}

RootMessageWatch::RootMessageWatch(const std::string &displayName, const char *type)
    : m_display(XOpenDisplay(displayName.c_str()))
{
    // The destructor does not run when a constructor throws, and here there is no connection to
    // close yet.
    if (!m_display)
        throw std::runtime_error("RootMessageWatch: cannot open display " + displayName);
    m_type = atom(m_display, type);
    // Requests to the window manager go to the root for substructure redirection plus
    // substructure (pagers, xdotool) or structure notification (Qt); selecting both
    // notifications delivers a copy of either here.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask | StructureNotifyMask);
    XSync(m_display, False);
}

RootMessageWatch::~RootMessageWatch()
{
    XCloseDisplay(m_display);
}

std::vector<Window> RootMessageWatch::windows()
{
    // The round trip brings in messages the server has already handled. Draining the queue is
    // harmless to others because the connection belongs to this object; m_windows accumulates, so
    // each call returns the full list since construction.
    XSync(m_display, False);
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == ClientMessage && event.xclient.message_type == m_type)
            m_windows.push_back(event.xclient.window);
    }
    return m_windows;
}

std::optional<Rect> MapWatch::whenFramed(Window client)
{
    readEvents();
    const auto found = m_framed.find(client);
    if (found == m_framed.end())
        return std::nullopt;
    return found->second;
}

WindowLook lookOf(Display *display, Window window)
{
    WindowLook look;
    for (const char *name :
         {"WM_CLASS", "_NET_WM_WINDOW_TYPE", "_MOTIF_WM_HINTS", "WM_TRANSIENT_FOR", "_NET_WM_STATE"}) {
        RawProperty raw = readProperty(display, window, name);
        // Absent properties are left out, so createSolidWindow does not set empty ones in their
        // place.
        if (raw.type != None)
            look.properties.push_back(
                {name, raw.type, raw.format, std::move(raw.bytes), std::move(raw.longs)});
    }
    XSizeHints hints{};
    long supplied = 0;
    // The size fields mean something only when their flags are set, so both flags are required
    // before comparing; minimum and maximum of 400x300 make a fixed size.
    look.fixedSize = XGetWMNormalHints(display, window, &hints, &supplied)
        && (hints.flags & PMinSize) && (hints.flags & PMaxSize)
        && hints.min_width == hints.max_width && hints.min_height == hints.max_height;
    return look;
}

Window createSolidWindow(Display *display, Rect place, unsigned long rgb, const std::string &title,
                         const WindowLook &look)
{
    const int screen = DefaultScreen(display);
    // The 24-bit TrueColor default visual of Xvfb takes 0xRRGGBB as its pixel value.
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), place.x, place.y,
                                              static_cast<unsigned>(place.width),
                                              static_cast<unsigned>(place.height), 0, 0, rgb);
    XStoreName(display, window, title.c_str());
    // Window managers show the UTF-8 title where there is one: WM_NAME is Latin-1.
    XChangeProperty(display, window, atom(display, "_NET_WM_NAME"), atom(display, "UTF8_STRING"),
                    8, PropModeReplace, reinterpret_cast<const unsigned char *>(title.data()),
                    static_cast<int>(title.size()));
    // Set before the map: the window manager reads the states as the ones to start with.
    for (const WindowLook::Property &p : look.properties) {
        // Xlib expects format 32 data as an array of longs, the form readProperty stored, and the
        // length in items.
        const bool words = p.format == 32;
        XChangeProperty(display, window, atom(display, p.name.c_str()), p.type, p.format,
                        PropModeReplace,
                        words ? reinterpret_cast<const unsigned char *>(p.longs.data()) : p.bytes.data(),
                        static_cast<int>(words ? p.longs.size() : p.bytes.size()));
    }
    XSizeHints hints{};
    // Marks place as the user's choice, which window managers generally honour over their own
    // placement.
    hints.flags = USPosition | USSize;
    hints.x = place.x;
    hints.y = place.y;
    hints.width = place.width;
    hints.height = place.height;
    if (look.fixedSize) {
        hints.flags |= PMinSize | PMaxSize;
        hints.min_width = hints.max_width = place.width;
        hints.min_height = hints.max_height = place.height;
    }
    XSetWMNormalHints(display, window, &hints);
    XMapWindow(display, window);
    XSync(display, False);
    // The window manager sets WM_STATE when it takes a window on (ICCCM); not every one
    // lists its clients in _NET_CLIENT_LIST.
    waitUntil([&] { return !windowProperty(display, window, "WM_STATE").empty(); }, 5s);
    // Without announced extents there is no frame to wait for, so being managed is enough.
    if (!announces(display, "_NET_FRAME_EXTENTS"))
        return window;
    // Framed and on screen: a click on its title bar reaches the frame.
    waitUntil(
        [&] {
            return frameExtents(display, window).has_value()
                && isViewable(display, frameOf(display, window));
        },
        5s);
    // A compositing window manager shows the window once it is drawn, and until then takes
    // no clicks on its frame. One of its corners shows, whatever stays above it.
    const auto shows = [&](int x, int y) {
        const auto shot = Screenshot::ofScreenOrWindow(display, window, {x, y, 1, 1});
        return shot && shot->pixel(x, y) == rgb;
    };
    waitUntil(
        [&] {
            const Rect c = clientGeometry(display, window);
            // The probes lie 4 pixels inside each edge: a client at 100 with width 200 covers 100
            // to 299 and is probed at 104 and 295. One matching corner is enough.
            for (const int x : {c.x + 4, c.x + c.width - 5})
                for (const int y : {c.y + 4, c.y + c.height - 5})
                    if (shows(x, y))
                        return true;
            return false;
        },
        5s);
    return window;
}

} // namespace corvane::e2e
