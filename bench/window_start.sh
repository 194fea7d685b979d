#!/usr/bin/env bash
# Times the window's start as a whole process against a bare Qt window (one
# label, one line edit): both headless (offscreen), each quitting once it has
# been painted.  The two are started in turn, so that a change of load on
# the machine falls on both alike; the medians and their ratio are printed.
set -euo pipefail
build=${1:-build}
runs=${RUNS:-60}
otvod4=$(realpath "$build/bench/otvod4-window-start")
bare=$(realpath "$build/bench/otvod4-bare-window-start")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '4133\r\n' >Kav_ini.txt  # the window reads it at its first activation
export QT_QPA_PLATFORM=offscreen

once() {  # prints the microseconds one run takes
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

"$otvod4" && "$bare"  # warm the page cache
: >otvod4.us
: >bare.us
for ((i = 0; i < runs; i++)); do
  once "$bare" >>bare.us
  once "$otvod4" >>otvod4.us
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
otvod4_us=$(median otvod4.us)
bare_us=$(median bare.us)
echo "otvod4 window start: ${otvod4_us} us (median of ${runs})"
echo "bare Qt window start: ${bare_us} us (median of ${runs})"
awk -v a="$otvod4_us" -v b="$bare_us" 'BEGIN { printf "ratio: %.2f (goal: at most 1.10)\n", a / b }'
