// The closing sections: the tower's shimmering half-time, the stutter hits of the blue cubes,
// the calm water, the full main theme of the greetings and the theme alone in the rain.
#include "tools/music/arrangement.h"
#include "tools/music/beat_tables.h"
#include "tools/music/drum_kit.h"
#include "tools/music/parts.h"
#include "tools/music/section_table.h"
#include "tools/music/theme.h"

namespace music {

namespace {

const Progression TOWER_PROGRESSION = {CHORD_BB, CHORD_BB, CHORD_F, CHORD_F, CHORD_GM, CHORD_GM, CHORD_DM, CHORD_DM};

const Progression BLUE_PROGRESSION = {CHORD_DM, CHORD_DM, CHORD_C, CHORD_C, CHORD_BB, CHORD_BB, CHORD_A, CHORD_A};

}  // namespace

void writeTower(ScoreWriter& writer)
{
    const int first = 320;
    addAtBeat(writer, crashSound(0.7f, 2.0f), first, 0);
    // Half time: the snare on beat 3 only, everything drenched in the room.
    NoteEvent snare = snareSound(0.8f, 0.5f, 0.2f);
    snare.reverbSend = 0.6f;
    NoteEvent hat = closedHatSound(0.45f);
    hat.reverbSend = 0.35f;
    addDrumLines(writer, first, 8,
                 {
                     {kickSound(0.85f), "x.........x....."},
                     {snare, "........x......."},
                     {hat, "x.x.x.x.x.x.x.x."},
                 });

    PadStyle pads = padSweep(0.4f, 0.5f, 1.0f, 1.2f);
    pads.reverb = 0.7f;
    writePads(writer, TOWER_PROGRESSION, 0, first, 8, pads);
    PadStyle shimmer = padSweep(0.7f, 0.8f, 0.4f, 2.0f);
    shimmer.reverb = 0.9f;
    shimmer.transpose = 12;
    writePads(writer, TOWER_PROGRESSION, 0, first, 8, shimmer);

    writeBassline(writer, TOWER_PROGRESSION, 0, first, 8, "r-------r-----f-", bassTone(0.1f, 0.8f));

    ArpStyle bells = arpFigure(0.75, "4352", 74, 0.6f, 0.5f, 0.6f);
    bells.gate = 0.5f;
    bells.reverb = 0.6f;
    bells.panSpread = 0.6f;
    writeArpeggio(writer, TOWER_PROGRESSION, 0, first, 8, bells);

    writeRiser(writer, 352, 4, 0.7f);
}

void writeBlueCubes(ScoreWriter& writer)
{
    const int first = 352;
    addAtBeat(writer, crashSound(0.8f, 1.5f), first, 0);
    // Stutter hits on the scene's beats: a full hit, then the snare and the stab retriggered
    // three times in quick succession, fading.
    for (float t : blueCubeBeats) {
        Chord chord = chordOfBar(BLUE_PROGRESSION, barAtSeconds(writer, first, t));
        addAtSeconds(writer, kickSound(1.0f), t);
        addAtSeconds(writer, noiseBurstSound(0.6f, 0.25f), t);
        for (int k = 0; k < 4; ++k) {
            float fade = 1.0f - 0.25f * k;
            double when = t + 0.064 * k;
            addAtSeconds(writer, snareSound(0.9f * fade, 0.8f), when);
            writeStab(writer, chord, when, 0.7f * fade, 0.05f);
        }
    }
    writePads(writer, BLUE_PROGRESSION, 0, first, 8, padSweep(0.3f, 0.5f, 1.0f, 0.8f));
    writeBassline(writer, BLUE_PROGRESSION, 0, first, 8, "r...r...r...r...", bassTone(0.3f, 0.8f));
    addDrumPattern(writer, closedHatSound(0.45f), first, 8, "..x...x...x...x.");
    // Once the hits are over a half-time beat carries the scene out.
    addDrumLines(writer, first + 16, 4,
                 {
                     {kickSound(0.8f), "x.........x....."},
                     {snareSound(0.6f), "........x......."},
                 });

    writeRiser(writer, 384, 4, 0.5f);
}

void writeWater(ScoreWriter& writer)
{
    const int first = 384;
    const Progression& chords = mainProgression();
    PadStyle pads = padSweep(0.25f, 0.4f, 0.75f, 1.5f);
    pads.reverb = 0.7f;
    writePads(writer, chords, 0, first, 8, pads);

    ArpStyle plucks = arpFigure(0.5, "0243", 62, 0.3f, 0.5f, 0.5f);
    plucks.reverb = 0.5f;
    writeArpeggio(writer, chords, 0, first, 8, plucks);

    writeDroneBass(writer, chords, 0, first, 8);

    writeRiser(writer, 416, 8, 0.9f);
}

void writeGreetings(ScoreWriter& writer)
{
    const int first = 416;
    for (int phrase = 0; phrase < 3; ++phrase) {
        addAtBeat(writer, crashSound(1.0f, 1.6f), first + 32 * phrase, 0);
    }
    addDrumLines(writer, first, 22,
                 {
                     {kickSound(1.0f), "x...x...x...x..."},
                     {snareSound(0.85f), "....x.......x..."},
                     {closedHatSound(0.65f), "xgogxgogxgogxgog"},
                     {openHatSound(0.5f), "..x...x...x...x."},
                 });

    const Progression& chords = themeProgression();
    writeBassline(writer, chords, 0, first, 24, "r.r.o.r.r.r.o.r.", bassTone(0.5f, 1.2f));
    writePads(writer, chords, 0, first, 24, padSweep(0.5f, 0.6f, 0.85f, 0.1f));
    writeArpeggio(writer, chords, 0, first, 24, sixteenthArp(0.5f, 0.4f));

    LeadStyle lead;
    writeTheme(writer, first, 0, 64, lead);
    // The last eight bars: the first half once more, doubled softly an octave up.
    lead.velocity = 0.9f;
    writeTheme(writer, first + 64, 0, 32, lead);
    lead.transpose = 12;
    lead.velocity = 0.4f;
    lead.brightness = 0.3f;
    writeTheme(writer, first + 64, 0, 32, lead);

    writeRiser(writer, 512, 8, 0.6f);
}

void writeRain(ScoreWriter& writer)
{
    const int first = 512;
    // The theme on its own over a dark pad; it ends on a long D while the track fades out.
    PadStyle pads = padSweep(0.3f, 0.15f, 0.55f, 2.0f);
    pads.reverb = 0.8f;
    writePads(writer, themeProgression(), 0, first, 8, pads);

    LeadStyle lead;
    lead.brightness = 0.35f;
    lead.delay = 0.45f;
    lead.reverb = 0.5f;
    writeTheme(writer, first, 0, 31, lead);
    NoteEvent last;
    last.instrument = Instrument::Lead;
    last.pitch = 74;  // D5
    last.brightness = 0.3f;
    last.attack = 0.02f;
    last.release = 1.5f;
    last.delaySend = 0.45f;
    last.reverbSend = 0.6f;
    addAtBeat(writer, last, first + 32, 8);
    PadStyle home = pads;
    home.brightnessFrom = 0.2f;
    home.brightnessTo = 0.05f;
    writePads(writer, Progression{CHORD_DM}, 0, first + 32, 3, home);
}

}  // namespace music
