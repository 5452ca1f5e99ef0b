#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz in build-fuzz/ (clang, ASan + UBSan), replays
# every saved reproducer as a regression test, then fuzzes each harness for SECONDS.
#
#   bash scripts/fuzz.sh SECONDS [HARNESS ...]   replay, then fuzz (all harnesses by default)
#   bash scripts/fuzz.sh --replay                replay the reproducers only
#
# Seeds come from the generated data in build/ (run scripts/build.sh first) and, for the music,
# from make_music_seeds (tests/fuzz/make_music_seeds.cpp); they are kept with
# what the fuzzer adds in build-fuzz/corpus/<harness>/. A crash is saved in
# build-fuzz/findings/<harness>/; once fixed, copy it to tests/fuzz/reproducers/<harness>/ so it
# is replayed for good. Runs under nice, one harness at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
harnesses=(png_reader tga_reader model_single_object model_multi_object music_decoder command_line)

seconds=0
if [ "${1:-}" = "--replay" ]; then
  shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
else
  echo "usage: scripts/fuzz.sh SECONDS [HARNESS ...] | --replay" >&2
  exit 2
fi
[ $# -gt 0 ] && harnesses=("$@")

cmake --preset fuzz >/dev/null
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
[[ " ${harnesses[*]} " == *" music_decoder "* ]] && targets+=(make_music_seeds)
nice -n 10 cmake --build build-fuzz -j2 --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/fuzz/lsan_suppressions.txt
# No input may make a loader reserve more than this, nor take longer per input.
limits=(-rss_limit_mb=1024 -malloc_limit_mb=512 -timeout=10)

data=$root/build/data
seed() {  # seed HARNESS: fills build-fuzz/corpus/HARNESS from the generated data (once)
  local h=$1 dir=$root/build-fuzz/corpus/$1 fresh=1
  [ -d "$dir" ] && [ -n "$(ls -A "$dir")" ] && fresh=0
  mkdir -p "$dir"
  if [ "$h" = music_decoder ]; then
    # Short tones whole and damaged (claimed lengths of 2^40 and 2^31 samples, wrong
    # checksums, cut and swapped pages), remade every run so an older corpus gains them too.
    "$root/build-fuzz/tests/fuzz/make_music_seeds" "$dir"
  fi
  [ $fresh = 1 ] || return 0
  case $h in
    png_reader)
      for f in sprites/light.png fonts/agency_fb_23/61.png fonts/agency_fb_23/0.png lensflares/flare1.png am/exypn.png; do
        [ -f "$data/$f" ] && cp "$data/$f" "$dir/$(echo "$f" | tr / _)"
      done ;;
    tga_reader)
      # 2×2 pixels, bottom-left and top-left origin, and one with an ID field.
      printf '\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\40\10ABCDEFGHIJKLMNOP' >"$dir/bottom_left.tga"
      printf '\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\40\50ABCDEFGHIJKLMNOP' >"$dir/top_left.tga"
      printf '\3\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\40\10idsABCD' >"$dir/id_field.tga" ;;
    model_single_object)
      # The first byte asks for the texture (1) and normal (2) sections.
      for f in geosphere.ASE cylinder4.ase; do
        [ -f "$data/3dobjects/$f" ] || continue
        { if [ "$f" = cylinder4.ase ]; then printf '\3'; else printf '\0'; fi; cat "$data/3dobjects/$f"; } >"$dir/$f"
      done ;;
    model_multi_object)
      # The first two objects of a multi-object file, and the same cut inside the second.
      if [ -f "$data/3dobjects/cubes-.ASE" ]; then
        awk '/^\*GEOMOBJECT/ { n++ } n < 3' "$data/3dobjects/cubes-.ASE" | { printf '\0'; cat; } >"$dir/two_cubes.ASE"
        head -c 6000 "$dir/two_cubes.ASE" >"$dir/two_cubes_cut.ASE"
      fi ;;
    music_decoder)
      # Short pieces of the generated music, re-encoded: stereo, mono, another rate.
      if [ -f "$root/build/tolmefixed.ogg" ] && command -v ffmpeg >/dev/null; then
        ffmpeg -v error -y -t 0.4 -i "$root/build/tolmefixed.ogg" -c:a libvorbis -q:a 0 "$dir/stereo.ogg" || true
        ffmpeg -v error -y -ss 60 -t 0.3 -i "$root/build/tolmefixed.ogg" -ac 1 -ar 22050 -c:a libvorbis "$dir/mono_22050.ogg" || true
      fi ;;
    command_line)
      printf -- '--capture\0/tmp/frames\0--fps\00010\0--from\0-5\0--to\01e2' >"$dir/capture"
      printf -- '--video\0out.mp4\0--force\0--from\0 12.5' >"$dir/video"
      printf -- '--digest\0--fps\01000\0--to\0290' >"$dir/digest"
      printf -- '--window\0--bits\016' >"$dir/window"
      printf -- '--help' >"$dir/help" ;;
  esac
  # Something to start from even without generated data.
  [ -n "$(ls -A "$dir")" ] || printf 'x' >"$dir/empty_seed"
}

status=0
for h in "${harnesses[@]}"; do
  program=$root/build-fuzz/tests/fuzz/fuzz_$h
  reproducers=$root/tests/fuzz/reproducers/$h
  if [ -d "$reproducers" ] && [ -n "$(ls -A "$reproducers")" ]; then
    echo "fuzz: $h: replaying $(ls "$reproducers" | wc -l) reproducers"
    "$program" "${limits[@]}" "$reproducers"/* >"build-fuzz/replay_$h.log" 2>&1 \
      || { echo "fuzz: $h: a reproducer fails again" >&2; tail -40 "build-fuzz/replay_$h.log" >&2; status=1; }
  fi
  [ "$seconds" -gt 0 ] || continue
  seed "$h"
  mkdir -p "build-fuzz/findings/$h"
  echo "fuzz: $h: $seconds s"
  if nice -n 10 "$program" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="build-fuzz/findings/$h/" "build-fuzz/corpus/$h" >"build-fuzz/fuzz_$h.log" 2>&1; then
    grep -E 'stat::number_of_executed_units|stat::new_units_added' "build-fuzz/fuzz_$h.log" | sed "s/^/fuzz: $h: /"
  else
    echo "fuzz: $h: finding saved in build-fuzz/findings/$h/" >&2
    grep -E 'ERROR|SUMMARY|runtime error|out-of-memory|malloc' "build-fuzz/fuzz_$h.log" | head -5 >&2
    status=1
  fi
done
exit $status
