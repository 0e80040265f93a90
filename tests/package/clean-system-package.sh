#!/usr/bin/env bash
# clean-system-package.sh: builds Corvane's .deb, installs it with apt on a fresh Debian 12 root, starts it there and purges it again.
#
# Usage: tests/package/clean-system-package.sh [--keep] [--base-tarball FILE]
#   --keep               leave the Debian root in place at the end and print where it is
#   --base-tarball FILE  keep the base packages debootstrap downloads in FILE: made when FILE
#                        does not exist, reused when it does (the root is still set up afresh)
#
# Needs root (or sudo) and the network to the Debian archive, so it is no ctest test.
# Steps, each reported PASS or FAIL:
#   build       build-package/: Release, no tests or benchmarks; cpack -G DEB
#   root        debootstrap --variant=minbase bookworm into a temporary directory
#   install     apt-get install --no-install-recommends ./corvane_*.deb: the package's
#               Depends, resolved from the archive, and nothing else
#   libraries   ldd finds every library of the program and of Qt's X11 platform plugins
#   harness     xvfb, x11-utils, imagemagick and desktop-file-utils, --no-install-recommends:
#               only there to look at the window and the caches, installed after the two
#               steps above
#   start       the desktop entry's Exec line on Xvfb in the root: a mapped top-level window
#               named Corvane that shows the board; every file it maps comes from the base
#               system or the package's Depends, and its font from a package Depends names
#   recommends  the rest of what a plain `apt-get install` of the .deb brings (Recommends),
#               the icon cache that lists its icon, a font for the Japanese message of a
#               refused start, and that message drawn with it
#   purge       apt-get purge and autoremove --purge: none of the package's files stay, and
#               the icon caches and the desktop database do not point at it
#
# Every command inside the root runs in a mount namespace of its own, with /proc, /dev/pts
# and /dev/shm mounted there; the mounts end with that command, so none is ever left behind.
# Commands of the X session also get an empty network namespace: they reach their X server
# only through its socket in the root, never a server of the host's.
set -euo pipefail

usage() { sed -n '3,7s/^# \{0,1\}//p' "$0"; }

keep=
base_tarball=
while [ $# -gt 0 ]; do
    case $1 in
        --keep) keep=yes ;;
        --base-tarball)
            [ $# -ge 2 ] && [ -n "$2" ] || { usage >&2; exit 2; }
            base_tarball=$(realpath -m -- "$2")
            shift ;;
        -h | --help) usage; exit 0 ;;
        *) usage >&2; exit 2 ;;
    esac
    shift
done

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=$here/build-package
out_dir=$build_dir/clean-system # logs, the .deb and the screenshot; kept after the run
logs=$out_dir/logs
deb_dir=$out_dir/deb
suite=bookworm
mirror=http://deb.debian.org/debian
security_mirror=http://deb.debian.org/debian-security
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
# The selected cell's colour; the board starts with a selected cell, so a shown board has it.
selection_colour='#B0E0FF'
# Fixed search paths: nothing from the caller's environment chooses the programs run.
host_path=/usr/sbin:/usr/bin:/sbin:/bin
root_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
# A user's on Debian (ENV_PATH in /etc/login.defs, and /etc/profile): games' programs are there.
user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
program=/usr/games/corvane # where the package installs the program
user=player # the unprivileged user that runs the X session in the root

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "clean-system-package: needs root or sudo (debootstrap, chroot)" >&2
    exit 1
fi

started=$SECONDS
step_pid=
work=
root=
results=()
failed=
rm -rf "$out_dir"
mkdir -p "$logs" "$deb_dir"
state=$(mktemp -d -t corvane-clean-state.XXXXXX) # facts the steps hand to the summary
touch "$state/depends-set" "$state/recommends-set" "$state/harness-set"

# --- running commands inside the root -------------------------------------------------

# Run by bash in a fresh mount namespace: mounts what programs in the root expect, then
# chroots. $1 is the root; the rest goes to chroot (its options, the root, the command).
enter_root='set -eu
root=$1
shift
mount -t proc -o nosuid,nodev,noexec proc "$root/proc"
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$root/dev/pts"
mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
mount -t tmpfs -o nosuid,nodev,mode=1777 shm "$root/dev/shm"
exec chroot "$@"'

# As root inside the root, with a clean environment.
in_root() {
    "${as_root[@]}" env -i PATH="$host_path" unshare --mount --propagation private -- \
        bash -c "$enter_root" enter-root "$root" "$root" \
        env -i PATH="$root_path" HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

# Sets session_command to run "$@" as the unprivileged user, in an empty network
# namespace, with a private home and runtime directory, on the display in $display (if
# set). Every program in the chain execs the next, so a background job's $! is the
# program's own process id (or sudo's, which passes signals on).
session_command() {
    session_command=("${as_root[@]}" env -i PATH="$host_path" unshare --mount --propagation private --net --
        bash -c "$enter_root" enter-root "$root" --userspec="$uid:$gid" --groups="$gid" "$root"
        env -i PATH="$user_path" HOME="/home/$user" XDG_RUNTIME_DIR="/run/user/$uid" LANG=C.UTF-8
        ${display:+DISPLAY="$display"} "$@")
}

in_session() {
    session_command "$@"
    "${session_command[@]}"
}

apt_in_root() {
    in_root apt-get -y -q -o Dpkg::Use-Pty=0 "$@" </dev/null
}

installed_packages() {
    in_root dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort -u
}

# Owner package of each path read on stdin, as "path<TAB>package" ("-" when none), without
# the architecture qualifier, like the package lists here. On a merged-/usr system dpkg may
# know a library as /lib/... that the kernel maps as /usr/lib/...
owners_in_root() {
    in_root bash -c 'while read -r path; do
        case $path in
            /usr/lib/* | /usr/lib64/* | /usr/bin/* | /usr/sbin/*) also=${path#/usr} ;;
            *) also= ;;
        esac
        owner=
        for candidate in "$path" ${also:+"$also"}; do
            owner=$(dpkg-query -S "$candidate" 2>/dev/null |
                awk -F ": " -v p="$candidate" "\$2 == p { gsub(/:[a-z0-9]+/, \"\", \$1); print \$1; exit }")
            [ -n "$owner" ] && break
        done
        printf "%s\t%s\n" "$path" "${owner:--}"
    done'
}

# --- reporting -------------------------------------------------------------------------

# A failed check inside a step: printed now, and the step fails at its end.
problem() {
    echo "  FAIL: $*" >&2
    echo "$*" >>"$state/problems"
}
note() { echo "  $*"; }
# The one line the summary shows for the current step.
summary_line() { echo "$*" >"$state/summary.$current_step"; }
names() { tr '\n' ' ' <"$1" | sed 's/ $//'; }
count() { grep -c . "$1" || true; }
duration() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }

run_step() {
    local rc step_start=$SECONDS
    current_step=$1
    echo "== $1"
    rm -f "$state/problems"
    # In the background, so that a signal to this script reaches its trap at once and the
    # clean-up can end the step before it removes the root under it.
    set +e
    (
        set -e
        "step_$1"
        [ ! -s "$state/problems" ]
    ) &
    step_pid=$!
    wait "$step_pid"
    rc=$?
    step_pid=
    set -e
    local line
    line=$(cat "$state/summary.$1" 2>/dev/null || true)
    if [ $rc -eq 0 ]; then
        results+=("$(printf 'PASS  %-10s %s  %s' "$1" "$(duration $((SECONDS - step_start)))" "$line")")
    else
        # A failed step shows what failed, not what it would have shown.
        if [ -s "$state/problems" ]; then
            line=$(head -1 "$state/problems")
            local more
            more=$(($(grep -c . "$state/problems") - 1))
            [ "$more" -eq 0 ] || line+=" (and $more more)"
        fi
        results+=("$(printf 'FAIL  %-10s %s  %s' "$1" "$(duration $((SECONDS - step_start)))" "$line")")
        failed=yes
    fi
    return $rc
}

skip_step() {
    results+=("$(printf 'SKIP  %-10s %s' "$1" "(an earlier step failed)")")
    failed=yes
}

# --- clean-up --------------------------------------------------------------------------

# Ends the processes still running inside the root (only this script starts any there).
stop_root_processes() {
    [ -n "$root" ] || return 0
    "${as_root[@]}" env -i PATH="$host_path" bash -c '
        root=$1
        inside() {
            local pid link
            for pid in /proc/[0-9]*; do
                link=$(readlink "$pid/root" 2>/dev/null) || continue
                [ "$link" = "$root" ] && echo "${pid#/proc/}"
            done
            return 0
        }
        for signal in TERM KILL; do
            pids=$(inside)
            [ -n "$pids" ] || exit 0
            kill -s "$signal" $pids 2>/dev/null || true
            for _ in $(seq 50); do [ -z "$(inside)" ] && exit 0; sleep 0.1; done
        done' stop-root "$root" || true
}

# Mount points at or below a directory, deepest first.
mounts_below() {
    awk -v dir="$1" '{ gsub(/\\040/, " ", $5); if ($5 == dir || index($5, dir "/") == 1) print $5 }' \
        /proc/self/mountinfo | sort -r
}

# Process ids of every descendant of a process, children after their own descendants.
descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null || true); do
        descendants "$child"
        echo "$child"
    done
}

cleanup() {
    local rc=$? mount pids
    # A step still running is ended with what it started, before anything is waited for:
    # the step's shell would only act on the signal once its command (apt, say) was done.
    if [ -n "$step_pid" ]; then
        pids=$(descendants "$step_pid")
        # shellcheck disable=SC2086 # process ids
        kill "$step_pid" $pids 2>/dev/null || true
    fi
    stop_root_processes
    [ -z "$step_pid" ] || wait "$step_pid" 2>/dev/null || true
    if [ -n "$work" ] && [ -d "$work" ]; then
        # Nothing is mounted here in this namespace unless debootstrap died half-way; all
        # the same, never delete across a mount.
        while read -r mount; do
            [ -n "$mount" ] && { "${as_root[@]}" umount "$mount" || "${as_root[@]}" umount -l "$mount" || true; }
        done < <(mounts_below "$work")
        if [ -n "$(mounts_below "$work")" ]; then
            echo "clean-system-package: still mounted below $work, left in place:" >&2
            mounts_below "$work" >&2
            rc=1
        elif [ -n "$keep" ] && [ -n "$root" ] && [ -d "$root" ]; then
            echo "Kept the Debian root: $root (remove it with: rm -rf --one-file-system $work)"
        else
            "${as_root[@]}" rm -rf --one-file-system -- "$work"
        fi
    fi
    rm -rf -- "$state"
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- the steps -------------------------------------------------------------------------

step_build() {
    local configure=(cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
        -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF)
    if [ ! -f "$build_dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then
        configure+=(-G Ninja)
    fi
    if ! { "${configure[@]}" && cmake --build "$build_dir" -j2 &&
        cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$deb_dir"; } >"$logs/build.log" 2>&1; then
        tail -n 40 "$logs/build.log" >&2
        problem "the build or cpack failed (log: $logs/build.log)"
        return 0
    fi
    local debs=("$deb_dir"/corvane_*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        problem "cpack made no single corvane_*.deb in $deb_dir"
        return 0
    fi
    echo "${debs[0]}" >"$state/deb"
    dpkg-deb -f "${debs[0]}" Depends >"$state/depends"
    dpkg-deb -f "${debs[0]}" Recommends >"$state/recommends"
    note "$(basename "${debs[0]}"), $(du -k "${debs[0]}" | cut -f1) KiB"
    summary_line "$(basename "${debs[0]}")"
}

ensure_debootstrap() {
    local missing=()
    command -v debootstrap >/dev/null || missing+=(debootstrap)
    [ -f "$keyring" ] || missing+=(debian-archive-keyring)
    [ ${#missing[@]} -eq 0 ] && return 0
    note "installing ${missing[*]} on this machine"
    "${as_root[@]}" env -i PATH="$host_path" DEBIAN_FRONTEND=noninteractive apt-get update -q >>"$logs/root.log" 2>&1
    "${as_root[@]}" env -i PATH="$host_path" DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}" >>"$logs/root.log" 2>&1
}

step_root() {
    ensure_debootstrap
    # debootstrap mounts /proc and /sys in the root while it works; in a mount namespace of
    # its own those mounts end with it, however it ends.
    local debootstrap=("${as_root[@]}" env -i PATH="$host_path" unshare --mount --propagation private --
        debootstrap --variant=minbase --keyring="$keyring")
    if [ -n "$base_tarball" ] && [ ! -f "$base_tarball" ]; then
        note "downloading the base packages into $base_tarball"
        "${debootstrap[@]}" --make-tarball="$base_tarball" "$suite" "$work/tarball" "$mirror" >>"$logs/root.log" 2>&1
        "${as_root[@]}" rm -rf --one-file-system -- "$work/tarball"
    fi
    if [ -n "$base_tarball" ]; then
        note "base packages from $base_tarball"
        debootstrap+=(--unpack-tarball="$base_tarball")
    fi
    "${debootstrap[@]}" "$suite" "$root" "$mirror" >>"$logs/root.log" 2>&1 ||
        { tail -n 20 "$logs/root.log" >&2; problem "debootstrap failed (log: $logs/root.log)"; return 0; }

    # What a Debian 12 machine has: the release, its updates and its security updates.
    "${as_root[@]}" tee "$root/etc/apt/sources.list" >/dev/null <<SOURCES
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security_mirror $suite-security main
SOURCES
    # No service may start inside the root.
    printf '#!/bin/sh\n# policy-rc.d: no service starts inside this throw-away root.\nexit 101\n' |
        "${as_root[@]}" tee "$root/usr/sbin/policy-rc.d" >/dev/null
    "${as_root[@]}" chmod 755 "$root/usr/sbin/policy-rc.d"
    apt_in_root update >>"$logs/root.log" 2>&1 || { problem "apt-get update failed in the root"; return 0; }

    installed_packages >"$state/base"
    in_root useradd --create-home --shell /bin/sh "$user"
    in_root bash -c 'set -eu
        uid=$(id -u "$1")
        chmod 700 "/home/$1"
        install -d -m 700 -o "$1" -g "$1" /run/user "/run/user/$uid"
        chmod 755 /run/user
        install -d -m 1777 /tmp/.X11-unix' set-up "$user"
    local release
    release=$(in_root cat /etc/debian_version)
    note "Debian $release, minbase: $(count "$state/base") packages"
    summary_line "Debian $release minbase, $(count "$state/base") packages"
}

step_install() {
    local deb inside
    deb=$(cat "$state/deb")
    inside=/tmp/package/$(basename "$deb")
    "${as_root[@]}" install -d -m 755 "$root/tmp/package"
    "${as_root[@]}" install -m 644 "$deb" "$root$inside"

    # What a plain install would bring, Recommends included; installed later, in the
    # recommends step, once the program has shown it starts without them.
    apt_in_root install -s "$inside" >"$logs/install-simulated.log" 2>&1 ||
        { cat "$logs/install-simulated.log" >&2; problem "apt cannot install the package"; return 0; }
    awk '$1 == "Inst" && $2 != "corvane" { print $2 }' "$logs/install-simulated.log" | sort -u >"$state/plain"

    apt_in_root install --no-install-recommends "$inside" >"$logs/install.log" 2>&1 ||
        { tail -n 30 "$logs/install.log" >&2; problem "apt-get install of the package failed"; return 0; }
    installed_packages >"$state/after-install"
    comm -13 "$state/base" "$state/after-install" | grep -vx corvane >"$state/depends-set" || true
    if ! grep -qx corvane "$state/after-install"; then
        problem "corvane is not installed after apt-get install"
        return 0
    fi
    in_root dpkg -L corvane >"$state/files"
    note "Depends: $(cat "$state/depends")"
    note "apt installed $(count "$state/depends-set") packages for it: $(names "$state/depends-set")"
    summary_line "apt-get install --no-install-recommends: $(count "$state/depends-set") packages besides corvane"
}

step_libraries() {
    local plugins checked=0 object missing
    plugins=$(in_root dpkg-query -S '*/qt6/plugins/platforms/libqxcb.so' 2>/dev/null | cut -d: -f1 | sort -u | head -1)
    [ -n "$plugins" ] || { problem "no installed package has Qt's X11 platform plugin (libqxcb.so)"; return 0; }
    # The X11 platform plugin and the GL integrations it may load.
    local objects=("$program")
    while read -r object; do objects+=("$object"); done < <(
        in_root dpkg -L "$plugins" | grep -E '/qt6/plugins/(platforms/libqxcb|xcbglintegrations/[^/]+)\.so$')
    for object in "${objects[@]}"; do
        missing=$(in_root ldd "$object" 2>&1 | grep -E 'not found|not a dynamic' || true)
        [ -z "$missing" ] || problem "$object: $missing"
        checked=$((checked + 1))
    done
    note "ldd resolves every library of: ${objects[*]}"
    summary_line "ldd: $checked objects, every library found (Qt's xcb plugin from $plugins)"
}

step_harness() {
    # Xvfb, xwininfo/xprop and import/convert look at the window; desktop-file-utils keeps a
    # desktop database for the purge step to check.
    local before harness=(xvfb x11-utils imagemagick desktop-file-utils)
    before=$state/after-install
    apt_in_root install --no-install-recommends "${harness[@]}" >"$logs/harness.log" 2>&1 ||
        { tail -n 30 "$logs/harness.log" >&2; problem "installing the harness failed"; return 0; }
    installed_packages >"$state/after-harness"
    comm -13 "$before" "$state/after-harness" >"$state/harness-set"
    printf '%s\n' "${harness[@]}" >"$state/harness-asked"
    note "harness only, not Corvane's: ${harness[*]} (--no-install-recommends) brought $(count "$state/harness-set") packages"
    summary_line "${harness[*]}: $(count "$state/harness-set") packages, harness only"
}

# The Exec line of the installed desktop entry as words, without field codes (%f, %U, ...).
exec_words() {
    local entry exec_line
    entry=$(grep -E '^/usr/share/applications/[^/]+\.desktop$' "$state/files" || true)
    [ "$(grep -c . <<<"$entry")" -eq 1 ] || { echo "expected one desktop entry, found: ${entry:-none}" >&2; return 1; }
    exec_line=$(in_root sed -n '/^\[Desktop Entry\]/,/^\[/{s/^Exec=//p}' "$entry")
    [ -n "$exec_line" ] || { echo "$entry has no Exec line" >&2; return 1; }
    # Quoting and escapes would need the full desktop entry parser; this entry has none.
    if [[ $exec_line == *[\"\'\\]* ]]; then echo "Exec=$exec_line uses quoting" >&2; return 1; fi
    exec_line=$(sed -E 's/%[fFuUdDnNickvm]//g; s/%%/%/g' <<<"$exec_line")
    echo "$exec_line"
}

# Starts Xvfb in the root as the session user; sets display and xvfb_pid.
start_display() {
    : >"$state/display"
    session_command Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp
    "${session_command[@]}" 3>"$state/display" >"$logs/xvfb.log" 2>&1 &
    xvfb_pid=$!
    session_pids+=("$xvfb_pid")
    for _ in $(seq 100); do [ -s "$state/display" ] && break; sleep 0.1; done
    [ -s "$state/display" ] || { cat "$logs/xvfb.log" >&2; return 1; }
    display=:$(head -1 "$state/display")
}

stop_session() {
    local i
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do kill "${session_pids[i]}" 2>/dev/null || true; done
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do wait "${session_pids[i]}" 2>/dev/null || true; done
    session_pids=()
}

# Mapped top-level windows (children of the root window) named $1, one id a line.
mapped_windows_named() {
    local id
    for id in $(in_session xwininfo -root -children 2>/dev/null |
        awk -v name="\"$1\":" '$1 ~ /^0x/ && $2 == name { print $1 }'); do
        in_session xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
    done
    return 0
}

# Mapped top-level windows of a process other than $1, as "id pid" lines.
mapped_windows_not_of() {
    local id pid
    for id in $(in_session xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ { print $1 }'); do
        pid=$(in_session xprop -id "$id" _NET_WM_PID 2>/dev/null | sed -n 's/^_NET_WM_PID(CARDINAL) = //p')
        [ -n "$pid" ] && [ "$pid" != "$1" ] || continue
        in_session xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id $pid"
    done
    return 0
}

# Files a process in the root maps, with their packages, as "path<TAB>package".
# Seen from another mount namespace, the paths start with the root's own path on the host.
mapped_files() {
    in_root cat "/proc/$1/maps" | awk -v root="$root" '$6 ~ /^\// {
            path = $6
            if (index(path, root "/") == 1) path = substr(path, length(root) + 1)
            print path
        }' | sort -u | owners_in_root
}

step_start() {
    local words window pid wm_class selected entry_class
    words=$(exec_words) || { problem "cannot start from the desktop entry"; return 0; }
    note "desktop entry: Exec=$words"
    session_pids=()
    display=
    trap stop_session EXIT
    start_display || { problem "Xvfb did not start in the root"; return 0; }
    note "Xvfb (harness) on $display, in the root"

    # shellcheck disable=SC2086 # the Exec line's words, field codes gone
    session_command $words
    "${session_command[@]}" >"$logs/corvane.log" 2>&1 &
    session_pids+=($!)
    window=
    for _ in $(seq 100); do
        window=$(mapped_windows_named Corvane | head -1)
        [ -n "$window" ] && break
        sleep 0.2
    done
    if [ -z "$window" ]; then
        cat "$logs/corvane.log" >&2
        problem "no mapped top-level window named Corvane within 20 s"
        return 0
    fi
    sleep 1 # the first paint
    in_session xprop -id "$window" WM_NAME _NET_WM_NAME WM_CLASS _NET_WM_PID >"$logs/window.txt"
    pid=$(sed -n 's/^_NET_WM_PID(CARDINAL) = //p' "$logs/window.txt")
    wm_class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' "$logs/window.txt")
    entry_class=$(in_root sed -n '/^\[Desktop Entry\]/,/^\[/{s/^StartupWMClass=//p}' \
        "$(grep -E '^/usr/share/applications/[^/]+\.desktop$' "$state/files")")
    note "window $window: $(in_session xwininfo -id "$window" | sed -n 's/^ *-geometry //p'), mapped, class $wm_class, pid $pid"
    [ "$wm_class" = "$entry_class" ] || problem "window class '$wm_class' is not the entry's StartupWMClass '$entry_class'"

    in_session import -window "$window" "/home/$user/window.png" 2>>"$logs/corvane.log" ||
        { problem "the screenshot failed"; return 0; }
    "${as_root[@]}" cat "$root/home/$user/window.png" >"$out_dir/clean-root-window.png"
    selected=$(in_session convert "/home/$user/window.png" -alpha off -fill black +opaque "$selection_colour" \
        -fill white -opaque "$selection_colour" -format '%[fx:round(mean*w*h)]' info:)
    # A cell is over 40 × 40 pixels.
    if [ "${selected:-0}" -ge 1000 ]; then
        note "screenshot: $selected pixels of the selected cell's $selection_colour ($out_dir/clean-root-window.png)"
    else
        problem "the screenshot has ${selected:-no} pixels of $selection_colour: no board ($out_dir/clean-root-window.png)"
    fi

    # What the running program really loaded: libraries, plugins, fonts. All of it must come
    # from the base system or what the package pulled in, none from the harness, or the
    # root without the harness would not start it.
    if [ -z "$pid" ] || ! kill -0 "$pid" 2>/dev/null; then
        problem "corvane is not running after showing its window"
        return 0
    fi
    mapped_files "$pid" >"$logs/corvane-mapped-files.txt"
    local foreign unowned packages fonts
    foreign=$(awk -F '\t' 'FILENAME != ARGV[ARGC - 1] { ok[$1] = 1; next }
            $2 != "-" && !($2 in ok) { print $1 " (" $2 ")" }' \
        "$state/base" "$state/depends-set" <(echo corvane) "$logs/corvane-mapped-files.txt")
    [ -z "$foreign" ] || problem "corvane maps files of packages it did not bring (harness?): $foreign"
    unowned=$(awk -F '\t' '$2 == "-" && $1 ~ /^\/(usr|etc|opt)\// { print $1 }' "$logs/corvane-mapped-files.txt")
    [ -z "$unowned" ] || problem "corvane maps files no package owns: $unowned"
    packages=$(awk -F '\t' '$2 != "-" { print $2 }' "$logs/corvane-mapped-files.txt" | sort -u | grep -c .)
    note "it maps $(grep -c . "$logs/corvane-mapped-files.txt") files from $packages packages, all from the base system or its Depends"

    # The program asks for its font by name, which dpkg-shlibdeps cannot see: the package of
    # each font it draws with must be in Depends itself, not only one alternative of another
    # package's Depends that a system may meet with a different font.
    fonts=$(awk -F '\t' '$1 ~ /\.(ttf|otf|ttc|pfb|pcf(\.gz)?)$/ { print $2 }' "$logs/corvane-mapped-files.txt" | sort -u)
    [ -n "$fonts" ] || problem "corvane maps no font file"
    local font depends_names
    depends_names=$(tr ',|' '\n\n' <"$state/depends" | sed 's/(.*//; s/:.*//; s/ //g' | sed '/^$/d')
    for font in $fonts; do
        if grep -qxF "$font" <<<"$depends_names"; then
            note "its font comes from $font, which Depends names"
        else
            problem "its font comes from $font, which Depends does not name"
        fi
    done
    summary_line "Exec=$words: window \"Corvane\" mapped, $selected px of $selection_colour, loads nothing from the harness"
}

step_recommends() {
    local deb inside font cjk_packages
    deb=$(cat "$state/deb")
    inside=/tmp/package/$(basename "$deb")
    installed_packages >"$state/before-recommends"
    comm -23 "$state/plain" "$state/before-recommends" >"$state/recommends-set" || true
    comm -23 "$state/plain" "$state/after-install" >"$state/recommends-plain" || true
    note "Recommends: $(cat "$state/recommends")"
    note "a plain apt-get install adds $(count "$state/recommends-plain") packages to the Depends above: $(names "$state/recommends-plain")"
    if [ -s "$state/recommends-set" ]; then
        # shellcheck disable=SC2046 # package names
        apt_in_root install --no-install-recommends $(cat "$state/recommends-set") >"$logs/recommends.log" 2>&1 ||
            { tail -n 30 "$logs/recommends.log" >&2; problem "installing the Recommends failed"; return 0; }
        # As a plain install leaves them: installed for corvane, not asked for.
        # shellcheck disable=SC2046
        in_root apt-mark auto $(cat "$state/recommends-set") >>"$logs/recommends.log"
    fi
    installed_packages >"$state/after-recommends"

    # The icon cache tools came with the Recommends, after corvane was in place; installing it
    # again runs their triggers over its files, as on a desktop that has them already.
    apt_in_root install --reinstall --no-install-recommends "$inside" >>"$logs/recommends.log" 2>&1 ||
        { problem "installing the package again failed"; return 0; }
    if in_root test -f /usr/share/icons/hicolor/icon-theme.cache; then
        if in_root grep -q 'io\.github\.corvane' /usr/share/icons/hicolor/icon-theme.cache; then
            note "the hicolor icon cache lists Corvane's icon"
        else
            problem "the hicolor icon cache does not list Corvane's icon"
        fi
    else
        note "no hicolor icon cache in this root"
    fi

    # The Recommends alternatives apt chose from: which of them it installed.
    cjk_packages=$(tr ',|' '\n\n' <"$state/recommends" | sed 's/(.*//; s/ //g' | sed '/^$/d')
    local chosen=
    for font in $cjk_packages; do
        grep -qx "$font" "$state/after-recommends" && chosen+="$font "
    done
    chosen=${chosen% }
    note "apt installed the recommended CJK font: ${chosen:-none of $(tr "\n" " " <<<"$cjk_packages")}"
    local families
    families=$(in_root fc-list :lang=ja family | sort -u | tr '\n' ';')
    if [ -n "$families" ]; then
        note "fc-list :lang=ja: $families"
    else
        problem "fc-list :lang=ja lists no font: the refused start's message would have no glyphs"
        return 0
    fi

    # A second start is refused with the Japanese message; the font files that process maps
    # show which font draws it.
    session_pids=()
    display=
    trap stop_session EXIT
    start_display || { problem "Xvfb did not start in the root"; return 0; }
    local words first first_pid second box
    words=$(exec_words)
    # shellcheck disable=SC2086
    session_command $words
    "${session_command[@]}" >"$logs/corvane-first.log" 2>&1 &
    session_pids+=($!)
    first=
    for _ in $(seq 100); do
        first=$(mapped_windows_named Corvane | head -1)
        [ -n "$first" ] && break
        sleep 0.2
    done
    [ -n "$first" ] || { problem "the first start showed no window"; return 0; }
    first_pid=$(in_session xprop -id "$first" _NET_WM_PID | sed -n 's/^_NET_WM_PID(CARDINAL) = //p')
    # shellcheck disable=SC2086
    session_command $words
    "${session_command[@]}" >"$logs/corvane-second.log" 2>&1 &
    session_pids+=($!)
    box=
    for _ in $(seq 100); do
        read -r box second < <(mapped_windows_not_of "$first_pid") || true
        [ -n "$box" ] && break
        sleep 0.2
    done
    [ -n "$box" ] || { cat "$logs/corvane-second.log" >&2; problem "the second start showed no message"; return 0; }
    sleep 1 # the message's first paint
    in_session import -window "$box" "/home/$user/refused.png" 2>>"$logs/corvane-second.log" &&
        "${as_root[@]}" cat "$root/home/$user/refused.png" >"$out_dir/clean-root-refused.png"
    mapped_files "$second" >"$logs/refused-mapped-files.txt"
    local message_fonts
    message_fonts=$(awk -F '\t' '$1 ~ /\.(ttf|otf|ttc)$/ { sub(".*/", "", $1); print $1 " (" $2 ")" }' \
        "$logs/refused-mapped-files.txt" | tr '\n' ' ')
    note "the refused start's message ($(in_session xprop -id "$box" _NET_WM_NAME | sed 's/.* = //')) maps: ${message_fonts:-no font file}"
    if [ -n "$chosen" ] && ! awk -F '\t' -v want="$chosen" '
            BEGIN { n = split(want, w, " "); for (i = 1; i <= n; i++) chosen[w[i]] = 1 }
            ($2 in chosen) { found = 1 } END { exit !found }' "$logs/refused-mapped-files.txt"; then
        problem "the message does not use the recommended font ($chosen)"
    fi
    summary_line "CJK font installed by apt: ${chosen:-none}; fc-list :lang=ja non-empty; the refused start's message uses it"
}

# Icon caches and the desktop database must not name the package once it is gone, and an
# icon cache must not be older than its theme (GTK then ignores it).
check_caches() {
    local when=$1 cache theme stale
    while read -r cache; do
        [ -n "$cache" ] || continue
        theme=$(dirname "$cache")
        if "${as_root[@]}" grep -q 'io\.github\.corvane' "$root$cache"; then
            problem "$when: $cache still lists Corvane's icon"
        fi
        stale=$("${as_root[@]}" find "$root$theme" -type d -newer "$root$cache" -printf '%P\n' | head -3)
        [ -z "$stale" ] || problem "$when: $cache is older than $theme/$stale"
        if in_root test -x /usr/bin/gtk-update-icon-cache; then
            in_root gtk-update-icon-cache --validate "$theme" >/dev/null 2>&1 || problem "$when: $cache does not validate"
        fi
        note "$when: $cache up to date, no Corvane icon in it"
    done < <(in_root find /usr/share/icons -maxdepth 2 -name icon-theme.cache 2>/dev/null)
    if in_root test -e /usr/share/applications/mimeinfo.cache; then
        if in_root grep -q 'io\.github\.corvane' /usr/share/applications/mimeinfo.cache; then
            problem "$when: the desktop database still names Corvane"
        else
            note "$when: desktop database (mimeinfo.cache) does not name Corvane"
        fi
    fi
}

step_purge() {
    in_root dpkg -L corvane >"$state/files"
    installed_packages >"$state/before-purge"
    local icon_caches
    icon_caches=$(in_root sh -c 'grep -l "io\.github\.corvane" /usr/share/icons/*/icon-theme.cache 2>/dev/null' || true)
    note "installed: $(count "$state/files") paths; icon caches listing its icon: ${icon_caches:-none}"

    apt_in_root purge corvane >"$logs/purge.log" 2>&1 || { tail -n 30 "$logs/purge.log" >&2; problem "apt-get purge failed"; return 0; }
    check_caches "after purge"
    apt_in_root autoremove --purge >>"$logs/purge.log" 2>&1 || { problem "apt-get autoremove --purge failed"; return 0; }
    installed_packages >"$state/after-purge"
    local removed
    removed=$(comm -23 "$state/before-purge" "$state/after-purge" | grep -vx corvane | grep -c . || true)
    # What apt brought for corvane and kept must be what the harness needs: purging the
    # harness would take it along.
    comm -12 <(sort -u "$state/depends-set" "$state/recommends-set") "$state/after-purge" >"$state/kept"
    # shellcheck disable=SC2046 # package names
    apt_in_root -s purge --autoremove $(cat "$state/harness-asked") >"$logs/harness-purge-simulated.log" 2>&1
    local not_harness
    not_harness=$(comm -23 "$state/kept" <(awk '$1 == "Purg" { print $2 }' "$logs/harness-purge-simulated.log" | sort -u))
    [ -z "$not_harness" ] || problem "autoremove kept packages that not even the harness needs: $not_harness"
    note "autoremove --purge removed $removed packages; $(count "$state/kept") of those apt brought for corvane stay, all for the harness"

    local status
    status=$(in_root dpkg-query -W -f='${db:Status-Abbrev}' corvane 2>/dev/null || true)
    [ -z "$status" ] || [[ $status == un* ]] || [[ $status == pn* ]] || problem "dpkg still knows corvane: '$status'"
    local audit
    audit=$(in_root dpkg --audit 2>&1 || true)
    [ -z "$audit" ] || problem "dpkg --audit: $audit"

    # Every path the package had: files gone; a directory may stay only while another
    # package owns it.
    local path left=0 owners
    while read -r path; do
        [ -n "$path" ] && [ "$path" != /. ] || continue
        if "${as_root[@]}" test -d "$root$path" && ! "${as_root[@]}" test -L "$root$path"; then
            owners=$(in_root dpkg-query -S "$path" 2>/dev/null | awk -F ': ' -v p="$path" '$2 == p { print $1 }')
            [ -n "$owners" ] && continue
            problem "directory $path is left, owned by no package: $("${as_root[@]}" ls -A "$root$path" | tr '\n' ' ')"
            left=$((left + 1))
        elif "${as_root[@]}" test -e "$root$path" || "${as_root[@]}" test -L "$root$path"; then
            problem "$path is left after purge"
            left=$((left + 1))
        fi
    done <"$state/files"
    check_caches "after autoremove"
    note "of its $(count "$state/files") paths none is left but directories other packages own"
    summary_line "purge + autoremove --purge: $left of $(count "$state/files") paths left, caches clean, dpkg --audit clean"
}

# --- main ------------------------------------------------------------------------------

if run_step build; then
    work=$("${as_root[@]}" mktemp -d -t corvane-clean-root.XXXXXX)
    root=$work/root
    "${as_root[@]}" install -d -m 755 "$root"
    root=$("${as_root[@]}" realpath "$root")
    if run_step root; then
        uid=$(in_root id -u "$user")
        gid=$(in_root id -g "$user")
        if run_step install; then
            run_step libraries || true
            if run_step harness; then
                run_step start || true
            else
                skip_step start
            fi
            run_step recommends || true
            run_step purge || true
        else
            for s in libraries harness start recommends purge; do skip_step "$s"; done
        fi
    else
        for s in install libraries harness start recommends purge; do skip_step "$s"; done
    fi
else
    for s in root install libraries harness start recommends purge; do skip_step "$s"; done
fi

echo
echo "== Summary"
printf '%s\n' "${results[@]}"
if [ -s "$state/depends" ]; then
    echo "Depends of the .deb: $(cat "$state/depends")"
    echo "Recommends of the .deb: $(cat "$state/recommends" 2>/dev/null)"
fi
if [ -s "$state/depends-set" ]; then
    echo "apt installed for it (--no-install-recommends): $(count "$state/depends-set") packages: $(names "$state/depends-set")"
fi
if [ -f "$state/recommends-plain" ]; then
    echo "a plain apt-get install adds through Recommends: $(count "$state/recommends-plain") packages: $(names "$state/recommends-plain")"
fi
if [ -s "$state/harness-set" ]; then
    echo "harness only, never Corvane's: $(count "$state/harness-set") packages: $(names "$state/harness-set")"
fi
echo "logs and screenshots: $out_dir"
echo "time: $(duration $((SECONDS - started)))"
if [ -n "$failed" ]; then
    echo "RESULT: FAIL"
    exit 1
fi
echo "RESULT: PASS"
