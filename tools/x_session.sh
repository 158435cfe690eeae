# shellcheck shell=bash
# An X session for running the program as on a desktop: Xvfb on a free
# display with a window manager (openbox) that has announced itself. Sourced
# by bash scripts:
#
#   source tools/x_session.sh
#   x_session_start [WIDTHxHEIGHT]   # default 1280x800; exports DISPLAY
#   ...                              # run the program
#   x_session_stop                   # ends openbox and Xvfb
#
# x_session_start prints why and returns non-zero when Xvfb or the window
# manager does not come up. It adds x_session_stop to the script's EXIT trap
# (kept with the trap already set); a script that sets an EXIT trap after it
# calls x_session_stop in its own. x_session_stop may be called any number
# of times. Needs Xvfb, openbox and xprop (x11-utils).

x_session_xvfb=
x_session_wm=

# A window started before the window manager has taken the screen is not
# shown: openbox, still starting, drops its request to be mapped.
x_session_wm_seconds=20

x_session_start() {
  local size=${1:-1280x800}
  x_session_stop_on_exit
  x_session_start_server "$size" || return 1
  openbox >/dev/null 2>&1 &
  x_session_wm=$!
  x_session_wait_for_wm
}

# Xvfb on a display number chosen at random among many: left to choose,
# Xvfb takes the lowest free one, which other servers started at the same
# time reach for too. Given a number, it takes the display's lock first and
# ends at once if another server holds it; it writes the number on the
# -displayfd pipe once it accepts connections.
x_session_start_server() {
  local size=$1 number answer fifo
  fifo=$(mktemp -u -t x_session.XXXXXX)
  for _ in {1..20}; do
    number=$((100 + ${SRANDOM:-$RANDOM} % 900))
    [ -e "/tmp/.X$number-lock" ] && continue
    mkfifo "$fifo"
    Xvfb ":$number" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    x_session_xvfb=$!
    answer=
    # Up to the newline, which Xvfb writes apart from the number: a pipe
    # closed between the two ends the server.
    read -r -t 20 answer <"$fifo" || true
    rm -f "$fifo"
    if [ "$answer" = "$number" ]; then
      export DISPLAY=:$number
      return 0
    fi
    x_session_stop
  done
  echo "x_session: Xvfb did not start" >&2
  return 1
}

# The window manager has taken the screen once the root window's
# _NET_SUPPORTING_WM_CHECK names a window whose own property names itself.
x_session_wm_ready() {
  local check
  check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*') || return 1
  [ "$(xprop -id "$check" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*')" = "$check" ]
}

x_session_wait_for_wm() {
  local deadline=$((SECONDS + x_session_wm_seconds))
  until x_session_wm_ready; do
    if ! kill -0 "$x_session_wm" 2>/dev/null; then
      echo "x_session: the window manager (openbox) ended before it took the screen of $DISPLAY" >&2
      x_session_stop
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "x_session: the window manager (openbox) did not announce itself on $DISPLAY within $x_session_wm_seconds s" >&2
      x_session_stop
      return 1
    fi
    sleep 0.1
  done
}

x_session_stop() {
  local pid
  for pid in $x_session_wm $x_session_xvfb; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  x_session_wm=
  x_session_xvfb=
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
