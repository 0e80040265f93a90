#!/usr/bin/env bash
# atspi_session.sh: a private desktop with a screen reader's accessibility bus, for a test that reads Corvane over it.
#
# Usage: atspi_session.sh <e2e_desktop> <test program> [its arguments...]
# The desktop is the end-to-end harness's (e2e_desktop --screen-reader): Xvfb on a free
# display, openbox, a D-Bus session bus of its own with the AT-SPI bus launcher started on
# it (as a desktop session does at login), and the bus told that a screen reader runs (as
# Orca does when it starts). Nothing here touches the user's display, session bus, home or
# runtime folder. Exit code: the test's; 77 (skipped) when the accessibility bus cannot
# be started here.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

desktop=$1
shift
for tool in Xvfb openbox xdotool dbus-daemon; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh test installs it)"
done

# The test reads English texts, whatever the runner's locale; nothing of the runner's own
# accessibility or session may reach it.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
unset AT_SPI_BUS_ADDRESS SESSION_MANAGER XDG_SESSION_TYPE

exec "$desktop" --screen 1280x1024 --screen-reader -- "$@"
