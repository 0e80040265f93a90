// window_metrics.h: the window's start-up scale, outer sizes and size caps, in device pixels.
#pragma once

#include <optional>
#include <span>

namespace corvane {

// Every size here is an OUTER size (frame and title bar included) in 96-dpi pixels, as
// the design gives it. At another density the window is the 96-dpi window scaled: these
// sizes, the moves and the screen height they are compared with all scale by the device
// pixel ratio (toDevice, toLogical); only the frame the window manager adds is in device
// pixels of its own.
//
// The sizes are ordered: minimum <= every start size <= caps.

inline constexpr int kLowerScreenThreshold = 1000; // virtual-screen height above which RITU >= 1.3
inline constexpr int kUpperScreenThreshold = 1200; // virtual-screen height above which RITU is 1.5
inline constexpr int kBaseOuterWidth = 700;
inline constexpr int kBaseOuterHeight = 600;
// The smallest size the window opens at is also the smallest it can be made: below it the
// candidates no longer fit their cells and the buttons and the status line get cut. It
// holds on a screen smaller than itself too: the window stays whole and the user moves it.
inline constexpr int kMinOuterWidth = kBaseOuterWidth;
inline constexpr int kMinOuterHeight = kBaseOuterHeight;
inline constexpr int kMaxOuterWidth = 1200;
inline constexpr int kMaxOuterHeight = 1000;
inline constexpr int kSmallMove = 100; // the "↑" button
inline constexpr int kLargeMove = 200; // the "↑↑" button

struct OuterSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const OuterSize &, const OuterSize &) = default;
};

// A monitor's rectangle in device pixels of the whole X screen (or desktop).
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool primary = false;
};

// Height of the rectangle around all monitors; 0 for none. Monitors may sit at negative
// coordinates or leave gaps: only the outermost edges count.
int virtualScreenHeight(std::span<const ScreenRect> screens);

// The monitor whose top-left corner is the screen origin, where the window opens: the
// primary one, else the first; nothing for no monitors. The origin need not be (0, 0),
// nor lie in the top-left monitor.
std::optional<ScreenRect> originMonitor(std::span<const ScreenRect> screens);

// RITU for the height of the rectangle around all monitors: 1.0, 1.3 or 1.5. Kept as a
// double on purpose: a float 1.3 is 1.29999995 and would make 600 * 1.3 truncate to 779.
double scaleFactorFor(int virtualScreenHeight);

// trunc(700 * ritu) x trunc(600 * ritu), the products formed in double precision.
OuterSize outerSizeFor(double ritu);

// The height cap applies first, then the width cap; each cut is reported separately
// because the window handles each as a size change of its own.
struct CapStep {
    bool cutHeight = false;
    bool cutWidth = false;
};
// For an outer size in device pixels at a device pixel ratio.
CapStep capsFor(OuterSize outer, double devicePixelRatio = 1.0);

// A 96-dpi outer size in device pixels, each side rounded to the nearest pixel.
OuterSize toDevice(OuterSize outer, double devicePixelRatio);

// Widths of the window manager's frame around the client area, device pixels.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    friend bool operator==(const FrameExtents &, const FrameExtents &) = default;
};

// The client size, in logical pixels of a screen with the given device-pixel ratio, that
// gives the outer size inside the frame. Rounded to the nearest logical pixel, so that the
// client's device size is exact at ratio 1 and within one device pixel otherwise; never
// below zero.
OuterSize clientSizeFor(OuterSize outer, FrameExtents frame, double devicePixelRatio);

// The smallest client size, device pixels, that gives the minimum outer size scaled by the
// device pixel ratio inside the frame; never below zero.
OuterSize minimumClientSize(FrameExtents frame, double devicePixelRatio);

// Device pixels to logical pixels and back, rounded to the nearest pixel.
int toLogical(int devicePixels, double devicePixelRatio);
int toDevice(int logicalPixels, double devicePixelRatio);

} // namespace corvane
