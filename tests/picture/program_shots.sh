# program_shots.sh: what the scripts that read other programs' Sudoku windows share: a work folder, a virtual display, a steady screenshot, and the check of pictures against their puzzles. Sourced, not run.

# A work folder for the script, removed when it ends, and `pids`, the programs it started,
# ended with it.
start_work() {
    work=$(mktemp -d)
    mkdir "$work/copies"
    pids=()
    trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"' EXIT
}

# A private Xvfb display for the script, ended with it; sets DISPLAY and HOME, and `work`.
start_display() {
    start_work
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
    export HOME="$work"
}

# A screenshot into $1 of the window $2 (default: the whole display), once two in a row
# are the same and show more than the background: the program has painted.
steady_screenshot() {
    local shot=$1 window=${2:-root} previous="$work/previous.png"
    for _ in $(seq 50); do
        import -window "$window" "$shot"
        if [ -f "$previous" ] && cmp -s "$shot" "$previous" && [ "$(convert "$shot" -format %k info:)" -gt 2 ]; then
            break
        fi
        cp "$shot" "$previous"
        sleep 0.2
    done
    rm -f "$previous"
}

# Reads the pictures named on standard input, a line each: the picture's file, then its
# 81 cells ('.' empty). Each is read with the reader $1, and so is each copy of it that the
# further arguments ask for: `jpeg`, a JPEG at quality 75; a number, the picture scaled by
# that factor. Prints PASS or FAIL a picture and the count; fails where one differs.
check_pictures() {
    local reader=$1 picture answer copy name
    shift
    local pictures=() answers=()
    while read -r picture answer; do
        pictures+=("$picture")
        answers+=("$answer")
        name="$work/copies/$(basename "${picture%.*}")"
        for copy in "$@"; do
            if [ "$copy" = jpeg ]; then
                convert "$picture" -quality 75 "$name.jpg"
                pictures+=("$name.jpg")
            else
                convert "$picture" -resize "$(awk -v f="$copy" 'BEGIN { print f * 100 }')%" "$name-x$copy.png"
                pictures+=("$name-x$copy.png")
            fi
            answers+=("$answer")
        done
    done
    # One run of the reader for all: it learns the fonts' digits once, at its start.
    local readings=()
    mapfile -t readings < <("$reader" "${pictures[@]}")
    local failed=0 passed=0 i outcome cells
    for i in "${!pictures[@]}"; do
        read -r outcome cells <<<"${readings[i]:-none}"
        if [ "$outcome" = 0 ] && [ "$cells" = "${answers[i]}" ]; then
            echo "PASS $(basename "${pictures[i]}")"
            passed=$((passed + 1))
        else
            echo "FAIL $(basename "${pictures[i]}"): outcome $outcome, read ${cells:-nothing}, shows ${answers[i]}"
            failed=$((failed + 1))
        fi
    done
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
