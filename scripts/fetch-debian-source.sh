#!/usr/bin/env bash
# Fetches one Debian source package (the release's main-archive version, Debian's patches
# applied) into CACHE/src/NAME, unless it is there already, and prints that folder.
#
#   bash scripts/fetch-debian-source.sh NAME CACHE
#
# The build uses it for the sources it compiles itself on every platform (the portable trig
# functions from musl).
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 NAME CACHE" >&2; exit 2; }
ROOT=$(cd "$(dirname "$0")/.." && pwd)
NAME=$1
DEPS=$2
CODENAME=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
say() { echo "fetch-debian-source: $*" >&2; }
die() { echo "fetch-debian-source: error: $*" >&2; exit 1; }
. "$ROOT/scripts/lib/packages.sh"        # install_packages
. "$ROOT/scripts/lib/debian_sources.sh"  # fetch_source
if [ ! -d "$DEPS/src/$NAME" ]; then
  install_packages dpkg-dev patch xz-utils ca-certificates
  mkdir -p "$DEPS/src"
  fetch_source "$NAME"
fi
echo "$DEPS/src/$NAME"
