// image_mat.cpp: Qt's own format conversions, wrapped without a copy where the rows allow.
#include "image_mat.h"

#include <QPainter>

namespace corvane {

namespace {

// A matrix over an image's rows, which Qt pads to 4 bytes.
cv::Mat wrap(QImage &image, int type)
{
    return cv::Mat(image.height(), image.width(), type, image.bits(), static_cast<size_t>(image.bytesPerLine()));
}

} // namespace

QImage opaquePicture(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

cv::Mat grayPixels(const QImage &opaque, QImage &storage)
{
    storage = opaque.convertToFormat(QImage::Format_Grayscale8);
    return wrap(storage, CV_8UC1);
}

cv::Mat rgbPixels(const QImage &opaque, const cv::Rect &area)
{
    QImage rgb = opaque.copy(area.x, area.y, area.width, area.height).convertToFormat(QImage::Format_RGB888);
    return wrap(rgb, CV_8UC3).clone();
}

} // namespace corvane
