# Counting checks for the shell tests: source it, then `check NAME COMMAND…`
# for each case, and print "$passed passed, $failed failed" at the end.
passed=0
failed=0

pass() { passed=$((passed + 1)); }
fail() {
  failed=$((failed + 1))
  echo "FAILED: $*"
}
# check NAME COMMAND...: one case, named in the output when it fails.
check() {
  local name=$1
  shift
  if "$@"; then pass; else fail "$name"; fi
}
