#!/usr/bin/env bash
# How long the program takes to take a window off the screen until it is
# idle again, under openbox on an Xvfb of its own: a window on the screen,
# one minimised and one on another workspace, 20 rounds each; prints the
# median and the longest of each. Needs the long checks' tools
# (scripts/setup.sh --long).
#   bash tools/hide_benchmark.sh [DESKTOP]    (default openbox)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_TESTS=ON >/dev/null
cmake --build build -j"$(nproc)" --target hide_benchmark >/dev/null
bash tests/desktop/under_window_manager.sh --desktop "${1:-openbox}" build/tests/desktop/hide_benchmark
