#!/usr/bin/env bash
# Cross-builds the portable scalar presentation for a big-endian machine, 64-bit IBM Z Linux
# (s390x), with Debian's g++-s390x-linux-gnu. It proves that no pixel, sample or digest depends
# on the byte order of the machine that draws it. CMake preset s390x.
#
#   bash scripts/build-big-endian.sh           # build-big-endian/sablewind, with data/ and the music
#   bash scripts/build-big-endian.sh --tests   # and the test programs (run by test-big-endian.sh)
#
# The libraries (SDL2, X11, ALSA, libpng, zlib, nettle, googletest; FreeType
# for the data generators the build also compiles) are Debian's s390x packages. apt cannot
# install them beside the host's: Debian's security suite serves no s390x, so the s390x libc6
# would lag the host's and multiarch needs both at one version. They are downloaded with apt
# and unpacked into ~/.cache/sablewind/big-endian-libs (the cross compiler brings the C and C++
# libraries), once per list of package versions. The music decoder and KissFFT are compiled by
# the program's own build from Debian's sources, as on every platform. The data is not
# cross-built: the Linux build's generators make it and it is copied beside the program.
#
# Environment: SABLEWIND_BIG_ENDIAN_BUILD (build folder, default build-big-endian),
# SABLEWIND_LINUX_BUILD (where the data comes from, default build).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${SABLEWIND_BIG_ENDIAN_BUILD:-$ROOT/build-big-endian}
LINUX_BUILD=${SABLEWIND_LINUX_BUILD:-$ROOT/build}
. "$ROOT/scripts/lib/cache.sh" # SABLEWIND_CACHE
LIBS=$SABLEWIND_CACHE/big-endian-libs
JOBS=2

want_tests=0
for arg in "$@"; do
  case $arg in
    --tests) want_tests=1 ;;
    *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
  esac
done

say() { echo "build-big-endian: $*" >&2; }
die() { echo "build-big-endian: error: $*" >&2; exit 1; }
. "$ROOT/scripts/lib/packages.sh" # install_packages
. "$ROOT/scripts/lib/presentation_data.sh" # copy_presentation_data

# The s390x half of the package lists, once per machine (downloads only; nothing s390x is installed).
if ! dpkg --print-foreign-architectures | grep -qx s390x; then
  say "adding the s390x architecture to dpkg"
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd dpkg --add-architecture s390x
  $sudo_cmd apt-get -o DPkg::Lock::Timeout=600 update -qq
fi
install_packages g++-s390x-linux-gnu qemu-user cmake make pkg-config file

# Debian's s390x libraries, unpacked into the cache (third_party/cross).
. "$ROOT/third_party/cross/s390x_libraries.sh"  # unpack_s390x_libraries
unpack_s390x_libraries

tests=OFF; [ $want_tests -eq 1 ] && tests=ON
mkdir -p "$OUT"
say "configuring in $OUT"
cmake --preset s390x -S "$ROOT" -B "$OUT" -DSABLEWIND_BIG_ENDIAN_LIBS="$LIBS/root" \
  -DSABLEWIND_STRICT="${SABLEWIND_STRICT:-OFF}" -DSABLEWIND_TESTS=$tests \
  >"$OUT/configure.log" 2>&1 || { cat "$OUT/configure.log" >&2; die "configuring failed"; }
targets=(sablewind)
# Every test program: test-big-endian.sh picks the tests to run under emulation by their labels.
[ $want_tests -eq 1 ] && targets+=(test_programs)
say "building ${targets[*]}"
cmake --build "$OUT" -j$JOBS --target "${targets[@]}"
file "$OUT/sablewind" | grep -q "MSB.*IBM S/390" || die "$OUT/sablewind is not a big-endian s390x program"

# The data from the Linux build's generators, made there when missing.
copy_presentation_data "$LINUX_BUILD" "$OUT"
say "done: $OUT/sablewind"
