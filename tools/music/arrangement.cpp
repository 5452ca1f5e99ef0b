// Assembles the score from the sections.
#include "tools/music/arrangement.h"

#include <algorithm>

namespace music {

Score makePresentationScore()
{
    ScoreWriter writer = makeScoreWriter();
    writeIntro(writer);
    writeBeatIn(writer);
    writeDunes(writer);
    writeCubes(writer);
    writeTwister(writer);
    writeFlight(writer);
    writeTower(writer);
    writeBlueCubes(writer);
    writeWater(writer);
    writeGreetings(writer);
    writeRain(writer);
    // Stable, so events that start together keep the order they were written in.
    std::stable_sort(writer.score.begin(), writer.score.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
    return writer.score;
}

}  // namespace music
