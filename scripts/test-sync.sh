#!/usr/bin/env bash
# Picture against sound, measured from outside (tests/sync/picture_sound_sync_test.cpp): live
# play on a private Xvfb server into the null sink of a private PulseAudio server, through the
# program's default output (ALSA's default device, PulseAudio's plugin), once with the sound
# server's default buffer and once with PULSE_LATENCY_MSEC=200. Each line "sync: ..." gives the
# median offset (positive: the picture behind the sound), its middle half, the grabs matched
# and the gaps of silence found in the recording, then the program's own underrun count.
#
#   bash scripts/test-sync.sh                 (needs the Release build in build/, with its data)
#   SABLEWIND_SYNC_AUDIO_DRIVER=pulseaudio bash scripts/test-sync.sh   measures SDL's output
#   SABLEWIND_SYNC_PROGRAM='wine /path/to/sablewind.exe' bash scripts/test-sync.sh   measures the
#     Windows build's output under Wine (a Wine prefix ready in WINEPREFIX; PulseAudio's driver)
#
# About three minutes; run alone, as the other stages are: a machine busy with other work
# delays frames and sound alike.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/xvfb.sh
need_live_build test-sync Xvfb xdotool pulseaudio pactl
[ -x build/tests/test_sync ] || { echo "test-sync: build/tests/test_sync is not built (libpulse-dev and libxext-dev are needed: scripts/setup.sh installs them)" >&2; exit 1; }
# The program's default output reaches PulseAudio through ALSA's plugin: without it the sound
# would go through SDL, and the measurement would measure that.
[ -e /usr/share/alsa/alsa.conf.d/pulse.conf ] || { echo "test-sync: ALSA's PulseAudio plugin is missing (libasound2-plugins; scripts/setup.sh installs it)" >&2; exit 1; }
exec build/tests/test_sync
