#!/usr/bin/env bash
# deb_package_test.sh: the built .deb has the right control fields, Depends and Recommends that cover what the program loads, and the listed files.
set -euo pipefail
. "$(dirname "$0")/package_checks.sh"
require_tools dpkg-deb dpkg-query dpkg-parsechangelog objdump
out_dir=$1 version=$2
manifest=$(dirname "$0")/installed_files.txt

debs=("$out_dir"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb in $out_dir" >&2; exit 1; }
deb=${debs[0]}
arch=$(dpkg --print-architecture)
expect_eq "file name" "corvane_${version}_$arch.deb" "$(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
while read -r name value; do
    expect_eq "$name" "$value" "$(field "$name")"
done <<FIELDS
Package corvane
Version $version
Architecture $arch
Section games
Priority optional
FIELDS
[[ $(field Maintainer) =~ ^[^\<\>]+\ \<[^@\ ]+@[^\>\ ]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"

# Synopsis line, then an extended description that does not repeat it.
description=$(field Description)
synopsis=$(head -1 <<<"$description")
extended=$(tail -n +2 <<<"$description")
[ -n "$synopsis" ] && [ ${#synopsis} -le 80 ] || fail "synopsis '$synopsis' is empty or too long"
[ -n "$extended" ] || fail "no extended description"
[ "$(head -1 <<<"$extended" | sed 's/^ *//')" != "$synopsis" ] || fail "the extended description repeats the synopsis"

# Depends: "a (>= 1), b | c, ..." -> one alternative group per line.
depends=$(field Depends)
groups=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ *$//' | sed '/^$/d')
depends_names=$(sed 's/([^)]*)//g; s/|/\n/g' <<<"$groups" | sed 's/^ *//; s/ *$//; s/:.*//' | sort -u)

# The program asks for DejaVu Sans by name; no linked library brings it.
grep -qxF fonts-dejavu-core <<<"$depends_names" || fail "Depends ($depends) does not name fonts-dejavu-core"

# Every group must be met by a package installed here, so the .deb installs on this system.
while read -r group; do
    met=
    while read -r alternative; do
        name=$(sed 's/ *(.*//; s/ //g' <<<"$alternative")
        installed=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$name" 2>/dev/null || true)
        [[ $installed == installed\ * ]] || continue
        if [[ $alternative =~ \(([\<\>=]+)\ *([^\)]+)\) ]]; then
            op=${BASH_REMATCH[1]} wanted=${BASH_REMATCH[2]}
            case $op in '>=') op=ge ;; '<=') op=le ;; '>>') op=gt ;; '<<') op=lt ;; '=') op=eq ;; esac
            dpkg --compare-versions "${installed#installed }" "$op" "$wanted" || continue
        fi
        met=yes
    done < <(tr '|' '\n' <<<"$group")
    [ -n "$met" ] || fail "Depends group '$group' is met by no installed package"
done <<<"$groups"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
program=$root/$program_path
[ -f "$program" ] || { echo "FAIL: the package has no $program_path" >&2; exit 1; }

# The changelog's newest entry is this version's, of the day its AppStream release names.
changelog=$root/usr/share/doc/corvane/changelog.gz
if [ -f "$changelog" ]; then
    zcat "$changelog" >"$root/changelog"
    expect_eq "newest changelog entry" "$version" "$(dpkg-parsechangelog -l "$root/changelog" -S Version)"
    metainfo=$root/usr/share/metainfo/io.github.corvane.Corvane.metainfo.xml
    expect_eq "the newest release's date in the metainfo and the changelog" \
        "$(sed -n 's|.*<release version="[^"]*" date="\([^"]*\)".*|\1|p' "$metainfo" | head -1)" \
        "$(date -u -d "$(dpkg-parsechangelog -l "$root/changelog" -S Date)" +%F)"
else
    fail "the package has no usr/share/doc/corvane/changelog.gz"
fi

# The package that owns a file named like this on the system.
owner_of() {
    { dpkg-query -S "*/$1" 2>/dev/null || true; } |
        awk -F': ' -v f="/$1" 'substr($2, length($2) - length(f) + 1) == f { print $1 }' |
        tr ',' '\n' | sed 's/^ *//; s/:.*//' | sort -u
}
# Each library the program and the picture reader's module link directly, and the X11
# platform plugin Qt loads at start, must come from a package that Depends names.
module=$root/usr/lib/x86_64-linux-gnu/corvane/corvane-picture-reader.so
[ -f "$module" ] || fail "the package has no usr/lib/x86_64-linux-gnu/corvane/corvane-picture-reader.so"
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || fail "objdump lists no linked libraries"
module_needed=$(objdump -p "$module" | awk '$1 == "NEEDED" { print $2 }')
grep -q '^libopencv_imgproc\.so' <<<"$module_needed" || fail "the module does not link OpenCV's imgproc"
needed=$(printf '%s\n' $needed $module_needed | sort -u)
for file in $needed qt6/plugins/platforms/libqxcb.so; do
    owners=$(owner_of "$file")
    if [ -z "$owners" ]; then
        fail "no installed package owns $file"
    elif ! grep -qxF -f <(echo "$owners") <<<"$depends_names"; then
        fail "$file comes from $(echo $owners), which Depends ($depends) does not name"
    fi
done

# Natively on Wayland (no XWayland) Qt loads its Wayland platform plugin instead; a desktop
# with X11 does without, so Recommends, not Depends, names the package that has it.
recommends=$(field Recommends)
recommends_names=$(tr ',|' '\n\n' <<<"$recommends" | sed 's/([^)]*)//g; s/^ *//; s/ *$//; s/:.*//' | sed '/^$/d' | sort -u)
wayland_owners=$(owner_of qt6/plugins/platforms/libqwayland-generic.so)
if [ -z "$wayland_owners" ]; then
    fail "no installed package owns Qt's Wayland platform plugin"
elif ! grep -qxF -f <(echo "$wayland_owners") <<<"$recommends_names"; then
    fail "Qt's Wayland platform plugin comes from $(echo $wayland_owners), which Recommends ($recommends) does not name"
fi

# The program and the module find their libraries through the system paths only, and ship
# without debug info.
for binary in "$program" "$module"; do
    expect_eq "RPATH/RUNPATH of ${binary#"$root"/}" "" "$(objdump -p "$binary" | awk '$1 ~ /^(RPATH|RUNPATH)$/ { print $2 }')"
    if objdump -h "$binary" | grep -q '\.debug_info'; then fail "${binary#"$root"/} is not stripped"; fi
done

# Contents: the listed files with their modes, every entry owned by root.
perm_octal() {
    local perms=$1 value=0 i
    for ((i = 0; i < 9; i++)); do
        value=$((value * 2))
        if [ "${perms:i:1}" != - ]; then value=$((value + 1)); fi
    done
    printf '%o' "$value"
}
contents=$(dpkg-deb -c "$deb")
listed=$(while read -r mode _ _ _ _ path _; do
    if [[ $mode == -* ]]; then echo "$(perm_octal "${mode:1}") ${path#./}"; fi
done <<<"$contents" | sort -k2)
diff -u --label expected --label packaged <(expected_files "$manifest") <(echo "$listed") ||
    fail "the packaged files or their modes differ from $manifest"
not_root=$(awk '$2 != "root/root" { print $6 }' <<<"$contents")
expect_eq "entries not owned by root/root" "" "$not_root"
not_755=$(awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $6 }' <<<"$contents")
expect_eq "directories not 0755" "" "$not_755"

finish
