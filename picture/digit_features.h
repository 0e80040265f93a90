// digit_features.h: a mark's shape as a vector a nearest-neighbour classifier compares.
#pragma once

#include <opencv2/core.hpp>

#include <array>

namespace corvane {

// The mark scaled to fit a square of kShapeSide pixels, aspect kept, centred in one of
// kShapeSide + 2 * kShapeMargin, softened and scaled to unit length; then its width per
// height, which tells a 1 from a 7 in fonts whose 1 has a long flag.
inline constexpr int kShapeSide = 16;
inline constexpr int kShapeMargin = 2;
inline constexpr int kShapeFrame = kShapeSide + 2 * kShapeMargin;
inline constexpr int kFeatureCount = kShapeFrame * kShapeFrame + 1;
using DigitFeatures = std::array<float, kFeatureCount>;

// `mark`: CV_8UC1, cut to the mark, 255 on its clearest pixels (largeMark's).
DigitFeatures digitFeatures(const cv::Mat &mark);

} // namespace corvane
