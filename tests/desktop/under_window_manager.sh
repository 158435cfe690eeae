#!/usr/bin/env bash
# Runs a command on X, on a desktop of its own with a window manager that
# has announced itself (tools/x_session.sh), as on a learner's desktop:
# openbox, or the desktop named (tools/desktop.py --list), where a Wayland
# compositor runs the command on its XWayland. The command finds in
# ZK_INPUT_DISPLAY the X display where xdotool must click and type (the
# compositor's Xvfb; DISPLAY itself under an X11 window manager).
#   bash tests/desktop/under_window_manager.sh [--desktop NAME] [--size WxH] [--dpi N]
#        COMMAND [ARGUMENT...]
# --size: the screen's size (1366x768 unless given); --dpi: the Xft.dpi the
# desktop's settings give (192 for 200 %, as GNOME and KDE set it), on the
# display the command runs on.
# Exits with the command's status; with 1 when the desktop went down
# meanwhile (printing the last lines of its log), whatever the command's;
# with 77 when the desktop is not installed.
set -euo pipefail
name=openbox
size=1366x768
dpi=
while [ $# -gt 0 ]; do
  case $1 in
    --desktop) name=${2:?"--desktop needs a name"}; shift 2 ;;
    --size) size=${2:?"--size needs WIDTHxHEIGHT"}; shift 2 ;;
    --dpi) dpi=${2:?"--dpi needs a number"}; shift 2 ;;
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
QT_QPA_PLATFORM=xcb "$@" || status=$?
x_session_stop || status=1
exit "$status"
