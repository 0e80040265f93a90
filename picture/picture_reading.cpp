// picture_reading.cpp: decode, find the grid among the cell-shaped regions, read each cell's large mark.
#include "picture_reading.h"

#include "cell_mark.h"
#include "cell_regions.h"
#include "digit_features.h"
#include "font_digits.h"
#include "grid_lattice.h"
#include "image_mat.h"
#include "picture_decode.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace corvane {

namespace {

// The ways edges are looked for, in turn until one finds a whole grid: at a contrast
// (grey levels) above the ringing JPEG leaves beside print, then lower, down to a faint
// line of a pale style anti-aliased over two pixels; then with walls widened for tiles
// with rounded corners.
struct EdgePass {
    double contrast;
    bool closeCorners;
};
constexpr EdgePass kEdgePasses[] = {{24, false}, {14, false}, {8, false}, {24, true}};

// The grid found by the pass that finds most of its cells; of different grids, the one
// of larger cells.
std::optional<GridLattice> findGrid(const cv::Mat &gray)
{
    const cv::Mat gradient = edgeContrast(gray);
    std::optional<GridLattice> best;
    for (const EdgePass &pass : kEdgePasses) {
        if (best && best->found == kCellCount)
            break;
        std::optional<GridLattice> grid =
            findLattice(cellShapedRegions(straightEdges(gradient, pass.contrast, pass.closeCorners)));
        if (!grid)
            continue;
        const bool sameGrid = best && (grid->cells[40] & best->cells[40]).area() > 0;
        if (!best || (sameGrid ? grid->found > best->found : grid->cellSide > best->cellSide))
            best = std::move(grid);
    }
    return best;
}

// A grid's digits are print of about one contrast, givens and entered digits alike; a
// cell's clearest mark that is far fainter than most of theirs is a shade across the grid
// (a hand-drawn highlight's band where it ends or crosses another) and the cell is empty.
// Measured against the contrast a quarter of the marks reach or pass, such bands come to
// about a fifth of it; the faintest digits of the other programs' screenshots in the test
// corpus (coloured entered digits, a highlighted cell's) to two thirds. Returns the
// contrast below which a mark is a shade: this share of that contrast.
constexpr double kShadeShare = 0.35;

int faintContrast(std::vector<int> contrasts)
{
    if (contrasts.empty())
        return 0;
    const auto upperQuartile = contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() * 3 / 4);
    std::nth_element(contrasts.begin(), upperQuartile, contrasts.end());
    return static_cast<int>(kShadeShare * *upperQuartile);
}

QRect gridBounds(const GridLattice &grid)
{
    cv::Rect all = grid.cells.front();
    for (const cv::Rect &cell : grid.cells)
        all |= cell;
    return {all.x, all.y, all.width, all.height};
}

} // namespace

PictureReading readPicture(const QImage &image)
{
    PictureReading reading;
    if (image.isNull())
        return reading;
    if (!isReadableSize(image.size())) {
        reading.outcome = PictureOutcome::TooLarge;
        return reading;
    }
    const QImage opaque = opaquePicture(image);
    const std::optional<GridLattice> grid = findGrid(grayPixels(opaque));
    if (!grid) {
        reading.outcome = PictureOutcome::NoGrid;
        return reading;
    }
    reading.grid = gridBounds(*grid);
    const cv::Rect picture(0, 0, opaque.width(), opaque.height());
    std::array<std::optional<LargeMark>, kCellCount> marks;
    std::vector<int> contrasts;
    for (int i = 0; i < kCellCount; ++i) {
        const cv::Rect cell = grid->cells[static_cast<std::size_t>(i)] & picture;
        if (cell.empty())
            continue;
        auto &mark = marks[static_cast<std::size_t>(i)];
        mark = largeMark(rgbPixels(opaque, cell));
        if (mark)
            contrasts.push_back(mark->contrast);
    }
    const int faint = faintContrast(contrasts);
    for (int i = 0; i < kCellCount; ++i) {
        const auto &mark = marks[static_cast<std::size_t>(i)];
        if (!mark || mark->contrast < faint)
            continue;
        const DigitClassifier::Match match = fontTrainedClassifier().nearest(digitFeatures(mark->shades));
        if (match.digit == 0 || match.distance > kMaxDigitDistance) {
            ++reading.unreadable;
            continue;
        }
        reading.cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(match.digit);
        ++reading.digitCount;
    }
    reading.outcome = reading.unreadable > 0 ? PictureOutcome::UnreadableCells : PictureOutcome::Read;
    if (reading.unreadable > 0) {
        reading.cells = {};
        reading.digitCount = 0;
    }
    return reading;
}

PictureReading readPicture(QIODevice &device)
{
    if (!device.isSequential() && device.size() > kPictureMaxBytes) {
        PictureReading reading;
        reading.outcome = PictureOutcome::DataTooLarge;
        return reading;
    }
    DecodedPicture decoded = decodePicture(device);
    if (decoded.outcome != PictureOutcome::Read) {
        PictureReading reading;
        reading.outcome = decoded.outcome;
        return reading;
    }
    return readPicture(decoded.image);
}

PictureReading readPictureData(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return readPicture(buffer);
}

PictureReading readPictureFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readPicture(file);
}

} // namespace corvane
