# The golden table's fold, written once (source this file): tests/golden/timeline_60fps.txt holds
# one line per second of the timeline, "S HEX", HEX being the SHA-256 of that second's 60 frame
# digests, one per line, as `sablewind --digest --fps 60 --from 0` prints them. Every stage that
# compares a build with the table, and the script that writes the table, fold through here.

GOLDEN_TABLE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tests/golden/timeline_60fps.txt

# fold_seconds DIGESTS SECONDS: prints the table's lines for seconds 0 to SECONDS-1 from the
# --digest output in the file DIGESTS (carriage returns, as Wine writes them, are dropped). A
# second with no frames gets "missing" as its digest.
fold_seconds() {
  local digests=$1 seconds=$2 work s
  work=$(mktemp -d)
  tr -d '\r' <"$digests" | awk -v dir="$work" '{ print $3 > (dir "/second_" int($1 / 60)) }'
  for ((s = 0; s < seconds; s++)); do
    if [ -f "$work/second_$s" ]; then
      printf '%d %s\n' "$s" "$(sha256sum <"$work/second_$s" | cut -d' ' -f1)"
    else
      printf '%d missing\n' "$s"
    fi
  done
  rm -rf "$work"
}

# seconds_differing DIGESTS SECONDS: the seconds (one line, space-separated) among the first
# SECONDS where the fold of DIGESTS differs from the golden table; empty when all match.
seconds_differing() {
  local digests=$1 seconds=$2
  fold_seconds "$digests" "$seconds" |
    awk 'NR == FNR { want[$1] = $2; next } $2 != want[$1] { printf "%s%s", sep, $1; sep = " " }' \
      "$GOLDEN_TABLE" -
}
