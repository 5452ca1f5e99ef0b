#!/usr/bin/env bash
# Runs the whole presentation under AddressSanitizer and UndefinedBehaviorSanitizer: the timeline
# from 0 to 290 s at a low frame rate, short captures starting inside every scene, and the test
# programs of the engine, the scenes and the program (extreme inputs of the fillers, grid, lines
# and object renderer among them). This tree keeps assertions on, so the tests that expect a
# debug build to stop at an assertion see it stop. Needs the Release build in build/ (for the generated data).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
[ -d build/data ] && [ -f build/tolmefixed.ogg ] || { echo "sanitize: build/ has no generated data; run scripts/build.sh first" >&2; exit 1; }
make_music=$(cat build/tools/music/make_music_path.txt)

# The sanitize preset: RelWithDebInfo's flags without its NDEBUG (optimised, with line numbers
# and assertions).
say() { echo "sanitize: $*" >&2; }
. scripts/lib/skipped_tests.sh  # run_checking_skips
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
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

# The tests the sanitize preset selects by label: the engine's, the scenes' and the program's,
# but those that need a display, this tree's own generators (it makes no data) or the whole
# timeline at full rate (tests/test_needs.cmake). The live shell's tests stay with the native
# build: their memory limits and timings mean nothing under the sanitizers.
cd "$root"
run_checking_skips "the sanitized tests" ctest --preset sanitize
echo "sanitize: no sanitizer reports"
