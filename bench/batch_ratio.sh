#!/usr/bin/env bash
# Times otvod4-cli --batch over 100 000 mixed report rows (segments 2 to 12)
# against otvod4-batch-loop, a plain C loop writing the same report rows,
# run alternately on the same file, and against the formatting floor
# (otvod4-batch-floor: the batch's own lines written again, every figure
# formatted anew with std::to_chars, nothing computed); prints each round's
# times and the ratios batch / loop, batch / floor and loop / floor.
#   bash bench/batch_ratio.sh [BUILD]      RUNS=5 ROWS=100000 CLI=other-otvod4-cli
source "$(dirname "$0")/common.sh"
rows=${ROWS:-100000}
runs=${RUNS:-5}
cli=${CLI:-$cli}
loop=$build/bench/otvod4-batch-loop
floor=$build/bench/otvod4-batch-floor

# Elbows from 100 to 1020 mm at every angle and segment count, with a header row.
awk -v n="$rows" 'BEGIN {
  print "D,RSR,S,BETA,N"
  split("100 200 530 1020", d, " "); split("0.5 1 3", s, " ")
  for (i = 0; i < n; ++i)
    printf "%d,%g,%s,%d,%d\n", d[i % 4 + 1], d[i % 4 + 1] * 1.5, s[i % 3 + 1], 15 + i % 76, 2 + i % 11
}' > rows.csv

seconds() { local start end; start=$(date +%s%N); "$@" > out.jsonl 2>/dev/null; end=$(date +%s%N); echo $(((end - start) / 1000000)); }
"$loop" rows.csv > /dev/null  # warm the page cache
for ((r = 0; r < runs; ++r)); do
  c=$(seconds "$loop" rows.csv)
  lines=$(wc -l < out.jsonl)
  b=$(seconds "$cli" --batch rows.csv)
  [ "$(wc -l < out.jsonl)" -eq "$rows" ] && [ "$lines" -eq "$rows" ] || { echo "expected $rows lines"; exit 1; }
  # The floor times only its formatting and writing, and says so first.
  "$floor" out.jsonl > floor.jsonl 2> floor.txt
  f=$(awk '{ print $1; exit }' floor.txt)
  if ((r == 0)); then
    cmp -s out.jsonl floor.jsonl || { echo "the floor did not write the batch's bytes"; exit 1; }
    echo "floor: $(cat floor.txt)"
  fi
  awk -v b="$b" -v c="$c" -v f="$f" 'BEGIN {
    printf "otvod4-cli --batch %d ms, C loop %d ms, floor %d ms: batch / loop %.2f ×, batch / floor %.2f ×, loop / floor %.2f ×\n",
      b, c, f, b / c, b / f, c / f }'
done
