// The drum sounds of the piece: one ready-made event per drum, which the arrangement copies,
// scales and places. Sends and pans are set here so the kit sounds the same in every section.
#pragma once
#include "tools/music/note_event.h"

namespace music {

NoteEvent kickSound(float velocity = 1.0f);
// `brightness` opens the snare's noise; `length` is its decay in seconds.
NoteEvent snareSound(float velocity = 1.0f, float brightness = 0.5f, float length = 0.12f);
NoteEvent closedHatSound(float velocity = 1.0f);
NoteEvent openHatSound(float velocity = 1.0f);
NoteEvent crashSound(float velocity = 1.0f, float decaySeconds = 1.2f);
NoteEvent noiseBurstSound(float velocity = 1.0f, float seconds = 0.5f);

}  // namespace music
