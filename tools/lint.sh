#!/usr/bin/env bash
# clang-tidy over the program's own sources with .clang-tidy: prints each
# function over the size or complexity limit and fails when there is one.
# Usage: tools/lint.sh BUILD_DIR JOBS CLANG_TIDY DIR... -- SKIPPED_FILE...
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1 jobs=$2 tidy=$3
shift 3
patterns=()
while (($#)) && [[ $1 != -- ]]; do patterns+=("$1/*.cpp"); shift; done
(($#)) && shift
skip=(-e '')
for file in "$@"; do skip+=(-e "$file"); done
git ls-files "${patterns[@]}" | grep -vxF "${skip[@]}" |
  xargs -P "$jobs" -n 4 "$tidy" -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option 2>&1 |
  grep -v '^[0-9]* warnings\? generated\.$'
status=("${PIPESTATUS[@]}")
# xargs says 123 when a run of the checker found something.
exit "${status[2]}"
