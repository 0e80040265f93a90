// desktop.cpp: monitor rectangles from Qt, turned into device pixels.
#include "desktop.h"

#include "window_metrics.h"
#include "x11_window.h"

#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace corvane {

namespace {

std::vector<ScreenRect> deviceMonitors()
{
    if (auto rects = x11::monitors())
        return std::move(*rects);
    // Qt keeps a screen's top-left corner in device pixels and scales only its size, so a
    // device rectangle is that corner with the size times the screen's ratio, give or
    // take the pixel Qt's rounding loses at fractional ratios.
    std::vector<ScreenRect> rects;
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        const double ratio = screen->devicePixelRatio();
        rects.push_back({g.x(), g.y(), toDevice(g.width(), ratio), toDevice(g.height(), ratio),
                         screen == primary});
    }
    return rects;
}

} // namespace

int deviceVirtualScreenHeight()
{
    return virtualScreenHeight(deviceMonitors());
}

PlatformLimits currentPlatformLimits()
{
    return platformLimits(QGuiApplication::platformName().toStdString(), x11::windowManager());
}

QPoint deviceScreenOrigin()
{
    const auto origin = originMonitor(deviceMonitors());
    return origin ? QPoint(origin->x, origin->y) : QPoint(0, 0);
}

} // namespace corvane
