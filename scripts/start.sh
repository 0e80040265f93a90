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
# A fresh build leaves the tests out; an existing build keeps the options it was made with.
configure=()
[ -f "$build_dir/CMakeCache.txt" ] || configure=(-DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF)
"$root/scripts/build.sh" "${configure[@]}"
corvane="$build_dir/app/corvane"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$corvane"
fi

# No display: a virtual one. Xvfb picks a free display number itself and writes it to
# the file once it accepts connections, so two starts never race for one number.
display_file=$(mktemp)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -f "$display_file"
}
trap cleanup EXIT
trap 'exit 0' INT TERM

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tries=$1
    shift
    for ((t = 0; t < tries; t++)); do "$@" && return 0; sleep 0.1; done
    return 1
}

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
pids+=($!)
wait_for 100 test -s "$display_file" || { echo "start.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$display_file")"

# Corvane must map after the window manager has claimed the screen: a window mapped
# before that can stay unmapped once openbox takes it over.
openbox >/dev/null 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 100 wm_ready || { echo "start.sh: openbox did not start" >&2; exit 1; }

"$corvane" &
corvane_pid=$!
pids+=("$corvane_pid")

# The main window, managed by openbox and on screen; its id goes to $window.
window=
window_shown() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
        xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -q '= "Corvane"$' \
            && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && window=$id && return 0
    done
    return 1
}
wait_for 100 window_shown || { echo "start.sh: the Corvane window did not appear" >&2; exit 1; }
sleep 0.5 # let the first paint land

# The window with the frame openbox puts around it, not the whole screen.
shot="$build_dir/corvane-screenshot.png"
import -display "$DISPLAY" -window "$window" -frame "$shot"
echo "Corvane runs on the virtual display $DISPLAY (no display was found)."
echo "Screenshot of its window: $shot"
echo "Press Ctrl+C to stop."
wait "$corvane_pid"
