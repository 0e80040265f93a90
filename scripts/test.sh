#!/usr/bin/env bash
# test.sh: installs what is needed, builds, and runs every test level with ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CORVANE_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh" -DCORVANE_BUILD_TESTS=ON -DCORVANE_BUILD_BENCH=ON
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
