// The whole piece as a score: every section's parts written against the tempo map, sorted by
// start time.
#pragma once
#include "tools/music/note_event.h"
#include "tools/music/score_writer.h"

namespace music {

Score makePresentationScore();

// One writer per section, in the three arrangement files.
void writeIntro(ScoreWriter& writer);
void writeBeatIn(ScoreWriter& writer);
void writeDunes(ScoreWriter& writer);
void writeCubes(ScoreWriter& writer);
void writeTwister(ScoreWriter& writer);
void writeFlight(ScoreWriter& writer);
void writeTower(ScoreWriter& writer);
void writeBlueCubes(ScoreWriter& writer);
void writeWater(ScoreWriter& writer);
void writeGreetings(ScoreWriter& writer);
void writeRain(ScoreWriter& writer);

}  // namespace music
