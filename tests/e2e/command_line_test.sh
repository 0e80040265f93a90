#!/usr/bin/env bash
# command_line_test.sh: the real corvane answers --help, --version and a mistyped option without a display or the single-instance guard.
#
# Usage: command_line_test.sh <corvane binary> <project version>; CORVANE_E2E_BINARY, where
# set, names another build's program to run instead. Each command line runs
# with no display at all and a private, empty runtime directory, which must stay empty:
# the single-instance guard keeps its marker there. The rest of the environment (a
# sanitizer build's settings, say) is the runner's.
set -euo pipefail
corvane=${CORVANE_E2E_BINARY:-$1} version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run" "$work/home"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Runs corvane with the given arguments; sets status, and leaves out and err in files.
run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM \
        HOME="$work/home" XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8 \
        timeout 10 "$corvane" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
}

# The help text the rows expect, checked for its start here.
run --help
cp "$work/out" "$work/help"
[ "$(head -1 "$work/help")" = "Usage: corvane [options]" ] || fail "--help's first line: $(head -1 "$work/help")"
grep -q '^  -platform <' "$work/help" || fail "--help does not list Qt's -platform"
printf 'corvane %s\n' "$version" >"$work/version"
: >"$work/nothing"

# Rows: arguments | exit status | the text standard output holds (help, version or
# nothing) | a string standard error holds (none: it stays empty).
while IFS='|' read -r args want_status want_out want_err; do
    # shellcheck disable=SC2086 # the row's arguments are words
    run $args
    [ "$status" = "$want_status" ] || fail "corvane $args: exit status $status, expected $want_status"
    cmp -s "$work/out" "$work/$want_out" || fail "corvane $args: standard output is not the $want_out text: $(head -3 "$work/out")"
    if [ -z "$want_err" ]; then
        [ ! -s "$work/err" ] || fail "corvane $args: wrote to standard error: $(cat "$work/err")"
    else
        grep -qF -- "$want_err" "$work/err" || fail "corvane $args: standard error lacks '$want_err': $(cat "$work/err")"
    fi
done <<'ROWS'
--help|0|help|
-h|0|help|
-platform xcb --help|0|help|
--version|0|version|
-v|0|version|
--bogus|2|nothing|corvane: Unknown option 'bogus'.
-platform|2|nothing|Missing value after '-platform'
ROWS

left=$(ls -A "$work/run")
[ -z "$left" ] || fail "the runtime directory is not empty afterwards: $left"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
