// image_mat.cpp: Qt's own format conversions, wrapped without a copy where the rows allow.
#include "image_mat.h"

#include <QPainter>

#include <opencv2/imgproc.hpp>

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

cv::Mat grayPixels(const QImage &opaque)
{
    // OpenCV's conversion is several times quicker than Qt's; RGB32 is B G R X in memory
    // on a little-endian machine. The matrix only reads the image's rows, which share the
    // caller's where it is RGB32 already.
    const QImage rgb32 = opaque.convertToFormat(QImage::Format_RGB32);
    const cv::Mat pixels(rgb32.height(), rgb32.width(), CV_8UC4, const_cast<uchar *>(rgb32.constBits()),
                         static_cast<size_t>(rgb32.bytesPerLine()));
    cv::Mat gray;
    cv::cvtColor(pixels, gray, cv::COLOR_BGRA2GRAY);
    return gray;
}

cv::Mat rgbPixels(const QImage &opaque, const cv::Rect &area)
{
    QImage rgb = opaque.copy(area.x, area.y, area.width, area.height).convertToFormat(QImage::Format_RGB888);
    return wrap(rgb, CV_8UC3).clone();
}

} // namespace corvane
