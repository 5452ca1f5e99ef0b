#!/usr/bin/env bash
# Cross-builds the aarch64 program and its test programs (scripts/build-arm64.sh --tests) and
# runs them under qemu-user: the test programs that need no display, then --digest over the first
# seconds of the timeline against the golden table (scripts/compare-golden.sh).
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
# The shell's window and sound tests need a display and an audio device; the golden digest test
# renders every frame of the timeline, which compare-golden samples instead under emulation.
# The music generator's tests run the generator, which like the other generators is built and run
# on the build machine only (the data is not cross-built).
(cd "$OUT" && ctest --output-on-failure -j2 --timeout 600 -LE platform -E 'GoldenDigest\.|MusicGenerator\.')
bash scripts/compare-golden.sh "${compare[@]}" --runner "$RUNNER" "$OUT"
