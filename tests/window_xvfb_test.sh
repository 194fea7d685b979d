#!/bin/bash
# The window on a real X server (Xvfb), typed into with xdotool as a user
# types: the comma key and the keypad's decimal key of a Russian layout
# (KP_Separator, which types ",") enter the point.  The script task names
# its file after the field texts, so the file's name says what the fields
# hold: 200.5x300x4.5x60.scr.
#
#   window_xvfb_test.sh OTVOD4_BINARY
set -u
binary=$(realpath "$1")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

. "$(dirname "$0")/xvfb_display.sh"

mkdir "$scratch/work" "$scratch/config"
printf '4133\r\n' >"$scratch/work/Kav_ini.txt"
(cd "$scratch/work" && XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb exec "$binary") \
  >"$scratch/app.log" 2>&1 &
app_pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name "Отвод цилиндрический" 2>/dev/null | head -n1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window"; cat "$scratch/app.log"; exit 1; }
# Mapped is not yet ready for input on a busy machine: give it time to settle.
sleep 1.5

# Without a window manager the client area starts at the window's place.
eval "$(xdotool getwindowgeometry --shell "$window")"
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.5; }
click 285 172                                   # EditS
xdotool key ctrl+a; xdotool type 4; xdotool key comma; xdotool type 5
click 41 228                                    # EditD, "200"
xdotool key End KP_Separator; xdotool type 5
click 60 360                                    # "расчет и файл 2D развертки"
click 136 396                                   # "Выполнить!"

for _ in $(seq 300); do ls "$scratch/work"/*.scr >/dev/null 2>&1 && break; sleep 0.1; done
written=$(cd "$scratch/work" && ls -- *.scr 2>/dev/null)
if [ "$written" != "200.5x300x4.5x60.scr" ]; then
  echo "FAIL: the script is named '${written}', not 200.5x300x4.5x60.scr"
  exit 1
fi
echo "PASS: typed 4,5 and 200<keypad ,>5 became 4.5 and 200.5"
