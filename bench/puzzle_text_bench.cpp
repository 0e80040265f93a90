// puzzle_text_bench.cpp: findPuzzle on the largest accepted text and on hostile ones, and the history's memory.
#include "bench_boards.h"
#include "board.h"
#include "board_history.h"
#include "candidate_pass.h"
#include "puzzle_text.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace {

using namespace corvane;

std::u16string widened(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// The shared sample puzzle as 9 lines.
std::u16string typicalGrid()
{
    std::u16string grid;
    for (int row = 0; row < 9; ++row)
        grid += widened(bench::kTypical.substr(row * 9, 9)) + u"\n";
    return grid;
}

// Page text around a puzzle: words, numbers, dates, ratings, blank lines.
std::u16string preamble(std::size_t size)
{
    static const char *const lines[] = {
        "Daily Sudoku for 2026-12-15, puzzle #4127 (rated 3.5 of 5)\n",
        "Fill the grid so that every row, column and 3x3 box holds 1 to 9.\n",
        "2026-12-15\n",
        "Rating: 3.5 | Solvers: 12,345 | Best time 4:32\n",
        "\n",
        "Yesterday's puzzle: 53..7....6..195... (see the archive)\n",
    };
    std::u16string text;
    std::size_t k = 0;
    while (text.size() < size)
        text += widened(lines[k++ % std::size(lines)]);
    text.resize(size);
    return text;
}

// The largest text that still yields a puzzle: kPuzzleTextReadLimit code units, the
// puzzle's last row ending at the very last one.
void BM_FindPuzzle_LargestAccepted(benchmark::State &state)
{
    const std::u16string grid = typicalGrid();
    const std::u16string text = preamble(kPuzzleTextReadLimit - grid.size() - 1) + u"\n" + grid;
    for (auto _ : state) {
        const PuzzleTextResult result = findPuzzle(text);
        if (result.outcome != PuzzleTextOutcome::Found)
            state.SkipWithError("the puzzle was not found");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
    state.counters["code_units"] = static_cast<double>(text.size());
}

// Text that looks almost like a puzzle everywhere and never is one, mixed with random code
// units: runs of rows in every accepted form, made endless by a pencil-mark row after
// every 8 (so the scanner keeps trying windows and dropping rows), or cut after 8 by a
// line of 8 or 10 cells, a date, a word or a gap; lines of 80 and 82 cells; rules and
// single blank lines inside runs; line ends of every kind. `size` code units.
std::u16string hostile(std::size_t size, unsigned seed)
{
    static const char16_t *const rows[] = {
        u"53..7....\n", u"6..195...\r\n", u"12.5.2026\n", u"|53.|.7.|...|\n", u"5 3 . | . 7 . | . . .\r",
        u"5\t3\t\t\t7\t\t\t\t\r\n", u"\"5\",3,0,0,7,0,0,0,0\n", u"５３．．７．．．．\n", u"│ 5 3 · │ · 7 · │ · · · │\n",
    };
    static const char16_t *const between[] = {u"", u"", u"", u"|---+---+---|\n", u"------+-------+------\n", u"\n"};
    static const char16_t *const marks[] = {u"5 3 124 | 26 7 2468 | 1489 1249 248\n",
                                            u"5\t3\t124\t26\t7\t2468\t1489\t1249\t248\n"};
    static const char16_t *const breakers[] = {
        // Four line ends: after a row that ends in CR, the first only completes its CR LF.
        u"4..8.3..\n", u"4..8.3..1.\n", u"2026-12-15\n", u"Rating: 3.5\n", u"\n\n\n\n",
        u"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..7\n",
        u"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..799\n",
    };
    std::mt19937 random(seed);
    std::u16string text;
    text.reserve(size + 4096);
    const auto pick = [&](const auto &pool) { return pool[random() % std::size(pool)]; };
    const auto someRows = [&] {
        for (int k = 0; k < 8; ++k) {
            text += pick(rows);
            text += pick(between);
        }
    };
    while (text.size() < size) {
        switch (random() % 4) {
        case 0: // a run that never ends within a window of 9 clean rows
            for (int n = 1 + static_cast<int>(random() % 6); n > 0; --n) {
                someRows();
                text += pick(marks);
            }
            break;
        case 1:
            someRows();
            text += pick(breakers);
            break;
        case 2:
            text += pick(breakers);
            break;
        default: // junk, then a line end so that it cannot run into the next row
            for (int k = static_cast<int>(random() % 64); k > 0; --k)
                text += static_cast<char16_t>(random());
            text += u"\n";
            break;
        }
    }
    text.resize(size);
    return text;
}

// 10 Mi code units (20 MiB): what a huge clipboard costs on the GUI thread.
void BM_FindPuzzle_Hostile10M(benchmark::State &state)
{
    const std::u16string text = hostile(std::size_t{10} << 20, 10);
    for (auto _ : state) {
        const PuzzleTextResult result = findPuzzle(text);
        if (result.outcome != PuzzleTextOutcome::TextTooLarge)
            state.SkipWithError("the hostile text was read as something");
        benchmark::DoNotOptimize(result);
    }
    state.counters["code_units"] = static_cast<double>(text.size());
}

// The same kind of text at sizes within the read limit: time per code unit is flat when
// the scan is linear.
void BM_FindPuzzle_Hostile(benchmark::State &state)
{
    const std::u16string text = hostile(static_cast<std::size_t>(state.range(0)), 7);
    for (auto _ : state) {
        const PuzzleTextResult result = findPuzzle(text);
        if (result.outcome == PuzzleTextOutcome::Found)
            state.SkipWithError("the hostile text holds a puzzle");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
    state.counters["ns_per_unit"] = benchmark::Counter(
        static_cast<double>(text.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One line of 1 Mi cells and no line end: the line is read in several passes.
void BM_FindPuzzle_OneLongLine(benchmark::State &state)
{
    std::u16string text;
    while (text.size() < kPuzzleTextReadLimit)
        text += u"123456789.";
    text.resize(kPuzzleTextReadLimit);
    for (auto _ : state)
        benchmark::DoNotOptimize(findPuzzle(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
}

// ---- the history ----------------------------------------------------------------------

// 1000 steps as a person makes them: a paste, then mostly typed digits with a few
// deletions and a GET every twenty steps; half-way a CLR and a second paste.
BoardHistory typicalSession(std::size_t budget)
{
    BoardHistory history(budget);
    Board board;
    std::mt19937 random(1000);
    int steps = 0;
    const auto step = [&](StepLabel label, auto change) {
        const BoardSnapshot before(board);
        change();
        steps += history.record(label, before, board) ? 1 : 0;
    };
    const auto pasteTypical = [&] {
        PuzzleCells cells{};
        for (int i = 0; i < kCellCount; ++i)
            cells[i] = bench::kTypical[i] == '.' ? 0 : static_cast<std::uint8_t>(bench::kTypical[i] - '0');
        step({StepKind::Paste, 25}, [&] { loadPuzzle(board, cells); });
    };

    pasteTypical();
    bool cleared = false;
    // Actions are chosen by attempt, not by step: an action that changes nothing (a GET on
    // a settled board, a digit typed over itself) is no step, and is not tried again.
    for (int attempt = 0; steps < 1000; ++attempt) {
        if (steps >= 500 && !cleared) {
            step({StepKind::Clear, 0}, [&] {
                board.clearGrid();
                board.clearMarks();
            });
            pasteTypical();
            cleared = true;
            continue;
        }
        const int aCol = static_cast<int>(random() % 9);
        const int aRow = static_cast<int>(random() % 9);
        if (attempt % 20 == 19) {
            step({StepKind::Get, 0}, [&] { runCandidatePass(board); });
        } else if (attempt % 10 == 4 && !board.cell(aCol, aRow).empty()) {
            step({StepKind::Delete, 0}, [&] { board.setCell(aCol, aRow, CellText()); });
        } else {
            const auto digit = static_cast<char16_t>(u'1' + random() % 9);
            step({StepKind::Type, digit - u'0'}, [&] { board.setCell(aCol, aRow, CellText(1, digit)); });
        }
    }
    return history;
}

// 1000 steps of GET and CLR in turn on the empty board, as the window's memory benchmark
// clicks them: every one rewrites all 81 cells.
BoardHistory getClrSession(std::size_t budget)
{
    BoardHistory history(budget);
    Board board;
    for (int k = 0; k < 1000; ++k) {
        const BoardSnapshot before(board);
        if (k % 2 == 0) {
            runCandidatePass(board);
            history.record({StepKind::Get, 0}, before, board);
        } else {
            board.clearGrid();
            board.clearMarks();
            history.record({StepKind::Clear, 0}, before, board);
        }
    }
    return history;
}

template <BoardHistory (*Session)(std::size_t)>
void runSession(benchmark::State &state)
{
    const auto budget = static_cast<std::size_t>(state.range(0));
    std::size_t bytes = 0;
    int kept = 0;
    for (auto _ : state) {
        const BoardHistory history = Session(budget);
        bytes = history.memoryBytes();
        kept = history.undoSteps();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["history_bytes"] = static_cast<double>(bytes);
    state.counters["steps_kept"] = kept;
    state.counters["bytes_per_step"] = static_cast<double>(bytes) / kept;
}

void BM_History_Typical1000(benchmark::State &state) { runSession<typicalSession>(state); }
void BM_History_GetClr1000(benchmark::State &state) { runSession<getClrSession>(state); }

BENCHMARK(BM_FindPuzzle_LargestAccepted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPuzzle_Hostile10M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPuzzle_Hostile)->RangeMultiplier(4)->Range(std::int64_t{1} << 14, std::int64_t{1} << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPuzzle_OneLongLine)->Unit(benchmark::kMillisecond);
// With the default budget, and with one that keeps every step (the raw size of 1000).
BENCHMARK(BM_History_Typical1000)
    ->Arg(static_cast<std::int64_t>(BoardHistory::kDefaultBudgetBytes))
    ->Arg(std::int64_t{16} << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_History_GetClr1000)
    ->Arg(static_cast<std::int64_t>(BoardHistory::kDefaultBudgetBytes))
    ->Arg(std::int64_t{16} << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
