#!/usr/bin/env bash
# build_deb.sh: builds the Debian package of a build tree afresh into an output directory.
set -euo pipefail
build_dir=$1 out_dir=$2
rm -rf "$out_dir"
mkdir -p "$out_dir"
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$out_dir" >"$out_dir/cpack.log" 2>&1 ||
    { cat "$out_dir/cpack.log" >&2; exit 1; }
ls "$out_dir"/*.deb
