// Placing events: beat to seconds, seeds, and the give-way rules around accents.
#include "tools/music/score_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/music/beat_tables.h"

namespace music {

// Collects events into a score, converting beats to seconds through the tempo map. The writer must
// come from makeScoreWriter, which supplies that map and merges four beat tables into one sorted
// accent list. Drum patterns go through addGridHit, which drops hits near an accent, while
// addGridNote moves notes onto it. Each of these paths ends in addAtSeconds, which sets the start
// and seed.
ScoreWriter makeScoreWriter()
{
    ScoreWriter writer;
    writer.tempo = makePresentationTempo();
    for (float t : openingBeats)
        writer.accents.push_back(t);
    for (float t : cubeBeats)
        writer.accents.push_back(t);
    for (float t : flightFlashStarts)
        writer.accents.push_back(t);
    for (float t : blueCubeBeats)
        writer.accents.push_back(t);
    std::sort(writer.accents.begin(), writer.accents.end());
    return writer;
}

double secondsAt(const ScoreWriter& writer, double beat)
{
    return secondsAtBeat(writer.tempo, beat);
}

// The cast truncates toward zero, so 26 beats after firstBeat is bar 6, and times less than a bar
// before it also give 0.
int barAtSeconds(const ScoreWriter& writer, int firstBeat, double seconds)
{
    return static_cast<int>((beatAtSeconds(writer.tempo, seconds) - firstBeat) / 4.0);
}

double accentNear(const ScoreWriter& writer, double seconds)
{
    double best = -1.0;
    double bestDistance = ACCENT_CLEARANCE;
    for (double accent : writer.accents) {
        double distance = std::fabs(accent - seconds);
        // Strict comparison: an accent exactly ACCENT_CLEARANCE away does not count, and of two
        // equally near the earlier wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = accent;
        }
    }
    return best;
}

void addAtSeconds(ScoreWriter& writer, NoteEvent event, double seconds)
{
    event.start = seconds;
    // Seeds follow call order, so inserting an event changes the seed of every event added after
    // it.
    event.seed = writer.nextSeed++;
    writer.score.push_back(event);
}

void addAtBeat(ScoreWriter& writer, NoteEvent event, double beat, double lengthBeats)
{
    double start = secondsAt(writer, beat);
    event.length = static_cast<float>(secondsAt(writer, beat + lengthBeats) - start);
    addAtSeconds(writer, event, start);
}

void addGridHit(ScoreWriter& writer, NoteEvent event, double beat)
{
    double start = secondsAt(writer, beat);
    if (accentNear(writer, start) >= 0.0)
        return;
    addAtSeconds(writer, event, start);
}

void addGridNote(ScoreWriter& writer, NoteEvent event, double beat, double lengthBeats)
{
    double start = secondsAt(writer, beat);
    double end = secondsAt(writer, beat + lengthBeats);
    double accent = accentNear(writer, start);
    if (accent >= 0.0)
        start = accent;
    // The end was fixed before the start moved. A note from 10.00 to 10.25 s with an accent at
    // 10.08 lasts 0.17 s; if it ended at 10.05, the floor would give it 0.02 s instead of a
    // negative length.
    event.length = static_cast<float>(std::max(0.02, end - start));
    addAtSeconds(writer, event, start);
}

void addDrumPattern(ScoreWriter& writer, const NoteEvent& hit, double firstBeat, int bars, const char* steps)
{
    int count = static_cast<int>(std::strlen(steps));
    for (int bar = 0; bar < bars; ++bar) {
        for (int step = 0; step < count; ++step) {
            float scale = steps[step] == 'x' ? 1.0f : steps[step] == 'o' ? 0.6f : steps[step] == 'g' ? 0.3f : 0.0f;
            if (scale == 0.0f)
                continue;
            NoteEvent event = hit;
            event.velocity *= scale;
            // The 4.0 keeps the division in floating point: step 6 of 16 falls 1.5 beats into the
            // bar.
            addGridHit(writer, event, firstBeat + bar * 4 + step * 4.0 / count);
        }
    }
}

void addDrumLines(ScoreWriter& writer, double firstBeat, int bars, std::initializer_list<DrumLine> lines)
{
    for (const DrumLine& line : lines) {
        addDrumPattern(writer, line.hit, firstBeat, bars, line.steps);
    }
}

}  // namespace music
