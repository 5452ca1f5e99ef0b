# Skipped tests, as the stages that run tests see them (source this file). A test that skips has
# checked nothing, so under CI (CI=true) a skip fails the stage that ran it; at a desk it is one
# warning line naming the skips, and the stage goes on.
#
# The sourcing script defines say (its own prefix for progress lines).

# skipped_in LOG: the lines of a test log that report a skip, whoever wrote it: GoogleTest's
# "[  SKIPPED ]" lines, ctest's "***Skipped" and "Not Run" results, and the node test runner's
# spec summary ("ℹ skipped N", "ℹ todo N" with N above 0). Carriage returns (Wine) are dropped.
skipped_in() {
  tr -d '\r' <"$1" | grep -E '^\[  SKIPPED \]|\*\*\*Skipped|\*\*\*Not Run|\((Skipped|Not Run|Disabled)\)$|^ℹ (skipped|todo) [1-9]' |
    sort -u || true
}

# check_no_skips NAME LOG: fails (status 1, one line and the skips on stderr) when LOG reports a
# skipped test and CI=true; otherwise warns. NAME says which run the log is of.
check_no_skips() {
  local name=$1 log=$2 skips
  skips=$(skipped_in "$log")
  [ -z "$skips" ] && return 0
  if [ "${CI:-}" = true ]; then
    echo "$skips" >&2
    echo "${0##*/}: $name skipped tests (above); under CI a skip is a failure" >&2
    return 1
  fi
  echo "$skips" >&2
  echo "${0##*/}: warning: $name skipped tests (above); under CI (CI=true) that fails" >&2
}

# run_checking_skips NAME COMMAND...: runs COMMAND with its output shown and kept, then fails
# as COMMAND failed, or as check_no_skips does.
run_checking_skips() {
  local name=$1 log status=0
  shift
  log=$(mktemp)
  { "$@" 2>&1 | tee "$log"; status=${PIPESTATUS[0]}; } || true
  [ $status -eq 0 ] && { check_no_skips "$name" "$log" || status=1; }
  rm -f "$log"
  return $status
}
