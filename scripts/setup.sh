#!/usr/bin/env bash
# Installs every package the build, the presentation, the tools and the tests need
# (Debian package names only), so a fresh machine and CI start from the same place.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "setup: $*"; }
. scripts/lib/packages.sh  # install_packages
install_packages \
  build-essential cmake pkg-config \
  dpkg-dev patch xz-utils ca-certificates \
  libsdl2-dev libx11-dev libasound2-dev libpng-dev zlib1g-dev libpixman-1-dev \
  libpulse-dev libxext-dev libasound2-plugins \
  libogg-dev libvorbis-dev nettle-dev \
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra \
  googletest libgtest-dev libbenchmark-dev \
  ffmpeg xvfb xdotool x11-apps imagemagick pulseaudio pulseaudio-utils \
  clang libclang-rt-14-dev clang-format ccache
