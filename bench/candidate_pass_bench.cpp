// candidate_pass_bench.cpp: the GET pass against a 9-bit-mask floor that computes the same candidates.
#include "bench_boards.h"
#include "board.h"
#include "candidate_pass.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using corvane::Board;

using corvane::bench::boardFrom;
using corvane::bench::kTypical;

// The floor: the same candidate strings from one pass of 9-bit masks over columns, rows
// and boxes. It marks givens and writes back like the real pass, so both do the same
// work apart from how candidates are found.
void maskPass(Board &board)
{
    std::array<std::uint16_t, 9> cols{}, rows{}, boxes{};
    std::array<bool, corvane::kCellCount> empty{};
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 9; ++r) {
            const auto &text = board.cell(c, r);
            empty[corvane::cellIndex(c, r)] = text.empty();
            if (text.size() == 1) {
                board.setMon(c, r, corvane::kMarkSet);
                const unsigned d = text[0] - u'1';
                if (d < 9) {
                    const auto bit = static_cast<std::uint16_t>(1u << d);
                    cols[c] |= bit;
                    rows[r] |= bit;
                    boxes[c / 3 * 3 + r / 3] |= bit;
                }
            }
        }
    }
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 9; ++r) {
            if (!empty[corvane::cellIndex(c, r)])
                continue;
            const unsigned allowed = ~(cols[c] | rows[r] | boxes[c / 3 * 3 + r / 3]) & 0x1FFu;
            corvane::Candidates str;
            for (unsigned d = 0; d < 9; ++d) {
                if (allowed & (1u << d))
                    str.push_back(static_cast<char16_t>(u'1' + d));
            }
            board.setAtai(c, r, str);
            if (str.size() == 1)
                board.setCell(c, r, str);
            else if (!str.empty())
                board.setCell(c, r, {});
        }
    }
}

// Boards are copied outside the timed region, a batch at a time, and the passes over a
// batch are timed together: pausing the timer around each copy costs about as much as a
// pass and would inflate both sides alike. The batch stays small enough to sit in the
// cache, as the one board of the program does. Reported: time per batch of kBatch passes
// (scripts/bench.sh divides).
constexpr int kBatch = 32; // scripts/bench.sh knows this number

template <void (*Pass)(Board &)>
void run(benchmark::State &state, std::string_view cells)
{
    const Board start = boardFrom(cells);
    std::vector<Board> boards(kBatch);
    for (auto _ : state) {
        std::fill(boards.begin(), boards.end(), start);
        const auto begin = std::chrono::steady_clock::now();
        for (Board &board : boards) {
            Pass(board);
            benchmark::DoNotOptimize(board);
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
}

void realPass(Board &board)
{
    corvane::runCandidatePass(board);
}

const std::string_view kEmpty(
    "................................................................................."
);

void BM_Pass_Empty(benchmark::State &s) { run<realPass>(s, kEmpty); }
void BM_Floor_Empty(benchmark::State &s) { run<maskPass>(s, kEmpty); }
void BM_Pass_Typical(benchmark::State &s) { run<realPass>(s, kTypical); }
void BM_Floor_Typical(benchmark::State &s) { run<maskPass>(s, kTypical); }

BENCHMARK(BM_Pass_Empty)->UseManualTime();
BENCHMARK(BM_Floor_Empty)->UseManualTime();
BENCHMARK(BM_Pass_Typical)->UseManualTime();
BENCHMARK(BM_Floor_Typical)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
