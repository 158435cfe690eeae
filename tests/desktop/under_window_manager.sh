#!/usr/bin/env bash
# Runs a command on a display of its own with a window manager (openbox) on
# it, once the manager has announced itself, as on a desktop.
#   bash tests/desktop/under_window_manager.sh COMMAND [ARGUMENT...]
set -euo pipefail
for n in $(shuf -i 100-999 -n 20); do
  [ -e /tmp/.X$n-lock ] && continue
  Xvfb :$n -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
  export DISPLAY=:$n
  break
done
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
QT_QPA_PLATFORM=xcb "$@"
