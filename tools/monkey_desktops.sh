#!/usr/bin/env bash
# The monkey (tools/monkey.sh) under every desktop of tools/desktop.py, each
# on an Xvfb of its own, three side by side: MINUTES is about the time the
# whole takes, each installed desktop's run a share of it (all of it where
# three desktops or fewer are installed). Prints each run's output as it
# ends, then a line per desktop: its actions and starts, "skipped" where it
# is not installed, or its failure with the seed to run it again; exits 1
# when any run failed.
#
#   bash tools/monkey_desktops.sh PROGRAM MINUTES
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: $0 PROGRAM MINUTES" >&2; exit 2; }
program=$1
minutes=$2
side_by_side=3
mapfile -t desktops < <(/usr/bin/python3 tools/desktop.py --list)
mapfile -t installed < <(/usr/bin/python3 tools/desktop.py --installed)
rounds=$(((${#installed[@]} + side_by_side - 1) / side_by_side))
share=$(awk -v all="$minutes" -v rounds="$((rounds > 0 ? rounds : 1))" 'BEGIN { printf "%.2g", all / rounds }')

work=$(mktemp -d)
declare -A running=() # the monkey's process -> its desktop
# Started in the background, a monkey ignores Ctrl-C: this script's end
# ends them (each then ends what it started).
end_the_monkeys() {
  local pid
  for pid in "${!running[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait
  rm -rf "$work"
}
trap end_the_monkeys EXIT

declare -A summary=() # desktop -> its line
failed=0
# Waits for one of the running monkeys, prints its output and sums it up.
one_ends() {
  local pid status=0 name log seed
  wait -n -p pid "${!running[@]}" || status=$?
  name=${running[$pid]}
  unset "running[$pid]"
  log=$work/$name.log
  echo "== the monkey under $name"
  cat "$log"
  case $status in
    0) summary[$name]="monkey under $name: $share minutes, $(grep -Eo "[0-9]+ actions, [0-9]+ starts" "$log" || true)" ;;
    77) summary[$name]="monkey under $name: skipped, $(grep -Eo "not installed.*" "$log" || true)" ;;
    *)
      failed=1
      seed=$(grep -Eo -m 1 'seed [0-9]+' "$log" || echo "seed unknown")
      summary[$name]="monkey under $name: FAILED ($seed): $(grep -m 1 'FAIL' "$log" | cut -c1-300 || echo "ended with $status")"
      ;;
  esac
}

for name in "${desktops[@]}"; do
  while [ ${#running[@]} -ge $side_by_side ]; do one_ends; done
  bash tools/monkey.sh "$program" "$share" --desktop "$name" >"$work/$name.log" 2>&1 &
  running[$!]=$name
done
while [ ${#running[@]} -gt 0 ]; do one_ends; done

for name in "${desktops[@]}"; do echo "${summary[$name]}"; done
exit "$failed"
