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
#           monkey must give up on it within its time limit.
# Every stand-in that is started also checks that it was started with a
# session bus.
#
#   bash tests/tools/monkey_selftest.sh hang|idle|refused|silent_wm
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
    expected="FAIL after 0 actions, 0 starts: the window manager (openbox) did not announce itself within 20 s"
    stand_in openbox 'exec sleep 600'
    started=no
    ;;
  *)
    echo "usage: $0 hang|idle|refused|silent_wm" >&2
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
if env "$mark" bash tools/monkey.sh "$work/program" "$minutes" 1 >"$work/out" 2>&1; then
  cat "$work/out"
  fail "$1" "the monkey passed"
fi
took=$((SECONDS - start))
cat "$work/out"
grep -qF "$expected" "$work/out" || fail "$1" "the monkey did not say: $expected"
[ "$took" -le 45 ] || fail "$1" "the monkey took $took s to fail"
left=$(grep -lsaF "$mark" /proc/[0-9]*/environ | cut -d/ -f3 || true)
if [ -n "$left" ]; then
  ps -o pid,ppid,pgid,args -p "$(echo $left | tr ' ' ,)" || true
  fail "$1" "the monkey left processes behind"
fi
if [ "$started" = yes ]; then
  grep -q '^unix:' "$work/bus" 2>/dev/null || fail "$1" "the program was started without a session bus"
fi
echo "monkey self-test ($1): failed as it must in $took s, nothing left behind"
