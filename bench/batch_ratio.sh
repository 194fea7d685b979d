#!/usr/bin/env bash
# Times otvod4-cli --batch over 100 000 mixed report rows (segments 2 to 12)
# against otvod4-batch-loop, a plain C loop writing the same report rows,
# run alternately on the same file; prints each pair and its ratio.
#   bash bench/batch_ratio.sh [BUILD]      RUNS=5 ROWS=100000 CLI=other-otvod4-cli
source "$(dirname "$0")/common.sh"
rows=${ROWS:-100000}
runs=${RUNS:-5}
cli=${CLI:-$cli}
loop=$build/bench/otvod4-batch-loop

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
  awk -v b="$b" -v c="$c" 'BEGIN { printf "otvod4-cli --batch %d ms, C loop %d ms: %.2f ×\n", b, c, b / c }'
done
