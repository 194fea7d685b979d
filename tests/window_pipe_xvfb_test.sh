#!/bin/bash
# The layouts dialog's pipe view on a real X server (Xvfb): the window
# test's screen check, which it skips without one.
#
#   window_pipe_xvfb_test.sh WINDOW_PIPE_TESTS
set -u
binary=$(realpath "$1")
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }

. "$(dirname "$0")/xvfb_display.sh"

mkdir "$scratch/config"
OTVOD4_SHOT="${OTVOD4_SHOT:-$scratch/pipe.png}" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb "$binary" pipeViewPaintsOnScreen >"$scratch/test.log" 2>&1
status=$?
cat "$scratch/test.log"
grep -q "SKIP" "$scratch/test.log" && { echo "FAIL: the screen check was skipped"; exit 1; }
exit "$status"
