#!/usr/bin/env bash
# desktop_metadata_test.sh: the installed desktop entry and AppStream metadata validate and agree with each other and the tree.
set -euo pipefail
. "$(dirname "$0")/package_checks.sh"
require_tools desktop-file-validate appstreamcli
root=$1 version=$2
app_id=io.github.corvane.Corvane
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
for f in "$desktop" "$metainfo"; do
    [ -f "$f" ] || { echo "FAIL: $f is not installed" >&2; exit 1; }
done

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
# --strict: warnings and infos fail too; only pedantic hints (the upper-case id) pass.
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli rejects $metainfo"
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli rejects the install tree"

# The desktop entry starts the installed program through a user's PATH, which on Debian
# (ENV_PATH in /etc/login.defs) ends with the games directories, and names the installed icon.
exec_line=$(desktop_key "$desktop" Exec)
program=${exec_line%% *}
found=
for dir in usr/local/bin usr/bin bin usr/local/games usr/games; do
    if [ -x "$root/$dir/$program" ]; then found=$dir/$program; break; fi
done
[ -n "$found" ] || fail "Exec=$exec_line: no $program is installed in a directory of a user's PATH"
icon=$(desktop_key "$desktop" Icon)
expect_eq "desktop Icon" "$app_id" "$icon"
while read -r _ path; do
    [[ $path == */hicolor/*/apps/* ]] || continue
    expect_eq "icon file name in ${path%/apps/*}" "$icon" "$(basename "${path%.*}")"
done < <(expected_files "$(dirname "$0")/installed_files.txt")
expect_eq "desktop Type" Application "$(desktop_key "$desktop" Type)"
expect_eq "desktop Categories" "Game;LogicGame;" "$(desktop_key "$desktop" Categories)"
expect_eq "desktop Terminal" false "$(desktop_key "$desktop" Terminal)"

# One line per element in the metainfo, so sed reads it without an XML tool.
element() {
    sed -n "s|.*<$1[^>]*>\([^<]*\)</$1>.*|\1|p" "$metainfo"
}
expect_eq "metainfo id" "$app_id" "$(element id)"
expect_eq "metainfo launchable" "$(basename "$desktop")" "$(element launchable)"
expect_eq "metainfo provided binary" "$program" "$(element binary)"
expect_eq "metainfo name" "$(desktop_key "$desktop" Name)" "$(element name)"
expect_eq "newest release" "$version" "$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -1)"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "metainfo has no OARS content rating"

# A Japanese desktop shows the entry and the software centre page in Japanese.
for key in 'Name\[ja\]' 'GenericName\[ja\]' 'Comment\[ja\]'; do
    [ -n "$(desktop_key "$desktop" "$key")" ] || fail "the desktop entry has no ${key//\\/}"
done
grep -q '<summary xml:lang="ja">[^<]' "$metainfo" || fail "metainfo has no Japanese summary"
grep -q '<p xml:lang="ja">' "$metainfo" || fail "metainfo has no Japanese description"

finish
