#!/usr/bin/env bash
# run_fuzz.sh: builds the board fuzz target with clang, replays the kept crash inputs, or fuzzes for a while.
#
# Usage: fuzz/run_fuzz.sh build  [BUILD_DIR]
#        fuzz/run_fuzz.sh replay [BUILD_DIR]                    each file of fuzz/regressions once
#        fuzz/run_fuzz.sh run    [BUILD_DIR] [SECONDS] [LIBFUZZER_FLAG...]
# BUILD_DIR defaults to build/fuzz-clang, SECONDS to 60. replay and run build first.
# Exits 77, which ctest reports as skipped, when clang++ or its libFuzzer runtime is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=${1:-}
build_dir=${2:-$here/../build/fuzz-clang}
seconds=${3:-60}

case "$mode" in
    build | replay | run) ;;
    *) sed -n '3,8p' "$0" >&2; exit 2 ;;
esac

cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ]; then
    echo "run_fuzz: no clang++; scripts/install-deps.sh test installs it" >&2
    exit 77
fi
if [ ! -e "$("$cxx" --print-runtime-dir)/libclang_rt.fuzzer-$(uname -m).a" ]; then
    echo "run_fuzz: $cxx has no libFuzzer runtime; scripts/install-deps.sh test installs it" >&2
    exit 77
fi

cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$build_dir" --parallel 2
fuzzer="$build_dir/board_fuzz"

# Stop at the first sanitizer report, with a stack, so that it becomes a crash input;
# a smaller quarantine than the default keeps memory modest beside other builds.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:quarantine_size_mb=64}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

case "$mode" in
    build) ;;
    replay)
        mapfile -t inputs < <(find "$here/regressions" -type f | sort)
        if [ ${#inputs[@]} -eq 0 ]; then
            echo "run_fuzz: fuzz/regressions holds no inputs" >&2
            exit 1
        fi
        "$fuzzer" "${inputs[@]}"
        ;;
    run)
        # New inputs go to the first folder, inside the build folder, never into the sources.
        work="$build_dir/corpus"
        artifacts="$build_dir/artifacts"
        mkdir -p "$work" "$artifacts"
        if ! "$fuzzer" -max_total_time="$seconds" -max_len=1024 -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$artifacts/" "${@:4}" \
            "$work" "$here/corpus" "$here/regressions"; then
            echo "run_fuzz: the input that broke the board is in $artifacts/;" \
                "copy it into fuzz/regressions/ under a name that says what broke" >&2
            exit 1
        fi
        ;;
esac
