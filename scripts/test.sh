#!/usr/bin/env bash
# test.sh: installs what is needed, builds, and runs every test level with ctest, then the program and its tests again under sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CORVANE_BUILD_DIR:-$root/build}
asan_dir=${CORVANE_ASAN_BUILD_DIR:-$root/build-asan}
retried=()

# Runs ctest in one build with the given ctest arguments. An end-to-end test (label e2e)
# that fails gets one more try, on its own, since a wait on a loaded machine can miss;
# every other test fails the run at its first failure: a fuzz run, a storm seed or a unit
# test that passes on a second try has still found a fault. The tests that needed a second
# try are named at the end of the run. Settings for the tests come from the environment.
# Usage: run_suite NAME DIR [ctest arguments...]
run_suite() {
    local name=$1 dir=$2
    shift 2
    local selection=("$@")
    if (cd "$dir" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "${selection[@]}"); then
        return 0
    fi
    local failed=()
    mapfile -t failed < <(cut -d: -f2- "$dir/Testing/Temporary/LastTestsFailed.log")
    local e2e
    e2e=$(cd "$dir" && ctest -N -L e2e | sed -n 's/^ *Test *#[0-9]*: //p')
    local test
    for test in "${failed[@]}"; do
        if ! grep -qxF -- "$test" <<<"$e2e"; then
            echo "test.sh: $test failed, and only end-to-end tests get a second try" >&2
            return 1
        fi
    done
    echo "test.sh: a second try for ${#failed[@]} end-to-end test(s): ${failed[*]}"
    (cd "$dir" && ctest --output-on-failure --timeout 300 --rerun-failed) || return 1
    retried+=("${failed[@]/#/$name: }")
}

report_retries() {
    if [ ${#retried[@]} -eq 0 ]; then
        echo "test.sh: no test needed a second try"
    else
        echo "test.sh: these tests passed only on their second try:"
        printf '  %s\n' "${retried[@]}"
    fi
}
trap report_retries EXIT

"$root/scripts/install-deps.sh" test
# The first build is the program as it ships, with the tests that drive it from outside
# (the end-to-end, screen-reader and package tests) and the benchmarks.
"$root/scripts/build.sh" -DCORVANE_BUILD_TESTS=ON -DCORVANE_BUILD_BENCH=ON \
    -DCORVANE_BUILD_E2E_TESTS=ON -DCORVANE_BUILD_INPROCESS_TESTS=OFF
run_suite build "$build_dir"

# The program again, built with AddressSanitizer and UndefinedBehaviorSanitizer, with every
# test that runs its code inside the test's own process (the board, the widgets, the
# window, the fuzz and storm runs) built alike: they run here only, where a sanitizer
# report fails them too.
CORVANE_BUILD_DIR=$asan_dir "$root/scripts/build.sh" -DCORVANE_SANITIZE=ON \
    -DCORVANE_BUILD_TESTS=ON -DCORVANE_BUILD_E2E_TESTS=OFF -DCORVANE_BUILD_INPROCESS_TESTS=ON \
    -DCORVANE_BUILD_BENCH=OFF
. "$root/scripts/sanitizer-env.sh"
run_suite sanitizer "$asan_dir"
# The end-to-end tests of the first build drive that program; what a sanitizer reports in it
# fails the test. They run under openbox only here: mutter and kwin_x11 take twice openbox's
# time per test, and the first run has already run them under those. The start script's test
# runs the first build's program whatever CORVANE_E2E_BINARY says, so it is left out.
CORVANE_E2E_BINARY=$asan_dir/app/corvane CORVANE_E2E_WINDOW_MANAGERS=openbox \
    run_suite "sanitizer program" "$build_dir" -L e2e -LE script
