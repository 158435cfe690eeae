#!/usr/bin/env bash
# Sets up what is missing, builds everything warning-free and runs every
# test: once in a normal build, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
# With --long it goes on with the long checks of scripts/test-long.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
long=false
[ "${1:-}" = "--long" ] && long=true
if $long; then bash scripts/setup.sh --long; else bash scripts/setup.sh; fi

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_WERROR=ON -DZK_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZK_WERROR=ON -DZK_SANITIZE=ON \
      -DZK_DESKTOP=ON -DZK_TESTS=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

if $long; then
  bash scripts/test-long.sh
fi
