// x_input.h: real pointer and keyboard input through the XTest extension.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>

namespace corvane::e2e {

// Every call is synchronous with the X server: when it returns, the server has generated
// the events (the receiving program may not have handled them yet). Positions are root
// coordinates; buttons are X button numbers (1 left, 2 middle, 3 right).
class XInput {
public:
    explicit XInput(Display *display);

    void moveTo(int x, int y);
    void press(int button);
    void release(int button);
    void click(int x, int y, int button = 1);
    void doubleClick(int x, int y, int button = 1);
    // Presses at `from`, moves to `to` in `steps` even steps, releases there; `beforeRelease`,
    // when given, runs with the button still held at `to` (to wait for what follows it).
    void drag(int fromX, int fromY, int toX, int toY, int button = 1, int steps = 10,
              const std::function<void()> &beforeRelease = {});

    // A key by its keysym name ("Tab", "Delete", "5", "F4"), with modifiers pressed around
    // it: "ctrl+alt+Delete", "shift+Tab".
    void key(const std::string &combination);

private:
    void sync();
    Display *m_display;
};

} // namespace corvane::e2e
