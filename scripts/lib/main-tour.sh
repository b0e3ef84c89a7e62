#!/usr/bin/env bash
# The demo's tour of the main window, with real X input on the current display:
#   main-tour.sh FOLDER
# Shoots the main window at 1280x800, its product dialog (keyboard: Tab to "修改型号"), its
# software dialog (pointer: the header's "软件管理"), and the main window at its minimum
# size 1030x600, as FOLDER/<n>-<step>-<label>.png.
set -uo pipefail
folder=$1
here=$(cd "$(dirname "$0")" && pwd)

main_id=""
for id in $(xdotool search --classname '^kelvra$' 2>/dev/null); do
  if xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q '"main"'; then main_id=$id; fi
done
[ -n "$main_id" ] || { echo "main-tour: no main window" >&2; exit 1; }

shot() { bash "$here/window-shots.sh" "$folder" "$1" >"$folder/${1%-}.txt"; }
width() { xdotool getwindowgeometry "$main_id" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }
click_at() { xdotool mousemove --window "$main_id" "$1" "$2" click 1; sleep "${3:-0.6}"; }
# A click at the left edge, below the bars, lands on a dialog's mask and closes the dialog.
close_dialog() { click_at 6 400; }

xdotool windowactivate --sync "$main_id" 2>/dev/null || xdotool windowfocus --sync "$main_id" 2>/dev/null
sleep 0.3

# The first four stops of the keyboard order: 软件管理, Wi-Fi, feedback, 修改型号.
xdotool key --delay 80 Tab Tab Tab Tab Return
sleep 0.8
shot 3-product-
close_dialog

# 软件管理 sits left of the two 34 px icon buttons at the header's right (16 px padding, 8 px gaps).
w=$(width)
click_at $((w - 134)) 20 1.5
shot 4-software-
close_dialog

xdotool windowsize --sync "$main_id" 1030 600 2>/dev/null || xdotool windowsize "$main_id" 1030 600
sleep 1
shot 5-main-1030x600-
