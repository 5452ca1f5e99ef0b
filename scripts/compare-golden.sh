#!/usr/bin/env bash
# Compares `sablewind --digest` of a build with the golden table (tests/golden/timeline_60fps.txt)
# over the first seconds of the timeline, or over all 290 of them, and prints how many were
# compared and how many matched.
#
#   bash scripts/compare-golden.sh build                       # seconds 0–39
#   bash scripts/compare-golden.sh --all build                 # the whole timeline
#   bash scripts/compare-golden.sh --seconds 34 build-arm64    # seconds 0–33
#   bash scripts/compare-golden.sh --runner "qemu-aarch64 -L /" build-arm64
#
#   bash scripts/compare-golden.sh --all --runner wine build-windows   # sablewind.exe under Wine
#
# The folder is a run folder: the program (sablewind, or sablewind.exe), data/ and the music side
# by side. The frames carry state from the start of the timeline on (a run that starts later draws
# other frames), so the run always starts at 0 s; each second's 60 frame digests are folded as the
# table is (scripts/lib/golden_fold.sh). Exits 1 when any compared second differs, naming it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/golden_fold.sh  # GOLDEN_TABLE, seconds_differing
total=$(wc -l <"$GOLDEN_TABLE")
seconds=40
runner=()
while [ $# -gt 1 ]; do
  case $1 in
    --all) seconds=$total; shift ;;
    --seconds) seconds=$2; shift 2 ;;
    --runner) read -r -a runner <<<"$2"; shift 2 ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: $0 [--all | --seconds N] [--runner COMMAND] RUN_FOLDER" >&2; exit 2; }
[[ $seconds =~ ^[1-9][0-9]*$ ]] && [ "$seconds" -le "$total" ] ||
  { echo "compare-golden: --seconds needs a whole number from 1 to $total" >&2; exit 2; }
dir=$(cd "$1" && pwd)
program=sablewind
[ -f "$dir/$program" ] || program=sablewind.exe
[ -f "$dir/$program" ] || { echo "compare-golden: no program at $dir/sablewind" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! (cd "$dir" && "${runner[@]}" "./$program" --digest --fps 60 --from 0 --to "$seconds") \
    >"$work/frames.txt" 2>"$work/progress.txt"; then
  tail -n 20 "$work/progress.txt" >&2
  echo "compare-golden: the program failed" >&2
  exit 1
fi
differing=$(seconds_differing "$work/frames.txt" "$seconds")
failed=0
[ -z "$differing" ] || failed=$(echo "$differing" | wc -w)
echo "compare-golden: $(basename "$dir"): $((seconds - failed)) of $seconds golden seconds matched"
if [ -n "$differing" ]; then
  echo "compare-golden: seconds that differ: $differing" >&2
  exit 1
fi
