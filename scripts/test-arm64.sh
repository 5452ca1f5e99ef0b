#!/usr/bin/env bash
# Cross-builds the aarch64 program and its test programs (scripts/build-arm64.sh --tests) and
# runs them under qemu-user: the engine's test programs and the refusal of damaged data, then
# --digest over the first seconds of the timeline against the golden table
# (scripts/compare-golden.sh).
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
# Under emulation, within the test command's time: the engine's test programs (the vector paths
# against the scalar ones, the damaged pictures, models and music) and the program's refusal of
# damaged data. The generated music's own tests belong to the build machine, which makes the data
# (it is not cross-built); the scenes and exports, which render the presentation, are sampled by
# compare-golden below.
(cd "$OUT" && ctest --output-on-failure -j2 --timeout 600 -L '^(core|scaling|music|image|math|raster|3d|text|effects)$' \
  -E 'MusicGenerator\.|MusicFile\.|MusicBytes\.')
(cd "$OUT" && ctest --output-on-failure -j2 --timeout 600 -R '^StartupRefusal\.')
bash scripts/compare-golden.sh "${compare[@]}" --runner "$RUNNER" "$OUT"
