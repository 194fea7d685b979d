#!/usr/bin/env bash
# Times the sheet plan as a whole process: four five-segment 530/800/3/90
# elbows on 1500 x 6000 sheets, with the DXF files and the JSON.  Prints the
# sheets used, the first sheet's utilisation, the wall and processor time of
# the process, and the ratio of sheets against the plain strip block, the
# sheets of the shelf packing and the lower bound.
# Goal: at most 2 sheets, the first at least 85 % used, at most 2 s.
source "$(dirname "$0")/common.sh"
runs=${RUNS:-5}

args=(--segments 5 --quantity 4 --sheet 1500x6000 --dxf --json -- 530 800 3 90)
best_ms=""
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  "$cli" "${args[@]}" >plan.json
  end=$(date +%s%N)
  ms=$(((end - start) / 1000000))
  if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; fi
done
cpu=$( { /usr/bin/time -f '%U %S' "$cli" "${args[@]}" >/dev/null; } 2>&1 | awk '{ printf "%.2f", $1 + $2 }')
python3 - "$best_ms" "$cpu" <<'PY'
import json, sys
plan = json.load(open("plan.json"))
sheets = plan["sheets"]
first = sheets[0]["utilisation"]
print(f"sheets: {len(sheets)} (strip block: {plan['strip_sheets']}, ratio {len(sheets) / plan['strip_sheets']:.2f}; "
      f"shelves: {plan['shelf_sheets']}; lower bound: {plan['sheets_lower_bound']}); "
      f"nested: {str(plan['nested']).lower()}; cut short: {str(plan['nest_cut_short']).lower()}")
print("utilisation per sheet: " + ", ".join(f"{s['utilisation'] * 100:.1f} %" for s in sheets)
      + f"; overall {plan['utilisation'] * 100:.1f} % ({plan['utilisation_remnant_as_stock'] * 100:.1f} % with the "
      f"remnant as stock); remnant {plan['remnant']:.0f} mm")
print(f"time: {sys.argv[1]} ms wall (best of runs), {sys.argv[2]} s processor")
ok = len(sheets) <= 2 and first >= 0.85 and int(sys.argv[1]) <= 2000
print("goal (<= 2 sheets, first >= 85 %, <= 2 s): " + ("met" if ok else "not met"))
PY
