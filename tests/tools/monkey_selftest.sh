#!/usr/bin/env bash
# The monkey (tools/monkey.sh) fails where it must, and leaves no process
# behind when it does, at a stand-in for the program:
#   hang  - one that never shows a window (stuck in its start-up, with a
#           child of its own): a hang, reported within the half minute;
#   idle  - one that ends at once, every time: a run without a single
#           action, which must not pass;
#   refused - a window that answers the window manager's ping
#           (monkey_window.py), with an xdotool that carries out no click,
#           key or text: a run in which no action was carried out, which
#           must not pass either;
#   silent_wm - the same window, with a window manager that never takes the
#           screen: the program must not be started before it does, and the
#           monkey must give up on it within its time limit;
#   dying_wm - the same window, with a window manager that announces itself
#           and ends once the window is mapped (failing_window_manager.py):
#           the run fails as the desktop's going down, printing the last 30
#           lines of the manager's log and how to run it again (the seed);
#   killed_wm - the same, with a window manager killed by SIGKILL from
#           another process once the window is mapped: the run fails as the
#           desktop's going down, saying that neither the monkey's tools nor
#           the kernel's OOM killer sent it;
#   stuck_wm - the same, with a window manager that then holds the X server
#           grabbed, so that it answers nothing more: the run fails as the
#           desktop stuck, within its minute's limit, not waiting for good;
#   absent - a desktop that is not installed (weston, hidden from PATH): the
#           monkey says so and exits with 77, ctest's code for a skipped
#           test, which the long run reports apart from the runs.
# Every stand-in that is started also checks that it was started with a
# session bus.
#
#   bash tests/tools/monkey_selftest.sh hang|idle|refused|silent_wm|dying_wm|killed_wm|stuck_wm|absent
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Puts a stand-in for one of the monkey's tools first on PATH.
stand_in() {
  mkdir -p "$work/bin"
  printf '#!/bin/sh\n%s\n' "$2" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
  export PATH=$work/bin:$PATH
}

window="exec /usr/bin/python3 $PWD/tests/tools/monkey_window.py"
started=yes
logged=()
unlogged=
status_expected=1
seconds=45
desktop=()
environment=()
case ${1:-} in
  hang)
    stuck='sleep 600 & wait'
    minutes=2
    expected="FAIL after 0 actions, 1 starts: a hang: no window of the program in the 30 s since its start"
    ;;
  idle)
    stuck=''
    minutes=0.1
    expected="no action was carried out: the program never had a window to act on"
    ;;
  refused)
    stuck=$window
    minutes=0.2
    expected="no action was carried out: xdotool refused all"
    stand_in xdotool 'exit 1'
    ;;
  silent_wm)
    stuck=$window
    minutes=0.2
    expected="FAIL after 0 actions, 0 starts: openbox was not ready within 30 s: no window manager announced itself"
    stand_in openbox 'exec sleep 600'
    started=no
    ;;
  dying_wm)
    stuck=$window
    minutes=1
    expected="the desktop openbox went down: its window manager ended with exit code 3; the last 30 lines of its log:"
    logged=("failing window manager: a window was mapped; going down" "log line 40 of 40"
            "again: tools/monkey.sh $work/program $minutes 1 --desktop openbox")
    unlogged="log line 1 of 40"
    stand_in openbox "exec /usr/bin/python3 $PWD/tests/tools/failing_window_manager.py dies"
    ;;
  killed_wm)
    stuck=$window
    minutes=1
    expected="the desktop openbox went down: its window manager was killed by SIGKILL, sent neither by this tool nor by the kernel's OOM killer"
    stand_in openbox "exec /usr/bin/python3 $PWD/tests/tools/failing_window_manager.py killed"
    ;;
  stuck_wm)
    stuck=$window
    minutes=3
    expected="FAIL after 0 actions, 1 starts: the desktop openbox is stuck: its X display"
    # A stuck desktop is told from a slow one after a minute; here after
    # five seconds, which the stand-in's hold outlasts all the same.
    export ZK_MONKEY_STUCK_SECONDS=5
    logged=("answered nothing for 5 s" "failing window manager: a window was mapped; grabbing the server")
    seconds=25
    stand_in openbox "exec /usr/bin/python3 $PWD/tests/tools/failing_window_manager.py hangs"
    ;;
  absent)
    stuck=$window
    minutes=0.2
    expected="monkey: skipped under weston: not installed (no weston, Xwayland)"
    status_expected=77
    desktop=(--desktop weston)
    # Nothing on PATH but what monkey.sh itself calls.
    mkdir -p "$work/path"
    ln -s "$(command -v dirname)" "$work/path/dirname"
    environment=(PATH="$work/path")
    started=no
    ;;
  *)
    echo "usage: $0 hang|idle|refused|silent_wm|dying_wm|killed_wm|stuck_wm|absent" >&2
    exit 2
    ;;
esac
cat >"$work/program" <<EOF
#!/bin/sh
echo "\$DBUS_SESSION_BUS_ADDRESS" >"$work/bus"
$stuck
EOF
chmod +x "$work/program"

fail() {
  echo "monkey self-test ($1): $2" >&2
  exit 1
}

# Every process the monkey starts inherits its environment: a mark there
# finds whatever it left behind, its X server and window manager included.
mark=ZK_MONKEY_SELFTEST=$$-$RANDOM
start=$SECONDS
status=0
env "$mark" "${environment[@]}" "$BASH" tools/monkey.sh "$work/program" "$minutes" 1 "${desktop[@]}" \
  >"$work/out" 2>&1 || status=$?
took=$((SECONDS - start))
cat "$work/out"
[ "$status" -ne 0 ] || fail "$1" "the monkey passed"
[ "$status" -eq "$status_expected" ] || fail "$1" "the monkey ended with $status, not $status_expected"
grep -qF "$expected" "$work/out" || fail "$1" "the monkey did not say: $expected"
for line in "${logged[@]}"; do
  grep -qF "$line" "$work/out" || fail "$1" "the monkey did not print: $line"
done
if [ -n "$unlogged" ] && grep -qF "$unlogged" "$work/out"; then
  fail "$1" "the monkey printed more of the log than its last lines: $unlogged"
fi
[ "$took" -le "$seconds" ] || fail "$1" "the monkey took $took s to fail"
left=$(grep -lsaF "$mark" /proc/[0-9]*/environ | cut -d/ -f3 || true)
if [ -n "$left" ]; then
  ps -o pid,ppid,pgid,args -p "$(echo $left | tr ' ' ,)" || true
  fail "$1" "the monkey left processes behind"
fi
if [ "$started" = yes ]; then
  grep -q '^unix:' "$work/bus" 2>/dev/null || fail "$1" "the program was started without a session bus"
fi
echo "monkey self-test ($1): ended as it must in $took s, nothing left behind"
