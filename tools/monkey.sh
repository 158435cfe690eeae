#!/usr/bin/env bash
# Runs tools/monkey.py at the given program for the given minutes, with the
# sanitizers' options the everyday tests use and the one known leak of the
# system D-Bus library suppressed.
set -euo pipefail
cd "$(dirname "$0")/.."
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp
unset QT_QPA_PLATFORM
exec /usr/bin/python3 tools/monkey.py "$@"
