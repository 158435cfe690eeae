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
# The program and its yardstick are launched as adjacent pairs, the program
# first, and each ratio is the interquartile mean of the pairs' ratios:
# program / yardstick for every pair, sorted, the quarter of highest and the
# quarter of lowest set aside alike, the middle half averaged. On a virtual
# machine single launches of either program now and then take several times
# their usual time (the processor itself runs slower for a moment: a
# launch's processor time grows with its wall time), so the share of such
# launches in a run moved the ratio of the two medians by more than a tenth
# from run to run; the trimmed mean of the pairs sets aside the pairs one of
# whose launches was struck, whichever it was, by the same rule for both.
# Start-up launches are stopped as soon as they have painted, so that 200
# pairs fit in about a minute; the peak memory comes from 10 further pairs
# left running half a second after their first frame. The times printed
# beside each ratio are each program's median. Launches and pairs are cut
# into consecutive rounds, and the lowest and highest of the rounds' own
# figures are printed as well, so a figure that does not hold shows.
# Pinning both programs to one core (taskset) did not narrow the launches'
# spread on the development machine, and a first, unmeasured launch of each
# warms the disk and font caches.
#
#   bash tools/benchmark.sh [pairs] [rounds]    (default 200 start-up pairs
#                                               in 5 rounds: about four
#                                               minutes in all)
#
# ZK_BENCHMARK_PAPER=N sets the pairs of paper openings (default 100),
# ZK_BENCHMARK_MEMORY=N the pairs for peak memory (default 10), and
# ZK_BENCHMARK_RAW=DIR keeps every pair's figures in DIR.
#
# Installs what it needs and is missing (the build's packages, the
# xcb-damage headers and GNU time) through scripts/setup.sh. Figures
# mean something only on an otherwise idle machine: the load is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
launches=${1:-200}
rounds=${2:-5}
paper_launches=${ZK_BENCHMARK_PAPER:-100}
memory_launches=${ZK_BENCHMARK_MEMORY:-10}
build=build-benchmark

if [ "$rounds" -lt 1 ] || [ "$launches" -lt "$rounds" ] || [ "$paper_launches" -lt "$rounds" ] ||
   [ "$memory_launches" -lt 1 ]; then
  echo "benchmark: needs at least one pair per round ($launches and $paper_launches pairs, $rounds rounds) and one for memory" >&2
  exit 2
fi

if [ -z "${ZK_BENCHMARK_INSIDE_XVFB:-}" ]; then
  bash scripts/setup.sh --benchmark
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZK_TESTS=OFF -DZK_DESKTOP=ON >/dev/null
  cmake --build "$build" -j"$(nproc)" --target zikao-english zk-minimal-label zk-paper-benchmark >/dev/null
  cc -O2 -Wall -Wextra -Werror -o "$build/paint_watch" tools/benchmark/paint_watch.c -lxcb-damage -lxcb
  # Both programs start with a session bus, as on a desktop (without one,
  # Qt's D-Bus thread forks at every start to launch one).
  exec env ZK_BENCHMARK_INSIDE_XVFB=1 dbus-run-session -- \
    xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$launches" "$rounds"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A launch that has not painted in this many seconds is stopped and left out.
patience=30

# One launch of one program: prints "<milliseconds to first painted frame>
# <peak kB>", or nothing if it did not paint in time. With "settle", the
# program is left running half a second after its first frame, so that its
# peak memory includes what it does just after; without it, it is stopped at
# once, which lets many more launches be timed in the same minutes.
measure() {
  local exe=$1 settle=${2:-} ready shown="" start child
  coproc WATCH { "$build/paint_watch"; }
  read -r ready <&"${WATCH[0]}"
  start=${EPOCHREALTIME/./}   # microseconds, taken in this shell: no fork
  /usr/bin/time -v -o "$scratch/time" "$exe" >/dev/null 2>&1 &
  local timer=$!
  read -r -t "$patience" shown <&"${WATCH[0]}" || true
  kill "$WATCH_PID" 2>/dev/null || true
  wait "$WATCH_PID" 2>/dev/null || true
  [ -n "$shown" ] && [ -n "$settle" ] && sleep 0.5
  child=$(pgrep -P "$timer" || true)
  [ -n "$child" ] && kill "$child"
  wait "$timer" 2>/dev/null || true
  if [ -z "$shown" ]; then
    echo "benchmark: $exe did not paint within $patience s; launch left out" >&2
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
    echo "benchmark: opening the paper ($1) did not finish within $patience s; launch left out" >&2
}

# Prefixes each line of a launch's figures with its round.
in_round() { sed "s/^/$1 /"; }
round_of() { echo $(($1 * rounds / $2 + 1)); }

# A pair is kept only when both of its launches painted, so that each
# program launch stays beside the yardstick launch it is compared with.
pair() {
  local r=$1 first second
  first=$(cat "$scratch/first") second=$(cat "$scratch/second")
  [ -n "$first" ] && [ -n "$second" ] && echo "$r $first $second"
  return 0
}
: >"$scratch/memory"
: >"$scratch/startup"
: >"$scratch/opening"
# A first, unmeasured start of each warms the disk and font caches.
measure "$build/app/zikao-english" >/dev/null
measure "$build/app/zk-minimal-label" >/dev/null
for i in $(seq 0 $((memory_launches - 1))); do
  measure "$build/app/zikao-english" settle | cut -d' ' -f2 >"$scratch/first"
  measure "$build/app/zk-minimal-label" settle | cut -d' ' -f2 >"$scratch/second"
  pair 1 >>"$scratch/memory"
done
for i in $(seq 0 $((launches - 1))); do
  measure "$build/app/zikao-english" | cut -d' ' -f1 >"$scratch/first"
  measure "$build/app/zk-minimal-label" | cut -d' ' -f1 >"$scratch/second"
  pair "$(round_of "$i" "$launches")" >>"$scratch/startup"
done
open_paper program >/dev/null
open_paper twin >/dev/null
for i in $(seq 0 $((paper_launches - 1))); do
  open_paper program >"$scratch/first"
  open_paper twin >"$scratch/second"
  pair "$(round_of "$i" "$paper_launches")" >>"$scratch/opening"
done

# ZK_BENCHMARK_RAW=DIR keeps each pair's figures there, one line a pair:
# "<round> <program> <yardstick>", in startup (ms), opening (ms) and memory
# (peak kB).
if [ -n "${ZK_BENCHMARK_RAW:-}" ]; then
  mkdir -p "$ZK_BENCHMARK_RAW"
  cp "$scratch/startup" "$scratch/opening" "$scratch/memory" "$ZK_BENCHMARK_RAW"
fi

# Reads "<round> <program> <yardstick>" lines and prints, for the pairs of
# all rounds and then for each round alone: the median of the program, the
# median of the yardstick and the interquartile mean of the pairs' ratios
# (the mean of the middle half of program / yardstick, the quarter of
# highest and the quarter of lowest ratios set aside alike).
figures() {
  awk -v rounds="$1" '
    function sort(list, n,   i, j, t) {
      for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && list[j - 1] > list[j]; --j) {
          t = list[j]; list[j] = list[j - 1]; list[j - 1] = t
        }
    }
    function median(list, n) {
      sort(list, n)
      return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
    }
    function iqmean(list, n,   i, lo, hi, sum) {
      sort(list, n)
      lo = int(n / 4) + 1; hi = n - int(n / 4)
      for (i = lo; i <= hi; ++i) sum += list[i]
      return sum / (hi - lo + 1)
    }
    function show(r,   n, i, a, b, q) {
      for (i = 1; i <= N; ++i)
        if (r == 0 || round[i] == r) { ++n; a[n] = p[i]; b[n] = y[i]; q[n] = p[i] / y[i] }
      if (!n) return "nan nan nan"
      return median(a, n) " " median(b, n) " " iqmean(q, n)
    }
    NF == 3 { ++N; round[N] = $1; p[N] = $2; y[N] = $3 }
    END {
      print N
      for (r = 0; r <= rounds; ++r) print show(r)
    }'
}

# Prints one measure from the output of figures: each program's median with
# the lowest and highest median of a round, then the ratio with the lowest
# and highest ratio of a round.
report() {
  local what=$1 program=$2 yardstick=$3 unit=$4
  awk -v what="$what" -v program="$program" -v yardstick="$yardstick" -v unit="$unit" '
    NR == 1 { pairs = $1; next }
    NR == 2 { all[1] = $1; all[2] = $2; all[3] = $3; next }
    {
      for (k = 1; k <= 3; ++k) {
        if (NR == 3 || $k < lo[k]) lo[k] = $k
        if (NR == 3 || $k > hi[k]) hi[k] = $k
      }
    }
    END {
      printf "%s (%d pairs)\n", what, pairs
      f = unit == "kB" ? "%.0f" : "%.1f"
      printf "  %-24s %8s %s  rounds " f " to " f "\n", program ":", sprintf(f, all[1]), unit, lo[1], hi[1]
      printf "  %-24s %8s %s  rounds " f " to " f "\n", yardstick ":", sprintf(f, all[2]), unit, lo[2], hi[2]
      printf "  %-24s %8.2f     rounds %.2f to %.2f\n", "ratio:", all[3], lo[3], hi[3]
    }'
}

echo "load average $(cut -d' ' -f1-3 /proc/loadavg); medians, ratio = interquartile mean of the pairs' ratios"
figures "$rounds" <"$scratch/startup" | report "start-up to the first painted frame" program "minimal Qt label" ms
figures 1 <"$scratch/memory" | awk 'NR != 3' |
  report "peak memory (resident set)" program "minimal Qt label" kB |
  sed 's/  rounds.*//'
figures "$rounds" <"$scratch/opening" | report "opening the paper" program "bare-widget twin" ms
