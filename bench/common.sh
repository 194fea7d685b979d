# The preamble of the whole-process benchmarks, sourced by each:
#   source "$(dirname "$0")/common.sh"
# Takes the build folder as the script's first argument (default build) and
# sets `build` to its absolute path and `cli` to the command line in it;
# then works in a scratch folder of its own, removed when the script ends.
# Each script sets its own count of runs from RUNS.
set -euo pipefail
build=$(realpath "${1:-build}")
cli=$build/cli/otvod4-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
