#!/usr/bin/env bash
# docs-screenshots.sh: makes docs/corvane-96dpi.png and docs/corvane-192dpi.png anew, on private virtual displays.
#
# Each picture is the whole window with its frame, on a screen of 1280 x 1000 96-dpi
# pixels (1280 x 1000 device pixels at 96 dpi, 2560 x 2000 at 192), with a puzzle typed in
# and one GET done: the same 700 x 600 window, the 192-dpi one at twice the pixels.
# Needs a build with the tests (the default); no display of your own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CORVANE_BUILD_DIR:-$root/build}
[ -f "$build_dir/CMakeCache.txt" ] || cmake -S "$root" -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" --target corvane docs_screenshots
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$build_dir/tests/e2e/docs_screenshots" "$shots"
for name in corvane-96dpi corvane-192dpi; do
    # No metadata (a date would change the file at every run), best compression.
    convert "$shots/$name.ppm" -strip -define png:compression-level=9 "$root/docs/$name.png"
    echo "docs/$name.png: $(stat -c %s "$root/docs/$name.png") bytes"
done
