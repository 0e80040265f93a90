#!/usr/bin/env bash
# translations_complete_test.sh: every text marked for translation in app/ and view/ has a finished Japanese translation.
#
# Usage: translations_complete_test.sh <source dir> <lupdate>. Reads the marked texts afresh
# from the sources into a copy of translations/corvane_ja.ts, so a text added without its
# translation fails here even before scripts/update-translations.sh has run.
set -euo pipefail
src=$1
lupdate=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$src/translations/corvane_ja.ts" "$work/corvane_ja.ts"
"$lupdate" -no-obsolete -locations none -extensions cpp,h "$src/app" "$src/view" \
    -ts "$work/corvane_ja.ts" >/dev/null
python3 - "$work/corvane_ja.ts" <<'PY'
import sys
import xml.etree.ElementTree as ET

missing = []
total = 0
for context in ET.parse(sys.argv[1]).getroot().iter('context'):
    name = context.findtext('name')
    for message in context.iter('message'):
        total += 1
        translation = message.find('translation')
        forms = [f.text for f in translation.iter('numerusform')] or [translation.text]
        if translation.get('type') == 'unfinished' or not all(f and f.strip() for f in forms):
            missing.append(f'{name}: {message.findtext("source")!r}')
if missing:
    print(f'{len(missing)} of {total} texts have no Japanese translation:')
    print('\n'.join('  ' + m for m in missing))
    sys.exit(1)
print(f'all {total} texts have a Japanese translation')
PY
