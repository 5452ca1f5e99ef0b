#!/usr/bin/env bash
# Runs the whole presentation under AddressSanitizer and UndefinedBehaviorSanitizer: the timeline
# from 0 to 290 s at a low frame rate, short captures starting inside every scene, and the test
# programs of the engine (extreme inputs of the fillers, grid, lines and object renderer among
# them). This tree keeps assertions on, so the tests that expect a debug build to stop at an
# assertion see it stop. Needs the Release build in build/ (for the generated data).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
[ -d build/data ] && [ -f build/tolmefixed.ogg ] || { echo "sanitize: build/ has no generated data; run scripts/build.sh first" >&2; exit 1; }
make_music=$(cat build/tools/music/make_music_path.txt)

# RelWithDebInfo's flags without its NDEBUG: optimised, with line numbers and assertions.
engine_tests="test_image test_raster test_effects test_3d test_math test_text test_core test_music test_scenes test_program"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSABLEWIND_SANITIZE=ON \
      -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
      -DSABLEWIND_ASSETS=OFF -DSABLEWIND_BENCH=OFF >/dev/null
cmake --build build-sanitize -j2 --target sablewind $engine_tests
ln -sfn "$root/build/data" build-sanitize/data
ln -sf "$root/build/tolmefixed.ogg" build-sanitize/tolmefixed.ogg

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd build-sanitize

echo "sanitize: whole timeline, 0 to 290 s at 2 frames per second"
./sablewind --capture "$scratch/whole" --fps 2 --from 0 --to 290 2>"$scratch/log" || { cat "$scratch/log" >&2; exit 1; }
rm -rf "$scratch/whole"

# One second from the start, the middle and the last second of every scene, as a viewer who
# seeks straight there would see it. The scene table comes from the build's music generator.
starts=$("$make_music" --list-scenes | awk '{ print $1; print ($1 + $2) / 2; print $2 - 1 }')
[ -n "$starts" ] || { echo "sanitize: $make_music --list-scenes gave no scenes" >&2; exit 1; }
for start in $starts; do
  ./sablewind --capture "$scratch/scene" --fps 15 --from "$start" --to "$(awk "BEGIN { print $start + 1 }")" 2>"$scratch/log" \
    || { echo "sanitize: capture from $start s failed" >&2; cat "$scratch/log" >&2; exit 1; }
  rm -rf "$scratch/scene"
done
echo "sanitize: captures from inside every scene"

# The engine's programs whole; of the presentation's, all but the tests that only run the
# program (its own sanitized runs are above) or replay the whole timeline at full rate.
cd tests
for program in $engine_tests; do
  filter='*'
  [ "$program" = test_program ] && filter='-GoldenDigest.*:Capture*.*:VideoExport*.*:StartupRefusal*.*:CommandLine*.*'
  # The music's decoding; the generated file's own tests need the data build's music.
  [ "$program" = test_music ] && filter='MusicDecoder.*:MusicStream.*:MusicPlayback.*:MusicSpectrum.*'
  "./$program" --gtest_filter="$filter" --gtest_brief=1 >"$scratch/log" 2>&1 \
    || { echo "sanitize: $program failed" >&2; cat "$scratch/log" >&2; exit 1; }
  echo "sanitize: $program $(grep -h '^\[  PASSED  \]' "$scratch/log")"
done
echo "sanitize: no sanitizer reports"
