# Debian's s390x libraries for the big-endian build (sourced by scripts/build-big-endian.sh, not
# run). apt cannot install them beside the host's (Debian's security suite serves no s390x, so
# the s390x libc6 would lag the host's and multiarch needs both at one version): they are
# downloaded with apt and unpacked into LIBS. The sourcing script defines say, die and LIBS.

# What the program, the generators and the tests link, and every library those load in turn
# (SDL2's sound and window back ends among them). Not the C library: the cross compiler's is used.
S390X_PACKAGES=(
  libsdl2-2.0-0 libsdl2-dev libx11-6 libx11-dev libx11-xcb1 libxcb1 libxcb1-dev libxau6 libxau-dev
  libxdmcp6 libxdmcp-dev libbsd0 libmd0 libasound2 libasound2-dev libpng16-16 libpng-dev zlib1g
  zlib1g-dev libnettle8 nettle-dev libfreetype6 libfreetype-dev libbrotli1 libvorbis0a libvorbisenc2
  libvorbis-dev libogg0 libogg-dev libgtest-dev libxext6 libxcursor1 libxi6 libxfixes3 libxrandr2
  libxrender1 libxss1 libxkbcommon0 libwayland-client0 libwayland-cursor0 libwayland-egl1
  libwayland-server0 libdecor-0-0 libdrm2 libgbm1 libpulse0 libdbus-1-3 libsystemd0 libcap2
  libgcrypt20 libgpg-error0 liblz4-1 liblzma5 libzstd1 libasyncns0 libsndfile1 libflac12
  libmp3lame0 libmpg123-0 libopus0 libsamplerate0 libexpat1 libffi8 libpthread-stubs0-dev
)
# Headers and pkg-config files the same for every architecture.
COMMON_PACKAGES=(x11proto-dev xorg-sgml-doctools)

# unpack_s390x_libraries: the libraries unpacked in $LIBS/root, once per list of the exact
# versions apt offers now.
unpack_s390x_libraries() {
  local key
  key=$(apt-cache policy "${S390X_PACKAGES[@]/%/:s390x}" "${COMMON_PACKAGES[@]}" | awk '/^[^ ]/ { p = $1 } /Candidate:/ { print p, $2 }')
  echo "$key" | grep -q '(none)' && die "apt has no s390x candidate for some library:
$(echo "$key" | grep '(none)')"
  [ -f "$LIBS/stamp" ] && [ "$(cat "$LIBS/stamp")" = "$key" ] && return 0
  say "downloading and unpacking Debian's s390x libraries into $LIBS"
  rm -rf "$LIBS" && mkdir -p "$LIBS/debs" "$LIBS/root"
  # apt's download user may not write into root's cache; it is only a download.
  (cd "$LIBS/debs" && apt-get -o APT::Sandbox::User=root download -qq "${S390X_PACKAGES[@]/%/:s390x}" "${COMMON_PACKAGES[@]}") ||
    die "downloading the s390x packages failed"
  local deb
  for deb in "$LIBS"/debs/*.deb; do dpkg-deb -x "$deb" "$LIBS/root"; done
  # Development links that point at the target's root (libz.so) point inside the folder instead.
  local link target
  while IFS= read -r link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$LIBS/root$target")" "$link"
  done < <(find "$LIBS/root" -type l -lname '/*')
  rm -rf "$LIBS/debs"
  echo "$key" > "$LIBS/stamp"
}
