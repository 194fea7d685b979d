#!/usr/bin/env bash
# Times otvod4-cli --script as a whole process against a trivial C++ program
# that writes a 136-line file, both started the same number of times in a
# scratch folder, and checks that the command line links no Qt.
source "$(dirname "$0")/common.sh"
runs=${RUNS:-500}
trivial=$build/bench/otvod4-trivial-writer

if ldd "$cli" | grep -qi 'libQt'; then
  echo "otvod4-cli links Qt:"; ldd "$cli" | grep -i qt; exit 1
fi

time_runs() {  # prints microseconds per run
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" >/dev/null; done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}

"$cli" --script --osmode 4133 -- 530 800 3 90 >/dev/null  # warm the page cache
"$trivial"
cli_us=$(time_runs "$cli" --script --osmode 4133 -- 530 800 3 90)
trivial_us=$(time_runs "$trivial")
echo "otvod4-cli --script: ${cli_us} us per process"
echo "trivial 136-line writer: ${trivial_us} us per process"
awk -v a="$cli_us" -v b="$trivial_us" 'BEGIN { printf "ratio: %.2f (goal: at most 1.5)\n", a / b }'
