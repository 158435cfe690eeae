#!/usr/bin/env bash
# Runs a command on X, on a display of its own at 1366 x 768 with a window
# manager (openbox) that has announced itself, as on a learner's desktop.
#   bash tests/desktop/under_window_manager.sh COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../../tools/x_session.sh"
x_session_start 1366x768
QT_QPA_PLATFORM=xcb "$@"
