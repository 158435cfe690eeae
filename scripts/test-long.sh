#!/usr/bin/env bash
# The long checks that the everyday test command leaves out (run through
# `bash scripts/test.sh --long`, after the everyday ones):
#  - ten million random steps of the window tree (which window stands above
#    which), every rule checked after each action;
#  - a million random learner steps over every screen under AddressSanitizer
#    and UndefinedBehaviorSanitizer, seeds side by side on every core, which
#    together must open every figure window by its own button and run every
#    handler of the second paper screen on the learner's roads;
#  - 100,000 steps of the random learner at the real front end on the
#    offscreen platform (tests/desktop/random_learner.h), seeds side by
#    side under the sanitizers, with the watch on the windows' relations;
#  - 100,000 steps of one seed of the same learner in the everyday build,
#    whose resident size over the last 20,000 must stay within a few MB of
#    where it stood over steps 10,000 to 30,000;
#  - every desktop of tools/desktop.py (window managers on an Xvfb, Wayland
#    compositors nested in one with XWayland), all side by side, a click
#    and a key through each landing in a window where aimed;
#  - a monkey at the real window under each desktop, three side by side,
#    with the sanitizer build and a session bus of its own
#    (ZK_MONKEY_MINUTES, 3 unless set, is about the time it takes in all);
#  - the windows under each desktop at 100 %, 150 % and 200 %, as its stacking
#    list and the X server have them (at 100 % under openbox also among the
#    everyday tests wherever its tools are installed), and the paper on
#    screens smaller than its design, also beside a panel;
#  - the learner's first click under GNOME's mutter on X11, 20 rounds each
#    on the start screen's "进入系统" and "退出" and on the practice menu,
#    each on a fresh desktop, with busy loops beside them;
#  - each fuzz target for a minute (clang's libFuzzer; ZK_FUZZ_SECONDS=N for
#    N seconds), printing its coverage and keeping what it finds new;
#  - the core (everything but the Qt front end) cross-compiled for Windows
#    with mingw-w64, its tests run under wine64.
# ZK_RANDOM_SEED=N adds one seed of your own to the fixed ones.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
summary=()

echo "== a million random steps under the sanitizers"
seeds=20
steps=$((1000000 / seeds))
# Each seed leaves what it reached in $reach; the check over all of them
# fails when a figure window or a handler of the second paper screen was
# never reached on the learner's roads, and prints each one's reach.
reach=$(mktemp -d)
export ZK_RANDOM_REACH_DIR=$reach
# The fixed seeds run with ZK_RANDOM_SEED cleared: set, it would put its one
# seed in place of all of them.
ZK_RANDOM_SEED= ZK_RANDOM_STEPS=$steps ctest --test-dir build-sanitize -R 'Seeds/RandomEventsTest' \
  -j"$jobs" --output-on-failure
total=$((steps * seeds))
if [ -n "${ZK_RANDOM_SEED:-}" ]; then
  ZK_RANDOM_STEPS=$steps ./build-sanitize/tests/random_events_test --gtest_filter='Seeds/*/0'
  total=$((total + steps))
fi
./build-sanitize/tests/random_events_test --gtest_filter='RandomEventsLongRun.*' | tee "$reach/check.log"
figures=$(grep -c "reached by the learner's road" "$reach/check.log")
handlers=$(grep -Ec 'ran [0-9]+ times' "$reach/check.log")
unset ZK_RANDOM_REACH_DIR
rm -rf "$reach"
summary+=("random steps run: $total (seeds 1-$seeds${ZK_RANDOM_SEED:+ and $ZK_RANDOM_SEED}, under ASan+UBSan)")
summary+=("reached on the learner's roads: all $figures figure windows by their own button, all $handlers usable handlers of Form27")

echo "== the window tree at random: millions of steps"
# Which window stands above which, in plain C++: long runs of show, hide,
# unload, topmost and focus, every rule checked after every action.
tree_steps=2500000
ZK_WINDOW_TREE_STEPS=$tree_steps ./build-sanitize/tests/desktop/window_tree_tests \
  --gtest_filter='WindowTree.RandomRoadsBreakNoRule' --gtest_brief=1
summary+=("window tree: $((tree_steps * 4)) random steps (4 seeds, under ASan+UBSan), no rule broken")

echo "== the random learner at the real front end, seeds side by side (sanitizer build)"
learner_seeds=8
learner_steps=$((100000 / learner_seeds))
learner_reports=$(mktemp -d)
# Each seed is a process of its own (ZK_RANDOM_SEED runs that one seed) and
# leaves what it reached in $learner_reports for the summary.
{
  seq 1 "$learner_seeds"
  if [ -n "${ZK_RANDOM_SEED:-}" ]; then echo "$ZK_RANDOM_SEED"; fi
} |
  QT_QPA_PLATFORM=offscreen ZK_LEARNER_REPORT_DIR=$learner_reports ZK_RANDOM_STEPS=$learner_steps \
  xargs -P "$jobs" -I{} env ZK_RANDOM_SEED={} ./build-sanitize/tests/desktop/desktop_learner_tests \
    --gtest_filter='Seeds/*/0' --gtest_brief=1
ZK_LEARNER_REPORT_DIR=$learner_reports ./build-sanitize/tests/desktop/desktop_learner_tests \
  --gtest_filter='DesktopLearnerLongRun.*' | tee "$learner_reports/summary.log"
learner_seed_list="seeds 1-$learner_seeds${ZK_RANDOM_SEED:+ and $ZK_RANDOM_SEED}"
summary+=("$(grep '^desktop learner: ' "$learner_reports/summary.log") ($learner_seed_list, under ASan+UBSan)")
rm -rf "$learner_reports"

echo "== the random learner's memory over a long run (everyday build)"
# One seed alone, in the RelWithDebInfo build: the sanitizers' shadow
# memory and quarantine would swamp what the program keeps. The fixed seed
# runs with ZK_RANDOM_SEED cleared.
QT_QPA_PLATFORM=offscreen ZK_RANDOM_SEED='' ZK_LEARNER_MEMORY_STEPS=100000 \
  ./build/tests/desktop/desktop_learner_tests --gtest_filter='DesktopLearnerMemory.*' --gtest_brief=1 |
  tee build/learner-memory.log
summary+=("$(grep '^learner memory: ' build/learner-memory.log)")

echo "== every desktop, side by side: a click and a key through each"
/usr/bin/python3 tests/tools/desktop_check.py | tee build-sanitize/desktop_check.log
summary+=("$(tail -n 1 build-sanitize/desktop_check.log)")

echo "== the monkey at the real window, under every desktop (sanitizer build)"
minutes=${ZK_MONKEY_MINUTES:-3}
bash tools/monkey_desktops.sh build-sanitize/app/zikao-english "$minutes" | tee build-sanitize/monkey.log
mapfile -t monkey_lines < <(grep '^monkey under ' build-sanitize/monkey.log)
summary+=("${monkey_lines[@]}")

echo "== the windows as each desktop stacks them, at 100 %, 150 % and 200 %"
# The stacking checks under every desktop (the everyday tests run them under
# openbox at 100 %): what each window manager reports of the topmost
# windows, the focus and the countdown's states, that the drill's road by
# the mouse and the roads that took mutter down leave it running, and that
# a window shown again stands where it stood, read from the X server. Each
# desktop runs them at 100 %, at 150 % and 200 % as QT_SCALE_FACTOR makes
# it, and at 200 % as the desktop's own Xft.dpi makes it (on a screen of
# 2732 x 1536, where 200 % leaves what 1366 x 768 shows at 100 %), three
# desktops side by side; and the free-area checks on a screen smaller than
# the paper's design, 1024 x 768, and on 1024 x 600 beside a 44-pixel
# panel along the bottom. A check that needs what a desktop does not offer
# (a stacking list, a window kept above) says so and is skipped there.
cmake --build build -j"$jobs" --target stacking_tests >/dev/null
stacking_run() {
  local desktop=$1 scale=$2 log="build/stacking-$1-$2.log" options=() checks=()
  case $scale in
    100) ;;
    xft192) options=(--size 2732x1536 --dpi 192) ;;
    # The screens smaller than the paper's design: the free-area checks.
    1024x768) options=(--size 1024x768); checks=(--gtest_filter='FreeArea.*') ;;
    1024x600-panel) options=(--size 1024x600 --panel bottom:44); checks=(--gtest_filter='FreeArea.*') ;;
    *) options=(--size 2732x1536) ;;
  esac
  local status=0
  if [[ $scale =~ ^[0-9]+$ && $scale != 100 ]]; then
    QT_SCALE_FACTOR=$(awk "BEGIN { print $scale / 100 }") bash tests/desktop/under_window_manager.sh \
      --desktop "$desktop" "${options[@]}" build/tests/desktop/stacking_tests >"$log" 2>&1 || status=$?
  else
    bash tests/desktop/under_window_manager.sh --desktop "$desktop" "${options[@]}" \
      build/tests/desktop/stacking_tests "${checks[@]}" >"$log" 2>&1 || status=$?
  fi
  echo "$status" >"$log.status"
}
runs=()
for desktop in $(/usr/bin/python3 tools/desktop.py --list); do
  for scale in 100 150 200 xft192 1024x768; do runs+=("$desktop $scale"); done
  # Beside a panel the window manager leaves out of the free area: every
  # desktop but Weston's, whose manager for XWayland takes no panel of X.
  [ "$desktop" = weston ] || runs+=("$desktop 1024x600-panel")
done
for ((i = 0; i < ${#runs[@]}; i += 3)); do
  for run in "${runs[@]:i:3}"; do
    # shellcheck disable=SC2086 # the desktop and the scale, two words
    stacking_run $run &
  done
  wait
done
for run in "${runs[@]}"; do
  read -r desktop scale <<<"$run"
  log="build/stacking-$desktop-$scale.log"
  status=$(cat "$log.status")
  case $status in
    0) skipped=$(grep -Eo '^\[  SKIPPED \] [0-9]+' "$log" | grep -Eo '[0-9]+$' || true)
       line="passed${skipped:+, $skipped skipped for what it does not offer}" ;;
    77) line="skipped, not installed" ;;
    *) cat "$log"
       echo "stacking checks failed under $desktop at $scale" >&2
       exit 1 ;;
  esac
  summary+=("stacking checks under $desktop at $scale: $line")
done

echo "== the first click under mutter on X11, round after round"
# The click that leads on from the first window (or ends the program)
# takes it down with the user-time window Qt made at that very click;
# mutter, reading that window just before, selected input on it gone and
# died of the error (about one round in 10 to 30). A round that goes wrong
# keeps mutter's log, the program's output and the X protocol about the
# window in build/first-click-logs.
for start in "" --practice --exit; do
  status=0
  # shellcheck disable=SC2086 # no argument, or one
  /usr/bin/python3 tools/first_click_rounds.py --rounds 20 --busy "$((jobs / 2))" --record $start |
    tee build/first-click.log || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit 1
  summary+=("$(tail -n 1 build/first-click.log)")
done

echo "== fuzzing, a minute a target"
# All the code is built with coverage hooks, libFuzzer linked into the
# targets alone, so a target sees the branches of the code it calls.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DZK_SANITIZE=ON -DZK_FUZZ=ON \
      -DZK_DESKTOP=OFF -DZK_TESTS=ON -DZK_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target number_conversion_fuzz scenario_parser_fuzz
fuzz_seconds=${ZK_FUZZ_SECONDS:-60}
# libFuzzer's figures at its start (the kept corpus read) and at its end.
coverage() { grep -E "#[0-9]+[[:space:]]+$1 " "$2" | tail -n 1 | grep -Eo 'cov: [0-9]+ ft: [0-9]+'; }
for name in number_conversion scenario_parser; do
  work=$(mktemp -d)
  words=()
  [ -f "tests/fuzz/$name.dict" ] && words=(-dict="tests/fuzz/$name.dict")
  # A crash leaves its input as crash-* in tests/fuzz/: keep it in corpus/.
  ./build-fuzz/tests/fuzz/${name}_fuzz -max_total_time="$fuzz_seconds" -artifact_prefix=tests/fuzz/ \
    "${words[@]}" "$work" "tests/fuzz/corpus/$name" 2>&1 | tee "build-fuzz/$name.log"
  # What reached code that the kept corpus does not joins it, in as few
  # inputs as carry it (new branches only, not new hit counts of known
  # ones): commit them, and the everyday replay tests run them too.
  before=$(ls "tests/fuzz/corpus/$name" | wc -l)
  ./build-fuzz/tests/fuzz/${name}_fuzz -merge=1 -use_counters=0 "tests/fuzz/corpus/$name" "$work" \
    >/dev/null 2>&1
  added=$(($(ls "tests/fuzz/corpus/$name" | wc -l) - before))
  rm -rf "$work"
  summary+=("fuzz $name, $fuzz_seconds s: $(coverage INITED "build-fuzz/$name.log") from the kept corpus, $(coverage DONE "build-fuzz/$name.log") at the end, $added new inputs kept")
done

echo "== Windows: the core cross-compiled with mingw-w64, tested under wine64"
export WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wine}
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
      -DZK_DESKTOP=OFF -DZK_TESTS=ON -DZK_WERROR=ON >/dev/null
cmake --build build-windows -j"$jobs"
rm -f build-windows/ctest.xml
ctest --test-dir build-windows -j"$jobs" --output-on-failure --output-junit ctest.xml
# ctest's own "tests passed" line counts a skipped test among the passed;
# its JUnit report counts them apart (the report's one <testsuite> carries
# the counts, its <testcase>s the names and states).
junit_count() {
  grep -Eo "[[:space:]]$1=\"[0-9]+\"" build-windows/ctest.xml | head -n 1 | grep -Eo '[0-9]+'
}
windows_total=$(junit_count tests)
windows_failed=$(junit_count failures)
windows_skipped=$(($(junit_count skipped) + $(junit_count disabled)))
windows_passed=$((windows_total - windows_failed - windows_skipped))
windows_not_run=$(grep -Eo '<testcase name="[^"]*"[^>]*status="(notrun|disabled)"' build-windows/ctest.xml |
  sed -E 's/<testcase name="([^"]*)".*/\1/' | paste -sd, - | sed 's/,/, /g')
summary+=("Windows tests under wine64: $windows_passed passed, $windows_skipped skipped${windows_not_run:+ ($windows_not_run)}, $windows_failed failed, of $windows_total")

echo "== long checks done"
printf '%s\n' "${summary[@]}"
