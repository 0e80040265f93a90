// screenshot.h: a copy of the screen's pixels, for checks of what the user sees.
#pragma once

#include "x_window.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::e2e {

// Pixels as 0xRRGGBB, row by row.
class Screenshot;

// Whether `shot` has at least `count` pure black pixels among every other pixel of every
// other row: a window that draws black print has painted it.
bool hasBlackPixels(const Screenshot &shot, int count);

class Screenshot {
public:
    // The whole root window, or a part of it in root coordinates.
    static Screenshot take(Display *display);
    static Screenshot take(Display *display, Rect area);
    // Pixels read elsewhere (a compositor's own picture): `area` and row by row.
    static Screenshot fromPixels(Rect area, std::vector<std::uint32_t> pixels);

    int width() const { return m_area.width; }
    int height() const { return m_area.height; }
    const Rect &area() const { return m_area; }

    // In root coordinates; 0 outside the area.
    std::uint32_t pixel(int x, int y) const;
    // Saves a binary PPM (viewable with most image tools), for a failing test's report.
    bool savePpm(const std::string &path) const;

private:
    Rect m_area;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace corvane::e2e
