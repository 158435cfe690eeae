#!/usr/bin/env bash
# Runs a command on X, on a desktop of its own with a window manager that
# has announced itself (tools/x_session.sh), as on a learner's desktop:
# openbox, or the desktop named (tools/desktop.py --list), where a Wayland
# compositor runs the command on its XWayland. The command finds in
# ZK_INPUT_DISPLAY the X display where xdotool must click and type (the
# compositor's Xvfb; DISPLAY itself under an X11 window manager).
#   bash tests/desktop/under_window_manager.sh [--desktop NAME] [--size WxH] [--dpi N]
#        [--panel top|bottom:HEIGHT] COMMAND [ARGUMENT...]
# --size: the screen's size (1366x768 unless given); --dpi: the Xft.dpi the
# desktop's settings give (192 for 200 %, as GNOME and KDE set it), on the
# display the command runs on; --panel: a panel of that height along that
# edge (tools/panel.py), which the window manager leaves out of the free
# area, started before the command.
# Exits with the command's status; with 1 when the desktop went down
# meanwhile (printing the last lines of its log), whatever the command's;
# with 77 when the desktop is not installed.
set -euo pipefail
name=openbox
size=1366x768
dpi=
panel=
while [ $# -gt 0 ]; do
  case $1 in
    --desktop) name=${2:?"--desktop needs a name"}; shift 2 ;;
    --size) size=${2:?"--size needs WIDTHxHEIGHT"}; shift 2 ;;
    --dpi) dpi=${2:?"--dpi needs a number"}; shift 2 ;;
    --panel) panel=${2:?"--panel needs EDGE:HEIGHT"}; shift 2 ;;
    *) break ;;
  esac
done
source "$(dirname "$0")/../../tools/x_session.sh"
status=0
x_session_start "$size" "$name" || status=$?
[ "$status" -eq 0 ] || exit "$status"
if [ -n "$dpi" ]; then
  # What xrdb would merge: Qt reads Xft.dpi from the root window's resources.
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$dpi")"
fi
panel_pid=
if [ -n "$panel" ]; then
  exec {panel_out}< <(exec /usr/bin/python3 "$(dirname "$0")/../../tools/panel.py" "${panel%%:*}" "${panel#*:}")
  panel_pid=$!
  read -r -t 30 -u "$panel_out" line || true
fi
QT_QPA_PLATFORM=xcb "$@" || status=$?
[ -z "$panel_pid" ] || kill "$panel_pid" 2>/dev/null || true
x_session_stop || status=1
exit "$status"
