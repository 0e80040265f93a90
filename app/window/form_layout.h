// form_layout.h: where the bars, the board and the left bar's buttons sit, in logical pixels.
#pragma once

#include <QRect>
#include <QSize>

namespace corvane {

// Design sizes are logical pixels: Qt's high-DPI scaling turns them into device pixels at
// the screen's density, as the window's design values must be.
inline constexpr int kBottomBarHeight = 24;
inline constexpr int kLeftBarWidth = 134;
inline constexpr int kWindowFontPixels = 11;

// Buttons, relative to the left bar's top-left corner; they keep these places whatever
// the window's size.
inline constexpr QRect kGetButtonRect{9, 7, 116, 40};
inline constexpr QRect kClrButtonRect{9, 81, 116, 40};
inline constexpr QRect kUpUpButtonRect{41, 149, 48, 46};
inline constexpr QRect kUpButtonRect{41, 229, 48, 46};
inline constexpr QRect kEndButtonRect{28, 324, 74, 36};

struct FormLayout {
    QRect bottomBar; // Panel1: the full client width, at the bottom
    QRect leftBar;   // Panel2: from the top down to the bottom bar
    QRect board;     // StringGrid1: the rest, right of the left bar and above the bottom bar
};

// The bottom bar is laid out first, then the left bar, then the board gets what is left;
// a client area too small for the bars leaves the board empty, never negative.
FormLayout formLayoutFor(QSize client);

} // namespace corvane
