#!/usr/bin/env bash
# install-deps.sh: installs the Debian packages that building, running and testing Corvane need.
#
# Installs only what is missing, through sudo when not run as root, and changes nothing
# else on the machine. Usage: scripts/install-deps.sh [run|test]  (default: test, which
# is everything; run is what building and starting need).
set -euo pipefail

build_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libxcb1-dev libxcb-randr0-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libfontconfig-dev fonts-dejavu-core fonts-ipafont-gothic
    # The icons' PNGs, and the manual page from the program's --help.
    librsvg2-bin help2man
    # Reading a puzzle from a picture: thresholds, morphology and connected components.
    libopencv-core-dev libopencv-imgproc-dev
)
# A machine without a display starts Corvane on a virtual one; a Wayland desktop without
# XWayland needs Qt's Wayland platform.
run_packages=(xvfb xauth openbox x11-utils imagemagick qt6-wayland)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev qt6-base-private-dev
    xdotool x11-xserver-utils libx11-dev libxtst-dev xclip
    dbus at-spi2-core python3-pyatspi
    clang-14 libclang-rt-14-dev
    desktop-file-utils appstream dpkg-dev file
    # Debian's checker over the package, and man to read its manual page as a user does.
    lintian man-db
    # Wayland end to end: weston (headless, its screenshooter), XWayland, and the
    # accessibility bus the tests read and press the windows through.
    weston xwayland dbus-daemon at-spi2-core
    # The window tests also run under GNOME's and KDE Plasma's window managers, each with
    # a session bus of its own; kwin draws its frames with Breeze (breeze brings kwin-style-breeze).
    # GNOME's Wayland session is mutter with its XWayland, which xhost (x11-xserver-utils)
    # opens to the tests' connections.
    mutter kwin-x11 breeze
    # A desktop's fonts, the second font set of the window and density tests.
    fonts-noto-core fonts-liberation fonts-cantarell
    # Web pages of a puzzle rendered as a browser shows them, and another program's Sudoku
    # window (FLTK's flsudoku, nudoku in xterm), for the picture reader's tests.
    chromium fltk1.3-games nudoku xterm
)

case "${1:-test}" in
    run) wanted=("${build_packages[@]}" "${run_packages[@]}") ;;
    test) wanted=("${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "install-deps: missing packages (${missing[*]}), and neither root nor sudo is available" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
