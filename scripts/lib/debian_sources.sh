# Shell functions that fetch Debian source packages, sourced, not run. The sourcing script
# defines say and die (its own prefix for progress lines), DEPS (the cache folder: apt/ and
# src/ go under it) and CODENAME (the release whose main archive gives the versions).

# apt with a private list of source entries (the system's own Debian entries as deb-src), so
# the machine's apt configuration is left alone.
debian_apt_options() {
  local apt_dir=$DEPS/apt
  APT_OPTS=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
            -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
            -o "APT::Sandbox::User=root" -q)
}

prepare_source_lists() {
  local apt_dir=$DEPS/apt
  debian_apt_options
  [ -f "$apt_dir/updated" ] && return 0
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : > "$apt_dir/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >> "$apt_dir/sources.list"
  fi
  local f
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$apt_dir/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
  done
  say "reading Debian's source package lists"
  apt-get "${APT_OPTS[@]}" update >"$apt_dir/update.log" 2>&1 || {
    cat "$apt_dir/update.log" >&2; die "apt-get update of the source lists failed"; }
  touch "$apt_dir/updated"
}

# Fetches and unpacks a source package (with Debian's patches applied) into $DEPS/src/<name>:
# the version of the release's main archive (the security archive's sources are not always
# served), as named by CODENAME.
fetch_source() {
  local name=$1
  local dest=$DEPS/src/$name
  [ -d "$dest" ] && return 0
  [ -n "$CODENAME" ] || die "no VERSION_CODENAME in /etc/os-release: cannot choose the source versions"
  prepare_source_lists
  local work=$DEPS/src/.fetch-$name
  rm -rf "$work" && mkdir -p "$work"
  say "fetching the source of $name"
  (cd "$work" && apt-get "${APT_OPTS[@]}" source --only-source "$name/$CODENAME" >fetch.log 2>&1) || {
    cat "$work/fetch.log" >&2; die "apt-get source $name failed"; }
  local unpacked
  unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$unpacked" ] || die "apt-get source $name left no source folder"
  mv "$unpacked" "$dest"
  basename "$unpacked" > "$dest/.debian-version"
  rm -rf "$work"
}

# The Ogg Vorbis decoder and KissFFT are compiled by the program's own build from their Debian
# sources (third_party/music_libraries), with the same flags on every platform. Copies that an earlier
# version of the build scripts installed into the library prefix would shadow their headers.
forget_installed_decoder() {
  local prefix=$1
  [ -f "$DEPS/stamps/libvorbis" ] || [ -f "$DEPS/stamps/libogg" ] || [ -f "$DEPS/stamps/kissfft" ] || return 0
  say "removing the separately built libogg, libvorbis and kissfft from $prefix"
  rm -rf "$prefix"/include/{ogg,vorbis,kissfft} "$prefix"/lib/cmake/kissfft \
         "$prefix"/lib/lib{ogg,vorbis,vorbisenc,vorbisfile}.{a,la} "$prefix"/lib/libkissfft-float.a \
         "$prefix"/lib/pkgconfig/{ogg,vorbis,vorbisenc,vorbisfile,kissfft-float}.pc \
         "$DEPS"/build/{libogg,libvorbis,kissfft} "$DEPS"/build/kissfft.log "$DEPS"/stamps/{libogg,libvorbis,kissfft}
}

# Fetches the Debian sources the program's own build compiles (musl's math, the decoder,
# KissFFT, libmd's SHA-256) into $DEPS/src, where cmake -DSABLEWIND_DEBIAN_SOURCES=$DEPS finds them.
fetch_program_sources() {
  local name
  for name in musl libogg libvorbis kissfft libmd; do
    fetch_source "$name"
  done
}
