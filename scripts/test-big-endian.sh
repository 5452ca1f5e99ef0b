#!/usr/bin/env bash
# Cross-builds the big-endian (s390x) scalar program and its test programs
# (scripts/build-big-endian.sh --tests) and runs them under qemu-user (the s390x test preset:
# what needs no display, no generators, not the whole timeline, no mounting and not the native
# process), then --digest over the first seconds of the timeline against the golden table
# (scripts/compare-golden.sh). Under CI (CI=true) a skipped test fails it.
#
#   bash scripts/test-big-endian.sh                # seconds 0–11 of the timeline
#   bash scripts/test-big-endian.sh --seconds 40   # seconds 0–39
#   bash scripts/test-big-endian.sh --all          # the whole timeline (hours under qemu)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${SABLEWIND_BIG_ENDIAN_BUILD:-$ROOT/build-big-endian}
. "$ROOT/scripts/lib/cache.sh" # SABLEWIND_CACHE
LIBS=$SABLEWIND_CACHE/big-endian-libs/root
# The scalar program under emulation draws a second of frames in about ten seconds.
compare=(--seconds 12)
case "${1:-}" in
  --all) compare=(--all) ;;
  --seconds) compare=(--seconds "$2") ;;
  "") ;;
  *) echo "usage: $0 [--all | --seconds N]" >&2; exit 2 ;;
esac
bash scripts/build-big-endian.sh --tests
TRIPLE=s390x-linux-gnu
RUNNER="qemu-s390x -L /usr/$TRIPLE -E LD_LIBRARY_PATH=$LIBS/usr/lib/$TRIPLE:$LIBS/lib/$TRIPLE:$LIBS/usr/lib/$TRIPLE/pulseaudio"
say() { echo "test-big-endian: $*" >&2; }
. scripts/lib/skipped_tests.sh  # run_checking_skips
# Under emulation, the tests the s390x test preset selects by label: all but those that need a
# display, this tree's own generators, the whole timeline, mounting or the native process itself
# (tests/test_needs.cmake);
# the tests that start the presentation start it under the same emulator. The whole timeline is
# sampled by compare-golden below.
run_checking_skips "the s390x build's tests" ctest --preset s390x --test-dir "$OUT" --timeout 900
bash scripts/compare-golden.sh "${compare[@]}" --runner "$RUNNER" "$OUT"
