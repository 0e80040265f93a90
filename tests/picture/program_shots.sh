# program_shots.sh: what the tests that read other programs' Sudoku windows share: a virtual display, a steady screenshot, and the check of pictures against the puzzle. Sourced, not run.

# A private Xvfb display for the script, ended with it; sets DISPLAY and HOME, and `work`.
start_display() {
    work=$(mktemp -d)
    pids=()
    trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"' EXIT
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
    export HOME="$work"
}

# A screenshot of the whole display into $1, once two in a row are the same and show more
# than the background: the program has painted.
steady_screenshot() {
    local shot=$1 previous="$work/previous.png"
    for _ in $(seq 50); do
        import -window root "$shot"
        if [ -f "$previous" ] && cmp -s "$shot" "$previous" && [ "$(convert "$shot" -format %k info:)" -gt 2 ]; then
            break
        fi
        cp "$shot" "$previous"
        sleep 0.2
    done
    rm -f "$previous"
}

# Reads each picture in $work with the reader $1 against the 81 cells $2, after adding
# a JPEG copy of each; prints a line a picture and the count, and fails where one differs.
check_pictures() {
    local reader=$1 expected=$2 failed=0 passed=0 shot outcome cells
    for shot in "$work"/*.png; do
        convert "$shot" -quality 75 "${shot%.png}.jpg"
    done
    for shot in "$work"/*.png "$work"/*.jpg; do
        read -r outcome cells < <("$reader" "$shot")
        if [ "$outcome" = 0 ] && [ "$cells" = "$expected" ]; then
            echo "PASS $(basename "$shot")"
            passed=$((passed + 1))
        else
            echo "FAIL $(basename "$shot"): outcome $outcome, read $cells, shows $expected"
            failed=$((failed + 1))
        fi
    done
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
