// screenshot.h: a copy of the screen's pixels, for checks of what the user sees.
#pragma once

#include "x_window.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane::e2e {

// Pixels as 0xRRGGBB, row by row.
class Screenshot {
public:
    // The whole root window, or a part of it in root coordinates.
    static Screenshot take(Display *display);
    static Screenshot take(Display *display, Rect area);
    // What a window holds itself in a part of it given in root coordinates, whatever
    // covers it: where the screen cannot be read, what the program drew.
    static Screenshot ofWindow(Display *display, Window window, Rect area);
    // The screen's pixels where an X client can read them, else the window's own (a
    // rootless XWayland's root has none), for a wait until a window is drawn; nothing
    // while neither can be read (a window XWayland has not yet shown).
    static std::optional<Screenshot> ofScreenOrWindow(Display *display, Window window, Rect area);
    // Pixels read elsewhere (a compositor's own picture): `area` and row by row.
    static Screenshot fromPixels(Rect area, std::vector<std::uint32_t> pixels);

    int width() const { return m_area.width; }
    int height() const { return m_area.height; }
    const Rect &area() const { return m_area; }

    // In root coordinates; 0 outside the area.
    std::uint32_t pixel(int x, int y) const;
    // The same area with the same pixels.
    bool operator==(const Screenshot &other) const = default;

    // Saves a binary PPM (viewable with most image tools), for a failing test's report.
    bool savePpm(const std::string &path) const;

private:
    // `area` of the root read from `window`, where it starts at (x, y).
    static Screenshot grab(Display *display, Window window, int x, int y, Rect area);

    Rect m_area;
    std::vector<std::uint32_t> m_pixels;
};

// Whether `shot` has at least `count` pure black and `count` pure white pixels among every
// other pixel of every other row: a window that draws black print on white has painted
// it. Black alone is no proof: a compositing manager shows a window it has no picture of
// yet, and the empty screen around it, black.
bool showsBlackOnWhite(const Screenshot &shot, int count);

} // namespace corvane::e2e
