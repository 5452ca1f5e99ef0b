#!/usr/bin/env bash
# Writes the golden digest table of the whole timeline anew (tests/golden/timeline_60fps.txt):
# one line per second of 0–290 s, the SHA-256 of that second's 60 frame digests, one per line,
# as `sablewind --digest` prints them (the fold of scripts/lib/golden_fold.sh). Run it only when
# the pictures are meant to change, and say why in the commit.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/golden_fold.sh  # GOLDEN_TABLE, fold_seconds
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd build && ./sablewind --digest --fps 60 --from 0 --to 290) >"$work/frames.txt"
fold_seconds "$work/frames.txt" 290 >"$work/table.txt"
! grep -q ' missing$' "$work/table.txt" || { echo "golden-digest: seconds without frames" >&2; exit 1; }
mv "$work/table.txt" "$GOLDEN_TABLE"
echo "wrote tests/golden/timeline_60fps.txt"
