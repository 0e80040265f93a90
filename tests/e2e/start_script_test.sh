#!/usr/bin/env bash
# start_script_test.sh: the README's start command on a machine without a display runs Corvane and cleans up.
#
# Usage: start_script_test.sh <source dir> <build dir>. Runs scripts/start.sh against the
# existing build (its install and build steps then change nothing), checks that Corvane
# runs with its window on screen and in the printed screenshot, stops the script as Ctrl+C
# would, and checks that its virtual X server went with it.
set -euo pipefail
src=$1
build=$2
out=$(mktemp)
script_pid=
finish() {
    [ -n "$script_pid" ] && kill -TERM "$script_pid" 2>/dev/null || true
    rm -f "$out"
}
trap finish EXIT
fail() { echo "FAIL: $*" >&2; echo "--- start.sh said:" >&2; cat "$out" >&2; exit 1; }

# Job control puts the script in a process group of its own, as a terminal would, and keeps
# SIGINT from being ignored in it; Ctrl+C is then SIGINT to that group.
set -m
env -u DISPLAY -u WAYLAND_DISPLAY CORVANE_BUILD_DIR="$build" "$src/scripts/start.sh" >"$out" 2>&1 &
script_pid=$!

# Checking the packages and an up-to-date build takes a few seconds.
for _ in $(seq 600); do
    grep -q '^Press Ctrl+C' "$out" && break
    kill -0 "$script_pid" 2>/dev/null || fail "start.sh ended early"
    sleep 0.1
done
grep -q '^Press Ctrl+C' "$out" || fail "start.sh did not report a running Corvane"

display=$(sed -n 's/^Corvane runs on the virtual display \(:[0-9]*\) .*/\1/p' "$out")
shot=$(sed -n 's/^Screenshot of its window: //p' "$out")
[ -n "$display" ] || fail "no display reported"
[ -f "$shot" ] || fail "no screenshot at '$shot'"

# The window is on screen now, not only when the screenshot was taken.
window=
for id in $(DISPLAY=$display xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    DISPLAY=$display xprop -id "$id" _NET_WM_NAME | grep -q '= "Corvane"$' && window=$id
done
[ -n "$window" ] || fail "no Corvane window managed on $display"
DISPLAY=$display xwininfo -id "$window" | grep -q 'Map State: IsViewable' || fail "the window is not mapped"

# The shot is the window with its frame: the client area and the frame's extents.
read -r left right top bottom < <(DISPLAY=$display xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
geometry=$(DISPLAY=$display xwininfo -id "$window")
width=$(sed -n 's/^ *Width: //p' <<<"$geometry")
height=$(sed -n 's/^ *Height: //p' <<<"$geometry")
expected="$((width + left + right))x$((height + top + bottom))"
size=$(identify -format '%wx%h' "$shot")
[ "$size" = "$expected" ] || fail "the screenshot is $size, the window with its frame $expected"

# The selected cell's light blue shows that the board itself was painted into the shot.
# (Not piped into grep -q: its early exit would fail the pipeline under pipefail.)
colours=$(convert "$shot" -format '%c' histogram:info:-)
grep -qi '#B0E0FF' <<<"$colours" || fail "the screenshot does not show the board's selected cell"

# What the script started is known by its process group (job control gave it one of its
# own), not by the display's number, which another test's server may take at once.
server_pid=$(pgrep -g "$script_pid" -x Xvfb) || fail "no virtual X server among the script's processes"

kill -INT -- "-$script_pid"
for _ in $(seq 100); do kill -0 "$script_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$script_pid" 2>/dev/null && fail "start.sh did not stop on Ctrl+C"
wait "$script_pid" || fail "start.sh did not end with exit code 0 on Ctrl+C"
script_pid=

for _ in $(seq 50); do
    pgrep -g "$script_pid" >/dev/null || break
    sleep 0.1
done
kill -0 "$server_pid" 2>/dev/null && fail "the virtual X server on $display (process $server_pid) was left running"
left=$(pgrep -a -g "$script_pid") && fail "the script left these running: $left"
echo "start.sh ran Corvane on $display and cleaned up"
