// qt_options.cpp: the table of Qt's own command-line options.
#include "qt_options.h"

namespace corvane {

namespace {

// Keeps Qt's options as one constant table and hands it out as a read-only view. An empty value
// name, not a null pointer, marks an option that stands alone, so a reader walking a command line
// can tell from the row how many arguments belong together: "-style Fusion" is two, "-reverse" is
// one. Names carry no dashes, so these must be stripped before comparing.
constexpr QtOption kQtOptions[] = {
    {"platform", "platformName[:options]",
     "The platform plugin to run on (xcb, wayland, offscreen, ...), as QT_QPA_PLATFORM "
     "chooses it; either one overrides Corvane's choice of X11 in a Wayland session."},
    {"platformpluginpath", "path", "Where to look for platform plugins."},
    {"platformtheme", "theme", "The platform theme to use."},
    {"plugin", "plugin", "Another plugin to load, such as an input device's; may be given more than once."},
    {"qwindowgeometry", "geometry", "The main window's size and place in X11's form, such as 700x600+0+0."},
    {"qwindowicon", "icon", "The windows' icon."},
    {"qwindowtitle", "title", "The first window's title."},
    {"reverse", "", "Lay the windows out from right to left."},
    {"session", "session", "Restore from this session; the session manager passes it."},
    {"display", "display", "The X server to use instead of $DISPLAY (X11)."},
    {"name", "name", "The instance name in the windows' WM_CLASS (X11)."},
    {"visual", "id", "The ID of the X11 visual to use (X11)."},
    {"geometry", "geometry", "The same as -qwindowgeometry (X11)."},
    {"icon", "icon", "The same as -qwindowicon (X11)."},
    {"title", "title", "The same as -qwindowtitle (X11)."},
    {"nograb", "", "Never grab the mouse, as for a debugger (X11)."},
    {"dograb", "", "Grab the mouse even under a debugger (X11)."},
    {"style", "style", "The widget style, such as Fusion."},
    {"stylesheet", "file", "A Qt style sheet to apply to every widget."},
    {"widgetcount", "", "At the end, print how many widgets were left undeleted."},
    {"testability", "", "Load Qt's testability library."},
    {"qmljsdebugger", "value", "Settings of Qt's QML debugger, which Corvane does not use."},
};

} // namespace

std::span<const QtOption> qtOptions()
{
    // The span points into an array with static storage, so it stays valid for the whole run and
    // callers have nothing to free. Its length comes from the array type: a new row needs no count
    // changed.
    return kQtOptions;
}

} // namespace corvane
