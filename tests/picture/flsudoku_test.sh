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

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export HOME="$work"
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
    # Painted once two screenshots in a row are the same and show more than the background.
    local previous="$work/previous.png"
    for _ in $(seq 50); do
        import -window root "$shot"
        if [ -f "$previous" ] && cmp -s "$shot" "$previous" && [ "$(convert "$shot" -format %k info:)" -gt 2 ]; then
            break
        fi
        cp "$shot" "$previous"
        sleep 0.2
    done
    rm -f "$previous"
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
convert "$work/small.png" -quality 75 "$work/small.jpg"
convert "$work/large.png" -quality 75 "$work/large.jpg"

failed=0
passed=0
for shot in small.png small.jpg large.png large.jpg; do
    read -r outcome cells < <("$reader" "$work/$shot")
    if [ "$outcome" = 0 ] && [ "$cells" = "$expected" ]; then
        echo "PASS $shot"
        passed=$((passed + 1))
    else
        echo "FAIL $shot: outcome $outcome, read $cells, shows $expected"
        failed=$((failed + 1))
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
