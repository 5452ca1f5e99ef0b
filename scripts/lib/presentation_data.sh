# The presentation's data for a run folder other than the Linux build's own (source this file).
# Only the Linux build runs the generators; every other build (Windows, the web, arm64, the
# scalar build) takes the pictures, models and music it wrote.

# copy_presentation_data LINUX_BUILD DESTINATION: makes data/ and tolmefixed.ogg in the Linux
# build when either is missing (installing the generators' packages first), then copies both
# into DESTINATION, replacing any data/ there. The build's stamp stays behind: it means
# nothing outside the Linux build.
copy_presentation_data() {
  local linux_build=$1 destination=$2
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  if [ ! -f "$linux_build/data/.assets_stamp" ] || [ ! -f "$linux_build/tolmefixed.ogg" ]; then
    local caller=${0##*/}
    echo "${caller%.sh}: generating the data in the Linux build $linux_build" >&2
    bash "$root/scripts/setup.sh"
    cmake -S "$root" -B "$linux_build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$linux_build" -j2 --target assets music_asset
  fi
  mkdir -p "$destination"
  rm -rf "$destination/data"
  cp -r "$linux_build/data" "$destination/data"
  rm -f "$destination/data/.assets_stamp"
  cp "$linux_build/tolmefixed.ogg" "$destination/tolmefixed.ogg"
}
