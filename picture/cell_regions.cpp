// cell_regions.cpp: a morphological gradient, openings along rows and columns, and connected components, all OpenCV's.
#include "cell_regions.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace corvane {

namespace {

// The length an edge must run straight for to wall cells in, pixels: less than the
// smallest cell's side, more than the strokes of most pencil marks.
constexpr int kLineLength = 12;
// A cell's region is at most this much longer one way than the other.
constexpr double kMaxAspect = 1.35;
// Share of a cell's bounding box its region covers at least: a digit's straight strokes
// and the ringing JPEG leaves along them take some.
constexpr double kMinFill = 0.4;

} // namespace

cv::Mat edgeContrast(const cv::Mat &gray)
{
    cv::Mat gradient;
    cv::morphologyEx(gray, gradient, cv::MORPH_GRADIENT, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3)));
    return gradient;
}

cv::Mat straightEdges(const cv::Mat &gradient, double contrast)
{
    cv::Mat edges;
    cv::threshold(gradient, edges, contrast, 255, cv::THRESH_BINARY);
    cv::Mat across;
    cv::Mat down;
    cv::morphologyEx(edges, across, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(kLineLength, 1)));
    cv::morphologyEx(edges, down, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(1, kLineLength)));
    cv::bitwise_or(across, down, edges);
    return edges;
}

std::vector<cv::Rect> cellShapedRegions(const cv::Mat &edges)
{
    cv::Mat open;
    cv::bitwise_not(edges, open);
    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centroids;
    // 4-connected, so that areas meeting only at a corner (cells diagonal to each other
    // where anti-aliased lines cross) stay apart.
    const int count = cv::connectedComponentsWithStats(open, labels, stats, centroids, 4, CV_32S);
    std::vector<cv::Rect> regions;
    for (int label = 1; label < count; ++label) {
        const int *row = stats.ptr<int>(label);
        const int w = row[cv::CC_STAT_WIDTH];
        const int h = row[cv::CC_STAT_HEIGHT];
        const int area = row[cv::CC_STAT_AREA];
        if (std::min(w, h) < kMinCellSide || std::max(w, h) > kMaxCellSide)
            continue;
        if (std::max(w, h) > kMaxAspect * std::min(w, h))
            continue;
        if (area < kMinFill * w * h)
            continue;
        regions.emplace_back(row[cv::CC_STAT_LEFT], row[cv::CC_STAT_TOP], w, h);
    }
    return regions;
}

} // namespace corvane
