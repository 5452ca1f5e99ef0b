# Shell functions that build Debian source packages as static libraries for a cross target
# (scripts/build-windows.sh, scripts/build-web.sh), sourced, not run. The sourcing script
# defines say and die, DEPS (the cache: src/, build/, stamps/), PREFIX (where the libraries
# are installed), JOBS, TARGET_NAME (for progress lines), TARGET_CFLAGS, and the arrays
# HOST_OPTIONS (configure's --host, if the target's triplet is known to the packages),
# CONFIGURE_WRAPPER and MAKE_WRAPPER (commands run in front of configure and make, if any).

# Autotools packages: static libraries only, installed into $PREFIX.
build_autotools() {
  local name=$1; shift
  local src=$DEPS/src/$name
  local build=$DEPS/build/$name
  rm -rf "$build" && mkdir -p "$build"
  say "building $name for $TARGET_NAME"
  (cd "$build" &&
   PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig PKG_CONFIG_PATH= \
     "${CONFIGURE_WRAPPER[@]}" "$src/configure" "${HOST_OPTIONS[@]}" --prefix="$PREFIX" --disable-shared --enable-static \
       CFLAGS="$TARGET_CFLAGS" CPPFLAGS="-I$PREFIX/include" LDFLAGS="-L$PREFIX/lib" "$@" >configure.log 2>&1 &&
   "${MAKE_WRAPPER[@]}" make -j$JOBS >make.log 2>&1 &&
   "${MAKE_WRAPPER[@]}" make install >install.log 2>&1) || {
    tail -n 40 "$build"/*.log >&2; die "building $name failed (logs in $build)"; }
}

# nettle: only libnettle.a, its headers and nettle.pc (its tools and examples are not needed),
# without assembler or the public-key half (that would need GMP). Debian's patches leave
# configure.ac newer than the generated header template; the stamps say it is current, since
# the Makefile would otherwise call autoheader. Likewise the DES tables the package ships: in a
# source copy whose times were touched, make would regenerate them by running a helper program
# its stamp says exists but that this build folder never compiled.
build_nettle() {
  local src=$DEPS/src/nettle
  local build=$DEPS/build/nettle
  rm -rf "$build" && mkdir -p "$build"
  touch "$src/config.h.in" "$src/stamp-h.in"
  touch "$src/desdata.stamp" && touch "$src/rotors.h" "$src/keymap.h"
  say "building nettle for $TARGET_NAME"
  (cd "$build" &&
   "${CONFIGURE_WRAPPER[@]}" "$src/configure" "${HOST_OPTIONS[@]}" --prefix="$PREFIX" --libdir="$PREFIX/lib" \
     --disable-shared --enable-static --disable-assembler --disable-public-key --disable-documentation \
     --disable-openssl --disable-fat CFLAGS="$TARGET_CFLAGS" >configure.log 2>&1 &&
   "${MAKE_WRAPPER[@]}" make -j$JOBS libnettle.a >make.log 2>&1 &&
   "${MAKE_WRAPPER[@]}" make install-headers install-static install-pkgconfig >install.log 2>&1) || {
    tail -n 40 "$build"/*.log >&2; die "building nettle failed (logs in $build)"; }
}

# Each library is built once; its stamp records the Debian source version it came from and the
# flags it was built with, so other flags build it again.
build_dependency() {
  local name=$1 builder=$2; shift 2
  local stamp=$DEPS/stamps/$name
  fetch_source "$name"
  local key
  key="$(cat "$DEPS/src/$name/.debian-version") $TARGET_CFLAGS $*"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ] && return 0
  $builder "$name" "$@"
  mkdir -p "$DEPS/stamps"
  echo "$key" > "$stamp"
}
