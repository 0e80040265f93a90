#!/usr/bin/env bash
# remake_program_pictures.sh: remakes the screenshots of GNOME's and KDE's Sudoku (gnome-sudoku, ksudoku) in tests/picture/corpus/ and their answers, each answer from the program's own save file.
#
# Usage: tests/picture/remake_program_pictures.sh. Not run by the tests: it needs
# gnome-sudoku and ksudoku, whose dependencies (GNOME's and KDE's libraries) the test
# machines do without; the pictures it makes are committed, and program_corpus_test.sh
# reads them. Each scene writes the program's save file with a puzzle, digits the user
# entered and notes (pencil marks), starts the program on it under Xvfb in a style and at
# a window size, moves the cursor so that a cell is highlighted, takes a screenshot of the
# window, and has the program save again; the answer is what that second save holds,
# never what the picture shows. The pictures are quantised to a palette of 64 colours,
# which keeps each a few tens of KB.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
corpus=$here/corpus
command -v gnome-sudoku >/dev/null || [ -x /usr/games/gnome-sudoku ] || { echo "gnome-sudoku is not installed"; exit 1; }
command -v ksudoku >/dev/null || [ -x /usr/games/ksudoku ] || { echo "ksudoku is not installed"; exit 1; }
export PATH=$PATH:/usr/games
. "$here/program_shots.sh"
start_display
# One session bus for all scenes: both programs want one, and a bus a program would start
# for itself outlives it. No accessibility bus either.
dbus-daemon --session --nofork --address="unix:path=$work/bus" 2>/dev/null &
pids+=($!)
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" NO_AT_BRIDGE=1
for _ in $(seq 50); do [ -S "$work/bus" ] && break; sleep 0.1; done
mkdir -p "$corpus"
answers="$corpus/answers.txt"
echo "# answers.txt: each committed picture of another program's Sudoku window and the 81 cells it shows ('.' empty), from the program's save file (remake_program_pictures.sh)." >"$answers"

# The puzzles: givens, and the digits a user entered (each the solution's, so that neither
# program marks it wrong), '.' elsewhere.
classic_givens="53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"
classic_entered="..46....................................5...............................3........"
gnome_givens=".36...47.9...3...27.48..3.9...9735...4.2.8.9...9654...4.3..62.11...4...3.92...64."
gnome_entered="8........................1..............1.......................................7"

# Writes to stdout, in the format $1 (gnome or ksudoku), a game of the givens $2 with the
# entered digits $3 and notes: on a few empty cells (notes=few), or on every empty cell
# its candidates (notes=all).
write_game() {
    python3 - "$@" <<'PY'
import json, sys
form, givens, entered, notes = sys.argv[1:5]
cells = [g if g != '.' else e for g, e in zip(givens, entered)]
def candidates(i):
    r, c = divmod(i, 9)
    seen = {cells[j] for j in range(81)
            if j // 9 == r or j % 9 == c or (j // 27 == r // 3 and j % 9 // 3 == c // 3)}
    return [d for d in range(1, 10) if str(d) not in seen]
empty = [i for i in range(81) if cells[i] == '.']
marked = empty if notes == 'all' else empty[::9]
if form == 'gnome':
    saved = []
    for i in range(81):
        if cells[i] != '.' or i in marked:
            saved.append({'position': [i // 9, i % 9],
                          'value': 0 if cells[i] == '.' else int(cells[i]),
                          'fixed': givens[i] != '.',
                          'earmarks': candidates(i) if i in marked else []})
    print(json.dumps({'difficulty_category': 'Easy Difficulty', 'time_elapsed': 0.0, 'cells': saved}, indent=1))
else:
    # ksudoku numbers its cells down the columns: index = column * 9 + row; a value v is
    # the letter 'a' + v, '_' for none, and a note set is one '0' or '1' a digit.
    def index(i): return i % 9 * 9 + i // 9
    values = ['_'] * 81
    for i in range(81):
        if givens[i] != '.':
            values[index(i)] = chr(ord('a') + int(givens[i]))
    events = [f'<simple-event index="{index(i)}" value="{entered[i]}"/>' for i in range(81) if entered[i] != '.']
    events += [f'<simple-event index="{index(i)}" markers="{"".join("1" if d in candidates(i) else "0" for d in range(1, 10))}"/>'
               for i in marked]
    print('<!DOCTYPE ksudoku>\n<ksudoku>\n <game had-help="0" msecs-elapsed="0">\n  <puzzle>\n'
          '   <graph order="9" type="sudoku" specific-type="Plain"/>\n'
          f'   <values>{"".join(values)}</values>\n  </puzzle>\n  <history>\n   '
          + '\n   '.join(events) + '\n  </history>\n </game>\n</ksudoku>')
PY
}

# The 81 cells that the save file $2 in the format $1 holds.
saved_cells() {
    python3 - "$@" <<'PY'
import json, sys
import xml.etree.ElementTree as ET
form, path = sys.argv[1:3]
cells = ['.'] * 81
if form == 'gnome':
    for cell in json.load(open(path))['cells']:
        r, c = cell['position']
        if cell['value']:
            cells[r * 9 + c] = str(cell['value'])
else:
    game = ET.parse(path).getroot().find('game')
    def at(index): return index % 9 * 9 + index // 9
    for index, symbol in enumerate(game.find('puzzle/values').text.strip()):
        if symbol != '_':
            cells[at(index)] = str(ord(symbol) - ord('a'))
    # The history replayed in order: a value event sets the cell, a note event empties it.
    for event in game.find('history').iter('simple-event'):
        value = event.get('value')
        cells[at(int(event.get('index')))] = value if value not in (None, '0') else '.'
print(''.join(cells))
PY
}

# Keeps the screenshot $1 as the corpus picture $2 (palette PNG) with the answer $3.
keep() {
    convert "$1" -dither None -colors 64 "PNG8:$corpus/$2.png"
    echo "$2.png $3" >>"$answers"
    echo "$2.png: $(stat -c %s "$corpus/$2.png") bytes"
}

# Waits for the program $1 to end, at most 10 s, then ends it.
await_end() {
    for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# gnome-sudoku (GTK 3) resumes the game in its save file at its start and saves it again
# when it quits. Scene: name, style (light or dark), window size, highlighter (true or
# false: the selected cell's row, column and block shaded), givens, entered, notes.
gnome_scene() {
    local name=$1 style=$2 size=$3 highlighter=$4 givens=$5 entered=$6 notes=$7
    local save="$HOME/.local/share/gnome-sudoku/savefile"
    mkdir -p "$(dirname "$save")" "$HOME/.config/glib-2.0/settings"
    printf '[org/gnome/Sudoku]\nhighlighter=%s\nshow-warnings=true\n' "$highlighter" >"$HOME/.config/glib-2.0/settings/keyfile"
    write_game gnome "$givens" "$entered" "$notes" >"$save"
    local theme=Adwaita
    [ "$style" = dark ] && theme=Adwaita:dark
    GSETTINGS_BACKEND=keyfile GTK_THEME=$theme gnome-sudoku 2>/dev/null &
    local pid=$!
    pids+=("$pid")
    local window
    window=$(xdotool search --sync --onlyvisible --name '^Sudoku$' | head -n 1)
    xdotool windowsize --sync "$window" ${size/x/ }
    # The cursor onto the fifth row's fourth cell: the first key selects a cell.
    xdotool windowfocus --sync "$window"
    xdotool key --delay 100 Down Down Down Down Right Right Right
    sleep 0.5
    steady_screenshot "$work/shot.png" "$window"
    rm "$save"
    xdotool key ctrl+q
    await_end "$pid"
    [ -f "$save" ] || { echo "gnome-sudoku did not save the game of $name"; exit 1; }
    keep "$work/shot.png" "$name" "$(saved_cells gnome "$save")"
}

# ksudoku (KDE) opens the game file given on its command line, and saves it where it is
# told.
# Scene: name, theme (default: Egyptian, dark gold; abstraction: dark blue; ksudoku_scrible:
# handwriting on paper), window size, givens, entered, notes.
ksudoku_scene() {
    local name=$1 theme=$2 size=$3 givens=$4 entered=$5 notes=$6
    local game="$work/$name.ksudoku"
    mkdir -p "$HOME/.config"
    rm -rf "$HOME/.cache"
    printf '[Themes]\ntheme=themes/%s.desktop\n' "$theme" >"$HOME/.config/ksudokurc"
    write_game ksudoku "$givens" "$entered" "$notes" >"$game"
    ksudoku "$game" 2>/dev/null &
    local pid=$!
    pids+=("$pid")
    local window
    window=$(xdotool search --sync --onlyvisible --class ksudoku | head -n 1)
    xdotool windowsize --sync "$window" ${size/x/ }
    # Without a window manager the board takes keys only once clicked: a click on the
    # background right of it, then the cursor from the first cell onto the fifth row's
    # fourth one.
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH - 20)) $((HEIGHT / 2)) click 1
    xdotool key --delay 100 Down Down Down Down Right Right Right
    sleep 0.5
    steady_screenshot "$work/shot.png" "$window"
    # Ctrl+S asks where to save: the file it was opened from, removed so that what is
    # there after is the program's.
    rm "$game"
    xdotool key ctrl+s
    local dialog
    dialog=$(xdotool search --sync --onlyvisible --name '^Save As' | head -n 1)
    xdotool windowfocus --sync "$dialog"
    xdotool type "$game"
    xdotool key Return
    for _ in $(seq 50); do [ -s "$game" ] && break; sleep 0.1; done
    xdotool key ctrl+q
    await_end "$pid"
    [ -s "$game" ] || { echo "ksudoku did not save the game of $name"; exit 1; }
    keep "$work/shot.png" "$name" "$(saved_cells ksudoku "$game")"
}

gnome_scene gnome-sudoku-light-small light 730x630 false "$classic_givens" "$classic_entered" few
gnome_scene gnome-sudoku-light-large light 1100x950 true "$gnome_givens" "$gnome_entered" all
gnome_scene gnome-sudoku-dark-small dark 730x630 true "$gnome_givens" "$gnome_entered" few
gnome_scene gnome-sudoku-dark-large dark 1100x950 false "$classic_givens" "$classic_entered" all
ksudoku_scene ksudoku-egyptian-small default 700x600 "$classic_givens" "$classic_entered" few
ksudoku_scene ksudoku-egyptian-large default 1000x900 "$gnome_givens" "$gnome_entered" all
ksudoku_scene ksudoku-abstraction-small abstraction 700x600 "$gnome_givens" "$gnome_entered" few
ksudoku_scene ksudoku-abstraction-large abstraction 1000x900 "$classic_givens" "$classic_entered" all
ksudoku_scene ksudoku-scribble-small ksudoku_scrible 700x600 "$classic_givens" "$classic_entered" all
ksudoku_scene ksudoku-scribble-large ksudoku_scrible 1000x900 "$gnome_givens" "$gnome_entered" few
du -sh "$corpus"
