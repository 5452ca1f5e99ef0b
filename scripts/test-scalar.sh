#!/usr/bin/env bash
# Builds the portable program (-DSABLEWIND_SCALAR=ON: no hand-written vector path, as a build for
# a processor without SSE2 or NEON would have it) in build-scalar/ (CMake preset scalar), runs the
# tests labelled kernel-paths there (the kernels' scalar twins and their path tests, which then
# hold the scalar table alone), and compares its --digest with the golden table over the first
# seconds of the timeline (scripts/compare-golden.sh: seconds 0–39; --all for every second).
#
#   bash scripts/test-scalar.sh          # seconds 0–39 (the opening and the start of the dunes)
#   bash scripts/test-scalar.sh --all    # the whole timeline
#
# The data comes from the Linux build (build/, SABLEWIND_LINUX_BUILD), made there when missing.
# Under CI (CI=true) a skipped test fails the stage.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=build-scalar
LINUX_BUILD=${SABLEWIND_LINUX_BUILD:-$ROOT/build}
say() { echo "test-scalar: $*" >&2; }
. scripts/lib/skipped_tests.sh  # run_checking_skips
compare=()
[ "${1:-}" = "--all" ] && compare=(--all)
cmake --preset scalar -B $OUT -DSABLEWIND_STRICT="${SABLEWIND_STRICT:-OFF}" >/dev/null
cmake --build --preset scalar
run_checking_skips "the scalar build's kernel tests" ctest --preset scalar --test-dir $OUT
# Every kernel family of the one list (tests/support/expected_simd_paths.h) must have run its
# path tests here: a family the kernel-paths label leaves out fails the stage.
ran=$(ctest --test-dir $OUT -N -L kernel-paths)
families=$(sed -n 's/^ *{"[^"]*", "[^"]*", "\(test_[a-z0-9]*\)", "\([A-Za-z0-9]*\)".*/\1 \2/p' tests/support/expected_simd_paths.h)
[ -n "$families" ] || { echo "test-scalar: no kernel family found in tests/support/expected_simd_paths.h" >&2; exit 1; }
while read -r program suite; do
  grep -q ": $suite\." <<<"$ran" || { echo "test-scalar: the kernel-paths label leaves out $suite ($program)" >&2; exit 1; }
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
