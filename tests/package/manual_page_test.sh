#!/usr/bin/env bash
# manual_page_test.sh: the installed manual page is the program's --help and --version, in the section of games, and man renders it without a warning.
set -euo pipefail
. "$(dirname "$0")/package_checks.sh"
require_tools man lexgrog
root=$1 corvane=$2 summary=$3
page=$root/usr/share/man/man6/corvane.6.gz
[ -f "$page" ] || { echo "FAIL: $page is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A program in games/ has its page in section 6, and the page says so itself.
[[ $program_path == usr/games/* ]] || fail "the program is in $program_path, not a games directory"
read -r _ title section _ < <(zcat "$page" | grep '^\.TH ')
expect_eq "the page's title" CORVANE "$title"
expect_eq "the page's section" '"6"' "$section"
expect_eq "the page's version" "\"$("$corvane" --version)\"" "$(zcat "$page" | sed -n 's/^\.TH [^"]*"[^"]*" "[^"]*" \("[^"]*"\).*/\1/p')"
expect_eq "whatis line" "corvane - $summary" "$(lexgrog "$page" | sed -n 's/^[^:]*: "\(.*\)"$/\1/p')"

# man renders it as a user reads it, and groff finds nothing to warn about.
LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" >/dev/null 2>"$work/warnings" ||
    fail "man cannot render the page: $(cat "$work/warnings")"
[ ! -s "$work/warnings" ] || fail "man warns: $(cat "$work/warnings")"

# Every option --help lists, with its description, is in the page: it is made from that
# text. Lines wide enough for no break (and so no hyphen) inside a description.
MANWIDTH=1000 LC_ALL=C.UTF-8 man -E ascii -l "$page" 2>/dev/null | tr -s ' \n' '  ' >"$work/page"
"$corvane" --help >"$work/help"
# "names<TAB>description" of each option: the names, two spaces or more, the description,
# which goes on in the more deeply indented lines below (and starts there after long names).
awk 'function flush() { if (names != "") print names "\t" description; names = "" }
    /^  -/ { flush(); line = substr($0, 3); i = index(line, "  ")
             if (i) { names = substr(line, 1, i - 1); description = substr(line, i); sub(/^ +/, "", description) }
             else { names = line; description = "" }
             next }
    /^ +[^ -]/ && names != "" { more = $0; sub(/^ +/, "", more); description = description (description == "" ? "" : " ") more; next }
    { flush() }
    END { flush() }' "$work/help" >"$work/options"
[ "$(grep -c . "$work/options")" -gt 2 ] || fail "read only $(grep -c . "$work/options") options from --help"
while IFS=$'\t' read -r names description; do
    grep -qF -- "$names" "$work/page" || fail "the page lacks the option $names"
    grep -qF -- "$description" "$work/page" || fail "the page lacks the description of $names: $description"
done <"$work/options"

finish
