# The libraries the Windows program and its tests link, built for mingw-w64 from Debian's sources
# (sourced by scripts/build-windows.sh, not run): libpng (zlib is Debian's libz-mingw-w64-dev) and,
# with the tests, googletest; and the sources the program's own build compiles. The sourcing
# script defines say, die, ROOT, DEPS, PREFIX, HOST, TOOLCHAIN, JOBS, CODENAME and want_tests.
. "$ROOT/scripts/lib/debian_sources.sh"     # fetch_source, fetch_program_sources
. "$ROOT/third_party/cross/library_builds.sh"  # build_dependency, build_autotools

TARGET_NAME=Windows
TARGET_CFLAGS="-O2"
HOST_OPTIONS=(--host=$HOST)
CONFIGURE_WRAPPER=()
MAKE_WRAPPER=()

# googletest from Debian's googletest package (its sources are installed under /usr/src).
build_googletest() {
  local build=$DEPS/build/googletest
  rm -rf "$build"
  say "building googletest for Windows"
  (cmake -S /usr/src/googletest -B "$build" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
     -DSABLEWIND_WINDOWS_DEPS="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
     -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF >"$DEPS/build/googletest.log" 2>&1 &&
   cmake --build "$build" -j$JOBS >>"$DEPS/build/googletest.log" 2>&1 &&
   cmake --install "$build" >>"$DEPS/build/googletest.log" 2>&1) || {
    tail -n 40 "$DEPS/build/googletest.log" >&2; die "building googletest failed"; }
}

build_windows_libraries() {
  mkdir -p "$PREFIX" "$DEPS/src" "$DEPS/build"
  forget_installed_decoder "$PREFIX"
  build_dependency libpng1.6 build_autotools --disable-tools --enable-hardware-optimizations=no
  fetch_program_sources  # musl's math, libogg, libvorbis, kissfft: compiled by the program's build
  if [ $want_tests -eq 1 ] && [ ! -f "$DEPS/stamps/googletest" ]; then
    build_googletest
    mkdir -p "$DEPS/stamps"
    dpkg-query -W -f='${Version}\n' googletest > "$DEPS/stamps/googletest"
  fi
}

