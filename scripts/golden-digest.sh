#!/usr/bin/env bash
# Writes the golden digest table of the whole timeline anew (tests/golden/timeline_60fps.txt):
# one line per second of 0–290 s, the SHA-256 of that second's 60 frame digests, one per line,
# as `sablewind --digest` prints them. Run it only when the pictures are meant to change, and
# say why in the commit.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd build && ./sablewind --digest --fps 60 --from 0 --to 290) >"$work/frames.txt"
awk -v dir="$work" '{ print $3 > (dir "/second_" int($1 / 60)) }' "$work/frames.txt"
for ((s = 0; s < 290; s++)); do
  printf '%d %s\n' "$s" "$(sha256sum <"$work/second_$s" | cut -d' ' -f1)"
done >"$root/tests/golden/timeline_60fps.txt"
echo "wrote tests/golden/timeline_60fps.txt"
