// The middle sections: the driving cube section with an accent on every cube beat, the broken
// beat of the twister with its resonant bass and its lift, and the flight at full energy with a
// noise burst on every flash.
#include "tools/music/arrangement.h"
#include "tools/music/beat_tables.h"
#include "tools/music/drum_kit.h"
#include "tools/music/parts.h"

namespace music {

namespace {

// Four-bar phrases; the last turns towards the dominant.
const Progression CUBE_PROGRESSION = {CHORD_DM, CHORD_BB, CHORD_F, CHORD_C, CHORD_DM, CHORD_BB, CHORD_F, CHORD_C,
                                      CHORD_DM, CHORD_BB, CHORD_F, CHORD_C, CHORD_GM, CHORD_BB, CHORD_A, CHORD_A};

const Progression TWISTER_PROGRESSION = {CHORD_GM, CHORD_GM, CHORD_DM, CHORD_DM, CHORD_BB, CHORD_BB, CHORD_A, CHORD_A};

// The cube beats open a four-bar phrase at entries 0, 8, 17 and 26; those get a long crash.
bool opensCubePhrase(int index)
{
    return index == 0 || index == 8 || index == 17 || index == 26;
}

}  // namespace

void writeCubes(ScoreWriter& writer)
{
    const int first = 160;
    // Accents exactly on the cube beats: kick, snare, crash and a chord stab.
    for (int i = 0; i < 38; ++i) {
        double t = cubeBeats[i];
        addAtSeconds(writer, kickSound(1.0f), t);
        addAtSeconds(writer, snareSound(1.0f, 0.8f, 0.16f), t);
        addAtSeconds(writer, crashSound(opensCubePhrase(i) ? 1.0f : 0.6f, opensCubePhrase(i) ? 1.4f : 0.45f), t);
        Chord chord = chordOfBar(CUBE_PROGRESSION, barAtSeconds(writer, first, t));
        writeStab(writer, chord, t, 0.8f, 0.14f);
    }
    // The driving grid around them.
    addDrumLines(writer, first, 16,
                 {
                     {kickSound(0.95f), "x...x...x...x..."},
                     {closedHatSound(0.7f), "xgogxgogxgogxgog"},
                     {openHatSound(0.55f), "..x...x...x...x."},
                 });

    writeBassline(writer, CUBE_PROGRESSION, 0, first, 16, "r.r.o.r.r.r.o.r.", bassTone(0.45f, 1.6f));
    PadStyle pads = padSweep(0.45f, 0.6f, 0.75f, 0.05f);
    pads.release = 0.5f;
    writePads(writer, CUBE_PROGRESSION, 0, first, 16, pads);
    writeArpeggio(writer, CUBE_PROGRESSION, 0, first + 16, 12, arpFigure(0.5, "0345", 62, 0.5f, 0.6f, 0.25f));

    writeRiser(writer, 224, 8, 1.0f);
}

void writeTwister(ScoreWriter& writer)
{
    const int first = 224;
    const int lift = 239;  // 122.5 s, where the tunnel comes in
    addAtBeat(writer, crashSound(0.9f, 1.5f), first, 0);

    // Broken beat: the kick dodges the downbeats, the snare keeps 2 and 4.
    addDrumLines(writer, first, 16,
                 {
                     {kickSound(0.95f), "x......x..x....."},
                     {snareSound(0.85f), "....x..g....x.g."},
                     {closedHatSound(0.6f), "xxoxxgoxxxoxxgox"},
                 });
    NoteEvent shaker = closedHatSound(0.35f);
    shaker.brightness = 1.0f;
    shaker.pan = -0.5f;
    addDrumPattern(writer, shaker, first + 16, 12, "gxgxgxgxgxgxgxgx");

    // Resonant bass: a sixteenth line whose filter sweeps slowly open and shut.
    BassStyle bass = bassTone(0.45f, 5.0f);
    bass.brightnessSwing = 0.3f;
    writeBassline(writer, TWISTER_PROGRESSION, 0, first, 16, "r-.ro.rsr.of.r.o", bass);

    writePads(writer, TWISTER_PROGRESSION, 0, first, 4, padSweep(0.35f, 0.55f, 0.7f, 0.6f));

    // Bright highs: a glassy arpeggio high up, then the lift opens everything.
    ArpStyle high = arpFigure(0.25, "5343", 79, 0.8f, 0.45f, 0.3f);
    high.gate = 0.5f;
    high.panSpread = 0.8f;
    writeArpeggio(writer, TWISTER_PROGRESSION, 0, first, 4, high);

    writeRiser(writer, lift, 4, 0.8f);
    addAtBeat(writer, crashSound(1.0f, 1.8f), lift, 0);
    // From the bar after the lift the parts open up; the progression goes on at its bar 4.
    writePads(writer, TWISTER_PROGRESSION, 4, first + 16, 12, padSweep(0.6f, 0.75f, 0.8f, 0.1f));
    high.lowest = 86;
    high.velocity = 0.5f;
    writeArpeggio(writer, TWISTER_PROGRESSION, 4, first + 16, 12, high);
    addDrumPattern(writer, openHatSound(0.5f), first + 16, 12, "..x...x...x...x.");
    // A three-against-four figure over the broken beat.
    writeArpeggio(writer, TWISTER_PROGRESSION, 4, first + 16, 12, arpFigure(0.75, "024", 62, 0.55f, 0.5f, 0.4f));

    // The one-second negative flash at 139.5 s falls on bar 12.
    addAtBeat(writer, crashSound(0.9f, 1.2f), first + 48, 0);
    writeRiser(writer, 288, 8, 1.0f);
}

void writeFlight(ScoreWriter& writer)
{
    const int first = 288;
    addAtBeat(writer, crashSound(1.0f, 1.8f), first, 0);
    // A noise burst over kick and snare on every flash start (beats 2 and 4); the first flash
    // is dimmer on screen, and so is its burst.
    for (int i = 0; i < 16; ++i) {
        double t = flightFlashStarts[i];
        addAtSeconds(writer, noiseBurstSound(i == 0 ? 0.6f : 0.8f, 0.5f), t);
        addAtSeconds(writer, kickSound(1.0f), t);
        addAtSeconds(writer, snareSound(1.0f, 0.7f, 0.15f), t);
    }
    addDrumLines(writer, first, 8,
                 {
                     {kickSound(1.0f), "x...x...x...x..."},
                     {closedHatSound(0.7f), "xgxgxgxgxgxgxgxg"},
                     {openHatSound(0.6f), "..x...x...x...x."},
                 });

    const Progression& chords = mainProgression();
    writeBassline(writer, chords, 0, first, 8, "r.o.r.o.r.o.r.o.", bassTone(0.6f, 1.4f));
    writePads(writer, chords, 0, first, 8, padSweep(0.6f, 0.7f, 0.85f, 0.05f));
    writeArpeggio(writer, chords, 0, first, 8, sixteenthArp(0.55f, 0.45f));

    LeadStyle lead;
    lead.brightness = 0.5f;
    writeTheme(writer, first, 0, 32, lead);

    writeRiser(writer, 320, 4, 0.5f);
}

}  // namespace music
