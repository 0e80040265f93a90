// density.h: a desktop's pixel density as the tests set it, and the design's lengths in its device pixels.
#pragma once

#include "x_session.h"

#include <cmath>
#include <ostream>

namespace corvane::e2e {

// A desktop density: Xft.dpi, and QT_SCALE_FACTOR on top of it.
struct Density {
    const char *name;
    int dpi;
    double scaleFactor = 1.0;

    // Qt's device pixel ratio: device pixels per 96-dpi pixel.
    double ratio() const { return dpi / 96.0 * scaleFactor; }
    // A length of the design in device pixels, rounded to the nearest one.
    int device(double designPixels) const
    {
        return static_cast<int>(std::lround(designPixels * ratio()));
    }
    // A screen of width x height 96-dpi pixels at this density.
    SessionOptions screen(int width, int height) const
    {
        return SessionOptions::screen(device(width), device(height))
            .withDpi(dpi)
            .withScaleFactor(scaleFactor);
    }
};

inline void PrintTo(const Density &density, std::ostream *os)
{
    *os << density.name;
}

} // namespace corvane::e2e
