// cell_mark.cpp: the background's median, a difference threshold, and connected components from OpenCV.
#include "cell_mark.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace corvane {

namespace {

// The band at the cell's edges left out, as a share of its side: what anti-aliasing and
// JPEG leave of the lines around it.
constexpr double kEdgeBand = 0.06;
// Grey levels the clearest pixel differs from the background by at least for the cell to
// hold anything; the mark is what differs by this share of that or more.
constexpr int kMinContrast = 40;
constexpr double kInkShare = 0.3;
// A large mark's height as a share of the cell's, and how far its centre may be from the
// cell's, as a share of the cell's side. Pencil marks stand a fifth to a third of the
// cell high, where two of them run together in a blurred picture off the centre.
constexpr double kMinHeight = 0.3;
constexpr double kMaxHeight = 0.9;
constexpr double kMaxOffCentre = 0.18;
// Digits are narrower than tall; a square frame or a pencil-mark row is not.
constexpr double kMaxWidthPerHeight = 1.05;
// A piece of print of this share of the cell's side or more in both directions, but
// below a large mark's height, is a pencil mark where it lies this far off the centre;
// a cell with several of them shows candidates, however they run together in the middle.
constexpr double kMinPencilSide = 0.08;
constexpr double kPencilOffCentre = 0.25;
constexpr int kPencilMarksShown = 2;
// A piece that fills this share of its box, and is at least this wide for its height, is
// a solid block (a terminal's cursor, a cell marked by inverting it) with the digit in the
// background's colour inside it; a bar-shaped 1 is narrower.
constexpr double kSolidShare = 0.8;
constexpr double kMinBlockWidth = 0.4;
// Pieces of the same digit (a stroke JPEG or thin print broke) lie within this share of
// the cell's side of the largest.
constexpr double kPieceReach = 0.08;

// The median of each channel, 0..255.
cv::Vec3b medianColour(const cv::Mat &rgb)
{
    std::array<std::array<int, 256>, 3> histograms{};
    for (int y = 0; y < rgb.rows; ++y) {
        const auto *row = rgb.ptr<cv::Vec3b>(y);
        for (int x = 0; x < rgb.cols; ++x)
            for (int c = 0; c < 3; ++c)
                ++histograms[c][row[x][c]];
    }
    cv::Vec3b colour;
    const int half = static_cast<int>(rgb.total() / 2);
    for (int c = 0; c < 3; ++c) {
        int seen = 0;
        int v = 0;
        while (v < 255 && (seen += histograms[c][v]) <= half)
            ++v;
        colour[c] = static_cast<uchar>(v);
    }
    return colour;
}

// For each pixel the largest difference of a channel from `background`.
cv::Mat differenceFrom(const cv::Mat &rgb, cv::Vec3b background)
{
    cv::Mat difference(rgb.size(), CV_8UC1);
    for (int y = 0; y < rgb.rows; ++y) {
        const auto *row = rgb.ptr<cv::Vec3b>(y);
        auto *out = difference.ptr<uchar>(y);
        for (int x = 0; x < rgb.cols; ++x) {
            int most = 0;
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(int{row[x][c]} - int{background[c]}));
            out[x] = static_cast<uchar>(most);
        }
    }
    return difference;
}

// `blocks`: whether a solid block may be read as a cell of its own (once, not within).
std::optional<cv::Mat> markIn(const cv::Mat &cell, bool blocks)
{
    const int bandX = static_cast<int>(kEdgeBand * cell.cols + 0.5);
    const int bandY = static_cast<int>(kEdgeBand * cell.rows + 0.5);
    if (cell.cols - 2 * bandX < 4 || cell.rows - 2 * bandY < 4)
        return std::nullopt;
    const cv::Mat inner = cell(cv::Rect(bandX, bandY, cell.cols - 2 * bandX, cell.rows - 2 * bandY));
    const cv::Mat difference = differenceFrom(inner, medianColour(inner));
    double clearest = 0;
    cv::minMaxLoc(difference, nullptr, &clearest);
    if (clearest < kMinContrast)
        return std::nullopt;
    cv::Mat ink;
    cv::threshold(difference, ink, kInkShare * clearest, 255, cv::THRESH_BINARY);
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);

    const double side = std::min(cell.cols, cell.rows);
    const double centreX = cell.cols / 2.0 - bandX;
    const double centreY = cell.rows / 2.0 - bandY;
    int main = -1;
    int pencilMarks = 0;
    for (int label = 1; label < count; ++label) {
        const int *s = stats.ptr<int>(label);
        const int w = s[cv::CC_STAT_WIDTH];
        const int h = s[cv::CC_STAT_HEIGHT];
        const double midX = s[cv::CC_STAT_LEFT] + w / 2.0;
        const double midY = s[cv::CC_STAT_TOP] + h / 2.0;
        const double offCentre = std::max(std::abs(midX - centreX), std::abs(midY - centreY));
        if (std::min(w, h) >= kMinPencilSide * side && h < kMinHeight * cell.rows && offCentre > kPencilOffCentre * side)
            ++pencilMarks;
        if (h < kMinHeight * cell.rows || h > kMaxHeight * cell.rows || w > kMaxWidthPerHeight * h)
            continue;
        if (offCentre > kMaxOffCentre * side)
            continue;
        if (main < 0 || h > stats.at<int>(main, cv::CC_STAT_HEIGHT))
            main = label;
    }
    if (main < 0 || pencilMarks >= kPencilMarksShown)
        return std::nullopt;

    const int *m = stats.ptr<int>(main);
    const cv::Rect block(m[cv::CC_STAT_LEFT], m[cv::CC_STAT_TOP], m[cv::CC_STAT_WIDTH], m[cv::CC_STAT_HEIGHT]);
    // A blot of print that holds no clear mark of its own (a small bold 8 JPEG filled in)
    // is read as it is.
    if (blocks && m[cv::CC_STAT_AREA] > kSolidShare * block.area() && block.width >= kMinBlockWidth * block.height)
        if (std::optional<cv::Mat> inside = markIn(inner(block), false))
            return inside;
    const int reach = static_cast<int>(kPieceReach * side + 0.5);
    const cv::Rect near(m[cv::CC_STAT_LEFT] - reach, m[cv::CC_STAT_TOP] - reach,
                        m[cv::CC_STAT_WIDTH] + 2 * reach, m[cv::CC_STAT_HEIGHT] + 2 * reach);
    std::vector<bool> kept(static_cast<std::size_t>(count), false);
    cv::Rect bounds(m[cv::CC_STAT_LEFT], m[cv::CC_STAT_TOP], m[cv::CC_STAT_WIDTH], m[cv::CC_STAT_HEIGHT]);
    for (int label = 1; label < count; ++label) {
        const int *s = stats.ptr<int>(label);
        const cv::Rect piece(s[cv::CC_STAT_LEFT], s[cv::CC_STAT_TOP], s[cv::CC_STAT_WIDTH], s[cv::CC_STAT_HEIGHT]);
        if (label == main || (piece & near) == piece) {
            kept[static_cast<std::size_t>(label)] = true;
            bounds |= piece;
        }
    }
    // The mark's own shades, its anti-aliased rim included, scaled to its clearest pixel;
    // other pieces inside its box (a pencil mark's corner) left out.
    cv::Mat mark(bounds.size(), CV_8UC1, cv::Scalar(0));
    for (int y = 0; y < bounds.height; ++y) {
        const int *labelRow = labels.ptr<int>(bounds.y + y);
        const uchar *differenceRow = difference.ptr<uchar>(bounds.y + y);
        auto *out = mark.ptr<uchar>(y);
        for (int x = 0; x < bounds.width; ++x) {
            const int label = labelRow[bounds.x + x];
            if (label == 0 || kept[static_cast<std::size_t>(label)])
                out[x] = cv::saturate_cast<uchar>(255.0 * differenceRow[bounds.x + x] / clearest);
        }
    }
    return mark;
}

} // namespace

std::optional<cv::Mat> largeMark(const cv::Mat &cell)
{
    return markIn(cell, true);
}

} // namespace corvane
