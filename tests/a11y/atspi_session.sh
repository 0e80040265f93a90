#!/usr/bin/env bash
# atspi_session.sh: a private desktop with a screen reader's accessibility bus, for a test that reads Corvane over it.
#
# Usage: atspi_session.sh <test program> [its arguments...]
# Starts Xvfb on a free display, openbox, a D-Bus session bus of its own and on it the
# AT-SPI bus launcher (as a desktop session does at login), says on that bus that a screen
# reader runs (as Orca does when it starts), runs the test program in that environment and
# stops all of it again. Nothing here touches the user's display, session bus, home or
# runtime folder. Exit code: the test's; 77 (skipped) when the accessibility bus cannot
# be started here.
set -euo pipefail

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d /tmp/corvane-atspi-XXXXXX)
xvfb_pid=
wm_pid=
bus_pid=
finish() {
    # The session bus daemon leads a process group of its own; the bus launcher, the
    # accessibility bus and its registry were started into it by D-Bus activation.
    [ -n "$bus_pid" ] && kill -TERM -- "-$bus_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill -TERM "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap finish EXIT

for tool in Xvfb openbox xprop xdotool dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh test installs it)"
done

mkdir -m 700 "$tmp/home" "$tmp/runtime"
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/runtime
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY SESSION_MANAGER XDG_SESSION_TYPE

# -noreset: the server keeps its state when its last client leaves between two steps.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
    sleep 0.05
done
[ -s "$tmp/display" ] || fail "Xvfb reported no display"
export DISPLAY=:$(tr -d '\n' <"$tmp/display")

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "openbox did not start"

# Not --fork: the daemon stays this script's child, so that whatever ends this script
# (ctest's timeout included) finds it and what it started among its descendants. setsid
# gives it a process group of its own for the cleanup above.
setsid dbus-daemon --session --nofork --print-address=3 3>"$tmp/bus" 2>"$tmp/bus.log" &
bus_pid=$!
for _ in $(seq 200); do
    [ -s "$tmp/bus" ] && break
    kill -0 "$bus_pid" 2>/dev/null || skip "no D-Bus session bus could be started: $(cat "$tmp/bus.log")"
    sleep 0.05
done
[ -s "$tmp/bus" ] || skip "the D-Bus session bus reported no address"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$tmp/bus")
export DBUS_SESSION_BUS_ADDRESS

# Asking for the accessibility bus's address starts the launcher through D-Bus activation,
# as the first accessible program of a desktop session does.
a11y=$(dbus-send --session --print-reply=literal --reply-timeout=10000 --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress 2>&1) \
    || skip "the AT-SPI bus launcher (at-spi2-core) does not start: $a11y"
case $a11y in
    *unix:*) ;;
    *) skip "the AT-SPI bus launcher gave no bus address: $a11y" ;;
esac
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null \
    || fail "the AT-SPI bus launcher refused the screen reader's switch"

rc=0
"$@" || rc=$?
exit "$rc"
