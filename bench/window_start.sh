#!/usr/bin/env bash
# Times the window's start as a whole process against a bare Qt window (one
# label, one line edit, the same client size): both headless (offscreen),
# each quitting once it has been painted.  The two are started in turn, so
# that a change of load on the machine falls on both alike.  Prints the
# medians of the elapsed and of the processor time (user + system) of each,
# and their ratios.
source "$(dirname "$0")/common.sh"
runs=${RUNS:-60}
otvod4=$build/bench/otvod4-window-start
bare=$build/bench/otvod4-bare-window-start
if [ ! -x "$otvod4" ]; then
  echo "window start: the window is not built, nothing to time"
  exit 0
fi
printf '4133\r\n' >Kav_ini.txt  # the window reads it at its first activation
export QT_QPA_PLATFORM=offscreen
TIMEFORMAT='%R %U %S'

once() {  # appends "elapsed cpu" of one run, in milliseconds, to the file $1
  local out=$1
  shift
  { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%.0f %.0f\n", $1 * 1000, ($2 + $3) * 1000 }' >>"$out"
}

"$otvod4" >/dev/null 2>&1 && "$bare" >/dev/null 2>&1  # warm the page cache
: >otvod4.ms
: >bare.ms
for ((i = 0; i < runs; i++)); do
  once bare.ms "$bare"
  once otvod4.ms "$otvod4"
done

median() {  # of column $2 of file $1
  sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
for what in "elapsed 1" "processor 2"; do
  set -- $what
  a=$(median otvod4.ms "$2")
  b=$(median bare.ms "$2")
  printf '%-9s otvod4 %s ms, bare Qt window %s ms, ratio %s (goal: at most 1.10)\n' "$1" "$a" "$b" \
    "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
done
echo "(medians of ${runs} starts each)"
