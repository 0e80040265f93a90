// png_pixels.cpp: PNG decoding through Qt's image reader, kept apart from every Xlib header.
#include "png_pixels.h"

#include <QImage>
#include <QString>

#include <stdexcept>

namespace corvane::e2e {

// Decodes a PNG into one flat vector, where pixel (x, y) is at y * width + x.
std::vector<std::uint32_t> readPng(const std::string &path, int &width, int &height)
{
    const QImage image = QImage(QString::fromStdString(path), "PNG").convertToFormat(QImage::Format_RGB32);
    // Converting a null image gives a null image, so this one check also covers a failed load.
    if (image.isNull())
        throw std::runtime_error("cannot read the picture " + path);
    width = image.width();
    height = image.height();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // The mask drops the unused top byte: 0xff123456 becomes 0x123456.
        for (int x = 0; x < width; ++x)
            pixels.push_back(row[x] & 0xffffff);
    }
    return pixels;
}

} // namespace corvane::e2e
