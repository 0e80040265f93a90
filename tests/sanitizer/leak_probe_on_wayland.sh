#!/usr/bin/env bash
# leak_probe_on_wayland.sh: runs the leak probe natively on a headless weston, where Qt's Wayland platform sits under every handler.
#
# Usage: leak_probe_on_wayland.sh <leak_probe>. Prints the probe's output; ctest looks for
# the report of its leak there. Says "weston cannot start here" (a skip) without weston.
set -uo pipefail
probe=$1
if ! command -v weston >/dev/null; then
    echo "weston cannot start here: not installed (scripts/install-deps.sh installs it)"
    exit 0
fi
dir=$(mktemp -d)
mkdir -m 700 "$dir/runtime"
XDG_RUNTIME_DIR=$dir/runtime weston --backend=headless-backend.so --use-pixman --socket=probe \
    --no-config --idle-time=0 --log="$dir/weston.log" 2>"$dir/weston.stderr" &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
    [ -S "$dir/runtime/probe" ] && break
    sleep 0.1
done
if [ ! -S "$dir/runtime/probe" ]; then
    echo "weston cannot start here:"
    cat "$dir/weston.log" "$dir/weston.stderr"
    exit 0
fi
XDG_RUNTIME_DIR=$dir/runtime WAYLAND_DISPLAY=probe QT_QPA_PLATFORM=wayland DISPLAY= timeout 60 "$probe" 2>&1
exit 0
