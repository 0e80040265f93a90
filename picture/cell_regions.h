// cell_regions.h: the cell-shaped regions of a picture: flat areas walled in by straight edges (lines, tiles' borders).
#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace corvane {

// Cell sides the grid search looks for, in pixels: 20 to 120 pixels a cell at device
// scales 1 to 2, less their lines, and pictures scaled down or up.
inline constexpr int kMinCellSide = 10;
inline constexpr int kMaxCellSide = 400;

// Grey levels of `gray` (CV_8UC1) between each pixel's darkest and lightest neighbour
// (3 x 3): high on both sides of every line, dark on light or light on dark, and on the
// borders of tiles, shaded boxes and highlighted cells.
cv::Mat edgeContrast(const cv::Mat &gray);

// Where `gradient` (edgeContrast's) reaches `contrast` in runs straight across or down for
// the length of a short line, as 255 in a CV_8UC1 mask: grid lines and tiles' borders, of
// print only the longer straight strokes. A low contrast keeps faint lines; in a JPEG it
// keeps the ringing beside print too, which a higher one leaves out. Where
// `closeCorners`, every wall is a pixel wider on each side, which closes the gaps rounded
// corners leave between the straight runs of tiles' borders (a tile's inside would join
// the page through them) and narrows small cells.
cv::Mat straightEdges(const cv::Mat &gradient, double contrast, bool closeCorners);

// The bounding boxes of the connected areas between the edges of `edges` that could be a
// cell: of a cell's size, nearly square, and mostly open.
std::vector<cv::Rect> cellShapedRegions(const cv::Mat &edges);

} // namespace corvane
