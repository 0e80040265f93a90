#!/usr/bin/env bash
# lintian_test.sh: Debian's package checker finds no error and no warning in the built .deb, and no other note than those Debian's own packages carry.
set -euo pipefail
. "$(dirname "$0")/package_checks.sh"
require_tools lintian
out_dir=$1
shift

debs=("$out_dir"/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no .deb in $out_dir" >&2; exit 1; }

# Informational tags (I:) that Debian's own packages carry too, and why this one does:
#   hardening-no-bindnow  dpkg-buildflags leaves -z now off unless a package asks for it, so
#                         most of Debian's packages carry it; binding every symbol of the Qt
#                         libraries at load (LD_BIND_NOW=1) made each start some 15 ms slower.
# Further tags the build itself expects come as arguments.
allowed_info=(hardening-no-bindnow "$@")

# No configuration file of the machine or the user changes what is checked.
status=0
tags=$(lintian --no-cfg --display-info --fail-on error,warning --color never "${debs[0]}" 2>&1) || status=$?
echo "${tags:-lintian: no tags}"
[ "$status" -eq 0 ] || fail "lintian exits $status"
while read -r kind _ tag _; do
    case $kind in
        E:) fail "lintian error $tag" ;;
        W:) fail "lintian warning $tag" ;;
        I:) printf '%s\n' "${allowed_info[@]}" | grep -qxF "$tag" ||
            fail "informational tag $tag is not one Debian's own packages carry" ;;
    esac
done < <(grep -E '^[EWI]: ' <<<"$tags" || true)

finish
