#!/usr/bin/env bash
# Compares `sablewind --digest` of a build with the golden table (tests/golden/timeline_60fps.txt)
# over sampled seconds of the whole timeline, or over all 290 of them, and prints how many
# were compared and how many matched.
#
#   bash scripts/compare-golden.sh build                       # every 29th second from 0
#   bash scripts/compare-golden.sh --all build                 # the whole timeline
#   bash scripts/compare-golden.sh --every 10 build-arm64      # every 10th second
#   bash scripts/compare-golden.sh --runner "qemu-aarch64 -L /usr/aarch64-linux-gnu" build-arm64
#
# The folder is a run folder: the program, data/ and the music side by side. A second is
# rendered on its own (--from s --to s+1) and its 60 frame digests hashed as the table does.
# Exits 1 when any compared second differs, naming it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
every=29
runner=()
while [ $# -gt 1 ]; do
  case $1 in
    --all) every=1; shift ;;
    --every) every=$2; shift 2 ;;
    --runner) read -r -a runner <<<"$2"; shift 2 ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: $0 [--all | --every N] [--runner COMMAND] RUN_FOLDER" >&2; exit 2; }
[[ $every =~ ^[1-9][0-9]*$ ]] || { echo "compare-golden: --every needs a whole number above 0" >&2; exit 2; }
dir=$(cd "$1" && pwd)
[ -x "$dir/sablewind" ] || { echo "compare-golden: no program at $dir/sablewind" >&2; exit 2; }
golden=$root/tests/golden/timeline_60fps.txt
seconds=$(wc -l <"$golden")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

compared=0
matched=0
failed=()
for ((s = 0; s < seconds; s += every)); do
  (cd "$dir" && "${runner[@]}" ./sablewind --digest --fps 60 --from "$s" --to "$((s + 1))") >"$work/frames.txt"
  got=$(awk -v s="$s" 'int($1 / 60) == s { print $3 }' "$work/frames.txt" | sha256sum | cut -d' ' -f1)
  want=$(awk -v s="$s" '$1 == s { print $2 }' "$golden")
  compared=$((compared + 1))
  if [ "$got" = "$want" ]; then
    matched=$((matched + 1))
  else
    failed+=("$s")
  fi
done
echo "compare-golden: $(basename "$dir"): $matched of $compared golden seconds matched"
if [ ${#failed[@]} -gt 0 ]; then
  echo "compare-golden: seconds that differ: ${failed[*]}" >&2
  exit 1
fi
