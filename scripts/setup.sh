#!/usr/bin/env bash
# Installs every package the build, the presentation, the tools and the tests need
# (Debian package names only), so a fresh machine and CI start from the same place.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
  build-essential cmake pkg-config
  dpkg-dev patch xz-utils ca-certificates
  libsdl2-dev libpng-dev zlib1g-dev
  libogg-dev libvorbis-dev libkissfft-dev nettle-dev
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
  googletest libgtest-dev libbenchmark-dev
  ffmpeg xvfb xdotool x11-apps imagemagick
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
