#!/usr/bin/env bash
# installed_window_test.sh: the corvane unpacked from the .deb starts on a virtual X server and shows its window.
#
# Everything runs under a temporary directory (unpacked root, runtime dir, home) and every
# process started here is ended on exit, so the machine is left as it was.
set -euo pipefail
. "$(dirname "$0")/package_checks.sh"
require_tools dpkg-deb Xvfb openbox xdotool xprop timeout
out_dir=$1
wait_seconds=${CORVANE_WINDOW_WAIT:-20}

debs=("$out_dir"/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no .deb in $out_dir" >&2; exit 1; }
work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do wait "${pids[i]}" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

dpkg-deb -x "${debs[0]}" "$work/root"
mkdir -m 700 "$work/run" "$work/home"

# Xvfb writes the display number it chose to fd 3, so parallel tests never collide.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
display=:$(head -1 "$work/display")

session=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
    DISPLAY="$display" HOME="$work/home" XDG_RUNTIME_DIR="$work/run")
"${session[@]}" openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# A window mapped while openbox is still starting can stay unmapped for good, so wait until
# openbox announces itself on the root window.
for _ in $(seq 100); do
    "${session[@]}" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"${session[@]}" xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
    { cat "$work/openbox.log" >&2; echo "FAIL: openbox did not start" >&2; exit 1; }
"${session[@]}" "$work/root/$program_path" >"$work/corvane.log" 2>&1 &
corvane_pid=$!
pids+=("$corvane_pid")

window=$("${session[@]}" timeout "$wait_seconds" xdotool search --sync --onlyvisible --name '^Corvane$' 2>/dev/null | head -1 || true)
if [ -z "$window" ]; then
    cat "$work/corvane.log" >&2
    echo "FAIL: no visible window named Corvane within $wait_seconds s" >&2
    exit 1
fi

# The window belongs to the process started above, and its class is the one the desktop
# entry tells launchers to match.
expect_eq "_NET_WM_PID of the window" "$corvane_pid" \
    "$("${session[@]}" xprop -id "$window" _NET_WM_PID | sed -n 's/.* = //p')"
wm_class=$("${session[@]}" xprop -id "$window" WM_CLASS | sed -n 's/.* = "[^"]*", "\([^"]*\)"$/\1/p')
expect_eq "window class against StartupWMClass" \
    "$(desktop_key "$work/root/usr/share/applications/io.github.corvane.Corvane.desktop" StartupWMClass)" "$wm_class"
kill -0 "$corvane_pid" 2>/dev/null || fail "corvane exited after showing its window"

finish
