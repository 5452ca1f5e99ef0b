#!/usr/bin/env bash
# Cross-builds the aarch64 program and its test programs (scripts/build-arm64.sh --tests) and
# runs them under qemu-user (the arm64 test preset: what needs no display, no generators, not the
# whole timeline, no mounting and not the native process), then --digest over the first seconds
# of the timeline against the golden table (scripts/compare-golden.sh). Under CI (CI=true) a
# skipped test fails it.
#
#   bash scripts/test-arm64.sh           # seconds 0–39 of the timeline
#   bash scripts/test-arm64.sh --all     # the whole timeline (about 290 s of frames under qemu)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${SABLEWIND_ARM64_BUILD:-$ROOT/build-arm64}
compare=()
[ "${1:-}" = "--all" ] && compare=(--all)
bash scripts/build-arm64.sh --tests
RUNNER="qemu-aarch64 -L /"  # the arm64 C library, as cmake/aarch64-linux-gnu.cmake explains
say() { echo "test-arm64: $*" >&2; }
. scripts/lib/skipped_tests.sh  # run_checking_skips
# Under emulation, the tests the arm64 test preset selects by label: all but those that need a
# display, this tree's own generators, the whole timeline, mounting or the native process itself
# (tests/test_needs.cmake);
# the tests that start the presentation start it under the same emulator. The whole timeline is
# sampled by compare-golden below.
run_checking_skips "the aarch64 build's tests" ctest --preset arm64 --test-dir "$OUT" --timeout 900
bash scripts/compare-golden.sh "${compare[@]}" --runner "$RUNNER" "$OUT"
