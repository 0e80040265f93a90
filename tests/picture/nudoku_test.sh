#!/usr/bin/env bash
# nudoku_test.sh: nudoku, the terminal Sudoku, in xterm on a virtual display at two font sizes, read from screenshots as PNG and JPEG against the puzzle it was given.
#
# Usage: nudoku_test.sh <read_picture>. The puzzle is the one passed with nudoku -s; its
# cursor stands on the first cell, a digit in reverse video. Exits 77 (skipped) where
# nudoku or xterm is not installed.
set -euo pipefail
reader=$1
nudoku=$(command -v nudoku || echo /usr/games/nudoku)
[ -x "$nudoku" ] && command -v xterm >/dev/null || { echo "nudoku or xterm is not installed"; exit 77; }
. "$(dirname "$0")/program_shots.sh"
start_display
puzzle="53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"

for size in 11 16; do
    xterm -geometry 110x40+0+0 -fa "DejaVu Sans Mono" -fs "$size" -e "$nudoku" -s "$puzzle" &
    pid=$!
    pids+=("$pid")
    xdotool search --sync --onlyvisible --class xterm >/dev/null
    steady_screenshot "$work/font$size.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
printf '%s '"$puzzle"'\n' "$work"/font*.png | check_pictures "$reader" jpeg
