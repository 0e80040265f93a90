// grid_paint_bench.cpp: cost of painting the board grid offscreen: full, one cell, and a key edit; at 96 dpi, or at 192 with --dpi=192.
#include "board.h"
#include "board_grid.h"
#include "candidate_pass.h"
#include "cell_painter.h"
#include "key_editing.h"

#include "bench_boards.h"

#include <QApplication>
#include <QScreen>

#include <memory>
#include <QtTest/QtTest>

#include <benchmark/benchmark.h>

#include <string_view>

namespace {

using corvane::Board;
using corvane::BoardGrid;

// The grid's client area in a 1050 x 900 window under openbox: the window less the
// 134-pixel button bar, the 24-pixel bottom bar and the window manager's frame and title
// bar. Cells are then 99 x 93 pixels.
constexpr QSize kClient(908, 848);
// The same window at 192 dpi, 2100 x 1800 device pixels: openbox's frame stays 2 x 27
// device pixels, so in 96-dpi pixels the client is 1049 x 887 and the grid's inside
// 911 x 859, 1822 x 1718 device pixels, cells 100 x 94 (200 x 188 device pixels).
constexpr QSize kClient192(911, 859);
constexpr int kCandidatePoints = 10;

// The grid's client area in 96-dpi pixels, for the density the run was started at.
QSize g_client = kClient;

// What the board shows after two GETs: givens in large print, the first layer of placed
// digits now given as well, the second layer in small print, and candidate strips.
void fillBoard(Board &board)
{
    // Cell by cell: assigning a whole board would drop the grid's cell observer.
    const Board puzzle = corvane::bench::boardFrom(corvane::bench::kTypical);
    for (int aCol = 0; aCol < corvane::kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < corvane::kBoardSize; ++aRow)
            board.setCell(aCol, aRow, puzzle.cell(aCol, aRow));
    }
    corvane::runCandidatePass(board);
    corvane::runCandidatePass(board);
}

// One shown top-level grid, painted by the cell painter and edited by the key handlers
// exactly as the main window wires it.
class Fixture {
public:
    Fixture()
    {
        const int border = 2 * m_grid.frameWidth();
        m_grid.resize(g_client.width() + border, g_client.height() + border);
        m_grid.setDefaultColWidth(corvane::cellExtentFor(m_grid.clientWidth()));
        m_grid.setDefaultRowHeight(corvane::cellExtentFor(m_grid.clientHeight()));
        m_grid.setDrawCellHandler([this](corvane::Canvas &canvas, int aCol, int aRow,
                                         const QRect &rect, corvane::DrawState state) {
            ++drawnCells;
            corvane::paintCell(canvas, corvane::cellPaintInputOf(m_grid, kCandidatePoints), aCol,
                               aRow, rect, state);
        });
        m_grid.setKeyDownHandler([this](std::uint16_t key, Qt::KeyboardModifiers) {
            return corvane::boardKeyDown(m_grid.current(), key);
        });
        m_grid.setKeyPressHandler([](char16_t key) { return corvane::boardKeyPress(key); });
        fillBoard(m_grid.board());
        m_grid.show();
        m_grid.activateWindow();
        if (!QTest::qWaitForWindowExposed(&m_grid))
            qFatal("grid_paint_bench: the grid was never exposed");
        m_grid.setFocus();
        QCoreApplication::processEvents();
    }

    BoardGrid &grid() { return m_grid; }
    // Widget rectangle of a cell's area: the cell and its lines right and below. The
    // cell's rectangle is in device pixels of the client area.
    QRect cellArea(int aCol, int aRow) const
    {
        const int line = m_grid.deviceGrid().thinLine();
        return m_grid.toWidget(m_grid.cellRect(aCol, aRow).adjusted(0, 0, line, line));
    }

    int drawnCells = 0;

private:
    BoardGrid m_grid;
};

// Made on first use and destroyed by main() while the application still exists: a
// widget outliving QApplication crashes at exit.
std::unique_ptr<Fixture> g_fixture;

Fixture &fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void BM_Grid_FullRepaint(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        f.grid().repaint();
    state.counters["cells"] = benchmark::Counter(f.drawnCells, benchmark::Counter::kAvgIterations);
    f.drawnCells = 0;
}

void BM_Grid_OneCellRepaint(benchmark::State &state)
{
    Fixture &f = fixture();
    // An inner cell with candidates in its strip and no heavy line of its own.
    const QRect area = f.cellArea(4, 1);
    for (auto _ : state)
        f.grid().repaint(area);
    state.counters["cells"] = benchmark::Counter(f.drawnCells, benchmark::Counter::kAvgIterations);
    f.drawnCells = 0;
}

// A digit typed on the focused grid: the key routing, the edit, and the whole-grid repaint
// it asks for, painted by the event loop as it would be on screen.
void BM_Grid_KeyEdit(benchmark::State &state)
{
    Fixture &f = fixture();
    f.grid().setFocus();
    const Qt::Key digits[] = {Qt::Key_5, Qt::Key_7};
    int i = 0;
    for (auto _ : state) {
        const int before = f.drawnCells;
        QTest::keyClick(&f.grid(), digits[i++ % 2]);
        while (f.drawnCells == before)
            QCoreApplication::processEvents();
    }
    state.counters["cells"] = benchmark::Counter(f.drawnCells, benchmark::Counter::kAvgIterations);
    f.drawnCells = 0;
}

BENCHMARK(BM_Grid_FullRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_OneCellRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_KeyEdit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // No display is needed, or used when there is one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // --dpi=96 (the default) or --dpi=192: the grid of the same window at 192 dpi, at a
    // device pixel ratio of 2. Qt reads the factor once, as the application starts.
    bool at192 = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (!arg.starts_with("--dpi="))
            continue;
        if (arg != "--dpi=96" && arg != "--dpi=192")
            qFatal("grid_paint_bench: --dpi=96 or --dpi=192");
        at192 = arg == "--dpi=192";
        for (int j = i; j < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        break;
    }
    qputenv("QT_SCALE_FACTOR", at192 ? "2" : "1");
    if (at192)
        g_client = kClient192;
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != (at192 ? 2.0 : 1.0))
        qFatal("grid_paint_bench: the screen is not at the density asked for");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_fixture.reset();
    return 0;
}
