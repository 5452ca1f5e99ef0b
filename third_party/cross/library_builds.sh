# Shell functions that build Debian source packages as static libraries for a cross target
# (windows_libraries.sh, web_libraries.sh beside this file), sourced, not run. The sourcing script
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
