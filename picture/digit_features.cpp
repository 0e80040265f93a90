// digit_features.cpp: area resampling and a Gaussian blur from OpenCV.
#include "digit_features.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// How much the width per height counts against the shape, whose vector has length 1.
constexpr float kAspectWeight = 0.5F;
// The blur's spread, pixels of the frame: a stroke a pixel off still overlaps.
constexpr double kSoftening = 0.8;

} // namespace

DigitFeatures digitFeatures(const cv::Mat &mark)
{
    const double scale = static_cast<double>(kShapeSide) / std::max(mark.cols, mark.rows);
    const int w = std::clamp(static_cast<int>(std::lround(mark.cols * scale)), 1, kShapeSide);
    const int h = std::clamp(static_cast<int>(std::lround(mark.rows * scale)), 1, kShapeSide);
    cv::Mat shape(kShapeFrame, kShapeFrame, CV_32FC1, cv::Scalar(0));
    cv::Mat scaled;
    mark.convertTo(scaled, CV_32FC1, 1.0 / 255);
    cv::resize(scaled, shape(cv::Rect((kShapeFrame - w) / 2, (kShapeFrame - h) / 2, w, h)), cv::Size(w, h), 0, 0,
               cv::INTER_AREA);
    cv::GaussianBlur(shape, shape, cv::Size(3, 3), kSoftening);
    const double length = cv::norm(shape);

    DigitFeatures features{};
    for (int y = 0; y < kShapeFrame; ++y)
        for (int x = 0; x < kShapeFrame; ++x)
            features[static_cast<std::size_t>(y * kShapeFrame + x)] =
                length > 0 ? static_cast<float>(shape.at<float>(y, x) / length) : 0.0F;
    features.back() = kAspectWeight * static_cast<float>(mark.cols) / static_cast<float>(mark.rows);
    return features;
}

} // namespace corvane
