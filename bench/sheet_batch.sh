#!/usr/bin/env bash
# Times the sheet plan of mixed batch jobs as a whole process: 10, 50 and
# 200 rows of elbows D 200 ... 1020 (RSR 1.5 D, S 3, BETA 30 ... 90, three to
# five segments, the same rows on every run) on 1500 x 3000 sheets, with the
# JSON only.  Prints for each job the sheets of the plan, of the strip block
# and of the shelf packing, the fill across elbows, the lower bound and the
# ratio of the plan to it, which placement stood, and the processor time of
# the process.
# Set BASELINE to another build's otvod4-cli to print its plan alongside.
# Goal: within 5 % of the lower bound, never above the shelf packing, the
# 200-row job in under 5 s.
source "$(dirname "$0")/common.sh"
counts=${COUNTS:-10 50 200}

for n in $counts; do
  python3 - "$n" >job.csv <<'PY'
import sys
n = int(sys.argv[1])
print("D,RSR,S,BETA,N")
for i in range(n):
    d = 200 + round(820 * ((i * 0.6180339887498949) % 1))
    beta = (30, 45, 60, 90)[i % 4]
    print(f"{d},{round(1.5 * d)},3,{beta},{3 + i % 3}")
PY
  for tool in "$cli" ${BASELINE:+"$BASELINE"}; do
    /usr/bin/time -o time.txt -f '%U %S' "$tool" --batch job.csv --sheet 1500x3000 >plan.jsonl 2>/dev/null
    cpu=$(awk '{ printf "%.2f", $1 + $2 }' time.txt)
    python3 - "$n" "$cpu" "$([ "$tool" = "$cli" ] && echo this || echo baseline)" <<'PY'
import json, sys
job = json.loads(open("plan.jsonl").read().splitlines()[-1])["job"]
sheets = len(job["sheets"])
pieces = sum(len(s["pieces"]) for s in job["sheets"])
bound = job.get("sheets_lower_bound")
shelf = job.get("shelf_sheets")
stood = ("nested" if job["nested"] else "fill" if job.get("filled")
         else "shelves" if shelf is not None and sheets == shelf and sheets < job["strip_sheets"] else "strip")
line = (f"{sys.argv[3]:8} {sys.argv[1]:>3} rows, {pieces:4} pieces: {sheets:3} sheets (strip {job['strip_sheets']}"
        + (f", shelves {shelf}" if shelf is not None else "")
        + (f", fill {job['fill_sheets']}" if "fill_sheets" in job else "")
        + (f", bound {bound}, ratio {sheets / bound:.2f}" if bound else "")
        + f"); {stood}{', cut short' if job['nest_cut_short'] else ''}; utilisation {job['utilisation'] * 100:.1f} %"
        + (f" ({job['utilisation_remnant_as_stock'] * 100:.1f} % less the remnant)" if "utilisation_remnant_as_stock" in job else "")
        + f"; {sys.argv[2]} s processor")
print(line)
PY
  done
done
