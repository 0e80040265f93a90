#!/usr/bin/env bash
# bench.sh: builds and runs the benchmarks, then prints one table of medians and ratios to their floors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CORVANE_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh" -DCORVANE_BUILD_TESTS=ON -DCORVANE_BUILD_BENCH=ON
"$build_dir/bench/candidate_pass_bench" --benchmark_repetitions=15 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, -v batch=32 '
        # Each timed iteration is a batch of passes on boards copied beforehand.
        /_median"?,/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); sub(/\/manual_time$/, "", $1); t[$1] = $3 / batch; order[++n] = $1 }
        END {
            printf "%-20s %12s\n", "benchmark", "ns per pass"
            for (i = 1; i <= n; i++) printf "%-20s %12.0f\n", order[i], t[order[i]]
            split("Empty Typical", boards, " ")
            for (b in boards) {
                p = t["BM_Pass_" boards[b]]; f = t["BM_Floor_" boards[b]]
                if (f > 0) printf "pass / floor, %-7s %6.2f  (limit 20)\n", boards[b] ":", p / f
            }
        }'
# Paste and undo: findPuzzle's time, and the history's memory as counters.
echo
"$build_dir/bench/puzzle_text_bench" --benchmark_repetitions=15 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '^Benchmark|_median'
# The grid paints on the offscreen platform, which the benchmark selects itself: first
# the largest window's grid at 96 dpi, then the same window's at 192 dpi (2100 x 1800
# device pixels, the grid's inside 1822 x 1718), which must still fit in a 60 Hz frame.
for dpi in 96 192; do
    "$build_dir/bench/grid_paint_bench" --dpi=$dpi --benchmark_repetitions=15 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, -v dpi=$dpi '
            /_median"?,/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); real[$1] = $3; cpu[$1] = $4; order[++n] = $1 }
            END {
                printf "\n%-24s %12s %12s   (%d dpi)\n", "benchmark", "median us", "cpu us", dpi
                for (i = 1; i <= n; i++) printf "%-24s %12.0f %12.0f\n", order[i], real[order[i]], cpu[order[i]]
                full = real["BM_Grid_FullRepaint"]; edit = real["BM_Grid_KeyEdit"]
                if (full > 0 && dpi == 96) {
                    printf "full repaint, 908 x 848: %6.0f us  (limit 2000)\n", full
                    printf "key edit / full repaint: %6.2f\n", edit / full
                }
                if (full > 0 && dpi == 192)
                    printf "full repaint at 192 dpi, 1822 x 1718: %6.0f us  (limit 16000, one frame)\n", full
            }'
done
# The window benchmarks start Xvfb and openbox of their own; runs and cycles can be cut
# for a quick look (CORVANE_BENCH_RUNS, CORVANE_BENCH_CYCLES).
echo
"$build_dir/bench/start_memory_bench" --runs "${CORVANE_BENCH_RUNS:-25}" \
    --cycles "${CORVANE_BENCH_CYCLES:-10000}"
echo
"$build_dir/bench/latency_bench" --runs "${CORVANE_BENCH_RUNS:-30}"
