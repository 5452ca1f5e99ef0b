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

# write_zip FOLDER OUTPUT: zips FOLDER (its own name as the top folder) into OUTPUT. The members
# are sorted by name, every time is the commit's (SOURCE_DATE_EPOCH), folders and programs get
# 0755 and the rest 0644, so two builds of one commit give the same bytes.
write_zip() {
  local folder=$1 output=$2
  local parent top list
  parent=$(dirname "$folder")
  top=$(basename "$folder")
  [ -n "${SOURCE_DATE_EPOCH:-}" ] || die "write_zip needs SOURCE_DATE_EPOCH"
  find "$folder" -type d -exec chmod 0755 {} +
  find "$folder" -type f -exec chmod 0644 {} +
  find "$folder" -type f \( -name '*.exe' \) -exec chmod 0755 {} +
  find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  list=$(mktemp)
  (cd "$parent" && find "$top" -type f | LC_ALL=C sort) >"$list"
  rm -f "$output.part"
  # Zip keeps local times: the archive is written in UTC, so the machine's zone changes nothing.
  local stamp
  stamp=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
  (cd "$parent" && TZ=UTC cmake -E tar cf "$output.part" --format=zip --mtime="$stamp UTC" --files-from="$list") || {
    rm -f "$list" "$output.part"; die "cannot write $output"; }
  rm -f "$list"
  mv "$output.part" "$output"
}
