// image_mat.h: a QImage as OpenCV matrices: grey for finding the grid, colour for reading a cell.
#pragma once

#include <QImage>

#include <opencv2/core.hpp>

namespace corvane {

// The picture without transparency: alpha laid over white, as a transparent screenshot's
// background shows in most viewers. Any other picture as it is.
QImage opaquePicture(const QImage &image);

// The grey levels of an opaque picture (CV_8UC1), a matrix of its own.
cv::Mat grayPixels(const QImage &opaque);

// An area of an opaque picture in 8-bit R G B (CV_8UC3), a matrix of its own.
cv::Mat rgbPixels(const QImage &opaque, const cv::Rect &area);

} // namespace corvane
