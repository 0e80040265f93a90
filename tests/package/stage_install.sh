#!/usr/bin/env bash
# stage_install.sh: installs a build tree afresh under a staging root, as a package build would.
set -euo pipefail
build_dir=$1 root=$2
rm -rf "$root"
DESTDIR=$root cmake --install "$build_dir" --prefix /usr >/dev/null
echo "installed into $root"
