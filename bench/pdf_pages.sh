#!/usr/bin/env bash
# Times otvod4-cli writing a long PDF template as a whole process: a
# twelve-segment 1400 2000 3 90 elbow on A4, 339 pages, best of RUNS runs,
# and prints the time per 100 pages.
source "$(dirname "$0")/common.sh"
runs=${RUNS:-5}

best=
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  "$cli" --pdf --segments 12 -- 1400 2000 3 90 >/dev/null
  end=$(date +%s%N)
  us=$(((end - start) / 1000))
  if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
done
pages=$(pdfinfo 1400x2000x3x90-n12.pdf | awk '/^Pages:/ { print $2 }')
awk -v us="$best" -v pages="$pages" \
  'BEGIN { printf "PDF of %d pages: %.2f s, %.3f s per 100 pages (goal: at most 0.25)\n", pages, us / 1e6, us / 1e6 / pages * 100 }'
