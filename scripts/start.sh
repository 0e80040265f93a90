#!/usr/bin/env bash
# start.sh: installs what is needed, builds, and starts Corvane, on a virtual display when there is none.
#
# With a display (X11, or Wayland with XWayland) Corvane simply starts there. Without one,
# it starts a virtual X server with a window manager, saves a screenshot of the window,
# prints where it is, and keeps running until stopped (Ctrl+C).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${CORVANE_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" run
"$root/scripts/build.sh" -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF
corvane="$build_dir/app/corvane"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$corvane"
fi

# No display: the first free display number from 90 on.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
export DISPLAY=":$n"

pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 0' INT TERM

Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
"$corvane" &
corvane_pid=$!
pids+=("$corvane_pid")

shot="$build_dir/corvane-screenshot.png"
for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Corvane"' && break
    sleep 0.1
done
sleep 0.5 # let the first paint land
import -display "$DISPLAY" -window root "$shot"
echo "Corvane runs on the virtual display $DISPLAY (no display was found)."
echo "Screenshot of its window: $shot"
echo "Press Ctrl+C to stop."
wait "$corvane_pid"
