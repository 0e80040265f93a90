#!/usr/bin/env bash
# install_layout_test.sh: the staged install holds exactly the listed files, with sane modes and true icon sizes, and the program finds its picture reader.
set -euo pipefail
. "$(dirname "$0")/package_checks.sh"
root=$1 manifest=$2 reader_dir=$3

if ! diff -u --label expected --label installed <(expected_files "$manifest") <(files_below "$root"); then
    fail "the installed files or their modes differ from $manifest"
fi

# Directories must be 0755 whatever the umask was at install time.
while read -r dir; do
    fail "directory $dir has mode $(stat -c %a "$root/$dir"), not 755"
done < <(cd "$root" && find . -mindepth 1 -type d ! -perm 755 -printf '%P\n')

# Each bitmap icon has the size its hicolor directory names.
while read -r _ path; do
    if [[ $path =~ /hicolor/([0-9]+x[0-9]+)/apps/[^/]+\.png$ ]] && [ -f "$root/$path" ]; then
        expect_eq "pixel size of $path" "${BASH_REMATCH[1]}" "$(png_size "$root/$path")"
    fi
done < <(expected_files "$manifest")

[ -x "$root/$program_path" ] && head -c4 "$root/$program_path" | grep -q 'ELF' ||
    fail "$program_path is not an executable ELF file"

# The program looks for the picture reader's module at this path relative to its own
# directory (picture/reader_loader.h).
reader=$root/$(dirname "$program_path")/$reader_dir/corvane-picture-reader.so
[ -f "$reader" ] && head -c4 "$reader" | grep -q 'ELF' ||
    fail "no picture reader module where the program looks for it: $reader"

finish
