#!/usr/bin/env bash
# Checks that no include runs upward: each folder may include only itself and the folders below
# it, as the table says. Prints every include that breaks the order, and the count, and exits 1
# when there is any.
#
#   bash scripts/check-layout.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the folders its files may include besides itself (lowest first)
allowed() {
  case $1 in
    third_party) echo "" ;;
    core) echo "third_party" ;;
    music) echo "third_party core" ;;
    image | math) echo "third_party core" ;;
    raster) echo "third_party core image math" ;;
    3d | effects | text) echo "third_party core image math raster" ;;
    scaling) echo "third_party core" ;;
    platform) echo "third_party core music scaling" ;;
    scenes) echo "third_party core music scaling image math raster 3d effects text" ;;
    program) echo "third_party core music scaling image math raster 3d effects text platform scenes" ;;
    tools) echo "third_party core image scenes" ;;
    tests | bench) echo "*" ;;
    *) echo "unknown" ;;
  esac
}

upward=0
while IFS=: read -r file included; do
  top=${file%%/*}
  target=${included%%/*}
  [ "$target" = "$top" ] && continue
  # Only the project's own folders count; system and library headers have no folder of ours.
  [ -d "$target" ] || continue
  permitted=$(allowed "$top")
  case " $permitted " in
    " * ") continue ;;
    *" $target "*) ;;
    " unknown ")
      echo "check-layout: $file: the folder $top/ has no place in the order (add it to this script)" >&2
      upward=$((upward + 1)) ;;
    *)
      echo "check-layout: $file includes $included: $top/ sits below $target/" >&2
      upward=$((upward + 1)) ;;
  esac
done < <(git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 grep -H -o '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/[^"]*"' |
           sed 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*"\(.*\)"$/:\1/')

echo "check-layout: $upward upward includes"
[ "$upward" -eq 0 ]
