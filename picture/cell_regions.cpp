// cell_regions.cpp: a morphological gradient, openings along rows and columns, and the holes' contours, all OpenCV's.
#include "cell_regions.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace corvane {

namespace {

// The length an edge must run straight for to wall cells in, pixels: less than the
// smallest cell's side, more than the strokes of most pencil marks.
constexpr int kLineLength = 12;
// Walls are widened by this square, pixels: a tile's rounded corner leaves a gap up to
// about its size between the straight runs of its borders.
constexpr int kCornerGap = 3;
// A cell's region is at most this much longer one way than the other.
constexpr double kMaxAspect = 1.35;
// Share of a cell's bounding box the area inside its rim covers at least: pencil marks and
// the ringing JPEG leaves beside them take bays out of it, deep ones in small cells. The
// lattice, not this, tells cells from other square-ish holes.
constexpr double kMinFill = 0.3;

} // namespace

cv::Mat edgeContrast(const cv::Mat &gray)
{
    cv::Mat gradient;
    cv::morphologyEx(gray, gradient, cv::MORPH_GRADIENT, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3)));
    return gradient;
}

cv::Mat straightEdges(const cv::Mat &gradient, double contrast, bool closeCorners)
{
    cv::Mat edges;
    cv::threshold(gradient, edges, contrast, 255, cv::THRESH_BINARY);
    cv::Mat across;
    cv::Mat down;
    cv::morphologyEx(edges, across, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(kLineLength, 1)));
    cv::morphologyEx(edges, down, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(1, kLineLength)));
    cv::bitwise_or(across, down, edges);
    if (closeCorners)
        cv::dilate(edges, edges, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(kCornerGap, kCornerGap)));
    return edges;
}

std::vector<cv::Rect> cellShapedRegions(const cv::Mat &edges)
{
    // The regions are the holes of the edges' components, each traced along its rim:
    // one pass over the mask, with no label per pixel. A wall around the picture makes
    // a cell cut by its edge a hole too.
    cv::Mat walled;
    cv::copyMakeBorder(edges, walled, 1, 1, 1, 1, cv::BORDER_CONSTANT, cv::Scalar(255));
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(walled, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
    std::vector<cv::Rect> regions;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        // A hole's rim has a parent, the rim of the component around it.
        if (hierarchy[i][3] < 0)
            continue;
        cv::Rect box = cv::boundingRect(contours[i]);
        const int w = box.width;
        const int h = box.height;
        if (std::min(w, h) < kMinCellSide || std::max(w, h) > kMaxCellSide)
            continue;
        if (std::max(w, h) > kMaxAspect * std::min(w, h))
            continue;
        // The area inside the rim, print inside the cell included: what print takes is
        // the bays it makes at the rim.
        if (cv::contourArea(contours[i]) < kMinFill * w * h)
            continue;
        box.x -= 1;
        box.y -= 1;
        regions.push_back(box);
    }
    return regions;
}

} // namespace corvane
