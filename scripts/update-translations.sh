#!/usr/bin/env bash
# update-translations.sh: brings translations/*.ts up to date with the texts marked in the sources.
#
# New texts come in unfinished, for a translator to fill in with Qt Linguist or an editor;
# texts no longer in the sources are dropped. The build turns the .ts files into .qm files
# itself; the test i18n.japanese_complete fails while a text has no Japanese translation.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
for ts in "$root"/translations/*.ts; do
    "$lupdate" -no-obsolete -locations none -extensions cpp,h "$root/app" "$root/view" -ts "$ts"
done
