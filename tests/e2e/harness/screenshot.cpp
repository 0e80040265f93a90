// screenshot.cpp: XGetImage of the root window, turned into 0xRRGGBB pixels.
#include "screenshot.h"

#include <X11/Xutil.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace corvane::e2e {
namespace {

// Position and width of a colour mask, to scale any TrueColor visual to 8 bits.
std::uint32_t channel(unsigned long pixel, unsigned long mask)
{
    // A visual without colour masks reports 0 here; the loop below would never find a set bit in
    // it.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    const unsigned long value = (pixel >> shift) & mask;
    // Scales by the shifted mask, the channel's largest value, so full intensity gives 255 at any
    // width: mask 0xF800 becomes 0x1F after 11 shifts, and a value of 16 gives 16 * 255 / 31 =
    // 131.
    return static_cast<std::uint32_t>(value * 255 / mask);
}

} // namespace

Screenshot Screenshot::take(Display *display)
{
    const int screen = DefaultScreen(display);
    return take(display, {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)});
}

Screenshot Screenshot::take(Display *display, Rect area)
{
    return grab(display, DefaultRootWindow(display), area.x, area.y, area);
}

Screenshot Screenshot::ofWindow(Display *display, Window window, Rect area)
{
    int x = 0;
    int y = 0;
    Window child = 0;
    // XGetImage counts from the window's own corner, so the root position is translated first;
    // `area` itself stays in root coordinates for pixel().
    XTranslateCoordinates(display, DefaultRootWindow(display), window, area.x, area.y, &x, &y, &child);
    return grab(display, window, x, y, area);
}

std::optional<Screenshot> Screenshot::ofScreenOrWindow(Display *display, Window window, Rect area)
{
    // Only a null image becomes an exception. An X error goes to Xlib's error handler first, so
    // the fallback is reached only if that handler returns.
    try {
        return take(display, area);
    } catch (const std::runtime_error &) {
    }
    try {
        return ofWindow(display, window, area);
    } catch (const std::runtime_error &) {
        return std::nullopt;
    }
}

Screenshot Screenshot::grab(Display *display, Window window, int x, int y, Rect area)
{
    XSync(display, False);
    XImage *image = XGetImage(display, window, x, y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("XGetImage failed for " + toString(area));
    Screenshot shot;
    shot.m_area = area;
    shot.m_pixels.resize(static_cast<std::size_t>(area.width) * area.height);
    // These x and y count from the image's corner and hide the parameters, which have done their
    // work in XGetImage.
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            shot.m_pixels[static_cast<std::size_t>(y) * area.width + x] =
                channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8
                | channel(p, image->blue_mask);
        }
    }
    XDestroyImage(image);
    return shot;
}

Screenshot Screenshot::fromPixels(Rect area, std::vector<std::uint32_t> pixels)
{
    // pixel() checks its indexes against the area alone, so the pixel count has to match it.
    if (pixels.size() != static_cast<std::size_t>(area.width) * area.height)
        throw std::runtime_error("Screenshot::fromPixels: " + std::to_string(pixels.size())
                                 + " pixels for " + toString(area));
    Screenshot shot;
    shot.m_area = area;
    shot.m_pixels = std::move(pixels);
    return shot;
}

std::uint32_t Screenshot::pixel(int x, int y) const
{
    const int lx = x - m_area.x;
    const int ly = y - m_area.y;
    // For an area of 20 x 10 at (100, 50), (119, 59) becomes (19, 9), the last index 199; (120,
    // 59) is outside and reads as 0, the same as black.
    if (lx < 0 || ly < 0 || lx >= m_area.width || ly >= m_area.height)
        return 0;
    return m_pixels[static_cast<std::size_t>(ly) * m_area.width + lx];
}

bool Screenshot::savePpm(const std::string &path) const
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << m_area.width << " " << m_area.height << "\n255\n";
    for (std::uint32_t p : m_pixels) {
        // Each cast keeps the low byte, giving red, green, blue in PPM order.
        const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8),
                             static_cast<char>(p)};
        out.write(rgb, 3);
    }
    return static_cast<bool>(out);
}

bool showsBlackOnWhite(const Screenshot &shot, int count)
{
    const Rect &area = shot.area();
    int black = 0;
    int white = 0;
    // A 10 x 10 area yields 25 samples, so a `count` above 12 can't be met by both colours there.
    for (int y = area.y; y < area.y + area.height; y += 2)
        for (int x = area.x; x < area.x + area.width; x += 2) {
            const std::uint32_t pixel = shot.pixel(x, y);
            black += pixel == 0x000000 ? 1 : 0;
            white += pixel == 0xffffff ? 1 : 0;
        }
    return black >= count && white >= count;
}

} // namespace corvane::e2e
