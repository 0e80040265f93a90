#!/usr/bin/env bash
# installed_window_test.sh: the corvane unpacked from the .deb starts on a virtual X server and shows its window.
#
# Usage: installed_window_test.sh <e2e_desktop> <folder with the .deb>
# The desktop is the end-to-end harness's (e2e_desktop): Xvfb on a free display, openbox,
# a temporary HOME and XDG_RUNTIME_DIR, all ended with the test. The package is unpacked
# under a temporary directory, removed on exit, so the machine is left as it was.
set -euo pipefail
. "$(dirname "$0")/package_checks.sh"

if [ "${1:-}" = --on-desktop ]; then
    # On the desktop: the unpacked root is $2.
    root=$2
    wait_seconds=${CORVANE_WINDOW_WAIT:-20}
    log=$(mktemp)
    "$root/$program_path" >"$log" 2>&1 &
    corvane_pid=$!
    trap 'kill "$corvane_pid" 2>/dev/null || true; wait "$corvane_pid" 2>/dev/null || true; rm -f "$log"' EXIT
    window=$(timeout "$wait_seconds" xdotool search --sync --onlyvisible --name '^Corvane$' 2>/dev/null | head -1 || true)
    if [ -z "$window" ]; then
        cat "$log" >&2
        echo "FAIL: no visible window named Corvane within $wait_seconds s" >&2
        exit 1
    fi
    # The window belongs to the process started above, and its class is the one the
    # desktop entry tells launchers to match.
    expect_eq "_NET_WM_PID of the window" "$corvane_pid" "$(xprop -id "$window" _NET_WM_PID | sed -n 's/.* = //p')"
    wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.* = "[^"]*", "\([^"]*\)"$/\1/p')
    expect_eq "window class against StartupWMClass" \
        "$(desktop_key "$root/usr/share/applications/io.github.corvane.Corvane.desktop" StartupWMClass)" "$wm_class"
    kill -0 "$corvane_pid" 2>/dev/null || fail "corvane exited after showing its window"
    finish
    exit 0
fi

require_tools dpkg-deb Xvfb openbox xdotool xprop timeout
desktop=$1
out_dir=$2
debs=("$out_dir"/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no .deb in $out_dir" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "${debs[0]}" "$work/root"
"$desktop" --screen 1280x1024 -- bash "$0" --on-desktop "$work/root"
