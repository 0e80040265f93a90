#!/usr/bin/env bash
# test.sh: installs what is needed, builds, and runs every test level with ctest, then all of it again under sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CORVANE_BUILD_DIR:-$root/build}
asan_dir=${CORVANE_ASAN_BUILD_DIR:-$root/build-asan}
"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh" -DCORVANE_BUILD_TESTS=ON -DCORVANE_BUILD_BENCH=ON
# An end-to-end test that misses one of its waits while the machine is busy gets one more
# try; a real fault fails both.
(cd "$build_dir" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300 --repeat until-pass:2)

# The same suite on an AddressSanitizer + UndefinedBehaviorSanitizer build of everything.
CORVANE_BUILD_DIR=$asan_dir "$root/scripts/build.sh" \
    -DCORVANE_SANITIZE=ON -DCORVANE_BUILD_TESTS=ON -DCORVANE_BUILD_BENCH=OFF
. "$root/scripts/sanitizer-env.sh"
# Sanitized programs run several times slower; an end-to-end test that misses one of its
# waits because of that gets one more try. A real fault fails both tries. The window tests
# run under openbox only here: mutter and kwin_x11 take twice openbox's time per test, and
# the normal run above has already run them under those.
(cd "$asan_dir" && CORVANE_E2E_WINDOW_MANAGERS=openbox ctest --output-on-failure --parallel "$(nproc)" --timeout 300 --repeat until-pass:2)
