# Shell functions that write release archives the same bytes on every build, sourced, not run.
# The sourcing script defines say and die.

# The release's version, from project() in CMakeLists.txt.
project_version() {
  sed -n 's/^project(Sablewind VERSION \([0-9.]*\) .*/\1/p' "$1/CMakeLists.txt"
}

# The last commit's time, for every time stamp a release file carries.
commit_epoch() {
  git -C "$1" log -1 --format=%ct
}

# compiled_library_notices SRC: the third-party notices entries ("title|copyright file", joined
# by ;) of the libraries every build compiles from the Debian sources unpacked under SRC.
compiled_library_notices() {
  local src=$1
  printf '%s' "musl (math functions), Debian source package musl|$src/musl/debian/copyright;\
libogg, Debian source package libogg|$src/libogg/debian/copyright;\
libvorbis (decoder, vorbisfile), Debian source package libvorbis|$src/libvorbis/debian/copyright;\
KissFFT, Debian source package kissfft|$src/kissfft/debian/copyright;\
libmd (SHA-256), Debian source package libmd|$src/libmd/debian/copyright;\
libpng, Debian source package libpng1.6|$src/libpng1.6/debian/copyright"
}

# write_zip FOLDER OUTPUT: zips FOLDER (its own name as the top folder) into OUTPUT. The members
# are sorted by name, every time is the commit's (SOURCE_DATE_EPOCH), programs get 0755 and the
# rest 0644, so two builds of one commit give the same bytes.
write_zip() {
  local folder=$1 output=$2
  local parent top
  parent=$(dirname "$folder")
  top=$(basename "$folder")
  [ -n "${SOURCE_DATE_EPOCH:-}" ] || die "write_zip needs SOURCE_DATE_EPOCH"
  # Python's zipfile writes only the members' DOS time (from the commit, in UTC) and their Unix
  # modes: no access or change times, no owners, which libarchive's zip would add.
  rm -f "$output.part"
  (cd "$parent" && python3 - "$top" "$output.part" "$SOURCE_DATE_EPOCH" <<'PYTHON'
import os, sys, time, zipfile
top, output, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
stamp = time.gmtime(max(epoch, 315532800))[:6]  # zip times start in 1980
names = sorted(os.path.join(d, f) for d, _, files in os.walk(top) for f in files)
with zipfile.ZipFile(output, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for name in names:
        info = zipfile.ZipInfo(name, stamp)
        mode = 0o755 if name.endswith(".exe") else 0o644
        info.external_attr = (0o100000 | mode) << 16
        info.create_system = 3
        info.compress_type = zipfile.ZIP_DEFLATED
        with open(name, "rb") as source:
            archive.writestr(info, source.read(), compresslevel=9)
PYTHON
  ) || { rm -f "$output.part"; die "cannot write $output"; }
  mv "$output.part" "$output"
}
