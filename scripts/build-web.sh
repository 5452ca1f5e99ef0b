#!/usr/bin/env bash
# Builds the presentation for web browsers with Debian's Emscripten, into build-web/:
#
#   index.html, sablewind.js + sablewind.wasm (the program), sablewind-data.js +
#   sablewind.data (the pictures, models and music, packed), the page's scripts and style, its
#   manifest and icons, and service-worker.js (the files kept for playing offline).
#
#   bash scripts/build-web.sh           # the page
#   bash scripts/build-web.sh --bench   # and scene_frames.js/.wasm, the page's ?bench mode
#   bash scripts/build-web.sh --tests   # and test_kernels.js/.wasm, the kernels' tests for Node
#   bash scripts/build-web.sh --zip     # and build-web/sablewind-X.Y.Z-web.zip: only the page's files
#
# The folder is static: copy it to any web server (scripts/run-web.sh serves it locally).
# zlib and libpng are built for wasm from Debian's source packages and cached in ~/.cache/sablewind/web-deps;
# musl's math, libogg, libvorbis, KissFFT and libmd are fetched there too and compiled
# by the program's own build, as on Linux and Windows. No Emscripten ports (they would
# download). The data is
# not built for wasm: the Linux build's generators make it (targets assets and music_asset).
#
# Environment: SABLEWIND_WEB_BUILD (output folder, default build-web), SABLEWIND_WEB_DEPS
# (library cache, default ~/.cache/sablewind/web-deps), SABLEWIND_LINUX_BUILD (where the data comes
# from, default build).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${SABLEWIND_WEB_BUILD:-$ROOT/build-web}
. "$ROOT/scripts/lib/cache.sh"  # SABLEWIND_CACHE
DEPS=${SABLEWIND_WEB_DEPS:-$SABLEWIND_CACHE/web-deps}
LINUX_BUILD=${SABLEWIND_LINUX_BUILD:-$ROOT/build}
PREFIX=$DEPS/prefix
JOBS=2
CODENAME=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")

want_bench=0
want_tests=0
want_zip=0
for arg in "$@"; do
  case $arg in
    --bench) want_bench=1 ;;
    --tests) want_tests=1 ;;
    --zip) want_zip=1 ;;
    *) echo "usage: $0 [--bench] [--tests] [--zip]" >&2; exit 2 ;;
  esac
done

say() { echo "build-web: $*" >&2; }
die() { echo "build-web: error: $*" >&2; exit 1; }
. "$ROOT/scripts/lib/packages.sh"        # install_packages
. "$ROOT/scripts/lib/presentation_data.sh"  # copy_presentation_data
. "$ROOT/scripts/lib/release_archive.sh" # project_version, commit_epoch, write_zip

# Debian's emcc runs its tools under the system's Node; the programs it links run there too.
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch
# Every library and the program: 128-bit wasm SIMD, SSE2 intrinsics translated onto it.
WASM_FLAGS="-O2 -msimd128 -msse2"

. "$ROOT/third_party/cross/web_libraries.sh"  # build_web_libraries

# The data from the Linux build's generators, made there when missing.
make_data() {
  local stage=$DEPS/data-stage
  rm -rf "$stage"
  copy_presentation_data "$LINUX_BUILD" "$stage"
  say "packing the data"
  # The program reads data/ and the music from its working folder, / in the browser. The files
  # are named one by one in sorted order: a folder would be packed in the file system's order,
  # which differs from one clone to the next.
  local files
  mapfile -t files < <(cd "$stage" && find data -type f | LC_ALL=C sort)
  (cd "$stage" && python3 /usr/share/emscripten/tools/file_packager.py "$OUT/sablewind.data" \
     --preload "${files[@]}" tolmefixed.ogg --js-output="$OUT/sablewind-data.js" >"$DEPS/file_packager.log" 2>&1) || {
    cat "$DEPS/file_packager.log" >&2; die "packing the data failed"; }
  # The packager names each package by a random UUID (only its preload cache reads it): the
  # package's own checksum in UUID form names it the same way on every build.
  local sum
  sum=$(sha256sum "$OUT/sablewind.data" | cut -c1-32)
  sed -i -E "s/\"package_uuid\": \"[0-9a-f-]+\"/\"package_uuid\": \"${sum:0:8}-${sum:8:4}-${sum:12:4}-${sum:16:4}-${sum:20:12}\"/" \
    "$OUT/sablewind-data.js"
  grep -q "\"package_uuid\": \"${sum:0:8}-" "$OUT/sablewind-data.js" || die "the data package's name was not fixed"
  # It also keeps the package's path as given, this build's folder, as the key of its preload
  # results (nothing fetches by it: the download goes by the bare name): the bare name keeps a
  # folder of this machine out of the file.
  sed -i "s|var PACKAGE_NAME = '[^']*';|var PACKAGE_NAME = 'sablewind.data';|" "$OUT/sablewind-data.js"
  grep -q "var PACKAGE_NAME = 'sablewind.data';" "$OUT/sablewind-data.js" || die "the data package's path was not fixed"
  # The run dependency that waits for the package is named by that path too.
  sed -i "s|'datafile_$OUT/sablewind.data'|'datafile_sablewind.data'|g" "$OUT/sablewind-data.js"
  ! grep -q -F "$OUT" "$OUT/sablewind-data.js" || die "the data package's loader names the build folder"
  # The page checks the package against its size and checksum before the program sees it.
  printf '{"size": %s, "sha256": "%s"}\n' "$(stat -c %s "$OUT/sablewind.data")" \
    "$(sha256sum "$OUT/sablewind.data" | cut -d' ' -f1)" >"$OUT/sablewind-data.json"
}

build_program() {
  local cmake_build=$OUT/cmake
  local bench=OFF tests=OFF targets=(sablewind)
  [ $want_bench -eq 1 ] && bench=ON && targets+=(scene_frames)
  [ $want_tests -eq 1 ] && tests=ON && targets+=(test_kernels)
  say "configuring in $cmake_build"
  # The web preset, with this machine's library cache.
  cmake --preset web -S "$ROOT" -B "$cmake_build" -DSABLEWIND_WEB_DEPS="$PREFIX" \
    -DSABLEWIND_DEBIAN_SOURCES="$DEPS" -DSABLEWIND_TESTS=$tests -DSABLEWIND_BENCH=$bench \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
    -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$PREFIX/include" \
    >"$OUT/configure.log" 2>&1 || { cat "$OUT/configure.log" >&2; die "configuring failed"; }
  say "building ${targets[*]} for wasm"
  cmake --build "$cmake_build" -j$JOBS --target "${targets[@]}"
  cp "$cmake_build/sablewind.js" "$cmake_build/sablewind.wasm" "$OUT/"
  if [ $want_bench -eq 1 ]; then
    cp "$cmake_build/bench/web/scene_frames.js" "$cmake_build/bench/web/scene_frames.wasm" "$OUT/"
  fi
  if [ $want_tests -eq 1 ]; then
    cp "$cmake_build/tests/web/kernels/test_kernels.js" "$cmake_build/tests/web/kernels/test_kernels.wasm" "$OUT/"
  fi
  local file
  for file in "${PAGE_FILES[@]}"; do cp "$ROOT/platform/web/page/$file" "$OUT/"; done
}

# The icons the asset generator draws in the Linux build, for the manifest and a phone's home
# screen.
copy_icons() {
  if [ ! -f "$LINUX_BUILD/icons/128x128/sablewind.png" ]; then
    say "drawing the icons in the Linux build $LINUX_BUILD"
    cmake -S "$ROOT" -B "$LINUX_BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$LINUX_BUILD" -j$JOBS --target assets >/dev/null
  fi
  mkdir -p "$OUT/icons"
  local size
  for size in "${ICON_SIZES[@]}"; do
    cp "$LINUX_BUILD/icons/${size}x$size/sablewind.png" "$OUT/icons/sablewind-$size.png"
  done
}

# The service worker, named for the release: the version and a checksum of every file it keeps,
# so any change to them makes a new cache that replaces the previous one on the phone.
write_service_worker() {
  local sum release list file
  sum=$(cd "$OUT" && sha256sum "${SHIPPED_FILES[@]}" | sha256sum | cut -c1-12)
  release=$(project_version "$ROOT")-$sum
  list=""
  for file in "${PAGE_FILES[@]}" "${ICON_FILES[@]}"; do list+="${list:+, }'$file'"; done
  sed -e "s/@RELEASE@/$release/" -e "s|@PAGE_FILES@|$list|" "$ROOT/platform/web/page/service-worker.js" \
    >"$OUT/service-worker.js.part"
  grep -q "sablewind-$release'" "$OUT/service-worker.js.part" || die "the service worker's release was not written"
  mv "$OUT/service-worker.js.part" "$OUT/service-worker.js"
  say "the service worker keeps release $release"
}

# The zip a release page offers: only what the page loads (no benchmark or test programs), with
# the README, the licence and the notices of every library compiled into the program.
make_zip() {
  local version name stage file
  version=$(project_version "$ROOT")
  name=sablewind-$version-web
  stage=$DEPS/zip/$name
  export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(commit_epoch "$ROOT")}
  rm -rf "$DEPS/zip" && mkdir -p "$stage"
  mkdir -p "$stage/icons"
  for file in "${SHIPPED_FILES[@]}" service-worker.js; do
    cp "$OUT/$file" "$stage/$file"
  done
  cp "$ROOT/README.md" "$ROOT/LICENSE" "$stage/"
  local src=$DEPS/src
  cmake -DOUTPUT="$stage/THIRD-PARTY-NOTICES.txt" -DENTRIES="$(compiled_library_notices "$src");\
zlib, Debian source package zlib|$src/zlib/debian/copyright;\
Emscripten runtime (its C library, libc++, compiler-rt), Debian source package emscripten|/usr/share/doc/emscripten/copyright" \
    -P "$ROOT/cmake/third_party_notices.cmake"
  write_zip "$stage" "$OUT/$name.zip"
  say "wrote $OUT/$name.zip"
}

# The page's own files (platform/web/page/), the icons, and everything a phone keeps to play offline.
PAGE_FILES=(index.html page.css offline.js page.js full_screen.js touch_controls.js wake_lock.js audio_recovery.js
            sablewind.webmanifest)
ICON_SIZES=(32 64 128)
ICON_FILES=()
for size in "${ICON_SIZES[@]}"; do ICON_FILES+=("icons/sablewind-$size.png"); done
SHIPPED_FILES=("${PAGE_FILES[@]}" "${ICON_FILES[@]}" sablewind.js sablewind.wasm sablewind-data.js sablewind.data
               sablewind-data.json)

mkdir -p "$OUT"
install_packages emscripten nodejs cmake make pkg-config python3 dpkg-dev patch xz-utils ca-certificates
# The kernels' tests build GoogleTest from its Debian sources for wasm.
[ $want_tests -eq 0 ] || install_packages googletest
build_web_libraries
build_program
make_data
copy_icons
write_service_worker
[ $want_zip -eq 0 ] || make_zip
say "done: $OUT (serve it with scripts/run-web.sh, or copy it to any static web host)"
