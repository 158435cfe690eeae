#!/usr/bin/env bash
# Speed benchmark, in one run on this machine and under Xvfb:
#  - start-up: the time from process start to the first painted frame of the
#    first window (not just its mapping: a program maps its window before it
#    draws) and the peak memory (maximum resident set size) of the program
#    and of a minimal Qt Widgets program that shows one label;
#  - opening the paper: the time from "确定" on the paper selection to the
#    painted paper screen, and from the same moment to the painted frame of
#    a twin of the paper screen built from the same controls as plain Qt
#    widgets (app/paper_benchmark.cpp).
# Prints the ratios (program / minimal, program / twin). Each figure is the
# median of several alternating runs.
#
#   bash tools/benchmark.sh [runs]      (default 15)
#
# Needs: cmake, a C compiler, libxcb headers, Xvfb (xvfb-run), GNU time.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=build-benchmark

if [ -z "${ZK_BENCHMARK_INSIDE_XVFB:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZK_TESTS=OFF -DZK_DESKTOP=ON >/dev/null
  cmake --build "$build" -j"$(nproc)" --target zikao-english zk-minimal-label zk-paper-benchmark >/dev/null
  cc -O2 -Wall -o "$build/paint_watch" tools/benchmark/paint_watch.c -lxcb
  exec env ZK_BENCHMARK_INSIDE_XVFB=1 \
    xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$runs"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A run that has not painted in this many seconds is stopped and left out.
patience=30

# One run of one program: prints "<milliseconds to first painted frame> <peak kB>",
# or nothing if it did not paint in time.
measure() {
  local exe=$1 ready shown="" start child
  coproc WATCH { "$build/paint_watch"; }
  read -r ready <&"${WATCH[0]}"
  start=${EPOCHREALTIME/./}   # microseconds, taken in this shell: no fork
  /usr/bin/time -v -o "$scratch/time" "$exe" >/dev/null 2>&1 &
  local timer=$!
  read -r -t "$patience" shown <&"${WATCH[0]}" || true
  kill "$WATCH_PID" 2>/dev/null || true
  wait "$WATCH_PID" 2>/dev/null || true
  [ -n "$shown" ] && sleep 0.5   # let it paint and settle before it is stopped
  child=$(pgrep -P "$timer" || true)
  [ -n "$child" ] && kill "$child"
  wait "$timer" 2>/dev/null || true
  if [ -z "$shown" ]; then
    echo "benchmark: $exe did not paint within $patience s; run left out" >&2
    return
  fi
  local kb
  kb=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$scratch/time")
  awk -v ns="$shown" -v us="$start" -v kb="$kb" 'BEGIN { printf "%.1f %d\n", (ns / 1000 - us) / 1000, kb }'
}

# One opening of the paper, "program" or "twin": prints milliseconds, or
# nothing if the paper did not paint in time.
open_paper() {
  timeout "$patience" "$build/app/zk-paper-benchmark" "$1" 2>/dev/null ||
    echo "benchmark: opening the paper ($1) did not finish within $patience s; run left out" >&2
}

median() { sort -n | awk 'NF { v[++n] = $1 } END { print v[int((n + 1) / 2)] }'; }

: >"$scratch/program"
: >"$scratch/minimal"
# A first, unmeasured start of each warms the disk and font caches.
measure "$build/app/zikao-english" >/dev/null
measure "$build/app/zk-minimal-label" >/dev/null
for _ in $(seq "$runs"); do
  measure "$build/app/zikao-english" >>"$scratch/program"
  measure "$build/app/zk-minimal-label" >>"$scratch/minimal"
done

: >"$scratch/paper"
: >"$scratch/twin"
open_paper program >/dev/null
open_paper twin >/dev/null
for _ in $(seq "$runs"); do
  open_paper program >>"$scratch/paper"
  open_paper twin >>"$scratch/twin"
done

program_ms=$(cut -d' ' -f1 "$scratch/program" | median)
program_kb=$(cut -d' ' -f2 "$scratch/program" | median)
minimal_ms=$(cut -d' ' -f1 "$scratch/minimal" | median)
minimal_kb=$(cut -d' ' -f2 "$scratch/minimal" | median)

paper_ms=$(median <"$scratch/paper")
twin_ms=$(median <"$scratch/twin")

echo "runs each:                 $runs (medians)"
echo "program, first frame:      ${program_ms} ms, peak memory ${program_kb} kB"
echo "minimal Qt label, frame:   ${minimal_ms} ms, peak memory ${minimal_kb} kB"
echo "opening the paper:         ${paper_ms} ms to the painted paper screen"
echo "bare-widget twin:          ${twin_ms} ms to its painted frame"
awk -v a="$program_ms" -v b="$minimal_ms" -v c="$program_kb" -v d="$minimal_kb" \
    -v e="$paper_ms" -v f="$twin_ms" 'BEGIN {
  printf "start-up time ratio:       %.2f\n", a / b
  printf "peak memory ratio:         %.2f\n", c / d
  printf "opening the paper ratio:   %.2f\n", e / f
}'
