#!/usr/bin/env bash
# flsudoku_test.sh: FLTK's Sudoku (flsudoku) on a virtual display, read from screenshots at its own size and enlarged, as PNG and JPEG, against the puzzle it saves.
#
# Usage: flsudoku_test.sh <read_picture>. The puzzle is known from the program's saved
# state (its preferences file: stateR.C is the digit cell R, C shows, 0 for none), never
# from the picture. Exits 77 (skipped) where flsudoku is not installed.
set -euo pipefail
reader=$1
flsudoku=$(command -v flsudoku || echo /usr/games/flsudoku)
[ -x "$flsudoku" ] || { echo "flsudoku is not installed (fltk1.3-games)"; exit 77; }
. "$(dirname "$0")/program_shots.sh"
start_display
prefs="$work/.fltk/fltk.org/sudoku.prefs"

# Shows the puzzle (a new one, or the one saved), optionally at a size of its own, takes
# a screenshot into $1, and quits through the game's own shortcut, which saves the state.
shoot() {
    local shot=$1 size=${2:-}
    "$flsudoku" &
    local pid=$!
    pids+=("$pid")
    local window
    window=$(xdotool search --sync --onlyvisible --name Sudoku | head -n 1)
    if [ -n "$size" ]; then
        xdotool windowsize --sync "$window" ${size/x/ }
    fi
    steady_screenshot "$shot"
    xdotool windowfocus --sync "$window" key ctrl+q
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
}

saved() {
    python3 - "$prefs" <<'PY'
import re, sys
state = {}
for line in open(sys.argv[1]):
    m = re.match(r'state(\d)\.(\d):(\d)', line)
    if m:
        state[int(m[1]), int(m[2])] = int(m[3])
print(''.join(str(state.get((r, c), 0) or '.') for r in range(9) for c in range(9)))
PY
}

shoot "$work/small.png"
expected=$(saved)
shoot "$work/large.png" 900x945
[ "$(saved)" = "$expected" ] || { echo "FAIL: the saved puzzle changed between the two starts"; exit 1; }
printf '%s '"$expected"'\n' "$work/small.png" "$work/large.png" | check_pictures "$reader" jpeg
