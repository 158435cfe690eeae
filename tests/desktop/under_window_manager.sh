#!/usr/bin/env bash
# Runs a command on X, on a desktop of its own at 1366 x 768 with a window
# manager that has announced itself (tools/x_session.sh), as on a learner's
# desktop: openbox, or the desktop named (tools/desktop.py --list), where a
# Wayland compositor runs the command on its XWayland. The command finds
# in ZK_INPUT_DISPLAY the X display where xdotool must click and type (the
# compositor's Xvfb; DISPLAY itself under an X11 window manager).
#   bash tests/desktop/under_window_manager.sh [--desktop NAME] COMMAND [ARGUMENT...]
# Exits with the command's status; with 1 when the desktop went down
# meanwhile (printing the last lines of its log), whatever the command's;
# with 77 when the desktop is not installed.
set -euo pipefail
name=openbox
if [ "${1:-}" = --desktop ]; then
  name=${2:?"--desktop needs a name"}
  shift 2
fi
source "$(dirname "$0")/../../tools/x_session.sh"
status=0
x_session_start 1366x768 "$name" || status=$?
[ "$status" -eq 0 ] || exit "$status"
QT_QPA_PLATFORM=xcb "$@" || status=$?
x_session_stop || status=1
exit "$status"
