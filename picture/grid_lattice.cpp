// grid_lattice.cpp: neighbour links through a bucket index, a breadth-first numbering, and a window search.
#include "grid_lattice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>

namespace corvane {

namespace {

// Neighbours differ in side by at most this share.
constexpr double kSideTolerance = 0.25;
// A neighbour's centre is this many sides further along the row or column: one side and
// a line, up to a box line of most of a cell's side.
constexpr double kMinStep = 0.9;
constexpr double kMaxStep = 1.8;
// ... and at most this many sides off the row or column.
constexpr double kMaxDrift = 0.25;
// A grid holds at least this many of its 81 cells among the regions, at least this many
// in each of its rows and columns, and has at most this many regions in line with it just
// outside each side.
constexpr int kMinFound = 54;
constexpr int kMinInLine = 4;
constexpr int kMaxOutside = 2;
constexpr int kBucket = 64; // pixels a side of the index's buckets

struct Region {
    cv::Rect rect;
    double cx;
    double cy;
    double side;
};

std::int64_t bucketKey(int bx, int by)
{
    return (static_cast<std::int64_t>(bx) << 32) ^ static_cast<std::uint32_t>(by);
}

class RegionIndex {
public:
    explicit RegionIndex(const std::vector<Region> &regions)
        : m_regions(regions)
    {
        for (int i = 0; i < static_cast<int>(regions.size()); ++i)
            m_buckets[key(regions[i].cx, regions[i].cy)].push_back(i);
    }

    // The region of about `side` whose centre lies in the box, nearest to (x0, y0).
    int nearest(double x0, double y0, double x1, double y1, double side) const
    {
        int best = -1;
        double bestDistance = 0;
        for (int bx = cell(x0); bx <= cell(x1); ++bx) {
            for (int by = cell(y0); by <= cell(y1); ++by) {
                const auto it = m_buckets.find(bucketKey(bx, by));
                if (it == m_buckets.end())
                    continue;
                for (const int i : it->second) {
                    const Region &r = m_regions[i];
                    if (r.cx < x0 || r.cx > x1 || r.cy < y0 || r.cy > y1)
                        continue;
                    if (std::abs(r.side - side) > kSideTolerance * side)
                        continue;
                    const double distance = std::hypot(r.cx - x0, r.cy - y0);
                    if (best < 0 || distance < bestDistance) {
                        best = i;
                        bestDistance = distance;
                    }
                }
            }
        }
        return best;
    }

private:
    static int cell(double v) { return static_cast<int>(std::floor(v / kBucket)); }
    static std::int64_t key(double x, double y) { return bucketKey(cell(x), cell(y)); }

    const std::vector<Region> &m_regions;
    std::unordered_map<std::int64_t, std::vector<int>> m_buckets;
};

using Coord = std::pair<int, int>; // column, row
using Edges = std::vector<std::vector<std::pair<int, Coord>>>;

// Each region's neighbours to the right, below, below right and above right, linked both
// ways: with the diagonals, a line of unfound cells (a staircase of pencil-mark cells)
// does not cut a grid in two.
Edges linkNeighbours(const std::vector<Region> &regions)
{
    const RegionIndex index(regions);
    Edges edges(regions.size());
    const auto link = [&](int i, int j, Coord step) {
        edges[static_cast<std::size_t>(i)].push_back({j, step});
        edges[static_cast<std::size_t>(j)].push_back({i, {-step.first, -step.second}});
    };
    for (int i = 0; i < static_cast<int>(regions.size()); ++i) {
        const Region &r = regions[static_cast<std::size_t>(i)];
        const double near = kMinStep * r.side;
        const double far = kMaxStep * r.side;
        const double drift = kMaxDrift * r.side;
        if (const int j = index.nearest(r.cx + near, r.cy - drift, r.cx + far, r.cy + drift, r.side); j >= 0)
            link(i, j, {1, 0});
        if (const int j = index.nearest(r.cx - drift, r.cy + near, r.cx + drift, r.cy + far, r.side); j >= 0)
            link(i, j, {0, 1});
        if (const int j = index.nearest(r.cx + near, r.cy + near, r.cx + far, r.cy + far, r.side); j >= 0)
            link(i, j, {1, 1});
        if (const int j = index.nearest(r.cx + near, r.cy - far, r.cx + far, r.cy - near, r.side); j >= 0)
            link(i, j, {1, -1});
    }
    return edges;
}

// Every region linked to `seed`, directly or not, numbered by column and row from the
// seed's (0, 0). A region reached at a number already taken keeps none.
std::map<Coord, int> numberFrom(int seed, const Edges &edges, std::vector<bool> &visited)
{
    std::map<Coord, int> numbered{{{0, 0}, seed}};
    std::deque<std::pair<int, Coord>> queue{{seed, {0, 0}}};
    visited[seed] = true;
    while (!queue.empty()) {
        const auto [i, at] = queue.front();
        queue.pop_front();
        for (const auto &[j, step] : edges[i]) {
            if (visited[j])
                continue;
            visited[j] = true;
            const Coord next{at.first + step.first, at.second + step.second};
            if (!numbered.emplace(next, j).second)
                continue;
            queue.emplace_back(j, next);
        }
    }
    return numbered;
}

struct Window {
    Coord origin;
    int found = -1;
};

// The 9 x 9 window of numbers that holds the most regions and passes the grid's tests.
Window bestWindow(const std::map<Coord, int> &numbered)
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto &[at, i] : numbered) {
        minX = std::min(minX, at.first);
        maxX = std::max(maxX, at.first);
        minY = std::min(minY, at.second);
        maxY = std::max(maxY, at.second);
    }
    const auto has = [&](int x, int y) { return numbered.count({x, y}) ? 1 : 0; };
    Window best;
    for (int wx = minX; wx + kBoardSize - 1 <= maxX; ++wx) {
        for (int wy = minY; wy + kBoardSize - 1 <= maxY; ++wy) {
            int found = 0;
            bool everyLine = true;
            int outside[4] = {0, 0, 0, 0};
            for (int k = 0; k < kBoardSize; ++k) {
                int inColumn = 0, inRow = 0;
                for (int m = 0; m < kBoardSize; ++m) {
                    inColumn += has(wx + k, wy + m);
                    inRow += has(wx + m, wy + k);
                }
                found += inColumn;
                everyLine = everyLine && inColumn >= kMinInLine && inRow >= kMinInLine;
                outside[0] += has(wx - 1, wy + k);
                outside[1] += has(wx + kBoardSize, wy + k);
                outside[2] += has(wx + k, wy - 1);
                outside[3] += has(wx + k, wy + kBoardSize);
            }
            const bool alone = *std::max_element(outside, outside + 4) <= kMaxOutside;
            if (everyLine && alone && found >= kMinFound && found > best.found)
                best = {{wx, wy}, found};
        }
    }
    return best;
}

int median(std::vector<int> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

GridLattice latticeOf(const std::map<Coord, int> &numbered, Coord origin, const std::vector<Region> &regions)
{
    std::array<std::vector<int>, kBoardSize> lefts, rights, tops, bottoms;
    std::vector<int> sides;
    GridLattice lattice;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const auto it = numbered.find({origin.first + column, origin.second + row});
            if (it == numbered.end())
                continue;
            const cv::Rect &r = regions[it->second].rect;
            lefts[column].push_back(r.x);
            rights[column].push_back(r.x + r.width);
            tops[row].push_back(r.y);
            bottoms[row].push_back(r.y + r.height);
            sides.push_back((r.width + r.height) / 2);
            ++lattice.found;
        }
    }
    for (int row = 0; row < kBoardSize; ++row) {
        const int top = median(tops[row]);
        const int bottom = median(bottoms[row]);
        for (int column = 0; column < kBoardSize; ++column) {
            const int left = median(lefts[column]);
            lattice.cells[row * kBoardSize + column] = cv::Rect(left, top, median(rights[column]) - left, bottom - top);
        }
    }
    lattice.cellSide = median(sides);
    return lattice;
}

} // namespace

std::optional<GridLattice> findLattice(const std::vector<cv::Rect> &rects)
{
    std::vector<Region> regions;
    regions.reserve(rects.size());
    for (const cv::Rect &r : rects)
        regions.push_back({r, r.x + r.width / 2.0, r.y + r.height / 2.0, (r.width + r.height) / 2.0});
    const Edges edges = linkNeighbours(regions);
    std::optional<GridLattice> best;
    std::vector<bool> visited(regions.size(), false);
    for (std::size_t seed = 0; seed < regions.size(); ++seed) {
        if (visited[seed] || edges[seed].empty())
            continue;
        const std::map<Coord, int> numbered = numberFrom(static_cast<int>(seed), edges, visited);
        if (static_cast<int>(numbered.size()) < kMinFound)
            continue;
        const Window window = bestWindow(numbered);
        if (window.found < 0)
            continue;
        GridLattice lattice = latticeOf(numbered, window.origin, regions);
        if (!best || lattice.cellSide > best->cellSide)
            best = lattice;
    }
    return best;
}

} // namespace corvane
