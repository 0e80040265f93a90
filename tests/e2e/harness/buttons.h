// buttons.h: the left bar's buttons as the design places them, the one table the tests click and press from.
#pragma once

#include "x_window.h"

namespace corvane::e2e {

// A button of the left bar: its caption, the name a screen reader hears, and its place
// in the design's pixels of the client area (96 dpi; the left bar's corner is the
// client's). At another density a design length p is round(p * ratio) device pixels.
struct Button {
    const char *name;
    const char *accessibleName;
    Rect place;

    // Where a click lands: the middle, in design pixels.
    constexpr Point centre() const { return {place.x + place.width / 2, place.y + place.height / 2}; }
};

inline constexpr Button kGet{"GET", "GET: find candidates", {9, 7, 116, 40}};
inline constexpr Button kClr{"CLR", "CLR: clear the board", {9, 81, 116, 40}};
inline constexpr Button kUpUp{"up-up", "Move the window up by 200 pixels", {41, 149, 48, 46}};
inline constexpr Button kUp{"up", "Move the window up by 100 pixels", {41, 229, 48, 46}};
inline constexpr Button kEnd{"END", "END: quit Corvane", {28, 324, 74, 36}};

} // namespace corvane::e2e
