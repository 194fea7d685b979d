#!/usr/bin/env bash
# Times otvod4-cli --batch over 100 000 report-only rows (JSON Lines out)
# and measures its peak memory against a run of 1 000 rows: a batch that
# streams keeps it flat.
source "$(dirname "$0")/common.sh"
rows=${ROWS:-100000}

# Elbows from 100 to 1020 mm at every angle, with a header row.
awk -v n="$rows" 'BEGIN {
  print "D,RSR,S,BETA"
  split("100 200 530 1020", d, " "); split("0.5 1 3", s, " ")
  for (i = 0; i < n; ++i) printf "%d,%g,%s,%d\n", d[i % 4 + 1], d[i % 4 + 1] * 1.5, s[i % 3 + 1], 15 + i % 76
}' > rows.csv
head -n 1001 rows.csv > rows-1k.csv

"$cli" --batch rows-1k.csv > /dev/null 2>&1  # warm the page cache
start=$(date +%s%N)
"$cli" --batch rows.csv > out.jsonl 2>/dev/null  # the header's note goes to standard error
end=$(date +%s%N)
lines=$(wc -l < out.jsonl)
[ "$lines" -eq "$rows" ] || { echo "expected $rows lines, got $lines"; exit 1; }
us=$(((end - start) / 1000))
echo "otvod4-cli --batch: $rows rows in $((us / 1000)) ms, $((rows * 1000000 / us)) rows per second"

if [ -x /usr/bin/time ]; then
  big=$(/usr/bin/time -f %M -o peak "$cli" --batch rows.csv 2>/dev/null >/dev/null; cat peak)
  small=$(/usr/bin/time -f %M -o peak "$cli" --batch rows-1k.csv 2>/dev/null >/dev/null; cat peak)
  echo "peak memory: ${big} KB for $rows rows, ${small} KB for 1000 rows"
fi
