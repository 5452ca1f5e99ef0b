#!/usr/bin/env bash
# Builds the portable program (-DSABLEWIND_SCALAR=ON: no hand-written vector path, as a build for
# a processor without SSE2 or NEON would have it) in build-scalar/, runs the tests of the kernels'
# folders there, and compares its --digest with the golden table over the first seconds of the
# timeline (scripts/compare-golden.sh: seconds 0–39; --all for every second).
#
#   bash scripts/test-scalar.sh          # seconds 0–39 (the opening and the start of the dunes)
#   bash scripts/test-scalar.sh --all    # the whole timeline
#
# The data comes from the Linux build (build/, SABLEWIND_LINUX_BUILD), made there when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=build-scalar
LINUX_BUILD=${SABLEWIND_LINUX_BUILD:-$ROOT/build}
compare=()
[ "${1:-}" = "--all" ] && compare=(--all)
cmake -S . -B $OUT -DCMAKE_BUILD_TYPE=Release -DSABLEWIND_SCALAR=ON -DSABLEWIND_ASSETS=OFF -DSABLEWIND_BENCH=OFF \
  -DSABLEWIND_STRICT="${SABLEWIND_STRICT:-OFF}" >/dev/null
cmake --build $OUT -j2 --target sablewind test_core test_image test_effects test_raster test_program
$OUT/tests/test_core --gtest_filter='RowConverter*:CpuFeatures*' --gtest_brief=1
$OUT/tests/test_image --gtest_brief=1
$OUT/tests/test_effects --gtest_filter='WaterSurface*:SpriteColumns*:VoxelRay*' --gtest_brief=1
$OUT/tests/test_raster --gtest_filter='GouraudRow*' --gtest_brief=1
$OUT/tests/test_program --gtest_filter='Enlargement*' --gtest_brief=1

# No vector intrinsics in the program: an SSE2 or NEON path would show as its instructions'
# kernels in the symbol table.
if nm -C $OUT/sablewind | grep -E -i '(sse2|avx2|neon)(_| |\(|$)' | grep -v -i 'simdLevel' | grep -q .; then
  nm -C $OUT/sablewind | grep -E -i '(sse2|avx2|neon)' | head >&2
  echo "test-scalar: the scalar program holds vector kernels" >&2
  exit 1
fi

. scripts/lib/presentation_data.sh  # copy_presentation_data
copy_presentation_data "$LINUX_BUILD" $OUT
bash scripts/compare-golden.sh "${compare[@]}" $OUT
