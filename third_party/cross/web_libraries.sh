# The libraries the web program links, built for wasm with Debian's Emscripten from Debian's
# sources (sourced by scripts/build-web.sh, not run): zlib and libpng; and the sources the
# program's own build compiles. The sourcing script defines say, die, ROOT, DEPS, PREFIX, JOBS,
# CODENAME and WASM_FLAGS.
. "$ROOT/scripts/lib/debian_sources.sh"     # fetch_source, fetch_program_sources
. "$ROOT/third_party/cross/library_builds.sh"  # build_dependency, build_autotools

TARGET_NAME=wasm
TARGET_CFLAGS=$WASM_FLAGS
# Old config.sub scripts do not know the wasm triplet, so no --host: emconfigure's compiler decides.
HOST_OPTIONS=()
CONFIGURE_WRAPPER=(emconfigure)
MAKE_WRAPPER=(emmake)

# zlib's own configure script (not autotools), in its source folder.
build_zlib() {
  local src=$DEPS/src/zlib
  say "building zlib for wasm"
  (cd "$src" && CFLAGS="$WASM_FLAGS" emconfigure ./configure --static --prefix="$PREFIX" >configure.log 2>&1 &&
   emmake make -j$JOBS libz.a >make.log 2>&1 && emmake make install >install.log 2>&1) || {
    tail -n 40 "$src"/*.log >&2; die "building zlib failed"; }
}

build_web_libraries() {
  mkdir -p "$PREFIX" "$DEPS/src" "$DEPS/build"
  build_dependency zlib build_zlib
  forget_installed_decoder "$PREFIX"
  build_dependency libpng1.6 build_autotools --disable-tools --disable-hardware-optimizations
  fetch_program_sources  # musl's math, libogg, libvorbis, kissfft: compiled by the program's build
}

