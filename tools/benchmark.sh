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
# The program and its yardstick are launched in turn, so that a slower or
# busier spell of the machine weighs on both alike. Each figure is the
# median over all launches; the launches are also cut into consecutive
# rounds, and the lowest and highest of the rounds' own figures are printed
# beside it, so a figure that does not hold from round to round shows.
#
#   bash tools/benchmark.sh [launches] [rounds]    (default 50 and 5: about
#                                                  three minutes)
#
# Needs: cmake, a C compiler, the xcb and xcb-damage headers (Debian:
# libxcb1-dev, libxcb-damage0-dev), Xvfb (xvfb-run) and GNU time. Figures
# mean something only on an otherwise idle machine: the load is printed.
# ZK_BENCHMARK_RAW=DIR keeps every launch's figures in DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
launches=${1:-50}
rounds=${2:-5}
build=build-benchmark

if [ "$rounds" -lt 1 ] || [ "$launches" -lt "$rounds" ]; then
  echo "benchmark: needs at least one launch per round ($launches launches, $rounds rounds)" >&2
  exit 2
fi

if [ -z "${ZK_BENCHMARK_INSIDE_XVFB:-}" ]; then
  missing=()
  [ -e /usr/include/xcb/damage.h ] || missing+=(libxcb-damage0-dev)
  [ -x /usr/bin/time ] || missing+=(time)
  command -v xvfb-run >/dev/null || missing+=(xvfb xauth)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "benchmark: missing Debian packages: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZK_TESTS=OFF -DZK_DESKTOP=ON >/dev/null
  cmake --build "$build" -j"$(nproc)" --target zikao-english zk-minimal-label zk-paper-benchmark >/dev/null
  cc -O2 -Wall -Wextra -Werror -o "$build/paint_watch" tools/benchmark/paint_watch.c -lxcb-damage -lxcb
  exec env ZK_BENCHMARK_INSIDE_XVFB=1 \
    xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$launches" "$rounds"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A launch that has not painted in this many seconds is stopped and left out.
patience=30

# One launch of one program: prints "<milliseconds to first painted frame>
# <peak kB>", or nothing if it did not paint in time.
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
round_of() { echo $(($1 * rounds / launches + 1)); }

: >"$scratch/program"
: >"$scratch/minimal"
: >"$scratch/paper"
: >"$scratch/twin"
# A first, unmeasured start of each warms the disk and font caches.
measure "$build/app/zikao-english" >/dev/null
measure "$build/app/zk-minimal-label" >/dev/null
for i in $(seq 0 $((launches - 1))); do
  r=$(round_of "$i")
  measure "$build/app/zikao-english" | in_round "$r" >>"$scratch/program"
  measure "$build/app/zk-minimal-label" | in_round "$r" >>"$scratch/minimal"
done
open_paper program >/dev/null
open_paper twin >/dev/null
for i in $(seq 0 $((launches - 1))); do
  r=$(round_of "$i")
  open_paper program | in_round "$r" >>"$scratch/paper"
  open_paper twin | in_round "$r" >>"$scratch/twin"
done

# ZK_BENCHMARK_RAW=DIR keeps each launch's figures there ("<round> <ms>
# [<peak kB>]" in program, minimal, paper and twin).
if [ -n "${ZK_BENCHMARK_RAW:-}" ]; then
  mkdir -p "$ZK_BENCHMARK_RAW"
  cp "$scratch/program" "$scratch/minimal" "$scratch/paper" "$scratch/twin" "$ZK_BENCHMARK_RAW"
fi

# Reads "<round> <value>" lines and prints "<median of all> <median of round
# 1> <median of round 2> ...": the figure, and the same figure per round.
medians() {
  awk -v rounds="$rounds" '
    function median(list, n,   sorted, i, j, t) {
      for (i = 1; i <= n; ++i) sorted[i] = list[i]
      for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) {
          t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
        }
      return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
    }
    NF == 2 { all[++n] = $2; per[$1, ++count[$1]] = $2 }
    END {
      line = n ? median(all, n) : "nan"
      for (r = 1; r <= rounds; ++r) {
        delete one
        for (i = 1; i <= count[r]; ++i) one[i] = per[r, i]
        line = line " " (count[r] ? median(one, count[r]) : "nan")
      }
      print line
    }'
}

program_ms=$(cut -d' ' -f1,2 "$scratch/program" | medians)
program_kb=$(cut -d' ' -f1,3 "$scratch/program" | medians)
minimal_ms=$(cut -d' ' -f1,2 "$scratch/minimal" | medians)
minimal_kb=$(cut -d' ' -f1,3 "$scratch/minimal" | medians)
paper_ms=$(medians <"$scratch/paper")
twin_ms=$(medians <"$scratch/twin")

# One figure: its median, the lowest and highest median of a round, and the
# fastest and slowest launch (field 2 of the launches' lines) or the least
# and most memory (field 3).
show() {
  local label=$1 medians=$2 unit=$3 format=$4 file=$5 field=$6
  echo "$medians" | awk -v label="$label" -v unit="$unit" -v f="$format" \
      -v launches="$(cut -d' ' -f"$field" "$file" | sort -n | sed -n '1p;$p' | paste -sd' ')" '{
    lo = hi = $2
    for (i = 3; i <= NF; ++i) { if ($i < lo) lo = $i; if ($i > hi) hi = $i }
    split(launches, l, " ")
    printf "%-26s " f " %s  rounds " f " to " f ", launches " f " to " f "\n", label, $1, unit, lo, hi, l[1], l[2]
  }'
}
# The ratio of two figures: of the medians, and the lowest and highest of the
# rounds' ratios.
ratio() {
  echo "$2 $3" | awk -v label="$1" -v n="$((rounds + 1))" '{
    lo = hi = $2 / $(n + 2)
    for (r = 3; r <= n; ++r) {
      q = $r / $(n + r)
      if (q < lo) lo = q
      if (q > hi) hi = q
    }
    printf "%-26s %.2f  rounds %.2f to %.2f\n", label, $1 / $(n + 1), lo, hi
  }'
}

echo "launches each:             $(wc -l <"$scratch/program") in $rounds rounds (load average $(cut -d' ' -f1-3 /proc/loadavg))"
echo "                           medians; the lowest and highest median of a round; the extreme launches"
show "program, first frame:" "$program_ms" ms %.1f "$scratch/program" 2
show "  its peak memory:" "$program_kb" kB %.0f "$scratch/program" 3
show "minimal Qt label, frame:" "$minimal_ms" ms %.1f "$scratch/minimal" 2
show "  its peak memory:" "$minimal_kb" kB %.0f "$scratch/minimal" 3
show "opening the paper:" "$paper_ms" ms %.1f "$scratch/paper" 2
show "bare-widget twin:" "$twin_ms" ms %.1f "$scratch/twin" 2
ratio "start-up time ratio:" "$program_ms" "$minimal_ms"
ratio "peak memory ratio:" "$program_kb" "$minimal_kb"
ratio "opening the paper ratio:" "$paper_ms" "$twin_ms"
