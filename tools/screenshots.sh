#!/usr/bin/env bash
# Takes the README's screenshots from the real program under Xvfb with a
# window manager: each picture opens the screens and clicks the controls
# that `zikao-preview` is given (see the README), then photographs the
# screen. Writes docs/screenshots/*.png; needs Xvfb, openbox, python3-xlib,
# ImageMagick and dbus-run-session.
set -euo pipefail
cd "$(dirname "$0")/.."
# The program runs with a session bus of its own, as on a desktop: without
# one, Qt's D-Bus thread forks at every start to launch one. The bus ends
# with this script.
if [ -z "${ZK_SCREENSHOTS_BUS:-}" ]; then
  exec env ZK_SCREENSHOTS_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target zikao-preview >/dev/null
out=docs/screenshots
mkdir -p "$out"

source tools/x_session.sh
x_session_start 1280x800
unset QT_QPA_PLATFORM

exam_paper=(Form1 Form1.Command4 "Form21.Option1(1)" Form21.Command4 Form10.Command2)
shot() {
  local name=$1
  shift
  ./build/app/zikao-preview "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 2.5
  import -window root "$out/$name.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

shot start Form1
shot modes Form1 Form1.Command4
shot paper "${exam_paper[@]}" "Form28.Command1(1)" "Form28.Label38(3)" "Form28.Label39(1)"
shot part-result "${exam_paper[@]}" "Form28.Label38(3)" "Form28.Label39(1)" Form28.Command2
shot chapter-study Form59 Form59.Command1 "Form2.Optton(2)"
shot drill Form59 Form59.Command1 Form2.Command1 Form58.Command1 "Form6.cmd(1)" "Form6.Optbutton(2)"
essay=(Form59 Form59.Command5 "Form60.Optton(4)" "Form60.List1=需求分析和系统逻辑模型的建立" Form60.Command2
       "Form26.cmd(1)")
shot essay "${essay[@]}"
shot figure "${essay[@]}" Form26.Command3
shot quiz Form59 Form59.Command2 "Form4.Combo1=系统分析" "Form4.cmd(1)" "Form4.Optbutton(3)"
shot review Form59 Form59.Command2 "Form4.Combo1=信息系统规划和可行性研究" "Form4.cmd(1)" \
  "Form4.Optbutton(0)" "Form4.cmd(1)" "Form4.Optbutton(0)" Form4.Command1
echo "screenshots in $out"
