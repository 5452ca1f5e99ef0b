#!/usr/bin/env bash
# Tests the release side: builds the four release files (scripts/release.sh), then
#   - installs the Linux tree with DESTDIR and runs the installed program's --digest from /,
#     as an unprivileged user whose working directory is not writable, against the golden table;
#   - moves the installed tree elsewhere and runs it again;
#   - runs it through a symlink found on the PATH;
#   - unpacks the .deb with dpkg-deb -x (nothing is installed on this machine) and runs it there;
#   - checks the .deb's dependencies, the archives' contents, and bad input to release.sh;
#   - validates the desktop entry and the AppStream metadata, and lints the .deb;
#   - clones the commit into a second folder, runs release.sh there and compares every file.
#
#   bash scripts/test-release.sh            everything
#   bash scripts/test-release.sh --no-clone without the second clone (for local work)
#
# The second clone reuses the machine's caches (the libraries built for Windows and the web, the
# Debian sources, the compiler cache: scripts/lib/cache.sh); its program, data and archives are
# built anew in its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DIST=$ROOT/dist
say() { echo "test-release: $*" >&2; }
die() { echo "test-release: error: $*" >&2; exit 1; }
. "$ROOT/scripts/lib/packages.sh"         # install_packages
. "$ROOT/scripts/lib/release_archive.sh"  # project_version

with_clone=1
[ "${1:-}" = "--no-clone" ] && with_clone=0
install_packages lintian desktop-file-utils appstream util-linux git

passed=0
failed=0
check() {  # check NAME COMMAND...: runs the command, counts and reports it
  local name=$1; shift
  if "$@"; then
    passed=$((passed + 1)); echo "PASS $name"
  else
    failed=$((failed + 1)); echo "FAIL $name"
  fi
}

WORK=$(mktemp -d /tmp/sablewind-release-test.XXXXXX)
chmod 0755 "$WORK"
trap 'rm -rf "$WORK"' EXIT
VERSION=$(project_version "$ROOT")
DEB=$DIST/sablewind_${VERSION}_amd64.deb
TGZ=$DIST/sablewind-${VERSION}-linux-x86_64.tar.gz
WIN=$DIST/sablewind-${VERSION}-windows-x86_64.zip
WEB=$DIST/sablewind-${VERSION}-web.zip
SHOT=$DIST/sablewind-${VERSION}-screenshot.png

say "building the release"
start=$(date +%s)
bash scripts/release.sh | tee "$WORK/release.txt"
say "release.sh took $(( $(date +%s) - start )) s"

# The golden table's first seconds, and the program's digests folded the same way.
. "$ROOT/scripts/lib/golden_fold.sh"  # GOLDEN_TABLE, fold_seconds
SECONDS_CHECKED=2
head -n $SECONDS_CHECKED "$GOLDEN_TABLE" >"$WORK/golden.txt"
# digest_matches PROGRAM FOLDER [RUNNER...]: --digest of the first seconds, started in FOLDER.
digest_matches() {
  local program=$1 folder=$2; shift 2
  (cd "$folder" && "$@" "$program" --digest --fps 60 --from 0 --to $SECONDS_CHECKED) >"$WORK/digest.txt" \
    2>"$WORK/digest.err" || { cat "$WORK/digest.err" >&2; return 1; }
  ! grep -q "tolmefixed.ogg" "$WORK/digest.err" || { cat "$WORK/digest.err" >&2; return 1; }  # music found
  fold_seconds "$WORK/digest.txt" $SECONDS_CHECKED >"$WORK/folded.txt"
  cmp -s "$WORK/folded.txt" "$WORK/golden.txt" || { diff "$WORK/golden.txt" "$WORK/folded.txt" >&2; return 1; }
}
[ ! -e /usr/share/sablewind ] || die "/usr/share/sablewind exists: the tests would not see whether a tree finds its own data"

# --- installed with DESTDIR, run from / as a user who can write nowhere --------------------------
say "installing into a temporary root"
DESTDIR=$WORK/root cmake --install build-release >/dev/null
INSTALLED=$WORK/root/usr
mkdir -p "$WORK/readonly" && chmod 0555 "$WORK/readonly"
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
check "installed program's digest from / equals the golden table" digest_matches "$INSTALLED/bin/sablewind" /
check "installed program's digest as nobody in an unwritable folder" \
  digest_matches "$INSTALLED/bin/sablewind" "$WORK/readonly" as_nobody
check "--version names the project's version" \
  test "$("$INSTALLED/bin/sablewind" --version)" = "sablewind $VERSION"
installed_files() {
  local f
  for f in bin/sablewind share/sablewind/tolmefixed.ogg share/sablewind/data/3dobjects/octopus_5.ASE \
           share/applications/org.sablewind.Sablewind.desktop share/metainfo/org.sablewind.Sablewind.metainfo.xml \
           share/icons/hicolor/64x64/apps/org.sablewind.Sablewind.png share/man/man6/sablewind.6.gz \
           share/doc/sablewind/README.md share/doc/sablewind/LICENSE share/doc/sablewind/THIRD-PARTY-NOTICES \
           share/doc/sablewind/copyright; do
    [ -f "$INSTALLED/$f" ] || { echo "missing $f" >&2; return 1; }
  done
}
check "the installed tree has every file in its place" installed_files
man_lists_every_option() {
  local option man
  # Read whole first: grep -q stopping early would end the pipe's writer, which pipefail counts.
  man=$(zcat "$INSTALLED/share/man/man6/sablewind.6.gz" | sed 's/\\-/-/g')
  for option in $("$INSTALLED/bin/sablewind" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$man" || { echo "the man page lacks $option" >&2; return 1; }
  done
}
check "the man page lists every option of --help" man_lists_every_option

# --- moved, linked ---------------------------------------------------------------------------
mkdir -p "$WORK/elsewhere"
mv "$INSTALLED" "$WORK/elsewhere/tree"
check "a moved tree finds its own data" digest_matches "$WORK/elsewhere/tree/bin/sablewind" /
mkdir -p "$WORK/links"
ln -s "$WORK/elsewhere/tree/bin/sablewind" "$WORK/links/sablewind"
check "a symlink on the PATH finds the tree's data" digest_matches sablewind / env PATH="$WORK/links:$PATH"
data_refusals() {
  local out status
  out=$("$WORK/links/sablewind" --data "$WORK/nowhere" --digest 2>&1) && return 1
  [ "$out" = "sablewind: --data '$WORK/nowhere': no such folder" ] || { echo "$out" >&2; return 1; }
  mkdir -p "$WORK/bare"
  cp -r "$WORK/elsewhere/tree/share/sablewind/data" "$WORK/bare/"
  out=$("$WORK/links/sablewind" --data "$WORK/bare" --digest 2>&1) && return 1
  [ "$out" = "sablewind: --data '$WORK/bare': no tolmefixed.ogg in it" ] || { echo "$out" >&2; return 1; }
  rm -rf "$WORK/elsewhere/tree/share/sablewind"
  out=$(cd / && "$WORK/links/sablewind" --digest 2>&1); status=$?
  [ "$(echo "$out" | wc -l)" -eq 1 ] && echo "$out" | grep -q "cannot find the presentation's data" ||
    { echo "$out" >&2; return 1; }
}
check "missing data and --data without music are one line and status 1" data_refusals

# --- the .deb, unpacked only ------------------------------------------------------------------
dpkg-deb -x "$DEB" "$WORK/deb"
check "the unpacked .deb runs and its digest equals the golden table" \
  digest_matches "$WORK/deb/usr/bin/sablewind" /
deb_depends() {
  local depends
  depends=$(dpkg-deb -f "$DEB" Depends)
  echo "$depends" | grep -q 'libsdl2-2.0-0' && echo "$depends" | grep -q 'libpng16-16' &&
    ! echo "$depends" | grep -q 'nettle'
}
check "the .deb depends on the shared libraries the program links" deb_depends
tgz_is_the_same_tree() {
  mkdir -p "$WORK/tgz" && tar -xzf "$TGZ" -C "$WORK/tgz"
  diff -r "$WORK/deb/usr" "$WORK/tgz/sablewind-$VERSION-linux-x86_64" >&2
}
check "the .tar.gz holds the .deb's tree" tgz_is_the_same_tree
web_zip_holds_only_the_page() {
  local names
  names=$(unzip -Z1 "$WEB" | sed 's|^[^/]*/||' | sort | tr '\n' ' ')
  [ "$names" = "LICENSE README.md THIRD-PARTY-NOTICES.txt audio_recovery.js full_screen.js icons/sablewind-128.png icons/sablewind-32.png icons/sablewind-64.png index.html offline.js page.css page.js sablewind-data.js sablewind-data.json sablewind.data sablewind.js sablewind.wasm sablewind.webmanifest service-worker.js touch_controls.js wake_lock.js " ] ||
    { echo "web zip holds: $names" >&2; return 1; }
}
install_packages unzip
check "the web zip holds only what the page needs" web_zip_holds_only_the_page
check "the Windows zip holds the program, its data and the notices" \
  bash -c "unzip -Z1 '$WIN' | grep -qx 'sablewind-$VERSION-windows-x86_64/sablewind.exe' &&
           unzip -Z1 '$WIN' | grep -qx 'sablewind-$VERSION-windows-x86_64/data/3dobjects/octopus_5.ASE' &&
           unzip -Z1 '$WIN' | grep -qx 'sablewind-$VERSION-windows-x86_64/THIRD-PARTY-NOTICES.txt'"
unwritable_dist() {
  local out
  mkdir -p "$WORK/locked" && chmod 0555 "$WORK/locked"
  out=$(as_nobody env SABLEWIND_DIST="$WORK/locked/dist" bash "$ROOT/scripts/release.sh" 2>&1) && return 1
  [ "$(echo "$out" | wc -l)" -eq 1 ] && echo "$out" | grep -q "cannot create $WORK/locked/dist" ||
    { echo "$out" >&2; return 1; }
}
check "an unwritable dist/ is one line and a non-zero status" unwritable_dist

# --- validators ---------------------------------------------------------------------------------
check "desktop-file-validate" desktop-file-validate "$WORK/deb/usr/share/applications/org.sablewind.Sablewind.desktop"
check "appstreamcli validate --no-net" \
  appstreamcli validate --no-net "$WORK/deb/usr/share/metainfo/org.sablewind.Sablewind.metainfo.xml"
check "lintian reports no errors" lintian --fail-on error "$DEB"
screenshot_is_the_one_named() {  # a whole PNG of the size the metadata gives, under its address
  local metainfo=$WORK/deb/usr/share/metainfo/org.sablewind.Sablewind.metainfo.xml size
  grep -q '<image type="source" width="640" height="480">https://[^<]*/screenshots/dunes.png</image>' "$metainfo" ||
    { grep -n '<image' "$metainfo" >&2; return 1; }
  size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 "$SHOT") || return 1
  [ "$size" = "640,480" ] || { echo "screenshot is $size" >&2; return 1; }
  ffmpeg -v error -i "$SHOT" -f null - || return 1
}
check "the release's screenshot is the one the metadata names" screenshot_is_the_one_named

# --- the same bytes from another folder ---------------------------------------------------------
if [ $with_clone -eq 1 ]; then
  OTHER=$WORK/other-clone/sablewind
  git clone -q "$ROOT" "$OTHER"
  git -C "$OTHER" checkout -q "$(git -C "$ROOT" rev-parse HEAD)"
  say "building the release again in $OTHER"
  bash "$OTHER/scripts/release.sh" >/dev/null
  same_bytes() {
    local file bad=0
    for file in SHA256SUMS "$(basename "$DEB")" "$(basename "$TGZ")" "$(basename "$WIN")" "$(basename "$WEB")" \
      "$(basename "$SHOT")"; do
      cmp "$DIST/$file" "$OTHER/dist/$file" >&2 || bad=1
    done
    return $bad
  }
  check "two clones in two folders give byte-identical release files" same_bytes
fi

echo "release tests: $passed passed, $failed failed"
[ $failed -eq 0 ]
