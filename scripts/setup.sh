#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the
# program need, and nothing when they are all there already. Works as root
# or through sudo.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev libxcb1-dev qt6-translations-l10n
  # Qt's Wayland plug-in: the checks of the program on a Wayland compositor
  # load copies of it, made into what a learner's system may hold.
  qt6-wayland
  libgtest-dev
  fonts-noto-cjk fonts-arphic-ukai fonts-arphic-uming
  xvfb xauth dbus-daemon
  desktop-file-utils appstream-util appstream
)
# The long checks (scripts/test.sh --long): Windows cross-compiler and wine,
# clang and its runtimes (libFuzzer, the sanitizers), xdotool and
# python3-xlib for the monkey and the other runs at the real window
# (tools/desktop.py starts their desktops with it), wmctrl and xmessage
# (x11-utils) for the stacking check, and the desktops learners run: the
# window managers openbox, mutter (GNOME), kwin-x11 (KDE) and xfwm4 (Xfce),
# and the Wayland compositors mutter, kwin-wayland and weston with
# XWayland, drawing through Mesa's software renderer (libgl1-mesa-dri);
# KWin with the frame a Plasma desktop gives it (kwin-style-breeze: without
# it KWin draws no title bar at all, and a window has no buttons).
if [ "${1:-}" = "--long" ]; then
  packages+=(
    g++-mingw-w64-x86-64-posix wine64
    clang libclang-rt-14-dev
    xdotool python3-xlib wmctrl x11-utils
    openbox mutter kwin-x11 kwin-wayland kwin-style-breeze xfwm4 weston xwayland libgl1-mesa-dri
  )
fi
# The speed benchmark (tools/benchmark.sh): the X DAMAGE headers for its
# watcher and GNU time for the peak memory.
if [ "${1:-}" = "--benchmark" ]; then
  packages+=(libxcb-damage0-dev time)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "These Debian packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
