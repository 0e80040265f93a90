// window_metrics.cpp: the window's start-up scale, outer sizes and size caps.
#include "window_metrics.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace corvane {

// Derives the start scale and size from the monitors, and converts sizes between design, device
// and client units. The functions keep no state, so callers pass each result on: screen height to
// scale, scale to outer size, outer size to device pixels. Only then is a size compared with the
// caps or reduced by the frame.
int virtualScreenHeight(std::span<const ScreenRect> screens)
{
    if (screens.empty())
        return 0;
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (const ScreenRect &screen : screens) {
        top = std::min(top, screen.y);
        bottom = std::max(bottom, screen.y + screen.height);
    }
    return bottom - top;
}

std::optional<ScreenRect> originMonitor(std::span<const ScreenRect> screens)
{
    if (screens.empty())
        return std::nullopt;
    const auto primary = std::find_if(screens.begin(), screens.end(),
                                      [](const ScreenRect &screen) { return screen.primary; });
    // The empty check above keeps front() valid when no monitor is marked primary.
    return primary != screens.end() ? *primary : screens.front();
}

double scaleFactorFor(int virtualScreenHeight)
{
    // Both comparisons are strict and the larger threshold goes first: 1200 gives 1.3, 1201 gives
    // 1.5.
    if (virtualScreenHeight > kUpperScreenThreshold)
        return 1.5;
    if (virtualScreenHeight > kLowerScreenThreshold)
        return 1.3;
    return 1.0;
}

OuterSize outerSizeFor(double ritu)
{
    // static_cast truncates toward zero, as the sizes require.
    return {static_cast<int>(kBaseOuterWidth * ritu), static_cast<int>(kBaseOuterHeight * ritu)};
}

CapStep capsFor(OuterSize outer, double devicePixelRatio)
{
    // A size equal to its cap is not cut: at ratio 1.5 a height of 1500 stays, 1501 is cut.
    return {outer.height > toDevice(kMaxOuterHeight, devicePixelRatio),
            outer.width > toDevice(kMaxOuterWidth, devicePixelRatio)};
}

OuterSize toDevice(OuterSize outer, double devicePixelRatio)
{
    return {toDevice(outer.width, devicePixelRatio), toDevice(outer.height, devicePixelRatio)};
}

int toLogical(int devicePixels, double devicePixelRatio)
{
    return static_cast<int>(std::lround(devicePixels / devicePixelRatio));
}

int toDevice(int logicalPixels, double devicePixelRatio)
{
    return static_cast<int>(std::lround(logicalPixels * devicePixelRatio));
}

OuterSize clientSizeFor(OuterSize outer, FrameExtents frame, double devicePixelRatio)
{
    // The frame is already in device pixels, so it comes off before the division: 1050 wide less 1
    // + 1 at ratio 1.5 is 1048 / 1.5, rounded to 699.
    const int width = std::max(0, outer.width - frame.left - frame.right);
    const int height = std::max(0, outer.height - frame.top - frame.bottom);
    return {toLogical(width, devicePixelRatio), toLogical(height, devicePixelRatio)};
}

OuterSize minimumClientSize(FrameExtents frame, double devicePixelRatio)
{
    return {std::max(0, toDevice(kMinOuterWidth, devicePixelRatio) - frame.left - frame.right),
            std::max(0, toDevice(kMinOuterHeight, devicePixelRatio) - frame.top - frame.bottom)};
}

} // namespace corvane
