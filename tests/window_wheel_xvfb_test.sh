#!/bin/bash
# The mouse wheel over the layouts dialog on a real X server (Xvfb) with a
# window manager (openbox), as a fitter scrolls it: xdotool turns the wheel
# (`click 5` down, `click 4` up, no button pressed) at points all over the
# options panel, whatever control passes under the pointer.  No option may
# change: the options the dialog keeps when Esc closes it are the same as
# those it keeps when it is closed untouched.
#
#   window_wheel_xvfb_test.sh OTVOD4_BINARY
set -u
binary=$(realpath "$1")
for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

. "$(dirname "$0")/xvfb_display.sh"

mkdir "$scratch/work" "$scratch/config" "$scratch/home"
HOME="$scratch/home" openbox >"$scratch/openbox.log" 2>&1 &
wm_pid=$!
sleep 1

printf '4133\r\n' >"$scratch/work/Kav_ini.txt"
(cd "$scratch/work" && XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb exec "$binary") \
  >"$scratch/app.log" 2>&1 &
app_pid=$!

find_window() {
  local found=
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}
window=$(find_window "Отвод цилиндрический")
[ -n "$window" ] || { echo "FAIL: no window"; cat "$scratch/app.log"; exit 1; }
sleep 1.5
kept="$scratch/config/otvod4/otvod4.conf"

# Opens the dialog with Ctrl+E, lets `act` work on it, closes it with Esc
# and prints what it kept.
open_and_close() {
  xdotool windowactivate --sync "$window" 2>/dev/null
  xdotool key --window "$window" ctrl+e
  local dialog
  dialog=$(find_window "Раскрой и печать")
  [ -n "$dialog" ] || { echo "FAIL: the layouts dialog did not open" >&2; return 1; }
  sleep 1
  "$1" "$dialog"
  xdotool key Escape
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "Раскрой и печать" >/dev/null 2>&1 || break
    sleep 0.1
  done
  if xdotool search --onlyvisible --name "Раскрой и печать" >/dev/null 2>&1; then
    echo "FAIL: Esc did not close the dialog" >&2
    return 1
  fi
  sleep 0.5
  cat "$kept" 2>/dev/null
}

untouched() { :; }
# Down and back up over three columns of the options panel, a step of
# 20 px: every combo, spin box and field of it passes under the pointer.
sweep() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  for x in 120 230 330; do
    for button in 5 4; do
      for y in $(seq 60 20 $((HEIGHT - 60))); do
        xdotool mousemove $((X + x)) $((Y + y)) click "$button"
      done
    done
  done
  sleep 0.5
}

before=$(open_and_close untouched) || exit 1
after=$(open_and_close sweep) || exit 1
if [ "$before" != "$after" ]; then
  echo "FAIL: the wheel changed what the dialog keeps"
  diff <(echo "$before") <(echo "$after")
  exit 1
fi
echo "PASS: the wheel over the whole options panel changed no option; Esc closed the dialog"
