#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target zikao-english
exec ./build/app/zikao-english "$@"
