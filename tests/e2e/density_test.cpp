// density_test.cpp: at every desktop density the window is the 96-dpi window scaled: outer size, board, buttons, print, moves and caps.
#include "corvane_fixture.h"

#include "board_on_screen.h"
#include "buttons.h"
#include "density.h"
#include "board_text.h"
#include "candidate_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace corvane::e2e {
namespace {

constexpr Density kDpi96{"Dpi96", 96, 1.0};
constexpr Density kDpi120{"Dpi120", 120, 1.0};
constexpr Density kDpi144{"Dpi144", 144, 1.0};
constexpr Density kDpi168{"Dpi168", 168, 1.0};
constexpr Density kDpi192{"Dpi192", 192, 1.0};
constexpr Density kScale1_5{"ScaleFactor1_5", 96, 1.5};
constexpr Density kScale2{"ScaleFactor2", 96, 2.0};

// A screen in 96-dpi pixels and the 96-dpi outer size of the window on it.
struct LogicalScreen {
    const char *name;
    int width;
    int height;
    int outerWidth;
    int outerHeight;
};

void PrintTo(const LogicalScreen &screen, std::ostream *os)
{
    *os << screen.name;
}

// On the thresholds of 1000 and 1200 and between them; wide enough for each window.
constexpr LogicalScreen kHeight1000{"Height1000", 1280, 1000, 700, 600};
constexpr LogicalScreen kHeight1080{"Height1080", 1600, 1080, 910, 780};
constexpr LogicalScreen kHeight1201{"Height1201", 1600, 1201, 1050, 900};

// The design, 96-dpi pixels of the client area.
constexpr int kLeftBar = 134;
constexpr int kBottomBar = 24;
constexpr int kGridBorder = 2; // the board's white border, each side

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kThinLine = 0xF0F0F0;
constexpr std::uint32_t kBlack = 0x000000;
constexpr long kResizeStepsFlag = 1 << 6; // PResizeInc in WM_NORMAL_HINTS' flags

// The board the window must show for its client area: cells computed in 96-dpi pixels
// from the grid's size, placed on device pixels. Column c starts at
// round(c * (colW + 1) * ratio); thin lines are round(ratio) device pixels and end
// where the next column starts, heavy lines round(3 * ratio) and start on the thin line
// before a box border.
struct ExpectedBoard {
    double ratio = 1.0;
    int colW = 0; // 96-dpi pixels
    int rowH = 0;
    int thin = 1; // device pixels
    int heavy = 3;
    // What shows of the frame on each side: the heavy line less what falls off the board.
    int frame = 2;

    static ExpectedBoard forClient(const Rect &client, double ratio)
    {
        // Qt gives the window the client's device size over the ratio, rounded; the
        // grid's inside is what the bars and its border leave of that.
        const auto logical = [&](int device) {
            return static_cast<int>(std::lround(device / ratio));
        };
        const int insideW = logical(client.width) - kLeftBar - 2 * kGridBorder;
        const int insideH = logical(client.height) - kBottomBar - 2 * kGridBorder;
        ExpectedBoard board;
        board.ratio = ratio;
        board.colW = (insideW - 10) / 9;
        board.rowH = (insideH - 10) / 9;
        board.thin = std::max(1, static_cast<int>(std::lround(ratio)));
        board.heavy = std::max(1, static_cast<int>(std::lround(3 * ratio)));
        board.frame = board.heavy - (board.heavy - 1) / 2;
        return board;
    }

    // Where column (row) i starts in the grid's inside, device pixels; 9 is the block's end.
    int start(bool columns, int i) const
    {
        return static_cast<int>(std::lround(i * ((columns ? colW : rowH) + 1) * ratio));
    }
};

enum class Tone { White, Thin, Black, Other };

Tone toneOf(std::uint32_t pixel)
{
    switch (pixel) {
    case kWhite: return Tone::White;
    case kThinLine: return Tone::Thin;
    case kBlack: return Tone::Black;
    default: return Tone::Other;
    }
}

const char *toString(Tone tone)
{
    switch (tone) {
    case Tone::White: return "white";
    case Tone::Thin: return "thin-line grey";
    case Tone::Black: return "black";
    case Tone::Other: return "other";
    }
    return "?";
}

struct ToneRun {
    Tone tone = Tone::Other;
    int start = 0; // device pixels from the client's edge
    int length = 0;
    int end() const { return start + length - 1; }
};

// The screenshot along one line of the client area: a row at client y = `across`
// (columns == true), or a column at client x = `across`, from `from` to `to` (excluded).
std::vector<ToneRun> runsAlong(const Screenshot &shot, const Rect &client, bool columns, int across,
                           int from, int to)
{
    std::vector<ToneRun> runs;
    for (int i = from; i < to; ++i) {
        const std::uint32_t p = columns ? shot.pixel(client.x + i, client.y + across)
                                        : shot.pixel(client.x + across, client.y + i);
        const Tone tone = toneOf(p);
        if (!runs.empty() && runs.back().tone == tone)
            ++runs.back().length;
        else
            runs.push_back({tone, i, 1});
    }
    return runs;
}

// The board's lines across one row (or column) of empty cells, as the screenshot shows
// them from the grid's outer edge: its white border, the frame's near side, the eight
// lines between the cells, the frame's far side, then only white (margin and border).
struct AxisLines {
    ToneRun nearFrame;
    std::vector<ToneRun> inner;
    ToneRun farFrame;
    bool whiteOutside = true; // nothing but white between the frame and the grid's edges
    ToneRun firstNotWhite;    // where it is not
};

std::optional<AxisLines> findLines(const std::vector<ToneRun> &runs)
{
    // The border is white like the margin; the frame is the first black. From the first
    // cell on, white cells and lines alternate until the far frame.
    AxisLines lines;
    std::size_t i = 0;
    const auto outside = [&lines](const ToneRun &run) {
        if (lines.whiteOutside && run.tone != Tone::White) {
            lines.whiteOutside = false;
            lines.firstNotWhite = run;
        }
    };
    while (i < runs.size() && runs[i].tone != Tone::Black)
        outside(runs[i++]);
    if (i + 1 >= runs.size())
        return std::nullopt;
    lines.nearFrame = runs[i++];
    for (int line = 0; line < 9; ++line) {
        if (i + 1 >= runs.size() || runs[i].tone != Tone::White)
            return std::nullopt;
        const ToneRun &next = runs[i + 1];
        if (next.tone != Tone::Thin && next.tone != Tone::Black)
            return std::nullopt;
        if (line < 8)
            lines.inner.push_back(next);
        else
            lines.farFrame = next;
        i += 2;
    }
    for (; i < runs.size(); ++i)
        outside(runs[i]);
    return lines;
}

// One cell's rectangle in client coordinates, device pixels, without its lines; and the
// part of it no heavy line covers, where its print shows.
struct CellBox {
    int left = 0;
    int top = 0;
    int right = 0; // inclusive
    int bottom = 0;
    int height() const { return bottom - top + 1; }
};

// Where the board lies on screen: the grid's inside, found from its lines, and the
// cells that follow from the rule.
struct MeasuredBoard {
    ExpectedBoard rule;
    int originX = 0; // client coordinates of the grid's inside, device pixels
    int originY = 0;

    CellBox cell(int aCol, int aRow) const
    {
        return {originX + rule.start(true, aCol), originY + rule.start(false, aRow),
                originX + rule.start(true, aCol + 1) - rule.thin - 1,
                originY + rule.start(false, aRow + 1) - rule.thin - 1};
    }
    // The cell less the heavy lines' reach into it: past a box border or the frame's
    // near side, and before the frame's far side.
    CellBox printArea(int aCol, int aRow) const
    {
        CellBox box = cell(aCol, aRow);
        const int reach = rule.heavy - rule.thin;
        if (aCol % 3 == 0)
            box.left += reach;
        if (aRow % 3 == 0)
            box.top += reach;
        if (aCol == 8)
            box.right -= rule.frame - rule.thin;
        if (aRow == 8)
            box.bottom -= rule.frame - rule.thin;
        return box;
    }
};

// Dark print: black text and its darker edges, but no background, line or selection.
bool isInk(std::uint32_t pixel)
{
    return (pixel & 0xFF) < 0xC0;
}

struct Ink {
    int pixels = 0;
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};

// The dark pixels of an area of the client (inclusive bounds) and their bounding box.
Ink inkIn(const Screenshot &shot, const Rect &client, const CellBox &area)
{
    Ink ink;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (!isInk(shot.pixel(client.x + x, client.y + y)))
                continue;
            if (ink.pixels++ == 0) {
                ink.left = ink.right = x;
                ink.top = ink.bottom = y;
            }
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// The candidate strip is the cell's bottom third; large print reaches above it.
Print printOf(const Screenshot &shot, const Rect &client, const MeasuredBoard &board, int aCol,
              int aRow)
{
    const CellBox cell = board.cell(aCol, aRow);
    const CellBox area = board.printArea(aCol, aRow);
    const int stripTop = cell.top + cell.height() - cell.height() / 3;
    const Ink ink = inkIn(shot, client, area);
    if (ink.pixels == 0)
        return Print::Blank;
    return ink.top < stripTop ? Print::Large : Print::Small;
}

// Pixels of the thin lines between the cells (where no heavy line crosses) that are not
// the line's grey: print of a cell reaching beyond its cell shows there.
int soiledLinePixels(const Screenshot &shot, const Rect &client, const MeasuredBoard &board)
{
    const ExpectedBoard &rule = board.rule;
    // Whether a position along an axis lies under a heavy line across it.
    const auto underHeavy = [&](bool columns, int pos) {
        const int end = rule.start(columns, 9);
        if (pos < rule.frame || pos >= end - rule.frame)
            return true; // the frame
        for (const int box : {3, 6}) {
            const int from = rule.start(columns, box) - rule.thin;
            if (pos >= from && pos < from + rule.heavy)
                return true;
        }
        return false;
    };
    int soiled = 0;
    for (int line = 1; line <= 8; ++line) {
        if (line % 3 == 0)
            continue;
        for (int w = 0; w < rule.thin; ++w) {
            const int x = rule.start(true, line) - rule.thin + w;
            for (int y = 0; y < rule.start(false, 9); ++y)
                if (!underHeavy(false, y)
                    && shot.pixel(client.x + board.originX + x, client.y + board.originY + y)
                           != kThinLine)
                    ++soiled;
            const int y = rule.start(false, line) - rule.thin + w;
            for (int x2 = 0; x2 < rule.start(true, 9); ++x2)
                if (!underHeavy(true, x2)
                    && shot.pixel(client.x + board.originX + x2, client.y + board.originY + y)
                           != kThinLine)
                    ++soiled;
        }
    }
    return soiled;
}

class DensityE2E : public CorvaneE2E {
protected:
    // Waits until the outer rectangle stays put for 300 ms at (0, 0) with each side
    // within one device pixel of width x height, and expects that it does; the rectangle
    // it settled at either way, so that the test can go on from there.
    Rect settlesNear(double width, double height)
    {
        const auto settled = waitUntilSteady([this] { return outer(); }, kSettleTime, 5s,
                                             [&](const Rect &now) {
                                                 return now.x == 0 && now.y == 0
                                                     && std::abs(now.width - width) <= 1.0
                                                     && std::abs(now.height - height) <= 1.0;
                                             });
        EXPECT_TRUE(settled) << "outer " << toString(settled.last) << ", expected " << width << "x"
                             << height << "+0+0 within one pixel";
        return settled.last;
    }

    // The window manager must not round the client to steps of more than one device
    // pixel (words 9 and 10 of the hints), or odd scaled sizes could not be met.
    void expectNoResizeSteps()
    {
        const auto hints = windowProperty(display(), mainWindow(), "WM_NORMAL_HINTS");
        ASSERT_GE(hints.size(), 11u);
        if (hints[0] & kResizeStepsFlag) {
            EXPECT_LE(hints[9], 1);
            EXPECT_LE(hints[10], 1);
        }
    }

    // Finds the board on the (empty) grid from its lines and checks them against the
    // rule: each line's place and width, every cell the same size within a pixel.
    // Fails the test and returns nothing when the board cannot be found.
    std::optional<MeasuredBoard> measureEmptyBoard(const Density &density)
    {
        const Rect c = client();
        MeasuredBoard board{ExpectedBoard::forClient(c, density.ratio())};
        const ExpectedBoard &rule = board.rule;
        // Nominal places: across the middle of row (column) 4, clear of the selection.
        const int nominalX = density.device(kLeftBar + kGridBorder);
        const int nominalY = density.device(kGridBorder);
        const int scanY = nominalY + (rule.start(false, 4) + rule.start(false, 5)) / 2;
        const int scanX = nominalX + (rule.start(true, 4) + rule.start(true, 5)) / 2;
        std::optional<AxisLines> across;
        std::optional<AxisLines> down;
        const bool found = waitUntil(
            [&] {
                const Screenshot shot = Screenshot::take(display(), c);
                across = findLines(
                    runsAlong(shot, c, true, scanY, density.device(kLeftBar), c.width));
                down = findLines(runsAlong(shot, c, false, scanX, 0,
                                           c.height - density.device(kBottomBar)));
                return across && down;
            },
            5s);
        if (!found) {
            ADD_FAILURE() << "no board of white cells between lines found";
            return std::nullopt;
        }
        board.originX = checkAxis(*across, rule, true, nominalX, "column");
        board.originY = checkAxis(*down, rule, false, nominalY, "row");
        return board;
    }

private:
    // The grid's inside along one axis, from the lines between the cells; each line and
    // the frame checked against the rule.
    int checkAxis(const AxisLines &lines, const ExpectedBoard &rule, bool columns, int nominal,
                  const char *axis)
    {
        const int origin = lines.inner[0].start - (rule.start(columns, 1) - rule.thin);
        // The inside starts where the border ends, at its scaled place.
        EXPECT_NEAR(origin, nominal, 1) << axis << "s: the grid's inside";
        for (int i = 1; i <= 8; ++i) {
            const ToneRun &line = lines.inner[static_cast<std::size_t>(i - 1)];
            const bool box = i % 3 == 0;
            EXPECT_EQ(line.start - origin, rule.start(columns, i) - rule.thin)
                << axis << " line " << i;
            EXPECT_STREQ(toString(line.tone), toString(box ? Tone::Black : Tone::Thin))
                << axis << " line " << i;
            EXPECT_EQ(line.length, box ? rule.heavy : rule.thin) << axis << " line " << i;
        }
        // The frame: one line of one width on both sides, the only line around the board,
        // from the inside's start and up to the block's end.
        const int end = rule.start(columns, 9);
        EXPECT_TRUE(lines.whiteOutside)
            << axis << "s: " << toString(lines.firstNotWhite.tone) << " outside the frame, "
            << lines.firstNotWhite.length << " pixels from " << lines.firstNotWhite.start - origin;
        EXPECT_EQ(lines.nearFrame.start - origin, 0) << axis << "s: the frame's near side";
        EXPECT_EQ(lines.nearFrame.length, rule.frame) << axis << "s: the frame's near side";
        EXPECT_EQ(lines.farFrame.start - origin, end - rule.frame)
            << axis << "s: the frame's far side";
        EXPECT_EQ(lines.farFrame.end() - origin, end - 1) << axis << "s: the frame's far side";

        // Cell sizes as the lines show them: from line to line, less a thin line.
        std::vector<int> sizes;
        const int blockStart = lines.nearFrame.start;
        sizes.push_back(lines.inner[0].start - blockStart);
        for (std::size_t i = 1; i < 8; ++i)
            sizes.push_back(lines.inner[i].start - lines.inner[i - 1].start - rule.thin);
        sizes.push_back(origin + end - 2 * rule.thin - lines.inner[7].start);
        const auto [smallest, largest] = std::minmax_element(sizes.begin(), sizes.end());
        EXPECT_LE(*largest - *smallest, 1) << axis << " sizes from " << *smallest << " to "
                                           << *largest;
        EXPECT_NEAR(*smallest, (columns ? rule.colW : rule.rowH) * rule.ratio, 1.0)
            << axis << "s: the cell size scaled";
        return origin;
    }
};

// A click on a button of the left bar near its bottom-right corner, which the bottom bar
// would hide first; the corner is two 96-dpi pixels inside.
Point nearBottomRight(const Density &density, const Button &button)
{
    return {density.device(button.place.x + button.place.width - 2) - 1,
            density.device(button.place.y + button.place.height - 2) - 1};
}

// ---------------------------------------------------------------------------------------
// The window at every density on screens of three heights in 96-dpi pixels: its outer
// size, its board and its buttons are the 96-dpi ones scaled.

// Under both font sets: the title bar's font changes the client size openbox leaves, and
// the board must follow its rule at whatever size it gets.
class ScaledWindow
    : public DensityE2E,
      public ::testing::WithParamInterface<std::tuple<Density, LogicalScreen, FontSet>> {};

TEST_P(ScaledWindow, IsThe96DpiWindowScaled)
{
    const Density density = std::get<0>(GetParam());
    const LogicalScreen screen = std::get<1>(GetParam());
    startSession(density.screen(screen.width, screen.height).withFonts(std::get<2>(GetParam())));
    launchCorvane();

    // The outer size follows the screen's height in 96-dpi pixels and is scaled, the
    // window manager's frame included.
    const Rect start =
        settlesNear(screen.outerWidth * density.ratio(), screen.outerHeight * density.ratio());
    RecordProperty("outer", std::to_string(start.width) + "x" + std::to_string(start.height));
    expectNoResizeSteps();

    const auto board = measureEmptyBoard(density);
    ASSERT_TRUE(board.has_value());

    // The buttons, each clicked near its far corner: GET fills the empty board with
    // candidates, CLR clears them, the arrows move the window up by 100 and 200 96-dpi
    // pixels, END ends the program.
    const auto clickNear = [&](const Button &button) {
        const Point p = nearBottomRight(density, button);
        const Point root = clientPoint(p.x, p.y);
        input().click(root.x, root.y);
    };
    const auto boardShows = [&](Print print) {
        return waitUntil(
            [&] {
                const Rect c = client();
                const Screenshot shot = Screenshot::take(display(), c);
                return printOf(shot, c, *board, 4, 4) == print
                    && printOf(shot, c, *board, 8, 8) == print;
            },
            5s);
    };
    clickNear(kGet);
    EXPECT_TRUE(boardShows(Print::Small)) << kGet.name;
    clickNear(kClr);
    EXPECT_TRUE(boardShows(Print::Blank)) << kClr.name;
    const int up = density.device(100);
    const int upUp = density.device(200);
    clickNear(kUp);
    EXPECT_TRUE(settlesAt({start.x, start.y - up, start.width, start.height})) << kUp.name;
    clickNear(kUpUp);
    EXPECT_TRUE(settlesAt({start.x, start.y - up - upUp, start.width, start.height}))
        << kUpUp.name;
    clickNear(kEnd);
    EXPECT_EQ(corvane().wait(5s), std::optional<int>(0)) << kEnd.name;
}

INSTANTIATE_TEST_SUITE_P(
    Densities, ScaledWindow,
    ::testing::Combine(::testing::Values(kDpi96, kDpi120, kDpi144, kDpi168, kDpi192, kScale1_5,
                                         kScale2),
                       ::testing::Values(kHeight1000, kHeight1080, kHeight1201),
                       ::testing::Values(FontSet::Installed, FontSet::Desktop)),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name
            + "_" + fontSetName(std::get<2>(info.param));
    });

// ---------------------------------------------------------------------------------------
// A typed puzzle after one GET reads the same cell by cell at another density as at 96
// dpi, its print scaled with the cells.

struct PrintReading {
    std::vector<Print> cells;          // row by row
    double digitToCell = 0;            // large print: ink height over cell height, mean
    std::vector<bool> candidatesFit;   // small print with a free column either side
    int soiledLinePixels = 0;
};

class PrintAtDensity : public DensityE2E, public ::testing::WithParamInterface<Density> {
protected:
    // On a 1280 x 1000 screen of 96-dpi pixels: the 700 x 600 window and its smallest cells.
    PrintReading readAfterOneGet(const Density &density, const Board &model)
    {
        PrintReading reading;
        startSession(density.screen(kHeight1000.width, kHeight1000.height));
        launchCorvane();
        settlesNear(kHeight1000.outerWidth * density.ratio(),
                    kHeight1000.outerHeight * density.ratio());
        const auto board = measureEmptyBoard(density);
        if (!board)
            return reading;
        if (!waitUntil([&] { return activeWindow(display()) == mainWindow(); }, 10s)) {
            ADD_FAILURE() << "the window never became active";
            return reading;
        }
        typePuzzle(test::kPuzzle);
        const Point get = clientPoint(density.device(kGet.centre().x), density.device(kGet.centre().y));
        input().click(get.x, get.y);

        const Rect c = client();
        Screenshot shot = Screenshot::take(display(), c);
        // The cells settle once the pass is painted.
        const bool matches = waitUntil(
            [&] {
                shot = Screenshot::take(display(), c);
                for (int aRow = 0; aRow < 9; ++aRow)
                    for (int aCol = 0; aCol < 9; ++aCol)
                        if (printOf(shot, c, *board, aCol, aRow)
                            != expectedPrint(model, aCol, aRow))
                            return false;
                return true;
            },
            10s);
        if (!matches)
            ADD_FAILURE() << density.name << ": the board does not read as the model";

        double ratioSum = 0;
        int largeCells = 0;
        for (int aRow = 0; aRow < 9; ++aRow) {
            for (int aCol = 0; aCol < 9; ++aCol) {
                const Print print = printOf(shot, c, *board, aCol, aRow);
                const CellBox area = board->printArea(aCol, aRow);
                const Ink ink = inkIn(shot, c, area);
                reading.cells.push_back(print);
                reading.candidatesFit.push_back(print == Print::Small && ink.left > area.left
                                                && ink.right < area.right);
                if (print == Print::Large) {
                    ratioSum += static_cast<double>(ink.bottom - ink.top + 1)
                        / board->cell(aCol, aRow).height();
                    ++largeCells;
                }
            }
        }
        reading.digitToCell = largeCells > 0 ? ratioSum / largeCells : 0;
        reading.soiledLinePixels = soiledLinePixels(shot, c, *board);
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.4f", reading.digitToCell);
        RecordProperty(std::string("digitToCell") + density.name, ratio);
        return reading;
    }
};

TEST_P(PrintAtDensity, ReadsAsAt96Dpi)
{
    const Density density = GetParam();
    Board model = test::boardFrom(test::kPuzzle);
    runCandidatePass(model);

    const PrintReading at96 = readAfterOneGet(kDpi96, model);
    endSession();
    const PrintReading scaled = readAfterOneGet(density, model);
    ASSERT_EQ(at96.cells.size(), 81u);
    ASSERT_EQ(scaled.cells.size(), 81u);

    // Some candidate strings fit their cells at 96 dpi, or the check below says nothing.
    EXPECT_GT(std::count(at96.candidatesFit.begin(), at96.candidatesFit.end(), true), 0);
    for (int i = 0; i < 81; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_STREQ(toString(scaled.cells[at]), toString(at96.cells[at]))
            << "cell " << i % 9 << "," << i / 9;
        // Candidates that fit their cell at 96 dpi fit it scaled: the print is neither cut
        // at the cell's edge nor spills past it.
        if (at96.candidatesFit[at]) {
            EXPECT_TRUE(scaled.candidatesFit[at])
                << "candidates of cell " << i % 9 << "," << i / 9;
        }
    }
    EXPECT_EQ(at96.soiledLinePixels, 0);
    EXPECT_EQ(scaled.soiledLinePixels, 0);
    ASSERT_GT(at96.digitToCell, 0);
    EXPECT_NEAR(scaled.digitToCell / at96.digitToCell, 1.0, 0.05)
        << "digit over cell height: " << scaled.digitToCell << " against " << at96.digitToCell
        << " at 96 dpi";
}

INSTANTIATE_TEST_SUITE_P(Densities, PrintAtDensity,
                         ::testing::Values(kDpi120, kDpi144, kDpi168, kDpi192, kScale1_5, kScale2),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// GET on an empty board in the smallest window the design opens: every cell shows all
// nine candidates, each a glyph of its own, inside the cell and clear of its lines.

// Glyphs along a line of print as a reader's eye splits them: runs of columns that hold a
// dark pixel, the columns between two digits holding at most a faint edge.
int glyphsIn(const Screenshot &shot, const Rect &client, const CellBox &area)
{
    int glyphs = 0;
    bool inGlyph = false;
    for (int x = area.left; x <= area.right; ++x) {
        bool dark = false;
        for (int y = area.top; y <= area.bottom && !dark; ++y)
            dark = (shot.pixel(client.x + x, client.y + y) & 0xFF) < 0xA0;
        glyphs += dark && !inGlyph ? 1 : 0;
        inGlyph = dark;
    }
    return glyphs;
}

class CandidatesAtDensity : public DensityE2E, public ::testing::WithParamInterface<Density> {};

TEST_P(CandidatesAtDensity, ShowAllNineWholeInEveryCell)
{
    const Density density = GetParam();
    startSession(density.screen(kHeight1000.width, kHeight1000.height));
    launchCorvane();
    settlesNear(kHeight1000.outerWidth * density.ratio(), kHeight1000.outerHeight * density.ratio());
    const auto board = measureEmptyBoard(density);
    ASSERT_TRUE(board.has_value());
    const Point get = clientPoint(density.device(kGet.centre().x), density.device(kGet.centre().y));
    input().click(get.x, get.y);

    const Rect c = client();
    const int clear = board->rule.thin; // print keeps at least a thin line's width off lines
    std::string wrong;
    const bool read = waitUntil(
        [&] {
            const Screenshot shot = Screenshot::take(display(), c);
            for (int aRow = 0; aRow < 9; ++aRow) {
                for (int aCol = 0; aCol < 9; ++aCol) {
                    const CellBox area = board->printArea(aCol, aRow);
                    const CellBox inside{area.left + clear, area.top + clear, area.right - clear,
                                         area.bottom - clear};
                    const Ink all = inkIn(shot, c, area);
                    const Ink within = inkIn(shot, c, inside);
                    const int glyphs = glyphsIn(shot, c, inside);
                    if (all.pixels == 0 || all.pixels != within.pixels || glyphs != 9) {
                        wrong = "cell " + std::to_string(aCol) + "," + std::to_string(aRow) + ": "
                            + std::to_string(glyphs) + " glyphs, "
                            + std::to_string(all.pixels - within.pixels) + " dark pixels on its edge";
                        return false;
                    }
                }
            }
            return true;
        },
        10s);
    EXPECT_TRUE(read) << density.name << ", cells of " << board->rule.colW << " x "
                      << board->rule.rowH << ": " << wrong;
}

INSTANTIATE_TEST_SUITE_P(Densities, CandidatesAtDensity,
                         ::testing::Values(kDpi96, kDpi120, kDpi144, kDpi168, kDpi192, kScale1_5,
                                           kScale2),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The selection moved by keys and by clicks on the outermost device pixels of cells: the
// cell under the pointer is selected, and each repaint of one cell covers the whole of it
// and its lines, so no trace of the selection is left where it was.

constexpr std::uint32_t kSelected = 0xB0E0FF; // rgb(176, 224, 255)

class SelectionAtDensity : public DensityE2E, public ::testing::WithParamInterface<Density> {
protected:
    // Pixels of the block that are not as an empty board with (aCol, aRow) selected
    // shows them: cells white or the selection's blue where no heavy line covers them.
    int strayPixels(const MeasuredBoard &board, int selCol, int selRow)
    {
        const Rect c = client();
        const Screenshot shot = Screenshot::take(display(), c);
        int stray = soiledLinePixels(shot, c, board);
        for (int aRow = 0; aRow < 9; ++aRow) {
            for (int aCol = 0; aCol < 9; ++aCol) {
                const CellBox area = board.printArea(aCol, aRow);
                const std::uint32_t background =
                    aCol == selCol && aRow == selRow ? kSelected : kWhite;
                for (int y = area.top; y <= area.bottom; ++y)
                    for (int x = area.left; x <= area.right; ++x)
                        stray += shot.pixel(c.x + x, c.y + y) != background ? 1 : 0;
            }
        }
        return stray;
    }
};

TEST_P(SelectionAtDensity, FollowsKeysAndClicksWithoutTraces)
{
    const Density density = GetParam();
    startSession(density.screen(kHeight1000.width, kHeight1000.height));
    launchCorvane();
    settlesNear(kHeight1000.outerWidth * density.ratio(),
                kHeight1000.outerHeight * density.ratio());
    const auto board = measureEmptyBoard(density);
    ASSERT_TRUE(board.has_value());
    ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == mainWindow(); }, 10s));

    int selCol = 0;
    int selRow = 0;
    const auto settlesClean = [&] {
        return waitUntil([&] { return strayPixels(*board, selCol, selRow) == 0; }, 3s);
    };
    // Keys: each step repaints the cell left and the cell entered, and nothing else.
    const struct {
        const char *key;
        int dCol;
        int dRow;
    } steps[] = {{"Right", 1, 0}, {"Right", 1, 0}, {"Down", 0, 1}, {"Right", 1, 0},
                 {"Down", 0, 1},  {"Left", -1, 0}, {"Down", 0, 1}, {"Up", 0, -1}};
    for (const auto &step : steps) {
        input().key(step.key);
        selCol += step.dCol;
        selRow += step.dRow;
        EXPECT_TRUE(settlesClean()) << "after " << step.key << " to " << selCol << "," << selRow
                                    << ": " << strayPixels(*board, selCol, selRow)
                                    << " stray pixels";
    }
    // Clicks on a cell's first and last device pixels select it.
    const struct {
        int aCol;
        int aRow;
        bool farCorner;
    } clicks[] = {{5, 5, false}, {5, 5, true}, {8, 8, true}, {0, 8, false},
                  {4, 0, false}, {3, 6, false}, {2, 2, true}};
    for (const auto &target : clicks) {
        const CellBox cell = board->cell(target.aCol, target.aRow);
        const Point p = clientPoint(target.farCorner ? cell.right : cell.left,
                                    target.farCorner ? cell.bottom : cell.top);
        input().click(p.x, p.y);
        selCol = target.aCol;
        selRow = target.aRow;
        EXPECT_TRUE(settlesClean()) << "click on " << (target.farCorner ? "the far" : "the near")
                                    << " corner of " << selCol << "," << selRow << ": "
                                    << strayPixels(*board, selCol, selRow) << " stray pixels";
    }
}

// The fractional ratios, where Qt's rounding of the pointer can cross a cell's edge.
INSTANTIATE_TEST_SUITE_P(Densities, SelectionAtDensity,
                         ::testing::Values(kDpi96, kDpi120, kDpi144, kDpi168, kScale1_5),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The moves and the caps scale too.

struct MoveRow {
    Density density;
    LogicalScreen screen;
    int startTop; // device pixels
};

void PrintTo(const MoveRow &row, std::ostream *os)
{
    *os << row.density.name;
}

class MovesAndCaps : public DensityE2E, public ::testing::WithParamInterface<MoveRow> {};

TEST_P(MovesAndCaps, AreThe96DpiOnesScaled)
{
    const MoveRow row = GetParam();
    const Density &density = row.density;
    startSession(density.screen(row.screen.width, row.screen.height));
    launchCorvane();
    // The start size is checked above; the moves and caps are checked from wherever the
    // window starts.
    const Rect start = settlesNear(row.screen.outerWidth * density.ratio(),
                                   row.screen.outerHeight * density.ratio());
    placeFrameAt(0, row.startTop);

    const auto click = [&](const Button &button) {
        const Point p = clientPoint(density.device(button.place.x + button.place.width / 2.0),
                                    density.device(button.place.y + button.place.height / 2.0));
        input().click(p.x, p.y);
    };
    const int up = density.device(100);
    const int upUp = density.device(200);
    click(kUp);
    EXPECT_TRUE(settlesAt({0, row.startTop - up, start.width, start.height})) << kUp.name;
    click(kUpUp);
    EXPECT_TRUE(settlesAt({0, row.startTop - up - upUp, start.width, start.height}))
        << kUpUp.name;

    // Dragged by openbox's bottom-right grip, the last pixels of the frame's bottom
    // handle, to beyond the caps: the window ends at the caps scaled.
    placeFrameAt(0, 0);
    const Rect caps{0, 0, density.device(1200), density.device(1000)};
    dragCornerTo(kOpenbox.cornerGrip, caps.width + 100, caps.height + 100, caps);
    EXPECT_TRUE(settlesAt(caps));
}

// Screens large enough for the caps and the drag beyond them.
INSTANTIATE_TEST_SUITE_P(
    Densities, MovesAndCaps,
    ::testing::Values(MoveRow{kDpi144, {"Height1200", 1920, 1200, 910, 780}, 450},
                      MoveRow{kDpi192, {"Height1200", 1920, 1200, 910, 780}, 600}),
    [](const auto &info) { return std::string(info.param.density.name); });

// ---------------------------------------------------------------------------------------
// So does the minimum: asked for less by a pager, the window stays at the 96-dpi minimum
// scaled, to the device pixel.

class MinimumAtDensity : public DensityE2E, public ::testing::WithParamInterface<Density> {};

TEST_P(MinimumAtDensity, IsThe96DpiOneScaled)
{
    const Density density = GetParam();
    startSession(density.screen(kHeight1080.width, kHeight1080.height));
    launchCorvane();
    const Rect start = settlesNear(kHeight1080.outerWidth * density.ratio(),
                                   kHeight1080.outerHeight * density.ratio());
    requestClientSize(display(), mainWindow(), 100, 100);
    EXPECT_TRUE(settlesAt({start.x, start.y, density.device(700), density.device(600)}));
}

INSTANTIATE_TEST_SUITE_P(Densities, MinimumAtDensity,
                         ::testing::Values(kDpi120, kDpi144, kDpi168, kDpi192, kScale1_5, kScale2),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Not a CorvaneE2E test: the watch must be in place before the program starts. The
// window manager frames the window at its scaled outer size from its very first map. The
// screen is 1080 high in 96-dpi pixels, more than 1200 device pixels at these densities:
// a size picked by the device height would differ.

class FirstMapAtDensity : public ::testing::TestWithParam<Density> {};

TEST_P(FirstMapAtDensity, ShowsTheWindowAtItsScaledOuterSizeFromTheStart)
{
    const Density density = GetParam();
    XSession session(density.screen(kHeight1080.width, kHeight1080.height));
    MapWatch watch(session.display());
    Process corvane = startCorvane(session);
    const auto client = waitForWindowOf(session.display(), corvane.pid());
    ASSERT_TRUE(client.has_value());
    const ::Window frame = frameOf(session.display(), *client);
    std::optional<Rect> first;
    ASSERT_TRUE(waitUntil([&] { return (first = watch.firstMapped(frame)).has_value(); }, 5s));
    EXPECT_EQ(*first, (Rect{0, 0, density.device(kHeight1080.outerWidth),
                            density.device(kHeight1080.outerHeight)}));
}

INSTANTIATE_TEST_SUITE_P(Densities, FirstMapAtDensity, ::testing::Values(kDpi144, kDpi192),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane::e2e
