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
const Progression CUBE_PROGRESSION = {
    CHORD_DM, CHORD_BB, CHORD_F, CHORD_C, CHORD_DM, CHORD_BB, CHORD_F, CHORD_C,
    CHORD_DM, CHORD_BB, CHORD_F, CHORD_C, CHORD_GM, CHORD_BB, CHORD_A, CHORD_A};

const Progression TWISTER_PROGRESSION = {CHORD_GM, CHORD_GM, CHORD_DM, CHORD_DM,
                                         CHORD_BB, CHORD_BB, CHORD_A,  CHORD_A};

const Progression FLIGHT_PROGRESSION = {CHORD_DM, CHORD_DM, CHORD_BB, CHORD_BB,
                                        CHORD_F,  CHORD_F,  CHORD_C,  CHORD_C};

// The cube beats open a four-bar phrase at entries 0, 8, 17 and 26; those get a long crash.
bool opensCubePhrase(int index) { return index == 0 || index == 8 || index == 17 || index == 26; }

}  // namespace

void writeCubes(ScoreWriter& writer) {
    const int first = 160;
    // Accents exactly on the cube beats: kick, snare, crash and a chord stab.
    for (int i = 0; i < 38; ++i) {
        double t = cubeBeats[i];
        addAtSeconds(writer, kickSound(1.0f), t);
        NoteEvent snare = snareSound(1.0f);
        snare.brightness = 0.8f;
        snare.length = 0.16f;
        addAtSeconds(writer, snare, t);
        addAtSeconds(writer, crashSound(opensCubePhrase(i) ? 1.0f : 0.6f,
                                        opensCubePhrase(i) ? 1.4f : 0.45f), t);
        int bar = static_cast<int>((beatAtSeconds(writer.tempo, t) - first) / 4.0);
        writeStab(writer, chordOfBar(CUBE_PROGRESSION, bar), t, 0.8f, 0.14f);
    }
    // The driving grid around them.
    addDrumPattern(writer, kickSound(0.95f), first, 16, "x...x...x...x...");
    addDrumPattern(writer, closedHatSound(0.7f), first, 16, "xgogxgogxgogxgog");
    addDrumPattern(writer, openHatSound(0.55f), first, 16, "..x...x...x...x.");

    BassStyle bass;
    bass.brightness = 0.45f;
    bass.resonance = 1.6f;
    writeBassline(writer, CUBE_PROGRESSION, 0, first, 16, "r.r.o.r.r.r.o.r.", bass);

    PadStyle pads;
    pads.brightnessFrom = 0.45f;
    pads.brightnessTo = 0.6f;
    pads.velocity = 0.75f;
    pads.attack = 0.05f;
    pads.release = 0.5f;
    writePads(writer, CUBE_PROGRESSION, 0, first, 16, pads);

    ArpStyle arp;
    arp.stepBeats = 0.5;
    arp.tones = "0345";
    arp.lowest = 62;
    arp.brightness = 0.5f;
    arp.velocity = 0.6f;
    arp.delay = 0.25f;
    writeArpeggio(writer, CUBE_PROGRESSION, 0, first + 16, 12, arp);

    writeRiser(writer, 224, 8, 1.0f);
}

void writeTwister(ScoreWriter& writer) {
    const int first = 224;
    const int lift = 239;  // 122.5 s, where the tunnel comes in
    addAtBeat(writer, crashSound(0.9f, 1.5f), first, 0);

    // Broken beat: the kick dodges the downbeats, the snare keeps 2 and 4.
    addDrumPattern(writer, kickSound(0.95f), first, 16, "x......x..x.....");
    addDrumPattern(writer, snareSound(0.85f), first, 16, "....x..g....x.g.");
    addDrumPattern(writer, closedHatSound(0.6f), first, 16, "xxoxxgoxxxoxxgox");
    NoteEvent shaker = closedHatSound(0.35f);
    shaker.brightness = 1.0f;
    shaker.pan = -0.5f;
    addDrumPattern(writer, shaker, first + 16, 12, "gxgxgxgxgxgxgxgx");

    // Resonant bass: a sixteenth line whose filter sweeps slowly open and shut.
    BassStyle bass;
    bass.brightness = 0.45f;
    bass.brightnessSwing = 0.3f;
    bass.resonance = 5.0f;
    writeBassline(writer, TWISTER_PROGRESSION, 0, first, 16, "r-.ro.rsr.of.r.o", bass);

    PadStyle pads;
    pads.brightnessFrom = 0.35f;
    pads.brightnessTo = 0.55f;
    pads.velocity = 0.7f;
    writePads(writer, TWISTER_PROGRESSION, 0, first, 4, pads);

    // Bright highs: a glassy arpeggio high up, then the lift opens everything.
    ArpStyle high;
    high.stepBeats = 0.25;
    high.tones = "5343";
    high.lowest = 79;
    high.brightness = 0.8f;
    high.velocity = 0.45f;
    high.gate = 0.5f;
    high.delay = 0.3f;
    high.panSpread = 0.8f;
    writeArpeggio(writer, TWISTER_PROGRESSION, 0, first, 4, high);

    writeRiser(writer, lift, 4, 0.8f);
    addAtBeat(writer, crashSound(1.0f, 1.8f), lift, 0);
    PadStyle lifted = pads;
    lifted.brightnessFrom = 0.6f;
    lifted.brightnessTo = 0.75f;
    lifted.velocity = 0.8f;
    lifted.attack = 0.1f;
    // From the bar after the lift the parts open up; the progression goes on at its bar 4.
    writePads(writer, TWISTER_PROGRESSION, 4, first + 16, 12, lifted);
    high.lowest = 86;
    high.velocity = 0.5f;
    writeArpeggio(writer, TWISTER_PROGRESSION, 4, first + 16, 12, high);
    addDrumPattern(writer, openHatSound(0.5f), first + 16, 12, "..x...x...x...x.");
    ArpStyle mid;
    mid.stepBeats = 0.75;  // a three-against-four figure over the broken beat
    mid.tones = "024";
    mid.lowest = 62;
    mid.brightness = 0.55f;
    mid.velocity = 0.5f;
    mid.delay = 0.4f;
    writeArpeggio(writer, TWISTER_PROGRESSION, 4, first + 16, 12, mid);

    // The one-second negative flash at 139.5 s falls on bar 12.
    addAtBeat(writer, crashSound(0.9f, 1.2f), first + 48, 0);
    writeRiser(writer, 288, 8, 1.0f);
}

void writeFlight(ScoreWriter& writer) {
    const int first = 288;
    addAtBeat(writer, crashSound(1.0f, 1.8f), first, 0);
    // A noise burst over kick and snare on every flash start (beats 2 and 4); the first flash
    // is dimmer on screen, and so is its burst.
    for (int i = 0; i < 16; ++i) {
        double t = flightFlashStarts[i];
        addAtSeconds(writer, noiseBurstSound(i == 0 ? 0.6f : 0.8f, 0.5f), t);
        addAtSeconds(writer, kickSound(1.0f), t);
        NoteEvent snare = snareSound(1.0f);
        snare.brightness = 0.7f;
        snare.length = 0.15f;
        addAtSeconds(writer, snare, t);
    }
    addDrumPattern(writer, kickSound(1.0f), first, 8, "x...x...x...x...");
    addDrumPattern(writer, closedHatSound(0.7f), first, 8, "xgxgxgxgxgxgxgxg");
    addDrumPattern(writer, openHatSound(0.6f), first, 8, "..x...x...x...x.");

    BassStyle bass;
    bass.brightness = 0.6f;
    bass.resonance = 1.4f;
    writeBassline(writer, FLIGHT_PROGRESSION, 0, first, 8, "r.o.r.o.r.o.r.o.", bass);

    PadStyle pads;
    pads.brightnessFrom = 0.6f;
    pads.brightnessTo = 0.7f;
    pads.attack = 0.05f;
    pads.velocity = 0.85f;
    writePads(writer, FLIGHT_PROGRESSION, 0, first, 8, pads);

    ArpStyle arp;
    arp.stepBeats = 0.25;
    arp.tones = "02340234";
    arp.lowest = 62;
    arp.brightness = 0.55f;
    arp.velocity = 0.45f;
    arp.gate = 0.6f;
    arp.delay = 0.2f;
    writeArpeggio(writer, FLIGHT_PROGRESSION, 0, first, 8, arp);

    LeadStyle lead;
    lead.velocity = 1.0f;
    lead.brightness = 0.5f;
    writeTheme(writer, first, 0, 32, lead);

    writeRiser(writer, 320, 4, 0.5f);
}

}  // namespace music
