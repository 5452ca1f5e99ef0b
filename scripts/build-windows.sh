#!/usr/bin/env bash
# Cross-builds the presentation for 64-bit Windows with Debian's mingw-w64 toolchain.
#
#   bash scripts/build-windows.sh          # build-windows/sablewind.exe
#   bash scripts/build-windows.sh --zip    # and build-windows/sablewind-X.Y.Z-windows-x86_64.zip
#   bash scripts/build-windows.sh --tests  # and the Windows test program (run by test-windows.sh)
#
# Installs the cross compiler (Debian packages), builds libpng for the target from Debian's
# source package (zlib comes as libz-mingw-w64-dev), caches it in ~/.cache/sablewind/windows-deps, fetches
# there the sources the program's own build compiles (musl's math, libogg, libvorbis, KissFFT,
# libmd's SHA-256: the same code and flags as on Linux), then configures and builds the program in
# build-windows/. The
# program imports only Windows system libraries; the script checks that.
#
# The data is not cross-built: the pictures, models and music are made by the Linux build's
# generators (targets assets and music_asset) and copied beside the program.
#
# Environment: SABLEWIND_WINDOWS_BUILD (build folder, default build-windows),
# SABLEWIND_WINDOWS_DEPS (library cache, default ~/.cache/sablewind/windows-deps),
# SABLEWIND_LINUX_BUILD (where the data comes from, default build).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${SABLEWIND_WINDOWS_BUILD:-$ROOT/build-windows}
. "$ROOT/scripts/lib/cache.sh"  # SABLEWIND_CACHE
DEPS=${SABLEWIND_WINDOWS_DEPS:-$SABLEWIND_CACHE/windows-deps}
LINUX_BUILD=${SABLEWIND_LINUX_BUILD:-$ROOT/build}
HOST=x86_64-w64-mingw32
PREFIX=$DEPS/prefix
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
JOBS=2
CODENAME=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")

want_zip=0
want_tests=0
for arg in "$@"; do
  case $arg in
    --zip) want_zip=1 ;;
    --tests) want_tests=1 ;;
    *) echo "usage: $0 [--zip] [--tests]" >&2; exit 2 ;;
  esac
done

say() { echo "build-windows: $*" >&2; }
die() { echo "build-windows: error: $*" >&2; exit 1; }
. "$ROOT/scripts/lib/packages.sh"        # install_packages
. "$ROOT/scripts/lib/presentation_data.sh"  # copy_presentation_data
. "$ROOT/scripts/lib/release_archive.sh" # project_version, commit_epoch, write_zip

# --- libraries for the target, from Debian's sources (third_party/cross) ----------------------

. "$ROOT/third_party/cross/windows_libraries.sh"  # build_windows_libraries

# --- the program ------------------------------------------------------------------------------

build_program() {
  local tests=OFF; [ $want_tests -eq 1 ] && tests=ON
  say "configuring in $OUT"
  # The windows preset, with this machine's library cache.
  cmake --preset windows -S "$ROOT" -B "$OUT" -DSABLEWIND_WINDOWS_DEPS="$PREFIX" \
    -DSABLEWIND_DEBIAN_SOURCES="$DEPS" -DSABLEWIND_TESTS=$tests \
    >"$OUT/configure.log" 2>&1 || { cat "$OUT/configure.log" >&2; die "configuring failed"; }
  local targets=(sablewind)
  [ $want_tests -eq 1 ] && targets+=(test_windows)
  say "building ${targets[*]}"
  cmake --build "$OUT" -j$JOBS --target "${targets[@]}"
}

# The program must run on a plain Windows: no compiler runtime or library DLLs beside it.
check_imports() {
  local exe=$1
  local dlls
  dlls=$($HOST-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
  local bad=()
  for dll in $dlls; do
    case $dll in
      kernel32.dll|user32.dll|gdi32.dll|winmm.dll|msvcrt.dll|advapi32.dll|shell32.dll|ole32.dll|\
      ws2_32.dll|api-ms-win-*.dll) ;;
      *) bad+=("$dll") ;;
    esac
  done
  [ ${#bad[@]} -eq 0 ] || die "$exe imports non-system libraries: ${bad[*]}"
  say "$(basename "$exe") imports only $(echo $dlls | tr ' ' ',')"
}

# The zip a release page offers: the program, its data and music, the README, the licence and
# the notices of every library linked into the program, the same bytes on every build.
make_zip() {
  local version name stage
  version=$(project_version "$ROOT")
  name=sablewind-$version-windows-x86_64
  stage=$OUT/zip/$name
  export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(commit_epoch "$ROOT")}
  rm -rf "$OUT/zip" && mkdir -p "$stage"
  cp "$OUT/sablewind.exe" "$OUT/tolmefixed.ogg" "$stage/"
  cp -r "$OUT/data" "$stage/data"
  cp "$ROOT/README.md" "$ROOT/LICENSE" "$stage/"
  cmake -DOUTPUT="$stage/THIRD-PARTY-NOTICES.txt" -DENTRIES="$(compiled_library_notices "$DEPS/src");\
zlib, Debian source package libz-mingw-w64|/usr/share/doc/libz-mingw-w64-dev/copyright;\
MinGW-w64 runtime and winpthreads, Debian source package mingw-w64|/usr/share/doc/mingw-w64-x86-64-dev/copyright;\
GCC runtime (libgcc, libstdc++), Debian source package gcc-mingw-w64|/usr/share/doc/gcc-mingw-w64-base/copyright" \
    -P "$ROOT/cmake/third_party_notices.cmake"
  write_zip "$stage" "$OUT/$name.zip"
  say "wrote $OUT/$name.zip"
}

mkdir -p "$OUT"
extra=()
[ $want_tests -eq 1 ] && extra+=(googletest)
# The cross compiler and the tools that build the libraries (and googletest's sources for --tests).
install_packages g++-mingw-w64-x86-64-posix libz-mingw-w64-dev cmake make pkg-config python3 \
                 dpkg-dev patch xz-utils ca-certificates "${extra[@]}"
build_windows_libraries
build_program
check_imports "$OUT/sablewind.exe"
if [ $want_zip -eq 1 ] || [ $want_tests -eq 1 ]; then
  # The data from the Linux build's generators, made there when missing.
  copy_presentation_data "$LINUX_BUILD" "$OUT"
fi
[ $want_zip -eq 1 ] && make_zip
say "done: $OUT/sablewind.exe"
