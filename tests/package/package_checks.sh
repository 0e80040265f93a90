# package_checks.sh: helpers shared by the install and package tests (sourced, not run).

failures=0

# Where the program is installed below the root: Debian's place for games' programs.
program_path=usr/games/corvane

# Records a failed check and goes on, so that one run lists every fault.
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Same as fail unless the two values are equal.
expect_eq() {
    local what=$1 expected=$2 actual=$3
    [ "$expected" = "$actual" ] || fail "$what: expected '$expected', found '$actual'"
}

# Exit status of the whole test.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool (scripts/install-deps.sh installs it)" >&2; exit 1; }
    done
}

# "mode path" lines of the expected installed files, sorted by path.
expected_files() {
    grep -v -e '^#' -e '^$' "$1" | sort -k2
}

# "mode path" lines of every file below a root directory, sorted by path.
files_below() {
    (cd "$1" && find . \( -type f -o -type l \) -printf '%m %P\n') | sort -k2
}

# Width and height of a PNG file from its IHDR chunk, or nothing if it is no PNG.
png_size() {
    local bytes
    read -r -a bytes < <(od -An -v -w24 -tu1 -N24 "$1")
    [ "${#bytes[@]}" -eq 24 ] && [ "${bytes[1]}" -eq 80 ] && [ "${bytes[2]}" -eq 78 ] && [ "${bytes[3]}" -eq 71 ] || return 0
    echo "$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))x$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))"
}

# Value of a key in a desktop entry's [Desktop Entry] group.
desktop_key() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$2"'=//p}' "$1"
}
