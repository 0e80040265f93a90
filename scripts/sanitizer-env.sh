# sanitizer-env.sh: the sanitizer settings for running a -DCORVANE_SANITIZE=ON build; source it.
#
#   . scripts/sanitizer-env.sh && (cd build-asan && ctest)
# Leak reports of third-party libraries are suppressed by lsan.supp, never Corvane's own.
corvane_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:print_stacktrace=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$corvane_root/scripts/lsan.supp:print_suppressions=0
unset corvane_root
