#!/usr/bin/env bash
# start_libraries_test.sh: the built program loads no network stack and no OpenCV at start: neither links them nor pulls them in through another library.
set -euo pipefail
. "$(dirname "$0")/package_checks.sh"
require_tools objdump ldd
program=$1
[ -x "$program" ] || { echo "FAIL: no program at $program" >&2; exit 1; }

# Each of these costs start time and resident memory and does nothing for Corvane: Qt's
# network module, and the Kerberos/GSSAPI and proxy libraries it brings along. OpenCV and
# what it brings (LAPACK, BLAS, TBB) are the picture reader's: its module loads them at
# the first read.
unwanted='^lib(Qt6Network|gssapi_krb5|krb5|k5crypto|proxy|opencv_[a-z]+|lapack|blas|tbb)\.so'

needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || fail "objdump lists no linked libraries of $program"
linked=$(grep -E "$unwanted" <<<"$needed" || true)
expect_eq "unwanted libraries the program links" "" "$linked"

# ldd lists what the dynamic loader maps for it, directly or not.
loaded=$(ldd "$program" | awk '{ print $1 }')
grep -q '^libQt6Core\.so' <<<"$loaded" || fail "ldd does not list libQt6Core, so it read nothing of $program"
pulled=$(grep -E "$unwanted" <<<"$loaded" | tr '\n' ' ' || true)
expect_eq "unwanted libraries loaded at start" "" "${pulled% }"

finish
