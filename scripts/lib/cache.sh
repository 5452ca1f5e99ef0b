# The caches that outlive a clone, sourced, not run: third-party libraries built for each target
# and the Debian sources the builds compile. Each entry is keyed by the source's version and the
# flags it was built with (see third_party/cross/library_builds.sh), so a fresh clone on the same machine, CI among
# them, reuses them and a fresh machine builds them once.
SABLEWIND_CACHE=${SABLEWIND_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sablewind}
export SABLEWIND_DEBIAN_SOURCES=${SABLEWIND_DEBIAN_SOURCES:-$SABLEWIND_CACHE/debian-sources}
