#!/usr/bin/env bash
# Cross-builds the presentation for 64-bit ARM Linux (aarch64: a Raspberry Pi 4 or 5, an ARM
# laptop) with Debian's g++-aarch64-linux-gnu (CMake preset arm64).
#
#   bash scripts/build-arm64.sh            # build-arm64/sablewind, with data/ and the music
#   bash scripts/build-arm64.sh --tests    # and the test programs (run by test-arm64.sh)
#   SABLEWIND_SCALAR=ON bash scripts/build-arm64.sh   # without the NEON paths
#
# The libraries (SDL2, X11, libpng, zlib, nettle, googletest; FreeType for the
# data generators the build also compiles) are Debian's arm64 packages,
# installed beside the host's through multiarch; the music decoder and KissFFT are compiled by
# the program's own build from Debian's sources, as on every platform. The data is not
# cross-built: the Linux build's generators make it and it is copied beside the program.
# Programs the build itself runs (test discovery) run under qemu-user.
#
# Environment: SABLEWIND_ARM64_BUILD (build folder, default build-arm64), SABLEWIND_LINUX_BUILD
# (where the data comes from, default build), SABLEWIND_SCALAR (ON for the portable kernels).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${SABLEWIND_ARM64_BUILD:-$ROOT/build-arm64}
LINUX_BUILD=${SABLEWIND_LINUX_BUILD:-$ROOT/build}
JOBS=2

want_tests=0
for arg in "$@"; do
  case $arg in
    --tests) want_tests=1 ;;
    *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
  esac
done

say() { echo "build-arm64: $*" >&2; }
die() { echo "build-arm64: error: $*" >&2; exit 1; }
. "$ROOT/scripts/lib/packages.sh"  # install_packages
. "$ROOT/scripts/lib/presentation_data.sh"  # copy_presentation_data

# The arm64 half of the package archive, once per machine.
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  say "adding the arm64 architecture to dpkg"
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd dpkg --add-architecture arm64
  $sudo_cmd apt-get -o DPkg::Lock::Timeout=600 update -qq
fi
install_packages g++-aarch64-linux-gnu qemu-user cmake make pkg-config \
  libsdl2-dev:arm64 libx11-dev:arm64 libpng-dev:arm64 zlib1g-dev:arm64 nettle-dev:arm64 libgtest-dev:arm64 \
  libfreetype-dev:arm64 libvorbis-dev:arm64 libogg-dev:arm64

tests=OFF; [ $want_tests -eq 1 ] && tests=ON
mkdir -p "$OUT"
say "configuring in $OUT"
cmake --preset arm64 -S "$ROOT" -B "$OUT" -DSABLEWIND_STRICT="${SABLEWIND_STRICT:-OFF}" \
  -DSABLEWIND_SCALAR="${SABLEWIND_SCALAR:-OFF}" -DSABLEWIND_TESTS=$tests \
  >"$OUT/configure.log" 2>&1 || { cat "$OUT/configure.log" >&2; die "configuring failed"; }
targets=(sablewind)
# Every test program: test-arm64.sh picks the tests to run under emulation by their labels.
[ $want_tests -eq 1 ] && targets+=(test_programs)
say "building ${targets[*]}"
cmake --build "$OUT" -j$JOBS --target "${targets[@]}"
file "$OUT/sablewind" | grep -q "ARM aarch64" || die "$OUT/sablewind is not an aarch64 program"

# The data from the Linux build's generators, made there when missing.
copy_presentation_data "$LINUX_BUILD" "$OUT"
say "done: $OUT/sablewind"
