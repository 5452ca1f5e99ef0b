#!/usr/bin/env bash
# The live program on a Wayland compositor, as a Wayland desktop or a kiosk shows it: Debian's
# sway, headless with its pixman renderer and no input devices (no GPU, no seat), SDL's Wayland
# driver, screenshots through grim and keys through wtype. Full screen, a window, Alt+Enter, a
# seek key, F5 and Esc are checked against the program's own captured frames, full screen also
# with the OpenGL ES renderer; an output of scale 2 must show hard-edged squares drawn at its own
# pixels; closing the window quits; killing the compositor must end play with one line and
# status 1 (tests/wayland).
#
# sway refuses to run as root, so when run as root (as CI is) the tests run as nobody, from a
# copy of the run folder that nobody can read wherever the clone lies.
#
#   bash scripts/test-wayland.sh [gtest options...]   (needs the build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "test-wayland: $*"; }
source scripts/lib/packages.sh
# SDL draws through EGL on Wayland: mesa's EGL and, without a GPU, its software rasteriser.
install_packages sway grim wtype libegl1 libegl-mesa0 libgl1-mesa-dri
[ -x build/sablewind ] && [ -d build/data ] ||
  { echo "test-wayland: build/ has no program or data; run scripts/build.sh first" >&2; exit 1; }
cmake --build build -j2 --target test_wayland

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/run" "$scratch/home" "$scratch/tmp"
cp -r build/sablewind build/data build/tolmefixed.ogg "$scratch/run/"
cp build/tests/wayland/test_wayland "$scratch/"
chmod -R a+rX "$scratch"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$scratch/home" "$scratch/tmp"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
cd "$scratch"
"${as_user[@]}" env HOME="$scratch/home" TEST_TMPDIR="$scratch/tmp/" TMPDIR="$scratch/tmp" \
  SABLEWIND_LIVE_RUN_DIR="$scratch/run" ./test_wayland "$@"
