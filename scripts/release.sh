#!/usr/bin/env bash
# Builds the files a release page offers into dist/, with their SHA256SUMS:
#
#   sablewind_X.Y.Z_amd64.deb              Debian package (dependencies from dpkg-shlibdeps)
#   sablewind-X.Y.Z-linux-x86_64.tar.gz    the same installed tree, relocatable
#   sablewind-X.Y.Z-windows-x86_64.zip     the Windows program with its data
#   sablewind-X.Y.Z-web.zip                the web page with its packed data
#   sablewind-X.Y.Z-screenshot.png         the screenshot the AppStream metadata names, drawn by
#                                          the program (the release page serves it as
#                                          screenshots/dunes.png under the project's address)
#
#   bash scripts/release.sh
#
# Two runs from two clones of one commit give the same bytes: every time stamp is the last
# commit's (SOURCE_DATE_EPOCH), no folder of the machine is compiled in (-ffile-prefix-map),
# archive members are sorted with fixed owners and modes.
#
# The Linux program is built in build-release/ (prefix /usr); the Windows and web programs in
# build-windows/ and build-web/, reusing their library caches. Environment: SABLEWIND_DIST (the
# output folder, default dist).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DIST=${SABLEWIND_DIST:-$ROOT/dist}
NATIVE=$ROOT/build-release
say() { echo "release: $*" >&2; }
die() { echo "release: error: $*" >&2; exit 1; }
. "$ROOT/scripts/lib/release_archive.sh"  # project_version, commit_epoch
. "$ROOT/scripts/lib/cache.sh"            # SABLEWIND_DEBIAN_SOURCES

started=$(date +%s)
umask 022
# The output folder is checked first: a release that cannot be written costs no build.
mkdir -p "$DIST" 2>/dev/null || die "cannot create $DIST"
probe=$(mktemp "$DIST/.write-test.XXXXXX" 2>/dev/null) || die "cannot write into $DIST"
rm -f "$probe"

VERSION=$(project_version "$ROOT")
[ -n "$VERSION" ] || die "no version in project() of CMakeLists.txt"
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(commit_epoch "$ROOT") || die "no git commit to take the release's time from"
export TZ=UTC LC_ALL=C

deb=sablewind_${VERSION}_amd64.deb
tgz=sablewind-${VERSION}-linux-x86_64.tar.gz
win=sablewind-${VERSION}-windows-x86_64.zip
web=sablewind-${VERSION}-web.zip
shot=sablewind-${VERSION}-screenshot.png

say "building the Linux program in $NATIVE"
bash scripts/setup.sh >/dev/null
# The Debian sources the build compiles are shared with build/ (SABLEWIND_DEBIAN_SOURCES names
# another cache); their folder is mapped to one name in what is compiled, wherever it is.
cmake -S "$ROOT" -B "$NATIVE" -DCMAKE_BUILD_TYPE=Release -DSABLEWIND_STRICT=ON -DSABLEWIND_TESTS=OFF \
  -DSABLEWIND_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DSABLEWIND_DEBIAN_SOURCES="$SABLEWIND_DEBIAN_SOURCES" >"$NATIVE.configure.log" 2>&1 || {
  cat "$NATIVE.configure.log" >&2; die "configuring $NATIVE failed"; }
cmake --build "$NATIVE" -j2 >/dev/null
say "packing the .deb and the .tar.gz"
rm -rf "$NATIVE/packages"
(cd "$NATIVE" && cpack -B "$NATIVE/packages" >"$NATIVE/cpack.log" 2>&1) || {
  cat "$NATIVE/cpack.log" >&2; die "cpack failed"; }

say "drawing the screenshot"
# The dunes at dusk, 60 s in, at the screen's 640 × 480.
# Drawn into the build tree, so a later failure leaves nothing behind in /tmp.
shots=$NATIVE/screenshot
rm -rf "$shots" && mkdir -p "$shots"
"$NATIVE/sablewind" --capture "$shots" --from 60 --to 60.1 --fps 10 >"$shots/log" 2>&1 || {
  cat "$shots/log" >&2; die "drawing the screenshot failed"; }

say "building the Windows zip"
SABLEWIND_LINUX_BUILD=$NATIVE bash scripts/build-windows.sh --zip
say "building the web zip"
SABLEWIND_LINUX_BUILD=$NATIVE bash scripts/build-web.sh --zip

# Into dist/ under temporary names, renamed once all of them are there.
files=("$deb" "$tgz" "$win" "$web" "$shot")
for file in "${files[@]}" SHA256SUMS; do rm -f "$DIST/$file"; done
cp "$NATIVE/packages/$deb" "$DIST/$deb.part"
cp "$NATIVE/packages/$tgz" "$DIST/$tgz.part"
cp "$ROOT/build-windows/$win" "$DIST/$win.part"
cp "$ROOT/build-web/$web" "$DIST/$web.part"
cp "$shots/frame_000000.png" "$DIST/$shot.part"
for file in "${files[@]}"; do mv "$DIST/$file.part" "$DIST/$file"; done
(cd "$DIST" && sha256sum "${files[@]}" >SHA256SUMS.part && mv SHA256SUMS.part SHA256SUMS)

describe() {
  case $1 in
    *.deb) echo "Debian package for amd64 (apt install ./$1)" ;;
    *linux*.tar.gz) echo "Linux x86-64 installed tree, relocatable (bin/sablewind)" ;;
    *windows*.zip) echo "Windows x86-64 program with its data (sablewind.exe)" ;;
    *web.zip) echo "web page with its data (serve the folder, open index.html)" ;;
    *screenshot.png) echo "640x480 screenshot the AppStream metadata names (serve as screenshots/dunes.png)" ;;
    SHA256SUMS) echo "SHA-256 of the files above" ;;
  esac
}
for file in "${files[@]}" SHA256SUMS; do
  printf '%-40s %10s bytes  %s\n' "$file" "$(stat -c %s "$DIST/$file")" "$(describe "$file")"
done
say "done in $(( $(date +%s) - started )) s: $DIST"
