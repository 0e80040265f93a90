// x_input.cpp: XTest pointer and key events.
#include "x_input.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace corvane::e2e {
namespace {

using namespace std::chrono_literals;

// Aliases match exactly, in lower case; other names go to Xlib unchanged. The result names a key,
// not its shift level: "a" and "A" normally give the same code, so a capital needs "shift+a".
KeyCode keyCode(Display *display, const std::string &name)
{
    static const std::pair<const char *, const char *> kModifiers[] = {
        {"ctrl", "Control_L"}, {"shift", "Shift_L"}, {"alt", "Alt_L"}, {"super", "Super_L"}};
    std::string keysymName = name;
    for (const auto &[alias, real] : kModifiers)
        if (name == alias)
            keysymName = real;
    const KeySym sym = XStringToKeysym(keysymName.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    // Zero is never a valid key code, so it stands both for a name Xlib does not know and for a
    // keysym the display's keyboard map lacks.
    if (code == 0)
        throw std::runtime_error("no key for " + name);
    return code;
}

} // namespace

XInput::XInput(Display *display)
    : m_display(display)
{
    // The call demands these four outputs; only its result matters here.
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTest");
}

void XInput::sync()
{
    // False keeps events already queued on this connection, for whoever reads them.
    XSync(m_display, False);
}

void XInput::moveTo(int x, int y)
{
    // Screen -1 means the one the pointer is on. The last argument is a delay in milliseconds, and
    // CurrentTime is 0: at once.
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    sync();
}

void XInput::press(int button)
{
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), True, CurrentTime);
    sync();
}

void XInput::release(int button)
{
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), False, CurrentTime);
    sync();
}

void XInput::click(int x, int y, int button)
{
    moveTo(x, y);
    press(button);
    release(button);
}

void XInput::doubleClick(int x, int y, int button)
{
    click(x, y, button);
    // Well inside any double-click interval, but two separate clicks to every toolkit.
    std::this_thread::sleep_for(50ms);
    click(x, y, button);
}

void XInput::drag(int fromX, int fromY, int toX, int toY, int button, int steps,
                  const std::function<void()> &beforeRelease)
{
    moveTo(fromX, fromY);
    press(button);
    // Programs and window managers react to the press before they follow the motion; a
    // short pause per step lets them keep up as with a real hand.
    std::this_thread::sleep_for(50ms);
    // Starts at 1 because the pointer is already at the start. Multiplying before dividing makes
    // the last step land exactly on the target: from 100 to 205 in 10 steps gives 110, 121, 131
    // and finally 205.
    for (int i = 1; i <= steps; ++i) {
        moveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        std::this_thread::sleep_for(15ms);
    }
    std::this_thread::sleep_for(50ms);
    if (beforeRelease)
        beforeRelease();
    release(button);
}

void XInput::key(const std::string &combination)
{
    // Parts are separated by "+"; a "+" standing alone is the plus key ("ctrl++").
    std::vector<std::string> parts;
    std::string part;
    // For "ctrl++" the first plus ends "ctrl"; the second finds an empty part and becomes its
    // text, pushed after the loop.
    for (char c : combination) {
        if (c == '+' && !part.empty()) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);

    // Every name is resolved before the first press, so an unknown one throws with no key held
    // down.
    std::vector<KeyCode> codes;
    for (const std::string &name : parts)
        codes.push_back(keyCode(m_display, name == "+" ? "plus" : name));
    for (KeyCode code : codes)
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    // Released in reverse, so that modifiers stay down until the key they modify is up.
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
        XTestFakeKeyEvent(m_display, *it, False, CurrentTime);
    sync();
}

} // namespace corvane::e2e
