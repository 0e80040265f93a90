// x11_window.cpp: frame, geometry and monitor queries and requests through Qt's xcb connection.
#include "x11_window.h"

#include "qt_xcb.h"
#include "size_hints.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <thread>

namespace corvane::x11 {
namespace {

// The property by which the running instance's window is known to its refused starts.
constexpr const char *kInstanceMark = "_CORVANE_INSTANCE";

// Costs a round trip on every call, so code asked of each event keeps the result in a static. A
// name the server does not know yet is created; a failed request yields XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Any window's geometry reply names the root of its screen, which spares walking up the tree.
// Nullopt means the request failed, as for a window already destroyed.
std::optional<xcb_window_t> rootOf(xcb_connection_t *c, xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!reply)
        return std::nullopt;
    return reply->root;
}

// Reads what the window manager wrote, without waiting for it: nullopt says only that there is no
// usable value at this moment. requestFrameExtents calls it repeatedly for that reason.
std::optional<FrameExtents> readExtents(xcb_connection_t *c, xcb_window_t window)
{
    const xcb_atom_t extentsAtom = atom(c, "_NET_FRAME_EXTENTS");
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, extentsAtom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // Four 32-bit words make 16 bytes. A missing property comes back as a reply of format 0 and
    // length 0, so this check rejects it too, and v[0] to v[3] below are sure to exist.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The property's order is left, right, top, bottom.
    return FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                        static_cast<int>(v[3])};
}

// The frame window a reparenting window manager put the window in: its ancestor just
// below the root. Its outer rectangle around the window's is the frame as X11 shows it,
// decorations and whatever else the window manager draws around them.
std::optional<FrameExtents> measureFrame(xcb_connection_t *c, xcb_window_t window)
{
    // Climbs one parent at a time, a round trip each, until the next step up would be the root.
    xcb_window_t frameWindow = window;
    for (;;) {
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, frameWindow), nullptr));
        // A window destroyed during the climb gives no reply, and the whole measurement is
        // dropped.
        if (!tree)
            return std::nullopt;
        // The root itself has no parent, so the second test ends the loop where the walk was
        // started on the root.
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        frameWindow = tree->parent;
    }
    // No step was taken: the window lies directly below the root and no frame was put around it.
    if (frameWindow == window)
        return std::nullopt;
    const Reply<xcb_get_geometry_reply_t> frame(xcb_get_geometry_reply(c, xcb_get_geometry(c, frameWindow), nullptr));
    const Reply<xcb_get_geometry_reply_t> client(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    // Translates the window's own corner (0, 0) into the frame window's coordinates, which also
    // counts any windows nested between the two.
    const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, frameWindow, 0, 0), nullptr));
    if (!frame || !client || !origin)
        return std::nullopt;
    // Coordinates inside the frame start within its X border; the outer rectangle
    // includes that border.
    const int border = frame->border_width;
    // An example: a frame of 808 x 630 with a border of 1, holding a client of 800 x 600 at (3,
    // 25). Left is 3 + 1 = 4 and top 25 + 1 = 26; right is 808 + 2 - 4 - 800 = 6 and bottom 630 +
    // 2 - 26 - 600 = 6.
    const int left = origin->dst_x + border;
    const int top = origin->dst_y + border;
    const FrameExtents extents{left, frame->width + 2 * border - left - client->width, top,
                               frame->height + 2 * border - top - client->height};
    // kwin reparents the window into a frame window of 1 x 1 and sizes it only later: a
    // frame that does not yet reach around the window tells nothing.
    if (extents.left < 0 || extents.right < 0 || extents.top < 0 || extents.bottom < 0)
        return std::nullopt;
    return extents;
}

// The features the window manager lists on the root, up to 4096 atoms. An empty result covers a
// missing property, a failed request and an empty list alike.
std::vector<xcb_atom_t> supportedAtoms(xcb_connection_t *c, xcb_window_t root)
{
    const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    return {atoms, atoms + xcb_get_property_value_length(reply.get()) / 4};
}

// Reads the list anew on each call, so the answer follows a window manager replaced while the
// program runs, at the price of a round trip.
bool wmSupports(xcb_connection_t *c, xcb_window_t root, xcb_atom_t wanted)
{
    const std::vector<xcb_atom_t> atoms = supportedAtoms(c, root);
    return std::find(atoms.begin(), atoms.end(), wanted) != atoms.end();
}

// Sends the window manager a request about `window` as EWMH has clients send them: a
// client message to the root with up to five 32-bit words. The caller flushes.
void sendToWindowManager(xcb_connection_t *c, xcb_window_t root, xcb_window_t window,
                         xcb_atom_t type, std::initializer_list<uint32_t> data = {})
{
    // Zeroed first, so that the data words the caller leaves out reach the window manager as 0.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    // Copies without a bound: data32 has room for five words, and a longer list would write past
    // the event.
    std::copy(data.begin(), data.end(), event.data.data32);
    // The window manager is the client that selects these two masks on the root; with them the
    // message reaches it rather than the window it is about.
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

// QWindow::winId() creates the native window where there is none yet, so even a query through this
// function can bring one into being. A null pointer becomes XCB_WINDOW_NONE, which the callers
// test for.
xcb_window_t nativeId(const QWindow *window)
{
    return window ? static_cast<xcb_window_t>(window->winId()) : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether a native event reports a new value of the window's property `property`.
bool isPropertyChange(const QWindow *window, const void *message, xcb_atom_t property)
{
    if (!connection() || !window || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit only marks an event sent by another client; masking it lets both kinds match.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    // The cast is valid only after the type check above, since the layout of an event depends on
    // its type.
    const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
    return notify->window == nativeId(window) && notify->atom == property
        && notify->state == XCB_PROPERTY_NEW_VALUE;
}

// The window's states in _NET_WM_STATE that give it a size of the window manager's
// choosing: maximized vertically, horizontally, full screen.
std::vector<xcb_atom_t> sizeStates(xcb_connection_t *c, xcb_window_t id)
{
    // Atoms keep their value as long as the server runs, so these four are looked up on the first
    // call only. The callers check the connection beforehand, as that first call uses it.
    static const xcb_atom_t wmState = atom(c, "_NET_WM_STATE");
    static const xcb_atom_t sized[] = {atom(c, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                       atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                                       atom(c, "_NET_WM_STATE_FULLSCREEN")};
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, wmState, XCB_ATOM_ATOM, 0, 64), nullptr));
    std::vector<xcb_atom_t> found;
    if (!reply || reply->format != 32)
        return found;
    const auto *states = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        // The second condition drops a state listed twice, so the result holds at most the three
        // entries of `sized`. leaveMaximizedStates pairs them up on that basis.
        if (std::find(std::begin(sized), std::end(sized), states[i]) != std::end(sized)
            && std::find(found.begin(), found.end(), states[i]) == found.end())
            found.push_back(states[i]);
    }
    return found;
}

} // namespace

// Asks for the extents ahead of the frame itself and blocks the calling thread until they are
// there or the timeout has passed. Where the window manager does not list the request, it returns
// at once instead of waiting for an answer that would not come.
std::optional<FrameExtents> requestFrameExtents(const QWindow *window,
                                                std::chrono::milliseconds timeout)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = nativeId(window);
    if (!c || id == XCB_WINDOW_NONE)
        return std::nullopt;
    const auto root = rootOf(c, id);
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (!root || !wmSupports(c, *root, request))
        return std::nullopt;

    sendToWindowManager(c, *root, id, request);
    // Without the flush the request could sit in xcb's output buffer while the wait has already
    // begun.
    xcb_flush(c);

    // Qt's event thread owns the connection's events, so the answer is polled for; the
    // window manager normally sets the property within a round trip or two.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Read before the clock is looked at, so even a timeout of zero gets one attempt. Extents
        // already on the window are returned as they stand.
        if (auto extents = readExtents(c, id))
            return extents;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        // Leaves the window manager time to work and keeps the loop from flooding the server with
        // property reads.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

std::optional<FrameExtents> frameExtents(const QWindow *window)
{
    return frameExtentsOf(nativeId(window));
}

// Takes a bare id, so it serves other programs' windows too. The property comes first because it
// is the window manager's own statement; measuring the window tree is the fallback for when it is
// absent.
std::optional<FrameExtents> frameExtentsOf(WId window)
{
    xcb_connection_t *c = connection();
    const auto id = static_cast<xcb_window_t>(window);
    if (!c || id == XCB_WINDOW_NONE)
        return std::nullopt;
    if (auto extents = readExtents(c, id))
        return extents;
    return measureFrame(c, id);
}

// Writes the value instanceWindow() searches for. The two must agree on the property name and on
// format 8, or the window is not found.
void markInstanceWindow(const QWindow *window, const QByteArray &instance)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = nativeId(window);
    if (!c || id == XCB_WINDOW_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, kInstanceMark),
                        atom(c, "UTF8_STRING"), 8, static_cast<uint32_t>(instance.size()),
                        instance.constData());
    xcb_flush(c);
}

// Finds the window whose mark equals `instance` byte for byte. It searches the window manager's
// client list, so a marked window is found only once the window manager has listed it; the first
// match wins.
std::optional<WId> instanceWindow(const QByteArray &instance)
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const Reply<xcb_get_property_reply_t> list(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 4096),
        nullptr));
    if (!list || list->format != 32)
        return std::nullopt;
    const xcb_atom_t mark = atom(c, kInstanceMark);
    const auto *windows = static_cast<const xcb_window_t *>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    for (int i = 0; i < count; ++i) {
        // The length counts 32-bit words: 1024 of them read at most 4096 bytes, and a longer mark
        // would not compare equal. A window closed since the list was read gives no reply and is
        // passed over.
        const Reply<xcb_get_property_reply_t> value(xcb_get_property_reply(
            c, xcb_get_property(c, 0, windows[i], mark, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr));
        if (value && value->format == 8
            && QByteArray(static_cast<const char *>(xcb_get_property_value(value.get())),
                          xcb_get_property_value_length(value.get()))
                == instance)
            return windows[i];
    }
    return std::nullopt;
}

// Tells when a search such as instanceWindow() is worth repeating, since a window has been added
// to the list or removed from it.
bool isClientListChange(const void *message)
{
    xcb_connection_t *c = connection();
    if (!c || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The cheap test comes before the statics, so the lookups wait until the first property event,
    // and other events cost no request.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    // Asked of every event the program gets: the atom and the root are looked up once.
    static const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    static const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
    return notify->window == root && notify->atom == clientList;
}

// Asks two properties in turn: WM_STATE from ICCCM, then _NET_WM_STATE from EWMH. Either one
// saying so is enough, and a window with neither counts as not minimized.
bool isMinimized(WId window)
{
    xcb_connection_t *c = connection();
    const auto id = static_cast<xcb_window_t>(window);
    if (!c || id == XCB_WINDOW_NONE)
        return false;
    // The atom serves as both the property's name and its type, which is how ICCCM defines
    // WM_STATE.
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    const Reply<xcb_get_property_reply_t> state(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, wmState, wmState, 0, 1), nullptr));
    constexpr uint32_t kIconicState = 3;
    if (state && state->format == 32 && xcb_get_property_value_length(state.get()) == 4
        && *static_cast<const uint32_t *>(xcb_get_property_value(state.get())) == kIconicState)
        return true;
    const Reply<xcb_get_property_reply_t> netState(xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr));
    if (!netState || netState->format != 32)
        return false;
    const auto *states = static_cast<const xcb_atom_t *>(xcb_get_property_value(netState.get()));
    const int count = xcb_get_property_value_length(netState.get()) / 4;
    // `states + count` means not found; with an empty list both ends are equal and the result is
    // false.
    return std::find(states, states + count, atom(c, "_NET_WM_STATE_HIDDEN")) != states + count;
}

// Makes the server send this connection the window's property events, which isPropertyChangeOf()
// then recognises. The mask replaces what this connection had selected on that window before, so
// on one of Qt's own windows it would cut off Qt's events; other clients' selections stay as they
// are.
void watchProperties(WId window)
{
    if (xcb_connection_t *c = connection()) {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, static_cast<xcb_window_t>(window), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }
}

// Matches any property of the window, and its deletion as well as a new value, so the caller has
// to read again whatever it follows.
bool isPropertyChangeOf(WId window, const void *message)
{
    if (!connection() || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    return (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
        && static_cast<const xcb_property_notify_event_t *>(message)->window
        == static_cast<xcb_window_t>(window);
}

// True means the request was sent, not that the window became active: the window manager decides
// that.
bool requestActivation(WId window)
{
    xcb_connection_t *c = connection();
    const auto id = static_cast<xcb_window_t>(window);
    if (!c || id == XCB_WINDOW_NONE)
        return false;
    const auto root = rootOf(c, id);
    if (!root)
        return false;
    constexpr uint32_t kFromApplication = 1;
    // The order is fixed by EWMH: who asks, then the time of the user's action. XCB_CURRENT_TIME
    // is 0, which names no particular time.
    sendToWindowManager(c, *root, id, atom(c, "_NET_ACTIVE_WINDOW"),
                        {kFromApplication, XCB_CURRENT_TIME});
    xcb_flush(c);
    return true;
}

// Takes the owner as an id, so it may be a window of another program. The property is replaced
// whole, so a later call puts a new owner in place of the old.
bool setTransientFor(const QWindow *window, WId owner)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = nativeId(window);
    if (!c || id == XCB_WINDOW_NONE)
        return false;
    const auto ownerId = static_cast<xcb_window_t>(owner);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW,
                        32, 1, &ownerId);
    xcb_flush(c);
    return true;
}

std::optional<X11WindowManager> windowManager()
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const Reply<xcb_get_property_reply_t> check(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    const bool announced = check && check->format == 32 && xcb_get_property_value_length(check.get()) == 4
        && *static_cast<const xcb_window_t *>(xcb_get_property_value(check.get())) != XCB_WINDOW_NONE;
    const std::vector<xcb_atom_t> supported = supportedAtoms(c, root);
    const auto lists = [&](const char *name) {
        return std::find(supported.begin(), supported.end(), atom(c, name)) != supported.end();
    };
    return X11WindowManager{.announced = announced,
                            .keepsAbove = lists("_NET_WM_STATE_ABOVE"),
                            .movesWindows = lists("_NET_MOVERESIZE_WINDOW"),
                            .activates = lists("_NET_ACTIVE_WINDOW")};
}

// A compositing manager owns a selection named after its screen, so an owner of that selection
// means compositing is on.
bool isCompositing(const QWindow *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = nativeId(window);
    if (!c || id == XCB_WINDOW_NONE)
        return false;
    const auto root = rootOf(c, id);
    if (!root)
        return false;
    // The selection needs the screen's number, which is its place in the setup's list: the roots
    // before the window's own are counted. A window on the first screen gives 0 and the name
    // _NET_WM_CM_S0, one on the second gives 1.
    int screen = 0;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem && it.data->root != *root;
         xcb_screen_next(&it))
        ++screen;
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, atom(c, name.c_str())), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

// Compares the field naming the window that was mapped, not the one the event was delivered to;
// the two differ when the event comes from a selection on the parent.
bool isMapNotify(const QWindow *window, const void *message)
{
    if (!connection() || !window || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
        return false;
    return static_cast<const xcb_map_notify_event_t *>(message)->window == nativeId(window);
}

// When a keyboard grab ends, the server reports the focus again with the mode Ungrab. Ordinary
// focus changes carry another mode and are left out.
bool isGrabEnd(const QWindow *window, const void *message)
{
    if (!connection() || !window || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
        return false;
    const auto *focus = static_cast<const xcb_focus_in_event_t *>(message);
    return focus->event == nativeId(window) && focus->mode == XCB_NOTIFY_MODE_UNGRAB;
}

// Asks the server for the buttons' state now, so it also sees a press that happened over another
// program's window or during a window manager's grab. It costs a round trip.
bool isPointerButtonDown()
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr));
    constexpr uint16_t kButtons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2
        | XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 | XCB_KEY_BUT_MASK_BUTTON_5;
    // The mask also carries Shift, Ctrl and the other modifiers, so only the button bits are kept.
    // A failed query counts as no button down.
    return reply && (reply->mask & kButtons);
}

bool isSizeHintsChange(const QWindow *window, const void *message)
{
    return isPropertyChange(window, message, XCB_ATOM_WM_NORMAL_HINTS);
}

bool isFrameExtentsChange(const QWindow *window, const void *message)
{
    xcb_connection_t *c = connection();
    // Has to come before the static: its one initialisation needs a live connection.
    if (!c)
        return false;
    // Asked of every event the window gets: the atom is looked up once.
    static const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    return isPropertyChange(window, message, extents);
}

// False only while there is something to wait for: the window manager lists the extents but has
// not set them on this window yet. Without a connection, a window or such support it says true, so
// that a caller does not wait for a property that will not come.
bool isFrameKnown(const QWindow *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = nativeId(window);
    if (!c || id == XCB_WINDOW_NONE)
        return true;
    if (readExtents(c, id))
        return true;
    const auto root = rootOf(c, id);
    return !root || !wmSupports(c, *root, atom(c, "_NET_FRAME_EXTENTS"));
}

// Rewrites the window's WM_NORMAL_HINTS without resize steps and with the given minimum size.
// Returns true only where it wrote something; that write raises a property event of its own, which
// isSizeHintsChange() reports.
bool fitSizeHints(const QWindow *window, QSize minimum)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = nativeId(window);
    if (!c || id == XCB_WINDOW_NONE)
        return false;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0,
                         size_hints::kWords),
        nullptr));
    if (!reply)
        return false;
    // Stays empty where the property is missing or not made of 32-bit words, and the hints are
    // then built from nothing. It points into `reply`, which must outlive it.
    std::span<const uint32_t> words;
    if (reply->format == 32)
        words = {static_cast<const uint32_t *>(xcb_get_property_value(reply.get())),
                 static_cast<std::size_t>(xcb_get_property_value_length(reply.get()) / 4)};
    // Kept in a variable of its own because the span passed below looks into it. Without a value
    // the words go on as they were read.
    const auto withoutSteps = withoutResizeSteps(words);
    const std::vector<uint32_t> wanted = withMinimumSize(
        withoutSteps ? std::span<const uint32_t>(*withoutSteps) : words, minimum.width(),
        minimum.height());
    // Only a change is written: the window's own rewrite must not answer itself in a loop.
    if (std::equal(wanted.begin(), wanted.end(), words.begin(), words.end()))
        return false;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, static_cast<uint32_t>(wanted.size()),
                        wanted.data());
    xcb_flush(c);
    return true;
}

// While the grab is held the server handles no other client's requests, so several requests in a
// row see and leave a consistent state. Hold it briefly, and do not wait for the window manager
// meanwhile: it cannot act until the grab ends.
ServerGrab::ServerGrab()
{
    if (xcb_connection_t *c = connection()) {
        xcb_grab_server(c);
        xcb_flush(c);
        m_held = true;
    }
}

// The flush matters as much as the ungrab: left in the buffer, the request would keep every other
// client waiting.
ServerGrab::~ServerGrab()
{
    xcb_connection_t *c = connection();
    if (m_held && c) {
        xcb_ungrab_server(c);
        xcb_flush(c);
    }
}

// Asks the server rather than Qt, so the size is in X11 pixels and includes changes whose events
// the program has not handled yet. Frame and border are not part of it.
std::optional<QSize> clientSize(const QWindow *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = nativeId(window);
    if (!c || id == XCB_WINDOW_NONE)
        return std::nullopt;
    const Reply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!reply)
        return std::nullopt;
    return QSize(reply->width, reply->height);
}

// One of the states is enough, so a window maximized in a single direction counts too.
bool isMaximizedOrFullScreen(const QWindow *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = nativeId(window);
    return c && id != XCB_WINDOW_NONE && !sizeStates(c, id).empty();
}

bool isWmStateChange(const QWindow *window, const void *message)
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    // Asked of every event the window gets: the atom is looked up once.
    static const xcb_atom_t wmState = atom(c, "_NET_WM_STATE");
    return isPropertyChange(window, message, wmState);
}

// Asks the window manager to drop whichever size states the window has. False means there was
// nothing to drop or nobody to ask; true means only that the requests went out, and the result
// shows later as a state change.
bool leaveMaximizedStates(const QWindow *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = nativeId(window);
    if (!c || id == XCB_WINDOW_NONE)
        return false;
    const std::vector<xcb_atom_t> states = sizeStates(c, id);
    const auto root = rootOf(c, id);
    if (states.empty() || !root)
        return false;
    // One request takes at most two states; a window may have all three.
    for (std::size_t i = 0; i < states.size(); i += 2) {
        constexpr uint32_t kRemove = 0;
        constexpr uint32_t kFromApplication = 1;
        // With all three states the first pass sends states[0] and states[1], the second states[2]
        // and 0, which stands for no second state.
        sendToWindowManager(c, *root, id, atom(c, "_NET_WM_STATE"),
                            {kRemove, states[i], i + 1 < states.size() ? states[i + 1] : 0,
                             kFromApplication});
    }
    xcb_flush(c);
    return true;
}

// Goes to the server as a plain configure request, which a window manager may intercept and alter,
// so true does not promise the size. clientSize() tells what came of it.
bool resizeClient(const QWindow *window, QSize size)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = nativeId(window);
    if (!c || id == XCB_WINDOW_NONE)
        return false;
    // The server refuses a width or height of 0, and an invalid QSize holds -1, which would turn
    // into a huge unsigned number; both become 1.
    const uint32_t values[2] = {static_cast<uint32_t>(std::max(1, size.width())),
                                static_cast<uint32_t>(std::max(1, size.height()))};
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(c);
    return true;
}

bool isConfigureNotify(const QWindow *window, const void *message)
{
    if (!connection() || !window || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
        return false;
    return static_cast<const xcb_configure_notify_event_t *>(message)->window == nativeId(window);
}

// Places the frame's outer corner rather than the client's, which is what north-west gravity means
// to the window manager. Only x and y are flagged as given, so the size stays as it is.
bool moveFrameTo(const QWindow *window, QPoint topLeft)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = nativeId(window);
    if (!c || id == XCB_WINDOW_NONE)
        return false;
    const auto root = rootOf(c, id);
    const xcb_atom_t request = atom(c, "_NET_MOVERESIZE_WINDOW");
    if (!root || !wmSupports(c, *root, request))
        return false;

    constexpr uint32_t kNorthWestGravity = 1;
    constexpr uint32_t kXGiven = 1u << 8;
    constexpr uint32_t kYGiven = 1u << 9;
    constexpr uint32_t kFromApplication = 1u << 12;
    // Negative positions travel as two's complement in the 32-bit fields.
    sendToWindowManager(c, *root, id, request,
                        {kNorthWestGravity | kXGiven | kYGiven | kFromApplication,
                         static_cast<uint32_t>(topLeft.x()), static_cast<uint32_t>(topLeft.y())});
    xcb_flush(c);
    return true;
}

// Lists the active monitors through RandR. Nullopt covers every failure, an empty list included,
// so a caller that gets a vector can count on at least one entry.
std::optional<std::vector<ScreenRect>> monitors()
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    const Reply<xcb_randr_query_version_reply_t> version(xcb_randr_query_version_reply(
        c, xcb_randr_query_version(c, XCB_RANDR_MAJOR_VERSION, XCB_RANDR_MINOR_VERSION), nullptr));
    // The monitor request came with RandR 1.5: 1.4 is turned away, 1.5 and 2.0 pass.
    if (!version || version->major_version < 1
        || (version->major_version == 1 && version->minor_version < 5))
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The 1 asks for active monitors only.
    const Reply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, 1), nullptr));
    if (!reply)
        return std::nullopt;
    std::vector<ScreenRect> rects;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
         xcb_randr_monitor_info_next(&it))
        rects.push_back({it.data->x, it.data->y, it.data->width, it.data->height,
                         it.data->primary != 0});
    if (rects.empty())
        return std::nullopt;
    return rects;
}

// Where the frame's outer corner lies on the root, the same point moveFrameTo() sets. A client
// corner at (110, 230) with extents of 10 on the left and 30 on top gives (100, 200).
std::optional<QPoint> outerTopLeft(const QWindow *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = nativeId(window);
    if (!c || id == XCB_WINDOW_NONE)
        return std::nullopt;
    const auto root = rootOf(c, id);
    if (!root)
        return std::nullopt;
    const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, *root, 0, 0), nullptr));
    if (!origin)
        return std::nullopt;
    // With the extents unknown, default ones stand in, so the caller still gets a position instead
    // of a failure.
    const FrameExtents frame = frameExtents(window).value_or(FrameExtents{});
    return QPoint(origin->dst_x - frame.left, origin->dst_y - frame.top);
}

} // namespace corvane::x11
