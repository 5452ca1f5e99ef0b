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
# The kernel families and their path tests: "program", "suite" of each line of the one list.
families=$(sed -n 's/^ *{"[^"]*", "[^"]*", "\(test_[a-z0-9]*\)", "\([A-Za-z0-9]*\)".*/\1 \2/p' tests/support/expected_simd_paths.h)
[ -n "$families" ] || { echo "test-scalar: no kernel family found in tests/support/expected_simd_paths.h" >&2; exit 1; }
programs=$(echo "$families" | cut -d' ' -f1 | sort -u)
cmake --build $OUT -j2 --target sablewind test_core test_image $programs
$OUT/tests/test_core --gtest_filter='RowConverters.*:CpuFeatures.*:KernelRegistry.*' --gtest_brief=1
$OUT/tests/test_image --gtest_brief=1
# Each family's path tests must run (a suite the list misnames runs nothing): here they find only
# the scalar table, and that no vector table is there.
while read -r program suite; do
  $OUT/tests/$program --gtest_filter="$suite.*" --gtest_brief=1 | tee "$OUT/paths.log"
  grep -q '^\[==========\] [1-9][0-9]* tests\? from' "$OUT/paths.log" ||
    { echo "test-scalar: $program runs no test of $suite" >&2; exit 1; }
done <<<"$families"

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
