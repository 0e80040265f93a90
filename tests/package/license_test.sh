#!/usr/bin/env bash
# license_test.sh: the repository, its README, the installed metadata and the copyright file name one license, GPL-3.0-or-later, and LICENSE holds its text.
set -euo pipefail
. "$(dirname "$0")/package_checks.sh"
src=$1 root=$2
spdx=GPL-3.0-or-later

# The text as the FSF publishes it, which Debian ships as the common GPL-3 licence.
license=$src/LICENSE
[ -f "$license" ] || { echo "FAIL: no LICENSE in $src" >&2; exit 1; }
expect_eq "LICENSE title" "GNU GENERAL PUBLIC LICENSE" "$(sed -n '1s/^ *//p' "$license")"
expect_eq "LICENSE version" "Version 3, 29 June 2007" "$(sed -n '2s/^ *//p' "$license")"
if [ -f /usr/share/common-licenses/GPL-3 ]; then
    cmp -s "$license" /usr/share/common-licenses/GPL-3 || fail "LICENSE differs from /usr/share/common-licenses/GPL-3"
fi

expect_eq "README's SPDX line" "SPDX-License-Identifier: $spdx" "$(grep '^SPDX-License-Identifier:' "$src/README.md" || true)"

metainfo=$root/usr/share/metainfo/io.github.corvane.Corvane.metainfo.xml
expect_eq "metainfo project_license" "$spdx" \
    "$(sed -n 's|.*<project_license>\([^<]*\)</project_license>.*|\1|p' "$metainfo")"

# The package's copyright file is machine-readable (DEP-5) and says the same: every file is
# GPL-3+ (DEP-5's name for it) but the metainfo, which is under its own metadata_license.
copyright=$root/usr/share/doc/corvane/copyright
[ -f "$copyright" ] || { echo "FAIL: $copyright is not installed" >&2; exit 1; }
expect_eq "copyright Format" "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$(sed -n '1s/^Format: //p' "$copyright")"
license_of() {
    awk -v files="Files: $1" 'BEGIN { RS = ""; FS = "\n" }
        $1 == files { for (i = 2; i <= NF; i++) if ($i ~ /^License: /) print substr($i, 10) }' "$copyright"
}
expect_eq "copyright License of Files: *" GPL-3+ "$(license_of '*')"
expect_eq "copyright License of the metainfo" \
    "$(sed -n 's|.*<metadata_license>\([^<]*\)</metadata_license>.*|\1|p' "$metainfo")" \
    "$(license_of data/io.github.corvane.Corvane.metainfo.xml.in)"

finish
