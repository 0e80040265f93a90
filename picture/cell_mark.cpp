// cell_mark.cpp: the background's median, a difference threshold, ink parted by its colour, and connected components from OpenCV.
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
// Pieces whose clearest pixel differs from the background by this share of the clearest
// piece's or more count as clear print; fainter ones are shading.
constexpr double kClearPeakShare = 0.75;

// How far, pixels, anti-aliasing and JPEG spread a stroke's edge beyond its clear pixels.
constexpr int kRimWidth = 2;
// Ink whose colour differs from the background's the way a print's clearest pixel does,
// within this cosine (about 35 degrees), is of that print; a cell holds at most this many.
constexpr double kSameWayCosine = 0.82;
constexpr std::size_t kPrintColours = 3;
// A ring's or a frame's hole takes more than this share of its box, at least this share
// of its width and height, fills this share of its own box or more (round or square), and
// lies at its middle, within this share of its sides; a digit's holes are smaller, flatter,
// off the middle (an 8's above and below it, a 6's low, a 9's high) or triangular (a 4's).
constexpr double kRingHoleShare = 0.15;
constexpr double kRingHoleSide = 0.5;
constexpr double kRingHoleFill = 0.65;
constexpr double kRingHoleOffCentre = 0.1;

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

// Whether the colour differences `a` and `b` from the background point the same way
// within kSameWayCosine: blends of one print colour with the background all do.
bool sameWay(const cv::Vec3i &a, const cv::Vec3i &b)
{
    const double dot = a.dot(b);
    return dot > 0 && dot * dot >= kSameWayCosine * kSameWayCosine * double(a.dot(a)) * double(b.dot(b));
}

// The print of one colour in a cell: its pixels' difference from the background, and its
// pieces.
struct Print {
    cv::Vec3i way;
    cv::Mat labels;
    cv::Mat stats;
    int count = 0;
    std::vector<int> peaks; // each piece's largest difference from the background
};

// A piece of print that may be a large mark.
struct Candidate {
    std::size_t print;
    int label;
    cv::Rect box;
    int peak;
};

cv::Rect pieceBox(const cv::Mat &stats, int label)
{
    const int *s = stats.ptr<int>(label);
    return {s[cv::CC_STAT_LEFT], s[cv::CC_STAT_TOP], s[cv::CC_STAT_WIDTH], s[cv::CC_STAT_HEIGHT]};
}

// `blocks`: whether a solid block may be read as a cell of its own (once, not within).
std::optional<LargeMark> markIn(const cv::Mat &cell, bool blocks)
{
    const int bandX = static_cast<int>(kEdgeBand * cell.cols + 0.5);
    const int bandY = static_cast<int>(kEdgeBand * cell.rows + 0.5);
    if (cell.cols - 2 * bandX < 4 || cell.rows - 2 * bandY < 4)
        return std::nullopt;
    const cv::Mat inner = cell(cv::Rect(bandX, bandY, cell.cols - 2 * bandX, cell.rows - 2 * bandY));
    const cv::Vec3b background = medianColour(inner);
    const cv::Mat difference = differenceFrom(inner, background);
    double clearest = 0;
    cv::minMaxLoc(difference, nullptr, &clearest);
    if (clearest < kMinContrast)
        return std::nullopt;
    const auto way = [&](int y, int x) { return cv::Vec3i(inner.at<cv::Vec3b>(y, x)) - cv::Vec3i(background); };

    // The ink, the pixels that differ clearly, parted by the way their colour differs:
    // a digit's strokes and their anti-aliased rims are blends of its colour with the
    // background's, while a shade beside or across them (a tile's gloss or shadow, a
    // cursor's ring) is of another colour. The clearest ink left sets each print's way.
    // Inside a solid block all ink is one print: the digit there is the background's
    // colour, and a bold digit's blot shows its holes in that colour too, whose pieces
    // must not be read as a digit of their own.
    const int inkLevel = static_cast<int>(kInkShare * clearest + 0.5);
    cv::Mat printOf(inner.size(), CV_8UC1, cv::Scalar(0)); // 1 + the print's index; 0 none
    std::vector<Print> prints;
    while (prints.size() < (blocks ? kPrintColours : 1)) {
        int most = 0;
        cv::Point at;
        for (int y = 0; y < inner.rows; ++y)
            for (int x = 0; x < inner.cols; ++x)
                if (printOf.at<uchar>(y, x) == 0 && difference.at<uchar>(y, x) >= std::max(inkLevel, most + 1)) {
                    most = difference.at<uchar>(y, x);
                    at = {x, y};
                }
        if (most == 0)
            break;
        Print print;
        print.way = way(at.y, at.x);
        cv::Mat ink(inner.size(), CV_8UC1, cv::Scalar(0));
        for (int y = 0; y < inner.rows; ++y)
            for (int x = 0; x < inner.cols; ++x)
                if (printOf.at<uchar>(y, x) == 0 && difference.at<uchar>(y, x) >= inkLevel
                    && (!blocks || sameWay(way(y, x), print.way))) {
                    printOf.at<uchar>(y, x) = static_cast<uchar>(prints.size() + 1);
                    ink.at<uchar>(y, x) = 255;
                }
        cv::Mat centroids;
        print.count = cv::connectedComponentsWithStats(ink, print.labels, print.stats, centroids, 8, CV_32S);
        print.peaks.assign(static_cast<std::size_t>(print.count), 0);
        for (int y = 0; y < inner.rows; ++y)
            for (int x = 0; x < inner.cols; ++x) {
                int &peak = print.peaks[static_cast<std::size_t>(print.labels.at<int>(y, x))];
                peak = std::max(peak, int{difference.at<uchar>(y, x)});
            }
        prints.push_back(std::move(print));
    }

    const double side = std::min(cell.cols, cell.rows);
    const double centreX = cell.cols / 2.0 - bandX;
    const double centreY = cell.rows / 2.0 - bandY;
    std::vector<Candidate> candidates;
    std::vector<int> pencilPeaks;
    for (std::size_t p = 0; p < prints.size(); ++p) {
        const Print &print = prints[p];
        for (int label = 1; label < print.count; ++label) {
            const cv::Rect box = pieceBox(print.stats, label);
            const double offCentre = std::max(std::abs(box.x + box.width / 2.0 - centreX),
                                              std::abs(box.y + box.height / 2.0 - centreY));
            if (std::min(box.width, box.height) >= kMinPencilSide * side && box.height < kMinHeight * cell.rows
                && offCentre > kPencilOffCentre * side)
                pencilPeaks.push_back(print.peaks[static_cast<std::size_t>(label)]);
            if (box.height < kMinHeight * cell.rows || box.height > kMaxHeight * cell.rows
                || box.width > kMaxWidthPerHeight * box.height || offCentre > kMaxOffCentre * side)
                continue;
            // A digit stands clear of the cell's sides: what runs from one to the other, or
            // all but a blurred rim of it, is a line's remains or a highlight's band. (A
            // solid block's digit may fill it.)
            if (blocks && (box.height >= inner.rows - kRimWidth || box.width >= inner.cols - kRimWidth))
                continue;
            candidates.push_back({p, label, box, print.peaks[static_cast<std::size_t>(label)]});
        }
    }
    // A ring or frame is no digit (a cursor's ring, a highlight's outline): it encloses a
    // large hole at its middle.
    const auto isFrame = [&](const Candidate &c) {
        const Print &print = prints[c.print];
        if (print.stats.at<int>(c.label, cv::CC_STAT_AREA) > kSolidShare * c.box.area())
            return false; // a solid block, its digit in the background's colour
        cv::Mat outside(c.box.height + 2, c.box.width + 2, CV_8UC1, cv::Scalar(0));
        for (int y = 0; y < c.box.height; ++y)
            for (int x = 0; x < c.box.width; ++x)
                if (print.labels.at<int>(c.box.y + y, c.box.x + x) == c.label)
                    outside.at<uchar>(y + 1, x + 1) = 255;
        cv::floodFill(outside, cv::Point(0, 0), cv::Scalar(255));
        cv::Mat holes, holeLabels, holeStats, holeCentroids;
        cv::bitwise_not(outside, holes);
        const int holeCount = cv::connectedComponentsWithStats(holes, holeLabels, holeStats, holeCentroids, 4, CV_32S);
        for (int hole = 1; hole < holeCount; ++hole) {
            // Centroids count pixels from the padding's, a box's middle is between its ends'.
            const double offX = std::abs(holeCentroids.at<double>(hole, 0) - 1 - (c.box.width - 1) / 2.0) / c.box.width;
            const double offY = std::abs(holeCentroids.at<double>(hole, 1) - 1 - (c.box.height - 1) / 2.0) / c.box.height;
            const int area = holeStats.at<int>(hole, cv::CC_STAT_AREA);
            if (area > kRingHoleShare * c.box.area()
                && area >= kRingHoleFill * holeStats.at<int>(hole, cv::CC_STAT_WIDTH) * holeStats.at<int>(hole, cv::CC_STAT_HEIGHT)
                && holeStats.at<int>(hole, cv::CC_STAT_WIDTH) >= kRingHoleSide * c.box.width
                && holeStats.at<int>(hole, cv::CC_STAT_HEIGHT) >= kRingHoleSide * c.box.height
                && std::max(offX, offY) < kRingHoleOffCentre)
                return true;
        }
        return false;
    };
    // The digit is the cell's clearest print: of the pieces about that clear, the tallest.
    int clearestPeak = 0;
    for (const Candidate &c : candidates)
        if (!isFrame(c))
            clearestPeak = std::max(clearestPeak, c.peak);
    const Candidate *main = nullptr;
    for (const Candidate &c : candidates)
        if (!isFrame(c) && c.peak >= kClearPeakShare * clearestPeak && (!main || c.box.height > main->box.height))
            main = &c;
    // Pencil marks are print as clear as the mark they would be read with (the slivers of a
    // shade's anti-aliased rim are fainter).
    const int pencilMarks = main ? static_cast<int>(std::count_if(pencilPeaks.begin(), pencilPeaks.end(), [&](int peak) {
        return peak >= kClearPeakShare * main->peak;
    })) : 0;
    if (!main || pencilMarks >= kPencilMarksShown)
        return std::nullopt;

    const Print &print = prints[main->print];
    const cv::Rect block = main->box;
    // A blot of print that holds no clear mark of its own (a small bold 8 JPEG filled in)
    // is read as it is.
    if (blocks && print.stats.at<int>(main->label, cv::CC_STAT_AREA) > kSolidShare * block.area()
        && block.width >= kMinBlockWidth * block.height)
        if (std::optional<LargeMark> inside = markIn(inner(block), false))
            return inside;
    const int reach = static_cast<int>(kPieceReach * side + 0.5);
    const cv::Rect near(block.x - reach, block.y - reach, block.width + 2 * reach, block.height + 2 * reach);
    std::vector<bool> kept(static_cast<std::size_t>(print.count), false);
    cv::Rect bounds = block;
    for (int label = 1; label < print.count; ++label) {
        const cv::Rect piece = pieceBox(print.stats, label);
        if (label == main->label || (piece & near) == piece) {
            kept[static_cast<std::size_t>(label)] = true;
            bounds |= piece;
        }
    }
    // The mark's own shades scaled to its clearest pixel, with its anti-aliased rim: the
    // fainter pixels of its colour next to its pieces. Other pieces inside its box (a
    // pencil mark's corner), and shades of the background, left out.
    cv::Mat keptInk(bounds.size(), CV_8UC1, cv::Scalar(0));
    for (int y = 0; y < bounds.height; ++y)
        for (int x = 0; x < bounds.width; ++x)
            keptInk.at<uchar>(y, x) = kept[static_cast<std::size_t>(print.labels.at<int>(bounds.y + y, bounds.x + x))] ? 255 : 0;
    cv::Mat rim;
    cv::dilate(keptInk, rim, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2 * kRimWidth + 1, 2 * kRimWidth + 1)));
    cv::Mat mark(bounds.size(), CV_8UC1, cv::Scalar(0));
    for (int y = 0; y < bounds.height; ++y)
        for (int x = 0; x < bounds.width; ++x) {
            const int iy = bounds.y + y;
            const int ix = bounds.x + x;
            const bool edge = printOf.at<uchar>(iy, ix) == 0 && rim.at<uchar>(y, x) != 0 && sameWay(way(iy, ix), print.way);
            if (edge || keptInk.at<uchar>(y, x) != 0)
                mark.at<uchar>(y, x) = cv::saturate_cast<uchar>(255.0 * difference.at<uchar>(iy, ix) / clearest);
        }
    return LargeMark{mark, main->peak};
}

} // namespace

std::optional<LargeMark> largeMark(const cv::Mat &cell)
{
    return markIn(cell, true);
}

} // namespace corvane
