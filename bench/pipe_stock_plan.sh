#!/usr/bin/env bash
# Times the stock plan of elbows cut from pipe as a whole process: a batch
# of 50 elbows of mixed sizes (D 219 ... 1020, RSR 1.5 D, three to six
# segments, straight ends of 150 and 100 mm, the same rows on every run) on
# 11 700 mm pipes with a 3 mm kerf, with and without joints at pipe ends.
# Prints the pipes the plan takes against the lower bound ceil(total length
# / stock length) size by size, their ratio, whether the plan is proven
# best, and the processor time of the process.  Set BASELINE to another
# build's otvod4-cli to print its plan alongside.
source "$(dirname "$0")/common.sh"

python3 - >order.csv <<'PY'
sizes = [(219, 6), (325, 8), (530, 8), (720, 10), (1020, 12)]
print("D,RSR,S,BETA,N,SA,JA,QTY")
for i in range(50):
    d, s = sizes[i % 5]
    beta = (30, 45, 60, 90)[(i // 5) % 4]
    print(f"{d},{round(1.5 * d)},{s},{beta},{3 + i % 4},,,1")
PY
for joints in "" "--allow-joint-at-pipe-end"; do
  for tool in "$cli" ${BASELINE:+"$BASELINE"}; do
    /usr/bin/time -o time.txt -f '%U %S' "$tool" --from-pipe --batch order.csv --kerf 3 --pipe-length 11700 \
      --tangent-in 150 --tangent-out 100 $joints >plan.jsonl 2>/dev/null || true
    cpu=$(awk '{ printf "%.2f", $1 + $2 }' time.txt)
    python3 - "$cpu" "$([ "$tool" = "$cli" ] && echo this || echo baseline)" "${joints:-no joints at pipe ends}" <<'PY'
import json, math, sys
lines = open("plan.jsonl").read().splitlines()
plan = json.loads(lines[-1])["job"]["stock_plan"]
pipes = len(plan["pipes"])
# ceil(total / stock) size by size: the pieces and their cuts of each size.
need = {}
for pipe in plan["pipes"]:
    key = (pipe["D"], pipe["S"])
    need[key] = need.get(key, 0) + sum(p["length"] for p in pipe["pieces"]) + sum(c["width"] for c in pipe["cuts"])
bound = sum(math.ceil(total / 11700) for total in need.values())
print(f"{sys.argv[2]:8} 50 elbows, {sys.argv[3]}: {pipes} pipes, ceil(total/stock) {bound}, "
      f"ratio {pipes / bound:.2f}, plan's bound {plan['lower_bound']}{', proven' if plan['proven'] else ''}; "
      f"offcut {plan['offcut'] / 1000:.1f} m; {sys.argv[1]} s processor")
PY
  done
done
