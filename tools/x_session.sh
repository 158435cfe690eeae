# shellcheck shell=bash
# A desktop session for running the program as on a learner's desktop: an
# Xvfb of its own on a free display with a window manager that has
# announced itself (openbox unless named), or a Wayland compositor nested in
# it with its XWayland (tools/desktop.py --list names them all). Sourced by
# bash scripts:
#
#   source tools/x_session.sh
#   x_session_start [WIDTHxHEIGHT [DESKTOP]]  # default 1280x800 openbox
#   ...                                      # run the program
#   x_session_stop                           # ends the desktop and its Xvfb
#
# x_session_start exports what a program needs to show on the desktop:
# DISPLAY (XWayland's on a Wayland desktop, with XAUTHORITY where it wants
# one), WAYLAND_DISPLAY and XDG_RUNTIME_DIR for Wayland clients,
# XDG_SESSION_TYPE and XDG_CURRENT_DESKTOP as the desktop's session sets
# them, and ZK_INPUT_DISPLAY, the X display where xdotool must click and
# type: the Xvfb, also around a nested compositor (whose window covers it
# from its origin, so a point has the same coordinates on both). It prints
# why and returns 1 when the desktop does not come up, 77 when it is not
# installed. It adds x_session_stop to the script's EXIT trap (kept with
# the trap already set); a script that sets an EXIT trap after it calls
# x_session_stop in its own. x_session_stop may be called any number of
# times; it returns 1, after printing the last lines of its log, when the
# desktop went down on its own meanwhile. Needs /usr/bin/python3 with
# python3-xlib, Xvfb, dbus-daemon and the desktop's own programs.

x_session_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
x_session_desktop=
x_session_dir=

x_session_start() {
  local size=${1:-1280x800} name=${2:-openbox} line status
  x_session_stop_on_exit
  # The desktop's environment comes through a fifo in a folder of our own:
  # a name in /tmp at large could be taken by another between its choice
  # and its making.
  x_session_dir=$(mktemp -d -t x_session.XXXXXX)
  mkfifo "$x_session_dir/environment"
  /usr/bin/python3 "$x_session_tools/desktop.py" "$name" "$size" >"$x_session_dir/environment" &
  x_session_desktop=$!
  # The desktop's tool gives up by itself within its own time limit; the
  # limit here is for a tool that hangs.
  while IFS= read -r -t 120 line; do
    [ "$line" = ready ] && return 0
    eval "$line" # export NAME=VALUE or unset NAME, quoted by the tool
  done <"$x_session_dir/environment"
  kill "$x_session_desktop" 2>/dev/null || true
  status=0
  wait "$x_session_desktop" || status=$?
  x_session_desktop=
  x_session_stop
  [ "$status" -eq 77 ] && return 77
  echo "x_session: the desktop $name did not come up" >&2
  return 1
}

x_session_stop() {
  local status=0
  if [ -n "$x_session_desktop" ]; then
    kill "$x_session_desktop" 2>/dev/null || true
    wait "$x_session_desktop" || status=$?
  fi
  x_session_desktop=
  [ -n "$x_session_dir" ] && rm -rf "$x_session_dir"
  x_session_dir=
  return "$status"
}

x_session_stop_on_exit() {
  local previous
  previous=$(trap -p EXIT)
  [[ $previous == *x_session_stop* ]] && return 0
  if [ -n "$previous" ]; then
    local -a words
    eval "words=($previous)" # trap -- 'COMMAND' EXIT
    # shellcheck disable=SC2064 # the caller's command, as it is now
    trap "x_session_stop; ${words[2]}" EXIT
  else
    trap x_session_stop EXIT
  fi
}
