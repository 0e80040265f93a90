#!/usr/bin/env bash
# test.sh: installs what is needed, builds, and runs every test level with ctest, then all of it again under sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CORVANE_BUILD_DIR:-$root/build}
asan_dir=${CORVANE_ASAN_BUILD_DIR:-$root/build-asan}
retried=()

# Runs the suite of one build. An end-to-end test (label e2e) that fails gets one more
# try, on its own, since a wait on a loaded machine can miss; every other test fails the
# run at its first failure: a fuzz run, a storm seed or a unit test that passes on a
# second try has still found a fault. The tests that needed a second try are named at
# the end of the run. Usage: run_suite DIR [NAME=VALUE...] (settings for the tests).
run_suite() {
    local dir=$1
    shift
    local settings=("$@")
    local parallel
    parallel=$(nproc)
    if (cd "$dir" && env "${settings[@]}" ctest --output-on-failure --parallel "$parallel" --timeout 300); then
        return 0
    fi
    local failed=()
    mapfile -t failed < <(cut -d: -f2- "$dir/Testing/Temporary/LastTestsFailed.log")
    local e2e
    e2e=$(cd "$dir" && ctest -N -L e2e | sed -n 's/^ *Test *#[0-9]*: //p')
    local name
    for name in "${failed[@]}"; do
        if ! grep -qxF -- "$name" <<<"$e2e"; then
            echo "test.sh: $name failed, and only end-to-end tests get a second try" >&2
            return 1
        fi
    done
    echo "test.sh: a second try for ${#failed[@]} end-to-end test(s): ${failed[*]}"
    (cd "$dir" && env "${settings[@]}" ctest --output-on-failure --timeout 300 --rerun-failed) || return 1
    retried+=("${failed[@]/#/$(basename "$dir"): }")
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
"$root/scripts/build.sh" -DCORVANE_BUILD_TESTS=ON -DCORVANE_BUILD_BENCH=ON
run_suite "$build_dir"

# The same suite on an AddressSanitizer + UndefinedBehaviorSanitizer build of everything.
CORVANE_BUILD_DIR=$asan_dir "$root/scripts/build.sh" \
    -DCORVANE_SANITIZE=ON -DCORVANE_BUILD_TESTS=ON -DCORVANE_BUILD_BENCH=OFF
. "$root/scripts/sanitizer-env.sh"
# The window tests run under openbox only here: mutter and kwin_x11 take twice openbox's
# time per test, and the normal run above has already run them under those.
run_suite "$asan_dir" CORVANE_E2E_WINDOW_MANAGERS=openbox
